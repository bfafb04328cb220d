#pragma once

#include "webgame/interfaces/IDispose.h"

#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
} // namespace rt

namespace game {

// The white-out at every step change: a white square far larger than the stage is put over everything in the
// fade container and fades out over 1.5 seconds, then takes itself away. Fades of quick successive step changes
// overlap, each with its own square. The container (the root) is class-wide, kept in the current run.
class FadeScreenHelp : public IDispose {
public:
    // How long a fade lasts, in seconds.
    static constexpr double FADE_SECONDS = 1.5;

    // Sets the container the fades are drawn in.
    static void setStage(rt::DisplayObjectContainer* container);
    // The container the fades are drawn in, or null when none is set (or it has gone).
    static rt::DisplayObjectContainer* stage();

    // Starts one fade; nothing happens without a container. The fade takes no taps: the new step takes them at once.
    void start();
    // Whether a fade is still whitening the stage.
    static bool isFading();
    // Nothing to release: each fade removes itself.
    void dispose() override {}

    // The run's class-wide state (public only so that the run's singleton registry can make it).
    struct State {
        std::weak_ptr<rt::DisplayObjectContainer> container;
        std::vector<std::weak_ptr<rt::DisplayObject>> squares;
    };

private:
    static State& state();
};

} // namespace game
