#pragma once

#include "webgame/commonLink/ChildProgressBar.h"

namespace game {

// The progress bar of the stirring scenes.
class InnerProgressBar : public ChildProgressBar {};

} // namespace game
