#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace rt {
class Event;
class InteractiveObject;
class MovieClip;
} // namespace rt

namespace game {

// The end step (the main clip's last frame): shows the finished dish as the player made it (the bowl on the
// frame of the chosen taste, its inner food on the frame of the chosen kind), then wires "btnReplay", which goes
// back to the title step, and "btnMoreGame", which opens the more-games screen.
class NewEndStep : public rt::Object, public IGameStep {
public:
    // Shows the dish and hooks the main clip's last frame, where the buttons are wired.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Stops listening to "btnReplay".
    void dispose() override;

    std::string typeName() const override { return "NewEndStep"; }

private:
    void endScript();
    void onReplay(rt::Event& event);

    std::shared_ptr<rt::MovieClip> m_main;
    std::weak_ptr<rt::InteractiveObject> m_btnReplay;
    // Replay was tapped: later taps do nothing.
    bool m_replayed = false;
};

} // namespace game
