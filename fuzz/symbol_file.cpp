// One symbol file of the art: the bytes are written as the file "symbols.json" of a temporary assets folder and
// read by the symbol parser. Malformed files must fail with std::runtime_error, never crash.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "runtime/library/SymbolParser.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

const std::filesystem::path& assetsFolder() {
    static const fuzz::Folder folder("symbols");
    return folder.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    {
        std::ofstream out(assetsFolder() / "symbols.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rt::SymbolParser parser(assetsFolder());
    try {
        auto symbols = parser.parseFile("symbols.json");
        for (const auto& symbol : symbols)
            fuzz::require(symbol != nullptr, "every parsed symbol exists");
    } catch (const std::runtime_error&) {
        // A refused file: the expected outcome for most inputs.
    }
    return 0;
}
