#pragma once

#include "webgame/interfaces/IGameStep.h"

#include "runtime/core/Object.h"

#include <memory>

namespace rt {
class DisplayObjectContainer;
class Event;
class InteractiveObject;
class MovieClip;
} // namespace rt

namespace game {

class GameMain;

// The title step (main clip frame 1): waits for a tap on "btnPlay" in "stepMC". Where ads are supported the tap
// first brings up an interstitial with the sound off; once it is dismissed or has failed, the step asks for the
// next step and plays the click sound.
class HomeGameStep : public rt::Object, public IGameStep {
public:
    // Takes "stepMC" and listens for taps on its "btnPlay".
    void play(std::shared_ptr<rt::MovieClip> mainClip) override;
    // Stops listening to "btnPlay".
    void dispose() override;

    std::string typeName() const override { return "HomeGameStep"; }

private:
    void onPlayClick(rt::Event& event);
    void onAdDone(rt::Event& event);
    void goOn();
    GameMain& root() const;

    std::shared_ptr<rt::DisplayObjectContainer> m_stepMC;
    std::weak_ptr<rt::InteractiveObject> m_btnPlay;
    // Set while the step waits for the ad manager's SCREEN_DISMISSED or FAILED_LOAD.
    bool m_waitingForAd = false;
    // Play was tapped: later taps do nothing.
    bool m_playTapped = false;
};

} // namespace game
