#pragma once

#include "webgame/common/SoundItem.h"

#include "runtime/core/Object.h"
#include "runtime/events/Event.h"

#include <map>
#include <memory>
#include <string>

namespace rt {
class Sound;
class SoundChannel;
} // namespace rt

namespace game {

// The game's one sound controller: the background music loop ("bgAudio"), the effect sounds played under names,
// and the sound state (switched on or off, the player's volume, and the state saved by a switch-off for a pause).
// The volume is the player's: switching on, and the end of a pause, give the music that volume again, never a
// volume of their own, so the slider and the music always agree.
// Sounds come from the run's art library (Assets). One per run, made on first use by getInstance.
class MusicController : public rt::Object {
public:
    // The number of passes that stands for "without end" (loop -1).
    static constexpr int ENDLESS_LOOPS = 0x7fffffff;
    // The number of passes of the background loop.
    static constexpr int BG_LOOPS = 9999;

    MusicController();

    // The controller of the current run.
    static MusicController& getInstance();

    // Whether music and sounds are switched on.
    bool isRunning() const { return m_isRunning; }
    // Switches music and sounds on (at the player's volume) or off (background loop silent); starts the loop if
    // none is held. Does nothing at all when the art has no background music.
    void setIsRunning(bool value);
    // Sets the player's volume: the background loop's and every recorded effect sound's (0 for them while
    // switched off or paused).
    void setBgSoundVolume(double volume);
    // Level 0 switches the sound off for a pause (an ad, the app in the background): saves isRunning, silences
    // the loop and the recorded sounds, and forgets the background channel; the player's volume is kept.
    // Another level ends a pause with that volume.
    void muteSound(int level);
    // Ends a pause: sounds are heard again and, when switched on, a fresh background loop plays at the player's
    // volume. Nothing changes when no pause is on.
    void unmute();
    // Whether a pause (muteSound(0)) is on.
    bool isMuted() const { return m_muted; }
    // isRunning as saved by the last switch-off.
    bool previousSoundState() const { return m_previousSoundState; }
    // The player's volume (0 to 1).
    double volume() const { return m_volume; }
    // The background loop's channel, or null.
    const std::shared_ptr<rt::SoundChannel>& backgroundChannel() const { return m_bgChannel; }

    // Plays an effect sound loop times (0 or 1 once, -1 without end), recorded under its name; nothing while the
    // volume is 0 or a pause is on. A missing asset is logged.
    void playSound(const std::string& name, int loop = -1);
    // Plays an effect sound recorded under a key (the asset name when empty), even at volume 0; fails silently.
    void playKeySound(const std::string& name, const std::string& key = "", int loop = -1);
    // Stops the recorded sound and forgets it.
    void stopSound(const std::string& name);
    // Forgets the record only; the sound plays on to its end.
    void stopKeySound(const std::string& key);
    // Stops and forgets every recorded sound; the background loop goes on.
    void stopAllSound();
    // Stops a recorded sound, keeping where it was.
    void pause(const std::string& name);
    // Plays a paused sound again once from where it was paused.
    void resume(const std::string& name);

    // Whether a sound is recorded under that name.
    bool isActive(const std::string& name) const;
    // The volume of the recorded sound's channel, or -1 when there is none.
    double getSoundVolume(const std::string& name) const;
    // Sets the volume of the recorded sound's channel, only while switched on.
    void setSoundVolume(const std::string& name, double volume);

    std::string typeName() const override { return "MusicController"; }

private:
    bool startEffect(const std::string& name, const std::string& key, int loop);
    void startBackground();
    bool audible() const { return m_isRunning && !m_muted; }
    double effectVolume() const { return audible() ? m_volume : 0; }
    void applyVolume();
    void listenForCompletion(rt::SoundChannel& channel);
    void stopListening(rt::SoundChannel& channel);
    void onSoundComplete(rt::Event& event);

    std::shared_ptr<rt::Sound> m_bgSound;
    std::shared_ptr<rt::SoundChannel> m_bgChannel;
    bool m_isRunning = true;
    double m_volume = 1;
    bool m_previousSoundState = false;
    bool m_muted = false;
    std::map<std::string, SoundItem> m_records;
};

} // namespace game
