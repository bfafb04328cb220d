/*
 * Builds the sample catalogue once, in the constructor, and derives the JSON answers from it
 * without changing it afterwards. The list and the banner campaigns draw on the same games, so
 * ids, campaign ids and store addresses agree between them. The auth answer is put together from
 * the other two.
 */
#include "SampleData.h"

#include <array>
#include <cctype>

namespace {

// Invented titles; none names a real product.
constexpr std::array<const char*, 30> kTitles = {
    "Bubble Bakery",       "Sunny Farm Friends",   "Dino Dig Adventure", "Rainbow Pony Stables", "Ocean Explorers",
    "Little Firefighters", "Cupcake Castle",       "Space Puppies",      "Jungle Jamboree",      "Tiny Train Town",
    "Garden Helpers",      "Panda Picnic",         "Snowman Builder",    "Robot Repair Shop",    "Fairy Tea Party",
    "Mud Truck Rally",     "Penguin Parade",       "Ice Cream Island",   "Busy Bee Meadow",      "Pirate Treasure Hunt",
    "Kitten Cafe",         "Dragon Doodle Pad",    "Music Mice Band",    "Rocket to the Moon",   "Magic Paint Studio",
    "Puppy Bath Time",     "Carrot Patch Bunnies", "Lighthouse Keeper",  "Balloon Pop Festival", "Teddy Bear Doctor"};

constexpr const char* kStore = "https://store.example.com/games/";

// "Dino Dig Adventure" becomes "dino-dig-adventure".
std::string slugOf(const std::string& title) {
    std::string slug;
    for (char c : title) {
        if (c == ' ')
            slug += '-';
        else
            slug += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return slug;
}

std::string marketUrl(const SampleData::Game& game) { return kStore + game.slug + "?id=" + std::to_string(game.id); }

} // namespace

SampleData::SampleData() {
    for (size_t i = 0; i < kTitles.size(); ++i) {
        // The ids run from 1001 and 701 for the first title to 1030 and 730 for the last.
        int id = 1001 + int(i);
        // Every fifth game is new; campaigns are numbered apart from games so that a mix-up shows.
        m_games.push_back({id, 701 + int(i), kTitles[i], slugOf(kTitles[i]), i % 5 == 0});
    }
}

std::string SampleData::iconFile(const Game& game) { return "icon_" + std::to_string(game.id) + ".png"; }

nlohmann::json SampleData::authAnswer(const std::string& base, bool emptyList) const {
    return {{"success", true},         {"master_id", kMasterId}, {"image_h", kBackgroundH},
            {"image_v", kBackgroundV}, {"banners", campaign(0)}, {"moreapps", moreApps(base, emptyList)}};
}

// With emptyList the answer keeps its shape: total is 0 and games is an empty array, not null.
nlohmann::json SampleData::moreApps(const std::string& base, bool emptyList) const {
    nlohmann::json games = nlohmann::json::array();
    if (!emptyList) {
        for (size_t i = 0; i < m_games.size(); ++i) {
            const Game& game = m_games[i];
            // Priorities fall from 30 for the first game to 1 for the last, following list order.
            // The version's last digit repeats every ten games.
            games.push_back({{"campaign_id", game.campaignId},
                             {"id_game", game.id},
                             {"title", game.title},
                             {"icon_url", base + "images/uploads/" + iconFile(game)},
                             // A version per game, so that a changed one can be tried by editing one entry.
                             {"icon_last_update", "2024011" + std::to_string(i % 10)},
                             {"market_url", marketUrl(game)},
                             {"priority", int(m_games.size() - i)},
                             {"featured", game.featured ? 1 : 0}});
        }
    }
    return {{"total", games.size()}, {"games", games}};
}

// Icons are given here by bare file name, while moreApps gives full addresses.
nlohmann::json SampleData::campaign(int n) const {
    nlohmann::json games = nlohmann::json::array();
    for (int k = 0; k < kBannerGames; ++k) {
        // Campaign 1 takes entries 3, 4 and 5. Campaign 10 starts at 30 % 30 = 0, so ten campaigns
        // show all thirty games once before the catalogue starts over.
        const Game& game = m_games[size_t(n * kBannerGames + k) % m_games.size()];
        games.push_back({{"game_id", game.id},
                         {"campaign_id", game.campaignId},
                         {"icon", iconFile(game)},
                         {"market_url", marketUrl(game)},
                         {"name", game.title}});
    }
    return {{"total", games.size()}, {"games", games}};
}
