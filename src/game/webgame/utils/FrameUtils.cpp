#include "webgame/utils/FrameUtils.h"

#include "webgame/common/MusicController.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "runtime/run/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace game {

FrameUtils& FrameUtils::current() { return rt::Runtime::current()->singleton<FrameUtils>(); }

void FrameUtils::frameHandler(rt::MovieClip& clip, int frameIndex, std::shared_ptr<IHandlerAction> action) {
    if (frameIndex < 0 || frameIndex >= clip.totalFrames()) {
        rt::trace("FrameUtils: no frame index " + std::to_string(frameIndex) + " in " + clip.name());
        return;
    }
    current().hookOf(clip, frameIndex).action = std::move(action);
}

void FrameUtils::frameHandler(rt::MovieClip& clip, const std::string& label, std::shared_ptr<IHandlerAction> action) {
    int index = labelIndex(clip, label);
    if (index < 0) {
        rt::trace("FrameUtils: no frame label " + label + " in " + clip.name());
        return;
    }
    current().hookOf(clip, index).action = std::move(action);
}

bool FrameUtils::hasFrameLabel(const rt::MovieClip& clip, const std::string& label) {
    return labelIndex(clip, label) >= 0;
}

void FrameUtils::playSound(rt::MovieClip& clip, const std::string& soundName, const std::string& startLabel,
                           const std::string& endLabel) {
    int start = labelIndex(clip, startLabel);
    int end = labelIndex(clip, endLabel);
    if (start < 0 || end < 0) {
        rt::trace("FrameUtils: no frame label " + (start < 0 ? startLabel : endLabel) + " in " + clip.name());
        return;
    }
    FrameUtils& self = current();
    std::string stretch = soundName + ":" + startLabel + ":" + endLabel;
    std::string key = self.soundKeyOf(clip, stretch);
    // Starting again first stops a play that never reached the end label (a go-to back into the stretch).
    self.hookOf(clip, start).soundCues[stretch] = [soundName, key] {
        MusicController& music = MusicController::getInstance();
        music.stopSound(key);
        music.playKeySound(soundName, key, -1);
    };
    self.hookOf(clip, end).soundCues[stretch + ":stop"] = [key] { MusicController::getInstance().stopSound(key); };
}

FrameUtils::ClipHooks& FrameUtils::hooksOf(rt::MovieClip& clip) {
    std::weak_ptr<rt::Object> weak = clip.weak_from_this();
    // All unowned clips would share one entry; the game's clips are always made shared (rt::make, the library).
    if (weak.expired()) throw std::logic_error("frame hooks need a shared clip (rt::make)");
    forgetGoneClips();
    auto [it, added] = m_clips.try_emplace(weak);
    if (added) it->second.serial = ++m_nextSerial;
    return it->second;
}

FrameUtils::FrameHook& FrameUtils::hookOf(rt::MovieClip& clip, int frameIndex) {
    ClipHooks& hooks = hooksOf(clip);
    auto& hook = hooks.frames[frameIndex];
    if (!hook) hook = std::make_shared<FrameHook>();
    // The slot runs the hook's parts as they are on arrival. It is written again on every registration, so that
    // a hook registered after code set the slot directly takes the slot back.
    clip.setFrameScript(frameIndex, [hook] {
        // Copies: a cue or the action may register hooks again while it runs.
        auto cues = hook->soundCues;
        for (auto& [key, cue] : cues)
            cue();
        if (auto action = hook->action) action->excute();
    });
    return *hook;
}

std::string FrameUtils::soundKeyOf(rt::MovieClip& clip, const std::string& stretch) {
    ClipHooks& hooks = hooksOf(clip);
    std::string key = "frameSound" + std::to_string(hooks.serial) + ":" + stretch;
    if (!hooks.soundKeys) {
        hooks.soundKeys = std::make_shared<std::vector<std::string>>();
        clip.addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener([keys = hooks.soundKeys](rt::Event&) {
                                  for (const auto& k : *keys)
                                      MusicController::getInstance().stopSound(k);
                              }));
    }
    if (std::find(hooks.soundKeys->begin(), hooks.soundKeys->end(), key) == hooks.soundKeys->end())
        hooks.soundKeys->push_back(key);
    return key;
}

void FrameUtils::forgetGoneClips() {
    std::erase_if(m_clips, [](const auto& entry) { return entry.first.expired(); });
}

int FrameUtils::labelIndex(const rt::MovieClip& clip, const std::string& label) {
    const rt::TimelineData* timeline = clip.timeline();
    int frame = timeline ? timeline->frameOfLabel(label) : 0;
    return frame - 1;
}

} // namespace game
