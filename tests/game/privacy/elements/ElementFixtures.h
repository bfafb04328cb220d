#pragma once

// Shared pieces of the popup element tests: a headless runtime showing the game's real art library, with a popup
// runtime (CtrlEU) whose factory knows every element kind, so press lists run against its value table.

#include "privacy/CtrlEU.h"
#include "privacy/PopupElementFactory.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/RandomSource.h"
#include "privacy/elements/QuilElements.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/Directories.h"
#include "runtime/io/IoFixtures.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace game::test {

// The art is loaded once for all element tests; each test still gets a fresh runtime.
inline rt::Library& gameArt() {
    static std::unique_ptr<rt::Library> library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
    return *library;
}

struct ElementTest : ::testing::Test {
    iotest::TempFolder folder;
    rt::HeadlessRuntime runtime;
    std::shared_ptr<PopupElementFactory> factory = std::make_shared<PopupElementFactory>();
    std::shared_ptr<CtrlEU> ctrl;

    ElementTest() {
        runtime.singleton<rt::Directories>().setRoot(folder.path);
        runtime.setSymbols(&gameArt());
        RandomSource::current().seed(7);
        QuilElements::registerAll(*factory);
        ctrl = CtrlEU::make(factory, PrivacyPolicy::INS(), false);
    }

    // Puts an element on the stage, which is where the input elements set themselves up.
    template <class T> std::shared_ptr<T> onStage(double x = 0, double y = 0) {
        auto element = rt::make<T>();
        element->setX(x);
        element->setY(y);
        runtime.stage().addChild(element);
        return element;
    }

    // Presses and releases the pointer on the centre of an object, as a player's tap.
    void tap(const rt::DisplayObject& object) {
        rt::Point centre = centreOf(object);
        runtime.press(centre.x, centre.y);
        runtime.release(centre.x, centre.y);
    }

    rt::Point centreOf(const rt::DisplayObject& object) {
        rt::Rectangle box = object.getBounds(&runtime.stage());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
};

} // namespace game::test
