#pragma once

#include "runtime/display/MovieClip.h"

namespace game {

// The privacy text clip (symbol "privacyTxtMc"): on its first frame it asks the consent gate to put the consent
// settings button into it.
class PrivacyTxtMc : public rt::MovieClip {
public:
    // Puts the first-frame script in place.
    void onConstruct() override;
};

} // namespace game
