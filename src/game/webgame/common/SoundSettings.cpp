/*
 * Reads and writes the sound switch and the volume as two entries of one local store. Loading
 * starts from the struct's defaults and replaces each only by an entry of the right type, so one
 * unusable entry does not cost the other.
 */
#include "webgame/common/SoundSettings.h"

#include "webgame/common/MusicController.h"

#include "runtime/io/LocalStore.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr const char* MUSIC_ON = "musicOn";
constexpr const char* VOLUME = "volume";
} // namespace

SoundSettings SoundSettings::load() {
    SoundSettings settings;
    const rt::Value::Map& stored = rt::LocalStore::getLocal(STORE_NAME)->data();
    if (auto it = stored.find(MUSIC_ON); it != stored.end() && it->second.isBool())
        settings.musicOn = it->second.toBool();
    if (auto it = stored.find(VOLUME); it != stored.end() && it->second.isNumber()) {
        const double volume = it->second.toNumber();
        // The finite test comes before the clamp because NaN would pass through it; a stored 1.7
        // becomes 1.
        if (std::isfinite(volume)) settings.volume = std::clamp(volume, 0.0, 1.0);
    }
    return settings;
}

void SoundSettings::keep(const MusicController& music) {
    auto store = rt::LocalStore::getLocal(STORE_NAME);
    store->data()[MUSIC_ON] = rt::Value(music.isRunning());
    store->data()[VOLUME] = rt::Value(music.volume());
    store->flush();
}

} // namespace game
