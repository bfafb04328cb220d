#include "runtime/library/SymbolFileReader.h"

#include "runtime/library/SymbolParser.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <system_error>

namespace rt {

SymbolFileReader::SymbolFileReader(std::filesystem::path dir, std::vector<std::string> files, unsigned workers)
    : m_dir(std::move(dir)), m_files(std::move(files)) {
    if (workers < 2 || m_files.size() < 2) return;
    m_parsed.resize(m_files.size());
    for (auto& parsed : m_parsed)
        m_ready.push_back(parsed.get_future());
    for (unsigned i = 0; i < workers && i < m_files.size(); ++i) {
        try {
            m_workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // no more threads to be had: those there are read every file
        }
    }
}

SymbolFileReader::~SymbolFileReader() {
    m_stopped = true;
    for (auto& worker : m_workers)
        worker.join();
#if defined(__GLIBC__)
    // Each worker parsed in an allocator arena of its own, which keeps the parsed documents' memory once they are
    // freed; nothing else allocates there (the game runs on the main thread), so it goes back to the system now.
    if (!m_workers.empty()) malloc_trim(0);
#endif
}

void SymbolFileReader::work() {
    for (std::size_t i = m_taken++; i < m_files.size() && !m_stopped; i = m_taken++) {
        try {
            m_parsed[i].set_value(SymbolParser(m_dir).parseFile(m_files[i]));
        } catch (...) {
            m_parsed[i].set_exception(std::current_exception());
        }
    }
}

SymbolFileReader::Symbols SymbolFileReader::next() {
    const std::size_t i = m_handed++;
    if (m_workers.empty()) return SymbolParser(m_dir).parseFile(m_files[i]);
    return m_ready[i].get();
}

} // namespace rt
