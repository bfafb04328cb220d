#pragma once

#include "webgame/handler/IHandlerAction.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class MovieClip;
class Object;
} // namespace rt

namespace game {

// Frame hooks: an action that runs whenever a clip's playhead enters a frame, by playing or by a go-to, once the
// frame's content is in place. A hook lives in the clip's script slot of that frame and stays until replaced.
//
// A frame has one slot, and FrameUtils fills it with a hook made of parts that it keeps apart:
// - the action of frameHandler: registering again for the same frame replaces the earlier action;
// - the sound cues of playSound: one per sound, start label and end label of the clip; calling playSound again
//   with the same three replaces that cue, other cues (a stretch ending where the next begins) stay.
// So a playSound never removes an action of frameHandler on the same frame, nor the other way round; on arrival
// the cues run first, then the action. A script that code sets on the slot directly takes the whole slot over
// until the next FrameUtils registration for that frame, which puts the hook (all its parts) back.
// Clips must be shared-owned (made by rt::make or the library): hooks are kept per clip by weak reference.
class FrameUtils {
public:
    // Registers an action for a zero-based frame index (0 the first frame, totalFrames - 1 the last). An index
    // outside the clip is logged and ignored.
    static void frameHandler(rt::MovieClip& clip, int frameIndex, std::shared_ptr<IHandlerAction> action);
    // Registers an action for the frame carrying that label. A label the clip lacks is logged and ignored.
    static void frameHandler(rt::MovieClip& clip, const std::string& label, std::shared_ptr<IHandlerAction> action);
    // Whether the clip's timeline has a frame with that label.
    static bool hasFrameLabel(const rt::MovieClip& clip, const std::string& label);
    // Accompanies the stretch of the clip's timeline from the start label to the end label with a sound: on each
    // arrival at the start label the sound starts from its beginning and repeats; arriving at the end label, or
    // the clip leaving the stage, stops it. Each clip plays under keys of its own, so clips never stop each
    // other's sounds.
    static void playSound(rt::MovieClip& clip, const std::string& soundName, const std::string& startLabel,
                          const std::string& endLabel);

private:
    // What one frame's slot runs: the sound cues (by cue key), then the action.
    struct FrameHook {
        std::map<std::string, std::function<void()>> soundCues;
        std::shared_ptr<IHandlerAction> action;
    };
    // The hooks of one clip, and the sound keys it plays under (stopped when it leaves the stage).
    struct ClipHooks {
        int serial = 0;
        std::map<int, std::shared_ptr<FrameHook>> frames;
        std::shared_ptr<std::vector<std::string>> soundKeys;
    };

    static FrameUtils& current();
    ClipHooks& hooksOf(rt::MovieClip& clip);
    // The hook of a clip's frame, made and put in the clip's slot on first use.
    FrameHook& hookOf(rt::MovieClip& clip, int frameIndex);
    // The sound key of one stretch, made (and watched for the clip leaving the stage) on first use.
    std::string soundKeyOf(rt::MovieClip& clip, const std::string& stretch);
    void forgetGoneClips();
    static int labelIndex(const rt::MovieClip& clip, const std::string& label);

    // By clip, held weakly: hooks live with their clip, and a gone clip's entry is dropped.
    std::map<std::weak_ptr<rt::Object>, ClipHooks, std::owner_less<std::weak_ptr<rt::Object>>> m_clips;
    int m_nextSerial = 0;
};

} // namespace game
