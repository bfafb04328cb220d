#pragma once

// A run for the more-games list and screen: its folders under a temporary folder, the game's own art (with the
// language files) as the library, and a way to build service lists in code.

#include "runtime/io/IoFixtures.h"

#include "publisher/MoreGamesApp.h"
#include "publisher/QuilLora.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/BitmapData.h"
#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace moregamestest {

inline constexpr const char* kKey = "5d41402abc4b2a76b9719d911017c592";

// The checked-in art, loaded once for the test program.
inline rt::Library& gameArt() {
    static std::unique_ptr<rt::Library> library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
    return *library;
}

// A service list of games 1.._count (campaign 7), their icons at `iconBase` + id + ".png".
inline nlohmann::json serviceList(int count, const std::string& iconBase = "http://127.0.0.1:1/") {
    nlohmann::json games = nlohmann::json::array();
    for (int id = 1; id <= count; ++id)
        games.push_back({{"campaign_id", 7},
                         {"id_game", id},
                         {"title", "Game " + std::to_string(id)},
                         {"icon_url", iconBase + std::to_string(id) + ".png"},
                         {"icon_last_update", "2024-01-0" + std::to_string(id % 10)},
                         {"market_url", "https://store.example/app" + std::to_string(id)},
                         {"priority", id},
                         {"featured", id % 2}});
    return {{"total", count}, {"games", games}};
}

// A 4 × 4 icon of one colour, as PNG bytes.
inline std::vector<uint8_t> iconPng(uint32_t colour) { return rt::BitmapData(4, 4, true, colour).encodePNG(); }

// Writes a length-prefixed text file, making its folders, as a game of the publisher would.
inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(rt::Files::writeText(file, text).ok());
}

class MoreGamesTest : public ::testing::Test {
protected:
    MoreGamesTest() { startRun(); }
    ~MoreGamesTest() override {
        m_app.reset();
        m_run.reset();
    }

    // A fresh run over the same folders: the game started again on the same device.
    void startRun() {
        m_app.reset();
        m_run.reset();
        m_run = std::make_unique<rt::HeadlessRuntime>();
        m_run->singleton<rt::Directories>().setRoot(m_folder.path);
        m_run->setSymbols(&gameArt());
        game::Assets::setLibrary(&gameArt());
    }
    void makeApp() {
        m_run->update([&] {
            m_app = std::make_shared<game::MoreGamesApp>(kKey, [this](int campaign, int id, const std::string& url) {
                m_clicks.push_back(std::to_string(campaign) + "_" + std::to_string(id) + " " + url);
            });
        });
    }
    void merge(const nlohmann::json& list) {
        m_run->update([&] { m_app->newGamesListFromServer(iotest::value(list)); });
    }
    std::filesystem::path cacheDir() const { return m_folder.path / "documents" / game::MoreGamesApp::DIRECTORY; }
    bool waitFor(const std::function<bool()>& done) { return iotest::runUntil(*m_run, done); }

    iotest::TempFolder m_folder;
    std::unique_ptr<rt::HeadlessRuntime> m_run;
    std::shared_ptr<game::MoreGamesApp> m_app;
    std::vector<std::string> m_clicks;
};

} // namespace moregamestest
