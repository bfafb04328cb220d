#include "runtime/library/Library.h"

#include "runtime/display/MovieClip.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/run/Runtime.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// A class that starts hidden, as an overlay that waits to be asked for hides itself in its construction hook.
class SelfHiding : public MovieClip {
public:
    void onConstruct() override { setVisible(false); }
};

const char* kSymbols = R"(
  {"name": "Dot", "kind": "shape", "draw": [{"fill": "#FF0000", "circle": [0, 0, 5]}]},
  {"name": "Overlay", "kind": "clip", "frames": 1, "layers": [{"keys": [{"frame": 1, "symbol": "Dot"}]}]},
  {"name": "Scene", "kind": "clip", "frames": 1, "layers": [
     {"keys": [{"frame": 1, "symbol": "Overlay", "name": "overlay"}]},
     {"keys": [{"frame": 1, "symbol": "Dot", "name": "shown"}]},
     {"keys": [{"frame": 1, "symbol": "Dot", "name": "hidden", "visible": false}]}]},
  {"name": "Tray", "kind": "sprite", "children": [
     {"symbol": "Overlay", "name": "overlay"}, {"symbol": "Dot", "name": "shown"},
     {"symbol": "Dot", "name": "hidden", "visible": false}]}
)";

// A placement writes visibility only where the art hides the object: what a construction hook hid stays hidden,
// in a clip's timeline and among a sprite's children alike.
TEST(LibraryPlacementVisibility, AHiddenPlacementHidesAndAShownOneKeepsTheConstructionHooksChoice) {
    test::ArtFolder folder;
    folder.writeLibrary(kSymbols);
    auto library = Library::load(folder.dir());
    Runtime runtime;
    runtime.setSymbols(library.get());
    library->classes().bind<SelfHiding>("Overlay");
    for (const char* holderName : {"Scene", "Tray"}) {
        SCOPED_TRACE(holderName);
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(library->create(holderName));
        ASSERT_NE(holder, nullptr);
        const std::pair<const char*, bool> expected[] = {{"overlay", false}, {"shown", true}, {"hidden", false}};
        for (const auto& [name, visible] : expected) {
            DisplayObject* child = holder->getChildByName(name);
            ASSERT_NE(child, nullptr) << name;
            EXPECT_EQ(child->visible(), visible) << name;
        }
    }
}

} // namespace
} // namespace rt
