#pragma once

#include <string>

namespace rt {

// A system library opened when it is first needed rather than linked: the sound mixer and the picture decoder pull
// in some forty codec libraries that a run without sound or downloaded pictures (headless, --mute, most tests) never
// uses, and mapping and relocating them at every start cost more than a tenth of the start-up.
//
// NOTE: an opened library is never closed. Its code may be running on threads it started (the mixer's audio
// callback) or be referenced by pointers it handed out, up to the end of the process.
class SharedLibrary {
public:
    // Opens the library by its file name (a soname, "libSDL2_mixer-2.0.so.0"); throws std::runtime_error naming it
    // and the loader's reason when it cannot be opened.
    explicit SharedLibrary(const std::string& soname);

    // The function of that name as its declared type (`function<decltype(Mix_OpenAudio)>("Mix_OpenAudio")`); throws
    // std::runtime_error when the library has none.
    template <class F> F* function(const char* name) const { return reinterpret_cast<F*>(address(name)); }

private:
    void* address(const char* name) const;

    std::string m_name;
    void* m_handle;
};

} // namespace rt
