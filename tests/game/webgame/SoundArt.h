#pragma once

#include "webgame/utils/Assets.h"

#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"
#include "runtime/sound/WavFixture.h"

#include <map>
#include <memory>
#include <string>

namespace game::test {

// An art library in a temporary folder holding only sounds (name -> length in ms), set as the current run's
// library while it lives. Make it after the runtime, so that it goes first.
class SoundArt {
public:
    explicit SoundArt(const std::map<std::string, double>& sounds) {
        m_folder.writeLibrary("");
        for (const auto& [name, lengthMs] : sounds)
            m_folder.write("sounds/" + name + ".wav", rt::test::makeWav(lengthMs));
        m_library = rt::Library::load(m_folder.dir());
        Assets::setLibrary(m_library.get());
    }
    ~SoundArt() { Assets::setLibrary(nullptr); }

private:
    rt::test::ArtFolder m_folder;
    std::unique_ptr<rt::Library> m_library;
};

} // namespace game::test
