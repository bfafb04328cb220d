#include "runtime/run/Runtime.h"
#include "runtime/sound/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rt {
namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Every sound the game plays by name is shipped, decodes, and keeps to its length budget: the effects under a
// second, the background loop 20-40 s and under 1 MB.
TEST(SoundAssetsTest, EveryNamedSoundIsShippedAndFitsItsBudget) {
    const std::vector<std::string> effects = {
        "pop",        "camera",       "broom",       "horseShoe",   "glass",    "petSound",    "loveSound",
        "flyerSound", "addGoldSound", "fetchFail",   "fetchSucess", "mixMusic", "failMusic",   "sucessMusic",
        "doorMusic",  "flourSound",   "waterSound1", "waterSound2", "cutMusic", "fireCrackle",
    };
    const std::filesystem::path folder = std::filesystem::path(PIZZA_SOURCE_DIR) / "assets" / "sounds";
    Runtime runtime;
    for (const auto& name : effects) {
        SCOPED_TRACE(name);
        auto sound = Sound::fromBytes(name, readFile(folder / (name + ".ogg")));
        ASSERT_NE(sound, nullptr);
        EXPECT_GT(sound->length(), 50);
        EXPECT_LT(sound->length(), 1000);
    }
    auto loop = folder / "bgAudio.ogg";
    auto music = Sound::fromBytes("bgAudio", readFile(loop));
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 20000);
    EXPECT_LE(music->length(), 40000);
    EXPECT_LT(std::filesystem::file_size(loop), 1u << 20);
}

} // namespace
} // namespace rt
