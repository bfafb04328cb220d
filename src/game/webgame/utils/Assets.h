#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Library;
class Sound;
} // namespace rt

namespace game {

// The game's way to the art library of the current run. The runner (or a test) sets the library once it is
// loaded; the library itself stays owned by whoever loaded it and must outlive the run's use of it.
class Assets {
public:
    // Sets (or, with null, clears) the library of the current run.
    static void setLibrary(rt::Library* library);
    // The library of the current run, or null.
    static rt::Library* library();
    // The sound asset of that name; null when there is no library or no such sound.
    static std::shared_ptr<rt::Sound> sound(const std::string& name);
    // The bytes of a bytes asset (its path below the bytes folder, e.g. "lang/LocQUILLORA_EN.txt"); null when
    // there is no library or no such asset.
    static const std::vector<uint8_t>* bytes(const std::string& name);

private:
    static Assets& current();

    rt::Library* m_library = nullptr;
};

} // namespace game
