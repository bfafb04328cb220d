#include "Runner.h"

#include "Gallery.h"
#include "InstallLayout.h"
#include "SingleInstance.h"
#include "WindowPlacementFile.h"

#include "GameSetup.h"
#include "ServiceEndpoints.h"
#include "autoplay/AutoPlayer.h"
#include "sim/AdIdPlugin.h"
#include "sim/AdNetwork.h"
#include "sim/DesktopCapabilities.h"
#include "sim/PublisherPlugin.h"
#include "sim/RatingPlugin.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Stage.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/io/Directories.h"
#include "runtime/io/HttpClient.h"
#include "runtime/library/Library.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/picture/PictureWorker.h"
#include "runtime/render/CairoRenderer.h"
#include "runtime/run/Runtime.h"
#include "runtime/sdl/NetworkWatch.h"
#include "runtime/sdl/SdlAudio.h"
#include "runtime/sdl/SdlInput.h"
#include "runtime/sdl/SdlLoop.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/text/FontSystem.h"
#include "runtime/time/Timer.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace pizza {

Runner::Runner(RunnerOptions options) : m_options(std::move(options)) {}

// Defined here because the header only forward-declares the library, and destroying the unique_ptr
// needs the full type.
Runner::~Runner() = default;

namespace {
// The art left to the system at the end of the process (leaveArtToTheSystem).
rt::Library* leftArt = nullptr;
} // namespace

void Runner::leaveArtToTheSystem() { leftArt = m_library.release(); }

int Runner::run() {
    // Every run lays out text soon after the art is read; the fonts get ready meanwhile.
    rt::FontSystem::prepareInBackground();
    if (m_options.gallery) return runGallery();
    switch (m_options.mode) {
    case RunnerOptions::Mode::Headless:
        return runHeadless();
    case RunnerOptions::Mode::Realtime:
        return runRealtime();
    case RunnerOptions::Mode::Window:
        break;
    }
    return runWindow();
}

void Runner::configure(rt::Runtime& runtime) const {
    runtime.log().setEcho(m_options.trace);
    runtime.singleton<rt::Directories>().setAppName(kAppName);
    // Without a window there is no desktop to ask: the device speaks the language of --lang, else of LANG. A window
    // asks the desktop when it opens, and then takes --lang over that (setDeviceLanguage).
    if (m_options.mode != RunnerOptions::Mode::Window) {
        runtime.singleton<rt::DeviceInfo>().language = rt::DeviceInfo::languageFromEnvironment();
        setDeviceLanguage(runtime);
    }
    if (m_options.storage) runtime.singleton<rt::Directories>().setRoot(*m_options.storage);
    if (m_options.services) runtime.singleton<game::ServiceEndpoints>().setBase(*m_options.services);
    installDesktopExtensions();
}

void Runner::setDeviceLanguage(rt::Runtime& runtime) const {
    if (!m_options.language) return;
    rt::DeviceInfo& device = runtime.singleton<rt::DeviceInfo>();
    device.language = *m_options.language;
    device.region = m_options.region;
}

// What a phone's native extensions give the game, played on the desktop.
void Runner::installDesktopExtensions() const {
    sim::AdNetwork::install(m_options.ads);
    sim::DesktopCapabilities::install();
    sim::RatingPlugin::install();
    sim::PublisherPlugin::install({});
    sim::AdIdPlugin::Options adId;
    adId.supported = !m_options.noAdId;
    adId.limitAdTracking = m_options.limitAdTracking;
    sim::AdIdPlugin::install(adId);
}

std::optional<std::filesystem::path> Runner::findAssets() const {
    if (m_options.assets) return m_options.assets;
    InstallLayout layout = InstallLayout::ofThisProgram();
    if (auto found = layout.assets()) return found;
    std::cerr << "pizza-chef: no art library found; looked in";
    for (const auto& dir : layout.assetCandidates())
        std::cerr << " " << dir;
    std::cerr << " (use --assets DIR)\n";
    return std::nullopt;
}

bool Runner::loadLibrary() {
    std::optional<std::filesystem::path> found = findAssets();
    if (!found) return false;
    m_assets = *found;
    try {
        m_library = rt::Library::load(m_assets);
    } catch (const std::exception& e) {
        std::cerr << "pizza-chef: cannot load the art library in " << m_assets << ": " << e.what() << "\n";
        return false;
    }
    game::GameSetup::registerClasses(m_library->classes());
    return true;
}

bool Runner::showRoot(rt::Runtime& runtime) {
    if (!loadLibrary()) return false;
    runtime.setSymbols(m_library.get());
    game::Assets::setLibrary(m_library.get());
    const std::string& name = m_library->rootSymbol();
    std::shared_ptr<rt::DisplayObject> root;
    std::string failure;
    runtime.update([&] {
        try {
            root = m_library->create(name);
            if (root) runtime.stage().addChild(root);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    if (root) return true;
    std::cerr << "pizza-chef: cannot create the root symbol '" << name << "' of " << m_assets
              << (failure.empty() ? std::string(name.empty() ? ": the library names none" : ": no such symbol")
                                  : ": " + failure)
              << "\n";
    return false;
}

bool Runner::writeScreenshot(rt::Runtime& runtime, rt::CairoRenderer& renderer) const {
    // No request counts as success, so exitCode does not turn a run without a screenshot into a
    // failure.
    if (!m_options.screenshot) return true;
    // Brings the picture up to date in case no frame was drawn yet.
    renderer.render(runtime.stage());
    if (renderer.writePNG(m_options.screenshot->string())) return true;
    std::cerr << "pizza-chef: cannot write the screenshot " << *m_options.screenshot << "\n";
    return false;
}

// A failed screenshot wins over the code the game asked for. A run that merely used up its frames,
// with no exit requested, gives 0.
int Runner::exitCode(rt::Runtime& runtime, bool screenshotWritten) const {
    if (!screenshotWritten) return 1;
    return runtime.app().exitRequested() ? runtime.app().exitCode() : 0;
}

int Runner::runGallery() {
    if (!loadLibrary()) return 1;
    return Gallery(*m_library).write(*m_options.gallery) ? 0 : 1;
}

int Runner::runHeadless() {
    rt::HeadlessRuntime runtime;
    // The device keeps DeviceInfo's desktop defaults, and the stage's screen its own size.
    configure(runtime);
    if (!showRoot(runtime)) return 1;
    // Nobody watches a headless run: the stage is drawn only when a picture is asked for.
    rt::CairoRenderer renderer;
    renderer.setScale(m_options.scale);
    auto bot = startAutoplay(runtime, renderer);
    for (uint64_t i = 0; i < *m_options.frames && !runtime.app().exitRequested(); ++i) {
        paceNetwork(runtime);
        runtime.advanceFrames(1);
    }
    return exitCode(runtime, writeScreenshot(runtime, renderer));
}

// A headless run goes as fast as the machine allows, but not faster than the network and the picture worker: while
// a transfer is in flight or a picture is being decoded a frame takes at least the wall time it has on a device, so
// the services answer and pictures arrive within as many frames as they would there (the consent service's
// 150-frame wait means five seconds, not a few milliseconds).
void Runner::paceNetwork(rt::Runtime& runtime) {
    rt::HttpClient& http = rt::HttpClient::current();
    rt::PictureWorker* pictures = runtime.findSingleton<rt::PictureWorker>();
    auto busy = [&] { return http.active() != 0 || (pictures && pictures->pending() != 0); };
    if (!busy()) return;
    const auto frame = std::chrono::microseconds(static_cast<int64_t>(1e6 / runtime.stage().frameRate()));
    const auto end = std::chrono::steady_clock::now() + frame;
    for (auto now = std::chrono::steady_clock::now(); busy() && now < end; now = std::chrono::steady_clock::now()) {
        if (http.active() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        http.poll(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1);
    }
}

std::unique_ptr<game::AutoPlayer> Runner::startAutoplay(rt::Runtime& runtime, rt::CairoRenderer& renderer) const {
    if (!m_options.autoplay) return nullptr;
    game::AutoPlayer::Options options;
    options.shotsDir = m_options.shots;
    // Draws the stage itself, since a headless run has no frame drawing to rely on. The callback
    // holds references, so the runtime and renderer must outlive the bot; callers declare the bot
    // after both. A failed picture is only reported and does not change the exit code.
    options.screenshot = [&runtime, &renderer](const std::string& path) {
        renderer.render(runtime.stage());
        if (!renderer.writePNG(path)) std::cerr << "pizza-chef: cannot write " << path << "\n";
    };
    auto bot = std::make_unique<game::AutoPlayer>(runtime, std::move(options));
    bot->attach();
    return bot;
}

int Runner::runRealtime() {
    rt::Runtime::Options options;
    options.clock = std::make_unique<rt::RealClock>();
    rt::Runtime runtime(std::move(options));
    configure(runtime);
    if (!showRoot(runtime)) return 1;
    rt::CairoRenderer renderer;
    renderer.setScale(m_options.scale);
    renderer.attach(runtime);
    auto bot = startAutoplay(runtime, renderer);
    rt::NetworkWatch network(runtime);
    rt::SdlLoop(runtime, nullptr, nullptr).run(m_options.frames.value_or(0));
    return exitCode(runtime, writeScreenshot(runtime, renderer));
}

rt::SdlWindow::Options Runner::windowOptions(const WindowPlacementFile& placementFile) const {
    rt::SdlWindow::Options options;
    options.title = kTitle;
    options.appName = kAppName;
    options.placement = placementFile.load();
    options.fullScreen = m_options.fullScreen;
    if (auto icon = InstallLayout::ofThisProgram().windowIcon()) options.iconFile = icon->string();
    return options;
}

int Runner::runWindow() {
    rt::Runtime::Options options;
    options.clock = std::make_unique<rt::RealClock>();
    rt::Runtime runtime(std::move(options));
    configure(runtime);
    const std::filesystem::path& storage = runtime.singleton<rt::Directories>().appStorage();
    // One window per player's game: a second start on the same storage shows the first one's window and ends.
    SingleInstance instance(std::string(kAppName) + "-" + std::to_string(std::hash<std::string>{}(storage.string())));
    if (!instance.first() && instance.askFirstToShow()) {
        std::cerr << "pizza-chef: already running on " << storage << "; showing that window\n";
        return 0;
    }
    // The window opens where it was when the game last ended; its placement is kept in the app storage.
    WindowPlacementFile placementFile = WindowPlacementFile::in(storage);
    std::unique_ptr<rt::SdlWindow> window;
    try {
        window = std::make_unique<rt::SdlWindow>(windowOptions(placementFile));
    } catch (const std::exception& e) {
        std::cerr << "pizza-chef: " << e.what() << " (use --headless --frames N to run without a display)\n";
        return 1;
    }
    rt::SdlInput::describeScreen(runtime, *window);
    setDeviceLanguage(runtime);
    // Without a device (or with --mute) the mixer keeps its silent virtual back end, which keeps the same time.
    if (!m_options.mute) rt::SoundMixer::current().setBackend(rt::SdlAudio::open());
    if (!showRoot(runtime)) return 1;

    rt::CairoRenderer renderer;
    // The stage is drawn at the window's own pixels (the exact-fit stretch is part of the drawing).
    runtime.setRenderHook([&] {
        renderer.setOutputSize(window->outputWidth(), window->outputHeight());
        if (renderer.render(runtime.stage())) window->upload(renderer.surface(), renderer.lastDirtyRects());
    });
    rt::SdlInput input(runtime, *window);
    auto bot = startAutoplay(runtime, renderer);
    rt::NetworkWatch network(runtime);
    // Looks for later starts a few times a second; the loop wakes at the stage's frame rate anyway.
    auto lookForLaterStarts = rt::make<rt::Timer>(250);
    lookForLaterStarts->addEventListener(rt::TimerEvent::TIMER, rt::Listener([&](rt::Event&) {
                                             if (instance.takeRequest()) window->raise();
                                         }));
    lookForLaterStarts->start();
    rt::SdlLoop(runtime, window.get(), &input).run(m_options.frames.value_or(0));
    lookForLaterStarts->stop();
    if (!placementFile.save(window->placement()))
        std::cerr << "pizza-chef: cannot keep the window's placement in " << placementFile.file() << "\n";
    bool written = writeScreenshot(runtime, renderer);
    runtime.setRenderHook(nullptr);
    return exitCode(runtime, written);
}

} // namespace pizza
