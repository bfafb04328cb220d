// Service pictures at their worst: a service on loopback answers every picture with the same 4096 x 4096 PNG (and,
// for comparison, with one of the 192 x 192 pictures the service normally sends), and
// the game takes a more-games list of 30 games (the screen shown, so each icon is drawn as it arrives) and a banner
// campaign of 20 games. Frames (the tick, then the render of what changed) run until every icon has arrived. The
// benchmark reports the worst frame and the process's peak memory from the moment the list and the campaign arrive
// (the test picture drawn at start-up is not counted), against the bounds of 50 ms a frame and 400 MB.
#include "GameRun.h"

#include "publisher/MoreGamesApp.h"
#include "publisher/QuilLora.h"
#include "publisher/construct/Frame1.h"
#include "publisher/construct/PromotionBanner.h"

#include "ServiceEndpoints.h"
#include "runtime/display/BitmapData.h"
#include "runtime/io/HttpClient.h"
#include "runtime/picture/ImageDecoder.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <thread>

using benchgame::ArtRun;

namespace {

constexpr int kMoreGames = 30;
constexpr int kBannerGames = 20;

// A square picture that compresses as a service's would: flat colour with a few bands.
std::string picturePng(int side) {
    rt::BitmapData bitmap(side, side, true, 0xFFE8452C);
    for (int band = 0; band < 8; ++band)
        bitmap.fillRect({0, double(band * side / 8), double(side), double(side / 32)}, 0xFF2C8BE8);
    std::vector<uint8_t> bytes = bitmap.encodePNG();
    return {bytes.begin(), bytes.end()};
}

// The peak resident memory of this process in MB since the last reset (VmHWM).
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Starts the peak over from the present resident size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class PictureService {
public:
    explicit PictureService(std::string png) : m_png(std::move(png)) {
        m_server.Get(R"(/images/uploads/.+)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_png, "image/png");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~PictureService() {
        m_server.stop();
        m_thread.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    size_t pngBytes() const { return m_png.size(); }

private:
    std::string m_png;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

rt::Value games(int count, const std::string& base) {
    rt::Value::List list;
    for (int id = 1; id <= count; ++id)
        list.push_back(rt::Value::Map{{"campaign_id", 7},
                                      {"id_game", id},
                                      {"game_id", id},
                                      {"title", "Game " + std::to_string(id)},
                                      {"icon_url", base + "images/uploads/icon_" + std::to_string(id) + ".png"},
                                      {"icon", "banner_" + std::to_string(id) + ".png"},
                                      {"icon_last_update", "1"},
                                      {"market_url", "https://store.example/" + std::to_string(id)}});
    return rt::Value::Map{{"total", count}, {"games", std::move(list)}};
}

// The screen shown once without pictures, so that what a process does once (fonts, the art's first drawing) is not
// counted as a picture's frame.
void warmUp() {
    ArtRun run;
    auto app = std::make_shared<game::MoreGamesApp>("5d41402abc4b2a76b9719d911017c592", [](int, int, auto&) {});
    run.runtime.update([&] { app->show(run.runtime.stage()); });
    for (int i = 0; i < 3; ++i)
        run.frame();
}

void BM_OversizedServicePictures(benchmark::State& state) {
    warmUp();
    const int side = int(state.range(0));
    PictureService service(picturePng(side));
    for (auto _ : state) {
        ArtRun run;
        run.runtime.singleton<game::ServiceEndpoints>().setPublisherBase(service.base());
        auto banner = std::make_shared<game::PromotionBanner>();
        game::QuilLora::setBanner(banner);
        std::shared_ptr<game::MoreGamesApp> app;
        resetPeak();
        run.runtime.update([&] {
            app = std::make_shared<game::MoreGamesApp>("5d41402abc4b2a76b9719d911017c592", [](int, int, auto&) {});
            app->newGamesListFromServer(games(kMoreGames, service.base()));
            app->show(run.runtime.stage());
            banner->loadBannerImages(games(kBannerGames, service.base()));
        });
        auto arrived = [&] {
            int count = 0;
            for (int i = 0; i < kMoreGames; ++i)
                if (auto game = app->getGameInfo(i); game && game->icon_bmp) ++count;
            for (const auto& icon : banner->parts().iconsNext)
                if (icon->picture()) ++count;
            return count;
        };
        // Frames at the game's pace of 30 a second, the network waited for between them, as the window's loop does.
        double worstMs = 0;
        long frames = 0;
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(90);
        auto due = start;
        while (arrived() < kMoreGames + kBannerGames && std::chrono::steady_clock::now() < deadline) {
            due += std::chrono::microseconds(33333);
            for (auto now = std::chrono::steady_clock::now(); now < due; now = std::chrono::steady_clock::now())
                rt::HttpClient::current().poll(
                    std::max(1, int(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count())));
            const auto begin = std::chrono::steady_clock::now();
            run.frame();
            const auto end = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
            worstMs = std::max(worstMs, ms);
            ++frames;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double peak = peakMegabytes();
        int keptSide = 0;
        if (auto game = app->getGameInfo(0); game && game->icon_bmp) keptSide = game->icon_bmp->width();
        state.counters["arrived"] = arrived();
        state.counters["frames"] = double(frames);
        state.counters["worst_frame_ms"] = worstMs;
        state.counters["peak_MB"] = peak;
        std::printf("\n%d of %d pictures of %d x %d px (%zu bytes each) arrived in %ld frames (%.1f s); icons kept at "
                    "%d px\n"
                    "worst frame %.1f ms (%.2f of the 50 ms bound), peak memory %.0f MB (%.2f of the 400 MB bound)\n",
                    arrived(), kMoreGames + kBannerGames, side, side, service.pngBytes(), frames, seconds, keptSide,
                    worstMs, worstMs / 50, peak, peak / 400);
        app.reset();
        game::QuilLora::setBanner(nullptr);
    }
}
BENCHMARK(BM_OversizedServicePictures)->Arg(192)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the worker spends on one such picture: decoding it and scaling it to a 192-pixel icon.
void BM_DecodeOversizedToIcon(benchmark::State& state) {
    const std::string png = picturePng(4096);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    for (auto _ : state) {
        auto decoded = rt::ImageDecoder::decode(bytes, {192, 192});
        if (!decoded) state.SkipWithError(decoded.error().c_str());
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_DecodeOversizedToIcon)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
