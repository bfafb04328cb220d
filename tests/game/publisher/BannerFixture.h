#pragma once

// The promotion banner's tests: a run of the publisher client (PublisherTest) with the real banner display in
// place, a small stand-in of the layout-2 art with every name the banner looks up, and helpers to build banners.

#include "game/publisher/PublisherFixture.h"
#include "runtime/library/ArtFolder.h"

#include "Quillora.h"
#include "publisher/construct/PromotionBanner.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/library/Library.h"

#include <memory>
#include <string>

namespace bannertest {

// Layout 2's art reduced to its names: a board of exactly 290 × 240 with its origin at the top centre, the arrows,
// both texts, "bee" and "fx", and "icoCont" at (-70, 50) holding "osv". Also the root clip "Quillora" whose
// "quillora_btn" spans 780 × 300.
inline const char* kArt = R"(
  {"name": "Board", "kind": "shape", "draw": [{"fill": "#FFF4E0", "rect": [-145, 0, 290, 240]}]},
  {"name": "Dot", "kind": "shape", "draw": [{"fill": "#FF8A3D", "circle": [0, 0, 20]}]},
  {"name": "Arrow", "kind": "button", "up": {"children": [{"symbol": "Dot"}]}},
  {"name": "Title", "kind": "text", "box": [-120, 10, 240, 30], "format": {"size": 20}, "text": "MORE GAMES"},
  {"name": "Name", "kind": "text", "box": [-120, 200, 240, 28], "format": {"size": 15}, "text": ""},
  {"name": "Loop", "kind": "clip", "frames": 10, "layers": [{"keys": [{"frame": 1, "symbol": "Dot", "scale": 0.2}]}]},
  {"name": "Holder", "kind": "sprite", "children": [{"symbol": "Loop", "name": "osv"}]},
  {"name": "McQuilloraBanner", "kind": "clip", "frames": 1, "layers": [
    {"keys": [{"frame": 1, "symbol": "Board"}]},
    {"keys": [{"frame": 1, "symbol": "Title", "name": "txtMG"}]},
    {"keys": [{"frame": 1, "symbol": "Holder", "name": "icoCont", "x": -70, "y": 50}]},
    {"keys": [{"frame": 1, "symbol": "Loop", "name": "bee", "x": 100, "y": 60}]},
    {"keys": [{"frame": 1, "symbol": "Loop", "name": "fx", "x": -100, "y": 60}]},
    {"keys": [{"frame": 1, "symbol": "Name", "name": "txt"}]},
    {"keys": [{"frame": 1, "symbol": "Arrow", "name": "btnLeft", "x": -110, "y": 120}]},
    {"keys": [{"frame": 1, "symbol": "Arrow", "name": "btnRight", "x": 110, "y": 120}]}]},
  {"name": "Area", "kind": "button", "up": {"draw": [{"fill": "#FFFFFF", "fillAlpha": 0, "rect": [0, 0, 780, 300]}]}},
  {"name": "Quillora", "kind": "clip", "frames": 1, "layers": [
    {"keys": [{"frame": 1, "symbol": "Area", "name": "quillora_btn"}]}]})";

// A campaign of n games: game_id 20 + k, campaign_id k + 1, names "game k".
inline std::string campaign(int n) {
    std::string games;
    for (int k = 0; k < n; ++k) {
        if (k) games += ",";
        games += R"({"game_id":)" + std::to_string(20 + k) + R"(,"campaign_id":)" + std::to_string(k + 1) +
                 R"(,"icon":"i)" + std::to_string(k) + R"(.png","market_url":"market://details?id=g)" +
                 std::to_string(k) + R"(","name":"game )" + std::to_string(k) + "\"}";
    }
    return R"({"total":)" + std::to_string(n) + R"(,"games":[)" + games + "]}";
}

class BannerTest : public publishertest::PublisherTest {
protected:
    BannerTest() {
        m_art.writeLibrary(kArt);
        m_library = rt::Library::load(m_art.dir());
        m_library->classes().bind<game::Quillora>(game::Quillora::SYMBOL);
        m_run->setSymbols(m_library.get());
        game::QuilLora::setBanner(m_display);
        m_root = rt::make<rt::Sprite>();
        m_run->stage().addChild(m_root);
    }
    // The banner's pictures and clips go while the run is there, and the run before the art it was made from.
    ~BannerTest() override {
        m_root.reset();
        game::QuilLora::setBanner(nullptr);
        m_display.reset();
        m_run.reset();
    }

    // Starts with an auth answer carrying a campaign of n games and the given extra members.
    void startWithGames(int n, const std::string& extra = "") {
        m_service.answer("getAuth/index", R"({"success":true,"master_id":77,"image_h":"h.png","image_v":"v.png",)" +
                                              extra + R"("banners":)" + campaign(n) + "}");
        setConsent(true, "ad-1");
        startAnswered();
    }
    // Shows a banner in the root and runs until it is built (the 100 ms build delay).
    void build(const std::string& type, double x, double y, double w, double h, double cx, double cy, double cw,
               double ch, double ts = 0) {
        game::QuilLora::show(type, x, y, w, h, m_root, cx, cy, cw, ch, ts);
        m_run->advanceTime(game::QuilLora::BANNER_BUILD_DELAY_MS + 20);
    }
    // The log lines containing the text.
    int logCount(const std::string& text) {
        int n = 0;
        for (const std::string& line : m_run->log().lines())
            n += line.find(text) != std::string::npos;
        return n;
    }

    rt::test::ArtFolder m_art;
    std::unique_ptr<rt::Library> m_library;
    std::shared_ptr<game::PromotionBanner> m_display = std::make_shared<game::PromotionBanner>();
    std::shared_ptr<rt::Sprite> m_root;
};

} // namespace bannertest
