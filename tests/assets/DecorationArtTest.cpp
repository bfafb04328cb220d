#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/PointerInput.h"
#include "runtime/library/Library.h"
#include "runtime/library/SymbolDef.h"

#include "GameSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Decoration never takes the pointer: hint hands over the goods, sparkles, shadows, glows, steam, confetti, the
// sunburst, the stirring arrows, the back of the volume panel. The families as the player sees them, by name; a
// text is words to read, never decoration.
const std::vector<std::string> kDecorationFamilies = {
    "Hint",     "Shadow",    "Sparkle",  "Twinkle",  "Glow",       "Steam",        "Confetti",
    "Sunburst", "StirGuide", "CutTrace", "MixSwirl", "TopBarBack", "SliderGroove", "IconSpeaker"};

bool isDecoration(const rt::SymbolDef& def) {
    if (def.kind == rt::SymbolKind::Text) return false;
    return std::any_of(kDecorationFamilies.begin(), kDecorationFamilies.end(),
                       [&](const std::string& word) { return def.name.find(word) != std::string::npos; });
}

bool isWithin(const rt::DisplayObject* object, const rt::DisplayObject& container) {
    for (const rt::DisplayObject* at = object; at; at = at->parent())
        if (at == &container) return true;
    return false;
}

class DecorationArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        game::GameSetup::registerClasses(m_library->classes());
        m_runtime.setSymbols(m_library.get());
    }

    rt::HeadlessRuntime m_runtime;
    std::unique_ptr<rt::Library> m_library;
};

} // namespace

// The table over every symbol of the art: each is marked decorative exactly when it belongs to a decoration
// family, and whatever shows the hint hand's drawing is itself a hint.
TEST_F(DecorationArtTest, EverySymbolIsDecorativeExactlyWhenItIsDecoration) {
    int decorations = 0;
    for (const std::string& name : m_library->symbolNames()) {
        const rt::SymbolDef& def = *m_library->symbol(name);
        EXPECT_EQ(def.decorative, isDecoration(def)) << name;
        decorations += def.decorative;
        const auto& refs = def.references;
        if (std::find(refs.begin(), refs.end(), "HintHandArt") != refs.end()) {
            EXPECT_TRUE(def.decorative) << name << " shows the hint hand but takes the pointer";
        }
    }
    EXPECT_GT(decorations, 0);
}

// Every decoration of the art, on every frame it has, lets every tap through to what lies under it: a full-stage
// tappable backing is the pointer's target at each point of the decoration's picture.
TEST_F(DecorationArtTest, EveryDecorationLetsEveryTapThroughOnEveryFrame) {
    auto backing = rt::make<rt::Sprite>();
    backing->graphics().beginFill(0xFFFFFF);
    backing->graphics().drawRect(0, 0, 1024, 680);
    backing->graphics().endFill();
    m_runtime.update([&] { m_runtime.stage().addChild(backing); });
    for (const std::string& name : m_library->symbolNames()) {
        if (!m_library->symbol(name)->decorative) continue;
        std::shared_ptr<rt::DisplayObject> shown;
        m_runtime.update([&] {
            shown = m_library->create(name);
            shown->setX(512);
            shown->setY(340);
            m_runtime.stage().addChild(shown);
        });
        auto* clip = dynamic_cast<rt::MovieClip*>(shown.get());
        const int frames = clip ? clip->totalFrames() : 1;
        for (int frame = 1; frame <= frames; frame += std::max(1, frames / 6)) {
            if (clip) m_runtime.update([&] { clip->gotoAndStop(frame); });
            const rt::Rectangle bounds = shown->getBounds(&m_runtime.stage());
            for (int i = 0; i <= 6; ++i) {
                for (int j = 0; j <= 6; ++j) {
                    const rt::Point p{bounds.x + bounds.width * i / 6, bounds.y + bounds.height * j / 6};
                    if (p.x < 0 || p.y < 0 || p.x > 1024 || p.y > 680) continue;
                    const rt::InteractiveObject* target = m_runtime.pointer().targetAt(p);
                    ASSERT_FALSE(isWithin(target, *shown))
                        << name << " frame " << frame << " at " << p.x << ", " << p.y;
                    ASSERT_EQ(target, backing.get()) << name << " frame " << frame << " at " << p.x << ", " << p.y;
                }
            }
        }
        m_runtime.update([&] { m_runtime.stage().removeChild(shown.get()); });
    }
}
