/*
 * Unpacks a leave-screen placement into the service client's separate arguments.
 */
#include "publisher/construct/QuilLoraLeaveBanner.h"

#include "publisher/QuilLora.h"

#include "runtime/display/DisplayObjectContainer.h"

namespace game {

void QuilLoraLeaveBanner::show(const BannerParams& params, rt::DisplayObjectContainer& parent) {
    // The client takes the clip as a shared pointer, so one is obtained from the reference.
    auto clip = parent.self<rt::DisplayObjectContainer>();
    QuilLora::show(params.type, params.x, params.y, params.width, params.height, clip, params.cont_x, params.cont_y,
                   params.cont_width, params.cont_height, params.thumb_size);
}

} // namespace game
