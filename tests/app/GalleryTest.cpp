// Every screen with the game's own words, in every language: what the gallery pictures show, checked the way a
// reviewer looks at them.

#include "Gallery.h"

#include "GameSetup.h"
#include "localization/LocQUILLORA.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

rt::Library& gameArt() {
    static std::unique_ptr<rt::Library> library = [] {
        auto loaded = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        game::GameSetup::registerClasses(loaded->classes());
        return loaded;
    }();
    return *library;
}

// A text the player sees: the field, and where its ink lies on the stage.
struct Shown {
    const rt::TextField* field;
    rt::Rectangle ink;
};

// Where the glyphs of a field lie in its own box: the field lays each line out in its alignment, 2 units inside.
rt::Rectangle inkInBox(const rt::TextField& field) {
    const double width = field.textWidth(), height = field.textHeight();
    const rt::TextAlign align = field.getTextFormat().align.value_or(rt::TextAlign::Left);
    double x = 2;
    if (align == rt::TextAlign::Center) x = (field.boxWidth() - width) / 2;
    if (align == rt::TextAlign::Right) x = field.boxWidth() - 2 - width;
    return {x, 2, width, height};
}

// Every visible text field with text under the object, as drawn (a button shows the state it is in).
void collect(const rt::DisplayObject& object, const rt::Matrix& outer, std::vector<Shown>& out) {
    if (!object.visible() || object.alpha() <= 0) return;
    const rt::Matrix matrix = outer * object.matrix();
    if (auto* field = dynamic_cast<const rt::TextField*>(&object)) {
        if (!field->text().empty()) out.push_back({field, matrix.transformRect(inkInBox(*field))});
        return;
    }
    if (auto* button = dynamic_cast<const rt::SimpleButton*>(&object)) {
        if (const rt::DisplayObject* state = button->shownState()) collect(*state, matrix, out);
        return;
    }
    if (auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            collect(*child, matrix, out);
}

// Whether two texts overlap. Their line boxes may touch by the inner leading that lies above and below the glyphs
// (a fifth of the lower line), as the lines of a paragraph do; more than that puts glyphs on glyphs.
bool overlap(const rt::Rectangle& a, const rt::Rectangle& b) {
    if (!a.intersects(b)) return false;
    const double top = std::max(a.y, b.y), bottom = std::min(a.bottom(), b.bottom());
    return bottom - top > 0.2 * std::min(a.height, b.height);
}

class GalleryScreens : public ::testing::TestWithParam<size_t> {};

// For one language, every screen: each text is translated (no "!!!KEY!!!"), fits its box on both axes, lies on
// the stage, and overlaps no other text.
TEST_P(GalleryScreens, EveryTextIsTranslatedFitsItsBoxAndOverlapsNoOther) {
    const size_t language = GetParam();
    for (const pizza::Gallery::Screen& screen : pizza::Gallery::screens()) {
        pizza::GalleryRun run(gameArt(), language);
        run.show(screen);
        const std::string where = game::LocQUILLORA::INS().langNow()->iconLabel + "/" + screen.name;
        rt::Stage& stage = run.runtime().stage();
        std::vector<Shown> shown;
        collect(stage, rt::Matrix(), shown);
        EXPECT_GE(shown.size(), 1u) << where;
        for (size_t i = 0; i < shown.size(); ++i) {
            const rt::TextField& field = *shown[i].field;
            const std::string text = field.text();
            EXPECT_EQ(text.find("!!!"), std::string::npos) << where << ": " << text;
            EXPECT_LE(field.textWidth(), field.boxWidth()) << where << ": " << text;
            EXPECT_LE(field.textHeight(), field.boxHeight()) << where << ": " << text;
            const rt::Rectangle& ink = shown[i].ink;
            EXPECT_TRUE(ink.x >= 0 && ink.y >= 0 && ink.x + ink.width <= stage.stageWidth() &&
                        ink.y + ink.height <= stage.stageHeight())
                << where << ": " << text << " leaves the stage";
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlap(ink, shown[j].ink))
                    << where << ": \"" << text << "\" overlaps \"" << shown[j].field->text() << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, GalleryScreens, ::testing::Range<size_t>(0, 27),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return pizza::Gallery::languageFolders(gameArt())[info.param];
                         });

} // namespace
