#pragma once

#include <SDL2/SDL_mixer.h>

namespace rt {

// The calls of SDL_mixer that the audio back end makes, from the library opened when the first audio device opens
// (rt::SharedLibrary): a run that never opens a device never maps the mixer and its codecs.
struct MixerLibrary {
    // The process's one table, made on first use; throws std::runtime_error when SDL_mixer cannot be opened.
    static const MixerLibrary& get();

    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_ChannelFinished) channelFinished;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_SetPanning) setPanning;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
};

} // namespace rt
