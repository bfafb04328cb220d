#pragma once

#include "runtime/library/SymbolDef.h"

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rt {

// Reads the symbol files of a library, a few at once on worker threads (the files do not depend on one another,
// and reading them is most of the start-up), and hands their symbols over in the list's order. next() waits for the
// next file and rethrows the error its reading met, so the first error is the one a reading one by one meets. When
// the reader goes (after an error, say), the workers take no new file: they finish the one they are on and are
// joined, and the memory their allocator arenas kept goes back to the system. With one worker the files are read
// in turn on the calling thread, in next().
class SymbolFileReader {
public:
    using Symbols = std::vector<std::shared_ptr<SymbolDef>>;

    SymbolFileReader(std::filesystem::path dir, std::vector<std::string> files, unsigned workers);
    ~SymbolFileReader();

    // Whether every file was handed over.
    bool done() const { return m_handed == m_files.size(); }
    // The file next() hands over next.
    const std::string& nextFile() const { return m_files[m_handed]; }
    // The symbols of that file, in the file's order; std::runtime_error naming the file when it is malformed.
    Symbols next();

    SymbolFileReader(const SymbolFileReader&) = delete;
    SymbolFileReader& operator=(const SymbolFileReader&) = delete;

private:
    void work();

    std::filesystem::path m_dir;
    std::vector<std::string> m_files;
    std::vector<std::promise<Symbols>> m_parsed; // one per file, set by the worker that read it
    std::vector<std::future<Symbols>> m_ready;
    std::atomic<std::size_t> m_taken{0}; // files taken by workers
    std::atomic<bool> m_stopped{false};
    std::size_t m_handed = 0;
    std::vector<std::thread> m_workers; // last: joined before the promises go
};

} // namespace rt
