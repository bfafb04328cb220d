#pragma once

namespace rt {

// The processors this process may run on (its affinity mask, which a container or `taskset` narrows), at least 1.
// std::thread::hardware_concurrency counts the machine's, which oversubscribes a narrowed process.
unsigned usableProcessors();

} // namespace rt
