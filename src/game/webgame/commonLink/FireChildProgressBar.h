#pragma once

#include "webgame/commonLink/ChildProgressBar.h"

namespace game {

// The fire-coloured progress bar of the baking scene ("pb2").
class FireChildProgressBar : public ChildProgressBar {};

} // namespace game
