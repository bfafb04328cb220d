#pragma once

#include "webgame/interfaces/IGameStep.h"
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"

#include <functional>
#include <memory>

namespace rt {
class DisplayObjectContainer;
class Event;
class MovieClip;
} // namespace rt

namespace game {

// A turn step: a short scene ("movieMC" in "stepMC") that pauses at its choice frame (the label "step", else the
// middle frame) until the player taps the choice "s0", then plays on; at its last frame it sends MID_LOADING with
// NEXT_GAME as the event to send on. The other choices "s1" to "s5" take taps and do nothing.
class BaseTrun : public rt::Object, public IGameStep {
public:
    // Finds the scene and hooks its pause frame and its last frame.
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Nothing to release: the hooks live with the scene, which leaves with the main clip's frame.
    void dispose() override {}

    // How many choice clips a scene may hold ("s0" to "s5").
    static constexpr int CHOICES = 6;

    std::string typeName() const override { return "BaseTrun"; }

private:
    void runMid();
    void runEnd();
    void clickHandler(rt::Event& event);

    std::shared_ptr<rt::MovieClip> m_main;
    std::shared_ptr<rt::DisplayObjectContainer> m_stepMC;
    std::shared_ptr<rt::MovieClip> m_movieMC;
    EventMap m_eventMap;
    // The end of the scene has sent its advance.
    bool m_ended = false;
};

} // namespace game
