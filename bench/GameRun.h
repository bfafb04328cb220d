#pragma once

// The whole game in-process for the benchmarks: the checked-in art (loaded once per program, the game's classes
// bound to it, as the runner does), a headless run whose folders live in a fresh temporary folder, the root clip
// on the stage and, when asked, the autoplay bot attached to bring the game to the screen a benchmark measures.

#include "GameMain.h"
#include "GameSetup.h"
#include "autoplay/AutoPlayer.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/Directories.h"
#include "runtime/library/Library.h"
#include "runtime/render/CairoRenderer.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace benchgame {

// The art of assets/, loaded the way the runner loads it.
inline rt::Library& gameArt() {
    static std::unique_ptr<rt::Library> library = [] {
        auto loaded = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        game::GameSetup::registerClasses(loaded->classes());
        return loaded;
    }();
    return *library;
}

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("pizza-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A headless run on the game's art with its storage in a scratch folder; the art is the run's symbol source.
struct ArtRun {
    ScratchFolder folder;
    rt::HeadlessRuntime runtime;
    rt::CairoRenderer renderer;

    ArtRun() {
        runtime.singleton<rt::Directories>().setRoot(folder.path());
        runtime.setSymbols(&gameArt());
        game::Assets::setLibrary(&gameArt());
    }
    ~ArtRun() { game::Assets::setLibrary(nullptr); }

    // One frame as the player sees it: the tick, then the render of what changed. The time of each half is
    // summed, so that a benchmark can tell the game's update from the drawing.
    bool frame() {
        const auto begin = std::chrono::steady_clock::now();
        runtime.advanceFrames(1);
        const auto ticked = std::chrono::steady_clock::now();
        const bool drawn = renderer.render(runtime.stage());
        tickSeconds += std::chrono::duration<double>(ticked - begin).count();
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - ticked).count();
        for (const rt::Rectangle& r : renderer.lastDirtyRects())
            dirtyPixels += r.width * r.height;
        return drawn;
    }
    double tickSeconds = 0, renderSeconds = 0;
    // The area the renders drew, in stage pixels.
    double dirtyPixels = 0;
    // The cache's count of rasters made when frames began to be timed.
    uint64_t rastersBefore = 0;
};

// The game from its root symbol, played by the bot as `pizza-chef --autoplay` plays it.
struct GameRun : ArtRun {
    std::unique_ptr<game::AutoPlayer> bot;
    game::GameMain* root = nullptr;
    // Frame ticks run so far.
    long frames = 0;

    explicit GameRun(bool autoplay = true) {
        if (autoplay) {
            game::AutoPlayer::Options options;
            bot = std::make_unique<game::AutoPlayer>(runtime, std::move(options));
            bot->attach();
        }
        runtime.update([&] {
            auto made = gameArt().create(game::GameSetup::ROOT_SYMBOL);
            root = dynamic_cast<game::GameMain*>(made.get());
            runtime.stage().addChild(made);
        });
        if (!root) throw std::runtime_error("the root symbol is not made as GameMain");
    }

    // The main clip (null in the preloader).
    rt::MovieClip* main() const { return root->getChildByNameAs<rt::MovieClip>("main"); }
    int mainFrame() const {
        rt::MovieClip* clip = main();
        return clip ? clip->currentFrame() : 0;
    }

    // Runs frame ticks until the condition holds (checked after each); throws when it never does.
    void playUntil(const std::function<bool()>& done, long maxFrames, const std::string& what) {
        for (long i = 0; i < maxFrames; ++i) {
            if (done()) return;
            runtime.advanceFrames(1);
            ++frames;
        }
        if (!done()) throw std::runtime_error("the bot did not reach " + what);
    }
};

} // namespace benchgame
