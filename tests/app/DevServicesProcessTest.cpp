// Runs the built devservices program on a free loopback port and talks to it as the game does: the answers must
// read the way the game's clients read them, and the record must hold what was asked, in order.

#include "privacy/PopupDescription.h"
#include "publisher/utils/ServiceJson.h"

#include "runtime/io/ValueJson.h"

#include "app/DevServicesProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

using game::ServiceJson;

namespace {
using apptest::DevServices;

// Gives each test a folder of its own. The reference `dir` is declared after `folder` because it
// binds to that member's path. The tests start their own process with port 0, which lets the
// system pick a free port, and read the real one from the first output line.
struct DevServicesProcess : ::testing::Test {
    rt::test::TempFolder folder{"devservices"};
    const fs::path& dir = folder.path;

    // Reads one JSON value per line. A line that does not parse throws and fails the test, while a
    // file that cannot be opened gives an empty list, which the caller's check of the count
    // catches.
    std::vector<nlohmann::json> recordLines(const fs::path& file) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// The addresses exactly as the game's clients write them.
const std::string kAuth = "/index.php?r=getAuth/index&key=5d41402abc4b2a76b9719d911017c592&install=true&udid=null"
                          "&instantiate=true&installed_games=null";
// The "&" straight after the "?" belongs to the address: the record test compares the path
// character by character.
const std::string kDescription = "/consent.php?&application_id=air.com.example.pizzachef&os=and";
const std::string kReport = "/consent.php?int_callback=1&int_iba=0&int_age=8&int_agree=1&str_country=null";

TEST_F(DevServicesProcess, AuthAnswerCarriesThirtyGamesAndABannerCampaignWhosePicturesExist) {
    DevServices services({"--port", "0"});
    // The port reads as 0 when the first line held no address, so the test ends here and prints
    // that line instead of failing on a connection.
    ASSERT_GT(services.port(), 0) << services.firstLine();
    httplib::Client client("127.0.0.1", services.port());

    auto auth = client.Get(kAuth.c_str());
    // The result is false when no response came at all, so this has to pass before the status and
    // body are read.
    ASSERT_TRUE(auth);
    ASSERT_EQ(auth->status, 200);
    std::optional<rt::Value> answer = ServiceJson::parseObject(auth->body);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(ServiceJson::flag(ServiceJson::member(*answer, "success")));
    EXPECT_NE(ServiceJson::whole(ServiceJson::member(*answer, "master_id")), 0);

    const rt::Value& moreapps = ServiceJson::member(*answer, "moreapps");
    EXPECT_EQ(ServiceJson::whole(ServiceJson::member(moreapps, "total")), 30);
    const rt::Value::List& games = ServiceJson::items(ServiceJson::member(moreapps, "games"));
    ASSERT_EQ(games.size(), 30u);
    std::set<int> ids;
    for (const auto& entry : games) {
        ids.insert(ServiceJson::whole(ServiceJson::member(entry, "id_game")));
        EXPECT_FALSE(ServiceJson::text(ServiceJson::member(entry, "title")).empty());
        EXPECT_TRUE(
            ServiceJson::text(ServiceJson::member(entry, "icon_url")).starts_with(services.base() + "images/uploads/"));
        // The whole address has to match, so a link with an empty path after the host fails as
        // well.
        EXPECT_TRUE(std::regex_match(ServiceJson::text(ServiceJson::member(entry, "market_url")),
                                     std::regex(R"(https://[a-z.]+\.example\.com/.+)")))
            << ServiceJson::text(ServiceJson::member(entry, "market_url"));
    }
    // Thirty distinct whole numbers with 1001 as the lowest and 1030 as the highest can only be
    // the full run between them, so these three checks rule out gaps and duplicates.
    ASSERT_EQ(ids.size(), 30u);
    EXPECT_EQ(*ids.begin(), 1001);
    EXPECT_EQ(*ids.rbegin(), 1030);

    // Every picture the answer names is served as a PNG: icons (by full address), banner icons and backgrounds.
    auto upload = [](const rt::Value& object, const char* name) {
        // These members hold bare file names, unlike icon_url, which is a full address.
        return "/images/uploads/" + ServiceJson::text(ServiceJson::member(object, name));
    };
    std::vector<std::string> pictures = {upload(*answer, "image_h"), upload(*answer, "image_v")};
    for (const auto& entry : ServiceJson::items(ServiceJson::member(ServiceJson::member(*answer, "banners"), "games")))
        pictures.push_back(upload(entry, "icon"));
    // Two entries are the campaign's own images, so a third proves that at least one banner game
    // was listed.
    ASSERT_GT(pictures.size(), 2u) << "the banner campaign has no games";
    const std::string lastIcon = ServiceJson::text(ServiceJson::member(games[29], "icon_url"));
    // The base ends in a slash that the path must keep, hence the minus one: with a four-digit
    // port the base has 22 characters, 21 are cut and the rest starts with "/images/uploads/".
    pictures.push_back(lastIcon.substr(services.base().size() - 1));
    for (const auto& path : pictures) {
        auto picture = client.Get(path.c_str());
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->status, 200) << path;
        // Compares the first six bytes of the PNG signature. The hex escape ends after 89 because
        // "P" is not a hex digit.
        EXPECT_TRUE(picture->body.starts_with("\x89PNG\r\n")) << path;
    }
    // Zero means the process took SIGTERM and exited by itself; one killed by the signal would
    // give -1.
    EXPECT_EQ(services.stop(), 0);
}

TEST_F(DevServicesProcess, DescriptionUsesEveryElementKindAndLinksOnlyItsOwnPopups) {
    DevServices services({"--port", "0"});
    httplib::Client client("127.0.0.1", services.port());
    auto answer = client.Get(kDescription.c_str());
    ASSERT_TRUE(answer) << services.firstLine();
    const std::string& text = answer->body;

    auto [head, group] = game::PopupDescription::splitHeadGroup(text);
    bool hidesConsentButton = false;
    // The flag gathers over all pairs, so the wanted name may stand anywhere in the head.
    for (const auto& pair : game::PopupDescription::parsePairs(head))
        hidesConsentButton |= pair.name == "btnMainConsent.scaleX";
    EXPECT_TRUE(hidesConsentButton);

    // The text nests three deep: the first object of the group holds the popups, and each popup's
    // body holds its elements. The check for an empty list keeps front() valid.
    auto outer = game::PopupDescription::parseObj(group);
    ASSERT_FALSE(outer.empty());
    std::set<std::string> popups, kinds;
    for (const auto& popup : game::PopupDescription::parseObj(outer.front().body)) {
        popups.insert(std::string(popup.name));
        for (const auto& element : game::PopupDescription::parseObj(popup.body)) {
            kinds.insert(std::string(game::PopupDescription::kindOf(element.name)));
            // A key that took in a line break or blank names no property: the element would silently lose it.
            for (const auto& parameter : game::PopupDescription::parsePairs(element.body))
                EXPECT_TRUE(std::regex_match(std::string(parameter.name), std::regex("[A-Za-z_.]+")))
                    << popup.name << "." << element.name << ": '" << parameter.name << "'";
        }
    }
    // The sets must be equal, so a kind that no popup uses fails the test just as an unexpected
    // one does.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"ctrl", "pic", "vec", "txt", "btn", "scroll", "prtask", "agebtns9", "agebtns20"}));
    // The settings menu's consent button opens this popup by name.
    EXPECT_TRUE(popups.count("popup_parents_flag"));

    std::smatch match;
    std::string rest = text;
    std::set<std::string> targets;
    // Walks through the links one by one. The match points into `rest`, so the target is copied
    // out before `rest` is replaced by the text behind it; "goto=game;goto=privacy" yields "game",
    // then "privacy".
    while (std::regex_search(rest, match, std::regex(R"(goto=(\w+))"))) {
        targets.insert(match[1]);
        rest = match.suffix();
    }
    // These two are the targets that need not be popups; any other one has to name a popup
    // collected above.
    EXPECT_TRUE(targets.count("game") && targets.count("privacy"));
    for (const auto& target : targets)
        EXPECT_TRUE(target == "game" || target == "privacy" || popups.count(target)) << target;
    EXPECT_NE(text.find("btnMainConsent=1;"), std::string::npos) << "no popup shows the settings' consent button";
}

TEST_F(DevServicesProcess, RecordsEveryRequestInOrderAndKeepsConsentReports) {
    fs::path record = dir / "requests.jsonl";
    DevServices services({"--port", "0", "--record", record.string()});
    ASSERT_GT(services.port(), 0) << services.firstLine();
    httplib::Client client("127.0.0.1", services.port());

    // The order of the requests from here on is the order the record is compared with, so a new
    // request needs its row in the expected list.
    ASSERT_TRUE(client.Get(kAuth.c_str()));
    ASSERT_TRUE(client.Get(kDescription.c_str()));
    ASSERT_TRUE(client.Get(kReport.c_str()));
    const std::string click = "/index.php?r=sendData/click";
    ASSERT_TRUE(client.Post(
        click.c_str(),
        httplib::Params{{"id_game", "1001"}, {"device_id", "null"}, {"creative_id", "701"}, {"master_id", "4242"}}));
    auto reports = client.Get("/devservices/consent-reports");
    ASSERT_TRUE(reports);
    // Each report is a list of name and value pairs rather than an object, so the comparison
    // covers the order of the query too. The values stay text: "1", not 1.
    EXPECT_EQ(nlohmann::json::parse(reports->body),
              nlohmann::json::parse(R"([[["int_callback","1"],["int_iba","0"],["int_age","8"],["int_agree","1"],)"
                                    R"(["str_country","null"]]])"));
    // Stopped before the file is read, so the process cannot still be writing a line.
    ASSERT_EQ(services.stop(), 0);

    std::vector<nlohmann::json> lines = recordLines(record);
    // Four requests were made on the game's behalf; asking for the reports is recorded as the
    // fifth. The loop below relies on this count for its indexes.
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {{"GET", kAuth},
                                                                       {"GET", kDescription},
                                                                       {"GET", kReport},
                                                                       {"POST", click},
                                                                       {"GET", "/devservices/consent-reports"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["method"], expected[i].first) << i;
        EXPECT_EQ(lines[i]["path"], expected[i].second) << i;
    }
    // Compared as JSON objects, so the order of the form's fields does not matter.
    EXPECT_EQ(lines[3]["form"], nlohmann::json::parse(R"({"id_game":"1001","device_id":"null","creative_id":"701",)"
                                                      R"("master_id":"4242"})"));
    EXPECT_TRUE(lines[0]["form"].empty());
}

// A report is the client's query as sent: one whose value is not UTF-8 is listed with U+FFFD, and the listing keeps
// working for it and for every report after it.
TEST_F(DevServicesProcess, AReportThatIsNotUtf8KeepsTheListingReadable) {
    DevServices services({"--port", "0"});
    ASSERT_GT(services.port(), 0) << services.firstLine();
    httplib::Client client("127.0.0.1", services.port());
    // "%FF" stands for the single byte 0xFF, which cannot occur in valid UTF-8. It is sent first
    // so that the second report shows whether the listing survives it.
    ASSERT_TRUE(client.Get("/consent.php?int_callback=1&str_country=%FF"));
    ASSERT_TRUE(client.Get(kReport.c_str()));
    auto reports = client.Get("/devservices/consent-reports");
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->status, 200) << reports->body;
    nlohmann::json listed = nlohmann::json::parse(reports->body);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], nlohmann::json::parse(R"([["int_callback","1"],["str_country","\uFFFD"]])"));
    // The first pair is enough to tell that the good report followed; the full listing is compared
    // in the test above.
    EXPECT_EQ(listed[1][0], nlohmann::json::parse(R"(["int_callback","1"])"));
    ASSERT_EQ(services.stop(), 0);
}

TEST_F(DevServicesProcess, FaultSwitchesChangeOnlyTheirRoute) {
    struct Case {
        std::vector<std::string> args;
        std::string path; // the request that the switch changes
        int status;
        bool readsAsObject;
        std::string check; // a member to look at, with its expected JSON text
        std::string expected;
    };
    // A failing route answers 500, while a garbage one keeps status 200 and is told apart only by
    // a body that does not read as an object. The last row has no switch and is the counterpart of
    // the "--eu" row: the same request gives true instead of false.
    const std::vector<Case> cases = {
        {{"--fail", "getAuth"}, kAuth, 500, false, "", ""},
        {{"--garbage", "campaign/view"}, "/index.php?r=campaign/view&key=k&installed_games=null", 200, false, "", ""},
        {{"--garbage", "cookie.privacy.php"}, "/cookie.privacy.php", 200, false, "", ""},
        {{"--empty-list"}, kAuth, 200, true, "moreapps", R"({"games":[],"total":0})"},
        {{"--empty-list"}, "/index.php?r=campaign/viewMoreapps&key=k&installed_games=null", 200, true, "total", "0"},
        {{"--eu", "no"}, "/cookie.privacy.php", 200, true, "ans", "false"},
        {{}, "/cookie.privacy.php", 200, true, "ans", "true"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--port", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Lives for one round of the loop: its destructor stops the process before the next row
        // starts one with other switches. The first row runs with "--port 0 --fail getAuth".
        DevServices services(args);
        ASSERT_GT(services.port(), 0) << services.firstLine();
        httplib::Client client("127.0.0.1", services.port());
        auto changed = client.Get(c.path.c_str());
        ASSERT_TRUE(changed) << c.path;
        EXPECT_EQ(changed->status, c.status) << c.path;
        auto object = ServiceJson::parseObject(changed->body);
        EXPECT_EQ(object.has_value(), c.readsAsObject) << c.path << ": " << changed->body;
        // The rows with an unreadable body leave `check` empty, so there is no member to compare.
        if (object && !c.check.empty()) {
            // Both sides are JSON values, so spacing and member order do not count but types do:
            // the total has to be the number 0, not the text "0".
            EXPECT_EQ(rt::ValueJson::toJson(ServiceJson::member(*object, c.check.c_str()), c.check),
                      nlohmann::json::parse(c.expected))
                << c.path;
        }
        // The other service's routes answer as usual.
        auto other = client.Get(kDescription.c_str());
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 200);
        EXPECT_NE(other->body.find("popup_group"), std::string::npos);
    }
}

TEST_F(DevServicesProcess, ServesALongPrivacyTextAndRejectsUnknownRoutes) {
    {
        // Scoped so that this process is stopped before the rejected one is started.
        DevServices services({"--port", "0"});
        httplib::Client client("127.0.0.1", services.port());
        auto text = client.Get("/privacy.mobile.html");
        ASSERT_TRUE(text) << services.firstLine();
        EXPECT_GT(text->body.size(), 3000u);
        EXPECT_NE(text->body.find("<body>"), std::string::npos);
        EXPECT_NE(text->body.find("</body>"), std::string::npos);
        auto missing = client.Get("/index.php?r=sendData/nothing");
        // A 404 is still a response, so the result is true here and the status tells the outcome.
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
    }
    // The route name is misspelt on purpose, as the switch has to refuse a name it does not know.
    DevServices rejected({"--port", "0", "--fail", "getAuthh"});
    // No signal is sent here: the call waits for the process to end by itself. The value 2 also
    // shows that the program really ran, since a failed start would exit with 127.
    EXPECT_EQ(rejected.exitCode(), 2);
    // The pipe closed without any output, so the address was not announced before the command line
    // was refused.
    EXPECT_EQ(rejected.firstLine(), "");
}

} // namespace
