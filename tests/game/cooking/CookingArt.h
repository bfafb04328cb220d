#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"
#include "runtime/geom/Rectangle.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

// A named sprite at (x, y) whose drawing is a filled rectangle in its own coordinates.
inline std::shared_ptr<rt::Sprite> rectSprite(const std::string& name, double x, double y, rt::Rectangle rect) {
    auto sprite = rt::make<rt::Sprite>();
    sprite->setName(name);
    sprite->setX(x);
    sprite->setY(y);
    sprite->graphics().beginFill(0x888888);
    sprite->graphics().drawRect(rect.x, rect.y, rect.width, rect.height);
    sprite->graphics().endFill();
    return sprite;
}

// A named sprite at (x, y) whose drawing is a filled circle of that radius around its origin.
inline std::shared_ptr<rt::Sprite> circleSprite(const std::string& name, double x, double y, double radius) {
    auto sprite = rt::make<rt::Sprite>();
    sprite->setName(name);
    sprite->setX(x);
    sprite->setY(y);
    sprite->graphics().beginFill(0x888888);
    sprite->graphics().drawCircle(0, 0, radius);
    sprite->graphics().endFill();
    return sprite;
}

// A named clip of that many empty frames, with the given labels.
inline std::shared_ptr<rt::MovieClip> emptyClip(const std::string& name, int frames,
                                                std::vector<rt::FrameLabel> labels = {}) {
    auto timeline = std::make_shared<rt::TimelineData>();
    timeline->frames.resize(frames);
    timeline->labels = std::move(labels);
    timeline->finalize();
    auto clip = rt::make<rt::MovieClip>();
    clip->setName(name);
    clip->initTimeline(timeline);
    return clip;
}

} // namespace game::test
