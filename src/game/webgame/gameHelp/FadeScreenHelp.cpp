#include "webgame/gameHelp/FadeScreenHelp.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/run/Runtime.h"
#include "runtime/time/Easing.h"
#include "runtime/time/Tween.h"

namespace game {

namespace {

// Large enough to cover the stage however the container is moved or scaled.
constexpr double kHalfSide = 5000;

} // namespace

FadeScreenHelp::State& FadeScreenHelp::state() { return rt::Runtime::current()->singleton<State>(); }

void FadeScreenHelp::setStage(rt::DisplayObjectContainer* container) {
    state().container =
        container ? container->self<rt::DisplayObjectContainer>() : std::weak_ptr<rt::DisplayObjectContainer>();
}

// The temporary lock ends here, so the pointer is valid only while something else owns the
// container.
rt::DisplayObjectContainer* FadeScreenHelp::stage() { return state().container.lock().get(); }

void FadeScreenHelp::start() {
    auto container = state().container.lock();
    if (!container) return;
    auto square = rt::make<rt::Shape>();
    square->graphics().lineStyle(1, 0x000000);
    square->graphics().beginFill(0xFFFFFF);
    square->graphics().drawRect(-kHalfSide, -kHalfSide, 2 * kHalfSide, 2 * kHalfSide);
    square->graphics().endFill();
    // The new step takes taps as soon as it can be seen: the square only whitens the view while it fades.
    square->setDecorative(true);
    container->addChild(square);
    std::erase_if(state().squares, [](const auto& weak) { return weak.expired(); });
    state().squares.push_back(square);
    std::weak_ptr<rt::Shape> weakSquare = square;
    square->setAlpha(1);
    rt::Tween::to(square, FADE_SECONDS, {{"alpha", 0}}, rt::Easing::quadOut, [weakSquare] {
        if (auto done = weakSquare.lock(); done && done->parent()) done->parent()->removeChild(done.get());
    });
}

bool FadeScreenHelp::isFading() {
    for (const auto& weak : state().squares)
        if (auto square = weak.lock(); square && square->parent()) return true;
    return false;
}

} // namespace game
