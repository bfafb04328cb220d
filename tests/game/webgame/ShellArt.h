#pragma once

#include "webgame/API.h"
#include "webgame/ShellBindings.h"
#include "webgame/common/BusEvent.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"
#include "runtime/sound/WavFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

// A headless run with a small art library written to a temporary folder: the given symbols (a JSON list body)
// and short WAV sounds of the given names, the shell's classes bound, the library set as the run's art, and a
// root sprite on the stage for the scene.
class ShellArt {
public:
    explicit ShellArt(const std::string& symbolsJson, const std::vector<std::string>& sounds = {},
                      rt::HeadlessRuntime::Options options = {})
        : runtime(options) {
        folder.writeLibrary(symbolsJson);
        for (const auto& name : sounds)
            folder.write("sounds/" + name + ".wav", rt::test::makeWav(200.0));
        library = rt::Library::load(folder.dir());
        bindShellClasses(library->classes());
        runtime.setSymbols(library.get());
        Assets::setLibrary(library.get());
        root = rt::make<rt::Sprite>();
        runtime.stage().addChild(root);
    }

    // Makes a symbol as class T and puts it on the root.
    template <class T> std::shared_ptr<T> place(const std::string& symbol, double x = 0, double y = 0) {
        auto made = library->createAs<T>(symbol);
        if (!made) return nullptr;
        made->setX(x);
        made->setY(y);
        root->addChild(made);
        return made;
    }

    // The library outlives the run, whose clips keep shared parts of it until the end.
    rt::test::ArtFolder folder;
    std::unique_ptr<rt::Library> library;
    rt::HeadlessRuntime runtime;
    std::shared_ptr<rt::Sprite> root;
};

// Records bus events of some types as "TYPE:data:dataType" (dataType "-" when none).
class BusLog {
public:
    explicit BusLog(const std::vector<std::string>& types) {
        for (const auto& type : types)
            API::eventListener().add(type, BusEventListener::handler([this](BusEvent& e) {
                                         lines.push_back(e.type() + ":" + e.data.toText() + ":" +
                                                         e.dataType.value_or("-"));
                                     }));
    }
    std::vector<std::string> lines;
};

} // namespace game::test
