#pragma once

#include "runtime/core/Value.h"

namespace rt {
class DisplayObjectContainer;
}

namespace game {

// The privacy bottom bar as the consent controller's EU check shows it. The texts are the fields of the consent
// service's answer as they came (none when a field is absent); the bar decides how to show them.
class IPrivacyBottomBar {
public:
    virtual ~IPrivacyBottomBar() = default;

    // Shows the bar along the bottom of the root.
    virtual void show(rt::DisplayObjectContainer& root, int height, const rt::Value& textMsg,
                      const rt::Value& learnMoreMsg, const rt::Value& learnMoreLink,
                      const rt::Value& okayButtonMsg) = 0;
    // Takes the bar off the display.
    virtual void hide() = 0;
};

} // namespace game
