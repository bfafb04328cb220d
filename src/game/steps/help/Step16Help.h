#pragma once

#include "webgame/interfaces/IDispose.h"

#include "runtime/core/Object.h"

#include <functional>
#include <memory>

namespace rt {
class Event;
class MovieClip;
} // namespace rt

namespace game {

class MouseOverHelp;

// The rubbing of a good over the bowl: a tap on the good picks it up, it follows the pointer, and every stroke
// over the bowl's "movieMC" moves the good and the first child of "movieMC" one frame on. After as many strokes as
// the good has frames, the good is hidden and the end function runs. Make it with rt::make.
class Step16Help : public rt::Object, public IDispose {
public:
    // Takes the bowl, the good and the end function and waits for a tap on the good, its hint "handIndex1" shown.
    void setData(std::shared_ptr<rt::MovieClip> bowl, std::shared_ptr<rt::MovieClip> good,
                 std::function<void()> callback);
    // Ends a rubbing under way; nothing to do once the rubbing is over.
    void dispose() override;

    std::string typeName() const override { return "Step16Help"; }

private:
    void onGoodClick(rt::Event& event);
    void onStroke();
    void onRubDone();
    rt::MovieClip& animation() const;
    void setHint(bool visible) const;

    std::shared_ptr<rt::MovieClip> m_bowl;
    std::shared_ptr<rt::MovieClip> m_movieMC;
    std::shared_ptr<rt::MovieClip> m_good;
    std::function<void()> m_callback;
    std::shared_ptr<MouseOverHelp> m_help;
};

} // namespace game
