// A local store file as it may be found on disk (hand-edited, cut short, written by an older build): it either reads
// as a map of properties or is set aside as "<name>.corrupt" with its bytes unchanged and read as empty. A store
// that was read flushes, and its written form reads back to the same properties after one round.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "runtime/io/LocalStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const fuzz::Folder& folder() {
    static const fuzz::Folder folder("store");
    return folder;
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    folder().empty();
    rt::Runtime runtime;
    const std::filesystem::path file = folder().write("save.json", data, size);
    const std::filesystem::path aside = folder().path() / "save.corrupt";
    rt::LocalStore store("save", file);
    if (std::filesystem::exists(aside)) {
        fuzz::require(store.data().empty(), "a store set aside reads as empty");
        fuzz::require(!std::filesystem::exists(file), "a store set aside leaves no file behind");
        fuzz::requireEqual(std::string(reinterpret_cast<const char*>(data), size), contentOf(aside),
                           "the file set aside keeps its bytes");
        return 0;
    }
    fuzz::require(store.flush(), "a store that was read flushes");
    rt::LocalStore once("save", file);
    fuzz::require(!std::filesystem::exists(aside), "a flushed store reads back");
    fuzz::require(once.flush(), "a store read back flushes");
    rt::LocalStore twice("save", file);
    fuzz::require(once.data() == twice.data(), "the written form is stable after one round");
    return 0;
}
