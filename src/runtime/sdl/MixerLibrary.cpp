/*
 * Looks up the mixer's entry points by name on the first get() and hands every later caller the
 * same table.
 */
#include "runtime/sdl/MixerLibrary.h"

#include "runtime/io/SharedLibrary.h"

namespace rt {

namespace {

MixerLibrary open() {
    // Static so that the library object outlives this call, since the pointers in the returned
    // table lead into it.
    static const SharedLibrary library("libSDL2_mixer-2.0.so.0");
    auto f = [&]<class F>(F*& slot, const char* name) { slot = library.function<F>(name); };
    MixerLibrary m{};
    f(m.init, "Mix_Init");
    f(m.quit, "Mix_Quit");
    f(m.openAudio, "Mix_OpenAudio");
    f(m.closeAudio, "Mix_CloseAudio");
    f(m.querySpec, "Mix_QuerySpec");
    f(m.allocateChannels, "Mix_AllocateChannels");
    f(m.channelFinished, "Mix_ChannelFinished");
    f(m.loadWavRw, "Mix_LoadWAV_RW");
    f(m.quickLoadRaw, "Mix_QuickLoad_RAW");
    f(m.freeChunk, "Mix_FreeChunk");
    f(m.playChannelTimed, "Mix_PlayChannelTimed");
    f(m.haltChannel, "Mix_HaltChannel");
    f(m.volume, "Mix_Volume");
    f(m.setPanning, "Mix_SetPanning");
    f(m.pause, "Mix_Pause");
    f(m.resume, "Mix_Resume");
    return m;
}

} // namespace

const MixerLibrary& MixerLibrary::get() {
    // When open() throws, the static stays unmade, so the next call tries again.
    static const MixerLibrary table = open();
    return table;
}

} // namespace rt
