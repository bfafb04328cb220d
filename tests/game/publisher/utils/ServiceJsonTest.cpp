#include "publisher/utils/ServiceJson.h"
#include "publisher/GameInfo.h"

#include "runtime/io/ValueJson.h"

#include <gtest/gtest.h>

using game::ServiceJson;

namespace {

// The service's reading rules, which differ from the value's own conversions where the addresses sent back rely on
// them: a member that is null, a flag, a list or a map reads as the text "" and (but for true) as 0.
TEST(ServiceJson, MembersReadByTheServicesRules) {
    const auto answer = ServiceJson::parseObject(
        R"({"none":null,"yes":true,"no":false,"n":12.9,"neg":-3.5,"big":4294967297,"t":"42abc","num":"0x1F",)"
        R"("empty":"","list":[5],"map":{"a":1},"tiny":1e-7})");
    ASSERT_TRUE(answer);
    const struct {
        const char* name;
        std::string text;
        int whole;
        bool flag;
    } cases[] = {
        {"none", "", 0, false},    {"yes", "", 1, true},           {"no", "", 0, false},    {"n", "12.9", 12, true},
        {"neg", "-3.5", -3, true}, {"big", "4294967297", 1, true}, {"t", "42abc", 0, true}, {"num", "0x1F", 31, true},
        {"empty", "", 0, false},   {"list", "", 0, true},          {"map", "", 0, true},    {"tiny", "1e-7", 0, true},
        {"missing", "", 0, false},
    };
    for (const auto& c : cases) {
        const rt::Value& member = ServiceJson::member(*answer, c.name);
        EXPECT_EQ(ServiceJson::text(member), c.text) << c.name;
        EXPECT_EQ(ServiceJson::whole(member), c.whole) << c.name;
        EXPECT_EQ(ServiceJson::flag(member), c.flag) << c.name;
        EXPECT_EQ(ServiceJson::has(*answer, c.name), std::string(c.name) != "none" && std::string(c.name) != "missing")
            << c.name;
    }
    EXPECT_EQ(ServiceJson::items(ServiceJson::member(*answer, "list")).size(), 1u);
    EXPECT_TRUE(ServiceJson::items(ServiceJson::member(*answer, "map")).empty());
    EXPECT_TRUE(ServiceJson::member(ServiceJson::member(*answer, "t"), "a").isNone()); // a member of no map
}

TEST(ServiceJson, OnlyAnObjectIsAnAnswer) {
    for (const char* text : {"[1]", "3", "\"x\"", "null", "{", "", "{\"a\":1}x"})
        EXPECT_FALSE(ServiceJson::parseObject(text)) << text;
    EXPECT_TRUE(ServiceJson::parseObject(" {} "));
}

// "info.jsn" as the cache has always written it: keys in order, whole numbers without a fraction, missing texts as
// null; and it reads back to the same game.
TEST(ServiceJson, TheCachedRecordKeepsItsText) {
    game::GameInfo info;
    info.icon_load_try = 2;
    info.icon_load_timer = 60;
    info.campaign_id = 7;
    info.id_game = 31;
    info.title = "Bubble \"Bakery\"";
    info.icon_url = "https://pictures.example/31.png";
    info.market_url = std::nullopt;
    info.icon_last_update = "20240116";
    info.featured = 1;
    info.priority = -4;
    const std::string text = rt::ValueJson::write(info.toValue(), "info.jsn");
    EXPECT_EQ(text, R"({"campaign_id":7,"featured":1,"icon_bmp":null,"icon_last_update":"20240116",)"
                    R"("icon_load_timer":60,"icon_load_try":2,"icon_loaded":true,)"
                    R"("icon_url":"https://pictures.example/31.png","id_game":31,"market_url":null,"priority":-4,)"
                    R"("title":"Bubble \"Bakery\""})");
    auto back = ServiceJson::parseObject(text);
    ASSERT_TRUE(back);
    game::GameInfo read = game::GameInfo::fromCache(*back);
    EXPECT_EQ(read.key(), "7_31");
    EXPECT_EQ(read.title, info.title);
    EXPECT_EQ(read.market_url, std::nullopt);
    EXPECT_TRUE(read.icon_loaded);
    EXPECT_EQ(read.priority, -4);
}

} // namespace
