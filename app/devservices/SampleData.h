#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The publisher's sample catalogue: thirty invented games for children (ids 1001 to 1030) with their campaigns,
// store pages and picture names, and the answers the publisher service builds from them.
class SampleData {
public:
    struct Game {
        int id;         // id_game / game_id
        int campaignId; // the campaign that promotes it
        std::string title;
        std::string slug; // its store page's name
        bool featured;    // shows the "new" badge
    };

    // Games on a banner campaign.
    static constexpr int kBannerGames = 3;
    // The publisher's id for this game, echoed in every report.
    static constexpr int kMasterId = 4242;
    // Picture names of the two banner backgrounds.
    static constexpr const char* kBackgroundH = "banner_bg_h.png";
    static constexpr const char* kBackgroundV = "banner_bg_v.png";

    SampleData();

    // All thirty games, in list order.
    const std::vector<Game>& games() const { return m_games; }
    // The picture name of a game's icon under images/uploads/.
    static std::string iconFile(const Game& game);

    // The auth answer: success, master id, backgrounds, the first banner campaign and the more-games list. base is
    // the services' own address (icon_url values are full addresses).
    nlohmann::json authAnswer(const std::string& base, bool emptyList) const;
    // The more-games list: {total, games} with the entries the game's list cache stores.
    nlohmann::json moreApps(const std::string& base, bool emptyList) const;
    // Banner campaign number n (0, 1, …): kBannerGames games, moving on through the catalogue with n.
    nlohmann::json campaign(int n) const;

private:
    std::vector<Game> m_games;
};
