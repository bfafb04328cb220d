#include "runtime/library/Library.h"

#include "runtime/display/MovieClip.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/run/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace rt {
namespace {

const char* kParts = R"(
  {"name": "Dot", "kind": "shape", "draw": [{"fill": "#E8452C", "circle": [0, 0, 10]}]},
  {"name": "Square", "kind": "shape", "draw": [{"fill": "#FFC93C", "rect": [0, 0, 10, 10]}]},
  {"name": "Word", "kind": "text", "box": [-40, -10, 80, 20], "text": "Hot"})";

// One clip and what its display list is on each frame: the children bottom first, as "tag=Symbol:name@x,y". A tag
// is one object: the same tag on another frame must be the same object, a new tag a new one.
struct WalkCase {
    const char* what;
    const char* clip; // a clip symbol named "Walk"
    std::vector<const char*> frames;
};

const WalkCase kWalks[] = {
    {"a keyframe that holds keeps its object and pose",
     R"({"name": "Walk", "kind": "clip", "frames": 4, "layers": [{"keys": [
         {"frame": 1, "symbol": "Dot", "name": "d", "x": 5, "y": 6}]}]})",
     {"a=Dot:d@5,6", "a=Dot:d@5,6", "a=Dot:d@5,6", "a=Dot:d@5,6"}},
    {"a tween moves one object, then its last keyframe holds",
     R"({"name": "Walk", "kind": "clip", "frames": 6, "layers": [{"keys": [
         {"frame": 1, "symbol": "Dot", "name": "d", "x": 0, "tween": true}, {"frame": 4, "x": 30}]}]})",
     {"a=Dot:d@0,0", "a=Dot:d@10,0", "a=Dot:d@20,0", "a=Dot:d@30,0", "a=Dot:d@30,0", "a=Dot:d@30,0"}},
    {"keyframes of one symbol are one object; another symbol, a blank and \"new\" start new ones",
     R"({"name": "Walk", "kind": "clip", "frames": 9, "layers": [{"keys": [
         {"frame": 1, "symbol": "Dot", "name": "d", "x": 1}, {"frame": 3, "x": 2},
         {"frame": 4, "symbol": "Square", "x": 3}, {"frame": 5, "empty": true},
         {"frame": 6, "symbol": "Square", "x": 4}, {"frame": 8, "x": 5, "new": true}]}]})",
     {"a=Dot:d@1,0", "a=Dot:d@1,0", "a=Dot:d@2,0", "b=Square:d@3,0", "", "c=Square:d@4,0", "c=Square:d@4,0",
      "d=Square:d@5,0", "d=Square:d@5,0"}},
    {"layers stack by depth while one holds and the other tweens",
     R"({"name": "Walk", "kind": "clip", "frames": 4, "layers": [
         {"name": "top", "depth": 2, "keys": [{"frame": 1, "symbol": "Square", "name": "s", "y": 0, "tween": true},
                                              {"frame": 3, "y": 20}]},
         {"name": "bottom", "depth": 1, "keys": [{"frame": 2, "symbol": "Dot", "name": "d", "x": 7}]}]})",
     {"a=Square:s@0,0", "b=Dot:d@7,0 a=Square:s@0,10", "b=Dot:d@7,0 a=Square:s@0,20", "b=Dot:d@7,0 a=Square:s@0,20"}},
    {"a text field is placed by its box's corner on every frame of its hold",
     R"({"name": "Walk", "kind": "clip", "frames": 3, "layers": [{"keys": [
         {"frame": 1, "symbol": "Word", "name": "w", "x": 100, "y": 50}]}]})",
     {"a=Word:w@60,40", "a=Word:w@60,40", "a=Word:w@60,40"}},
};

std::string describe(const DisplayObject& child) {
    std::ostringstream out;
    out << child.typeName() << ":" << child.name() << "@" << child.x() << "," << child.y();
    return out.str();
}

// The tags on a frame's line.
std::vector<std::string> tagsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tags;
    for (std::string token; in >> token;)
        tags.push_back(token.substr(0, token.find('=')));
    return tags;
}

// Walks every frame in order and back to the first, checking each display list and each object's identity. Going
// back to the first frame keeps only the objects of the last frame whose span covers the whole clip.
void walk(MovieClip& clip, const WalkCase& c) {
    const int last = static_cast<int>(c.frames.size());
    // Held, so that no object's address is reused by a newer one.
    std::map<std::string, std::shared_ptr<DisplayObject>> objects; // by tag
    for (int step = 1; step <= last + 1; ++step) {
        const int frame = step <= last ? step : 1;
        if (step > last)
            std::erase_if(objects, [&](const auto& entry) {
                auto onLast = tagsOf(c.frames[last - 1]);
                return std::find(onLast.begin(), onLast.end(), entry.first) == onLast.end();
            });
        clip.gotoAndStop(frame);
        std::istringstream expected(c.frames[frame - 1]);
        std::string token;
        int index = 0;
        for (; expected >> token; ++index) {
            SCOPED_TRACE("frame " + std::to_string(frame) + (step > last ? " again, " : ", ") + token);
            ASSERT_LT(index, clip.numChildren());
            const auto& child = clip.children()[static_cast<std::size_t>(index)];
            std::string tag = token.substr(0, token.find('='));
            EXPECT_EQ(describe(*child), token.substr(tag.size() + 1));
            auto [seen, added] = objects.emplace(tag, child);
            EXPECT_EQ(seen->second, child) << "a tag stands for one object";
            if (!added) continue;
            for (const auto& [other, object] : objects) {
                EXPECT_TRUE(other == tag || object != child) << "a new tag is a new object, not " << other;
            }
        }
        EXPECT_EQ(clip.numChildren(), index) << "frame " << frame;
    }
}

TEST(LibrarySharedPlacement, EveryFrameShowsItsPlacementsAndKeepsTheObjectsOfASpan) {
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.what);
        test::ArtFolder folder;
        folder.writeLibrary(std::string(c.clip) + "," + kParts);
        auto library = Library::load(folder.dir());
        Runtime runtime;
        runtime.setSymbols(library.get());
        auto clip = library->createAs<MovieClip>("Walk");
        ASSERT_NE(clip, nullptr);
        walk(*clip, c);
    }
}

// What the frames share: a keyframe that holds is one placement on all its frames (the text offset's copy too),
// while every frame of a tween has a pose of its own; each knows where its span began.
TEST(LibrarySharedPlacement, AHoldSharesOnePlacementAndATweenHasOnePerFrame) {
    test::ArtFolder folder;
    folder.writeLibrary(std::string(R"({"name": "Walk", "kind": "clip", "frames": 8, "layers": [
        {"keys": [{"frame": 1, "symbol": "Dot", "tween": true}, {"frame": 4, "x": 30}, {"frame": 7, "empty": true},
                  {"frame": 8, "symbol": "Dot"}]},
        {"keys": [{"frame": 3, "symbol": "Word", "x": 100}]}]},)") +
                        kParts);
    auto library = Library::load(folder.dir());
    const TimelineData& t = *library->symbol("Walk")->timeline;
    auto on = [&](int frame, int depth) -> const Placement* {
        for (const auto& p : t.frames[frame - 1].placements)
            if (p->depth == depth) return p.get();
        return nullptr;
    };
    for (int f = 2; f <= 3; ++f)
        EXPECT_NE(on(f, 1), on(f - 1, 1)) << "tween frame " << f;
    for (int f = 5; f <= 6; ++f)
        EXPECT_EQ(on(f, 1), on(4, 1)) << "held frame " << f;
    for (int f = 4; f <= 8; ++f)
        EXPECT_EQ(on(f, 2), on(3, 2)) << "the text's held frame " << f;
    EXPECT_EQ(on(3, 2)->matrix.tx, 60);
    const std::pair<int, int> spanStarts[] = {{1, 1}, {3, 1}, {6, 1}, {8, 8}};
    for (const auto& [frame, start] : spanStarts) {
        EXPECT_EQ(on(frame, 1)->spanStart, start) << "frame " << frame;
        EXPECT_EQ(t.spanStart(on(frame, 1)->id, frame), start) << "frame " << frame;
    }
    EXPECT_EQ(on(7, 1), nullptr);
}

} // namespace
} // namespace rt
