// Length-prefixed text files: decoding any bytes is safe, and a decoded text encodes back to the bytes it came from.

#include "FuzzCheck.h"

#include "runtime/io/Files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    auto text = rt::Files::decodeText(bytes);
    if (!text) return 0;
    auto encoded = rt::Files::encodeText(text.value());
    fuzz::require(bool(encoded), "a decoded text can be encoded");
    const auto& out = encoded.value();
    fuzz::require(out.size() <= size && std::equal(out.begin(), out.end(), data),
                  "encoding gives back the prefix and text that were read");
    return 0;
}
