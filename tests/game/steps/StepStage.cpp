/*
 * Turns part lists into timelines and drives a headless stage with them. The timelines go to the
 * symbol factory through clip(), start() builds the main clip on first use through makeMain(), and
 * path lookups then walk down from that clip. Pointer helpers turn an object's local point into a
 * stage point before they feed the runtime.
 */
#include "game/steps/StepStage.h"

#include <algorithm>
#include <sstream>

namespace game::test {

StepStage::StepStage() { runtime.setSymbols(&symbols); }

std::shared_ptr<rt::TimelineData> StepStage::makeTimeline(int frames, const std::vector<Part>& parts,
                                                          std::vector<rt::FrameLabel> labels) {
    auto timeline = std::make_shared<rt::TimelineData>();
    timeline->frames.resize(frames);
    int id = 0;
    for (const Part& part : parts) {
        ++id;
        rt::Placement placement;
        placement.id = id;
        // Depth equals the id, counted from 1, so no two parts share a depth and the list order
        // decides the stacking.
        placement.depth = id;
        placement.symbol = part.symbol;
        placement.name = part.name;
        placement.matrix.tx = part.x;
        placement.matrix.ty = part.y;
        // In a clip of 3 frames, to 0 gives frames 1 to 3, while to 1 keeps the part on frame 1
        // alone.
        const int last = part.to > 0 ? part.to : frames;
        timeline->place(part.from, last, placement);
    }
    timeline->labels = std::move(labels);
    timeline->finalize();
    return timeline;
}

void StepStage::draw(rt::Sprite& sprite, const Drawing& drawing) {
    if (drawing.kind == Drawing::Kind::None) return;
    sprite.graphics().beginFill(0x888888);
    if (drawing.kind == Drawing::Kind::Box)
        sprite.graphics().drawRect(drawing.box.x, drawing.box.y, drawing.box.width, drawing.box.height);
    else
        sprite.graphics().drawCircle(0, 0, drawing.radius);
    sprite.graphics().endFill();
}

void StepStage::makeMain() {
    mainClip = std::dynamic_pointer_cast<rt::MovieClip>(symbols.create("main"));
    if (!mainClip) throw std::runtime_error("the test defines no clip \"main\"");
    mainClip->stop();
    mainClip->setX(MAIN_X);
    mainClip->setY(MAIN_Y);
    runtime.stage().addChild(mainClip);
}

// An empty path gives the main clip itself. Null comes back before the main clip exists, for a
// missing name, or when a name follows something that is not a container.
rt::DisplayObject* StepStage::find(const std::string& path) const {
    rt::DisplayObject* current = mainClip.get();
    std::stringstream names(path);
    std::string name;
    while (current && std::getline(names, name, '/')) {
        auto* container = dynamic_cast<rt::DisplayObjectContainer*>(current);
        current = container ? container->getChildByName(name) : nullptr;
    }
    return current;
}

rt::Point StepStage::stagePoint(const std::string& path, rt::Point local) const {
    return at<rt::DisplayObject>(path).localToGlobal(local);
}

void StepStage::carry(const std::string& path, rt::Point to) {
    // Read before the press, because a handler run by the press may already move the object.
    rt::Point from = stagePoint(path);
    runtime.press(from.x, from.y);
    runtime.move(to.x, to.y);
    runtime.release(to.x, to.y);
}

void StepStage::moveAndTick(rt::Point to) {
    runtime.move(to.x, to.y);
    runtime.advanceFrames(1);
}

int StepStage::busCount(const std::string& line) const {
    return static_cast<int>(std::count(bus.lines.begin(), bus.lines.end(), line));
}

} // namespace game::test
