#pragma once

#include "runtime/display/MovieClip.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class Event;
class SoundChannel;
} // namespace rt

namespace game::cooking {

// What the cut tools share: the cut sound, the hold on the cutting clip they stand in (its parent), and the news
// of a finished cut.
class CutTool : public rt::MovieClip {
public:
    // Sent by the tool itself when its cut is done.
    static constexpr const char* CUT_DOWN = "cutDown";

    // Names the sound that the cut plays (none until called).
    void cutWithMusic(const std::string& musicName = "cutMusic") { m_cutMusicName = musicName; }
    // The name given by cutWithMusic, if any.
    const std::optional<std::string>& cutMusicName() const { return m_cutMusicName; }
    // The channel of the cut sound once played, else null.
    const std::shared_ptr<rt::SoundChannel>& soundChannel() const { return m_soundChannel; }

protected:
    // Stops the cutting clip. A tool that the timeline is still making has no parent yet; it stops the clip as
    // soon as it is placed in it, as the art expects of a tool standing on a frame.
    void stopParentClip();
    // Lets the cutting clip play on to the frame that shows the cut.
    void playParentClip();
    // Gives up stopping a clip that the tool has not joined yet.
    void cancelParentStop();
    // Plays the named cut sound once on a channel of its own, or logs that the art lacks it; nothing without a name.
    void playCutSound();
    // Stops the cut sound if it plays; with forget the channel is dropped as well.
    void stopCutSound(bool forget);
    // Tells the game that the cut is done: progress on the bus, then CUT_DOWN to the tool's listeners.
    void announceCut();

    std::optional<std::string> m_cutMusicName;
    std::shared_ptr<rt::SoundChannel> m_soundChannel;

private:
    void onAdded(rt::Event& event);
};

} // namespace game::cooking
