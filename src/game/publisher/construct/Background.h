#pragma once

#include "publisher/construct/LoadThumb.h"

#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"

#include <memory>
#include <string>

namespace game {

// A background picture of layout 1 of the promotion banner, from the auth answer's "image_h" ("horizontal") or
// "image_v" (otherwise). A hidden rectangle of its design size (780 × 300 or 300 × 780) lies under the picture, so
// the background has that size before the picture arrives.
class Background : public rt::Sprite {
public:
    Background() = default;
    // Makes the background for the type and starts loading its picture.
    static std::shared_ptr<Background> create(const std::string& type, const rt::Value& authAnswer);

    std::string typeName() const override { return "Background"; }

private:
    std::shared_ptr<rt::Sprite> m_holder;
    LoadThumb m_loader;
};

} // namespace game
