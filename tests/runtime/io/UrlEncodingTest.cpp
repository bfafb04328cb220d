/*
 * Pins down how values are percent-encoded, how fields join into a query string, and which
 * addresses yield a scheme.
 */
#include "runtime/io/UrlEncoding.h"
#include "runtime/io/UrlScheme.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

TEST(UrlEncoding, OnlyUnreservedCharactersStayAsTheyAre) {
    // Encoding works on UTF-8 bytes, not on characters: é is the two bytes C3 A9 and becomes
    // %C3%A9. A space is %20, not a plus sign.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=+?/#%", "%26%3D%2B%3F%2F%23%25"},
        {"x\ny\r", "x%0Ay%0D"},
        {"é日", "%C3%A9%E6%97%A5"},
    };
    for (const auto& [value, encoded] : cases)
        EXPECT_EQ(UrlEncoding::encodeValue(value), encoded) << value;
}

TEST(UrlEncoding, QueryStringKeepsTheOrderAndEncodesNamesAndValues) {
    EXPECT_EQ(UrlEncoding::queryString({}), "");
    // Fields keep the given order, z before a. An & or = inside a value is encoded so that it
    // cannot split the field, and an empty value still leaves its name and the = sign.
    EXPECT_EQ(UrlEncoding::queryString({{"z", "1"}, {"a", "x&y=2"}, {"the key", ""}}), "z=1&a=x%26y%3D2&the%20key=");
}

TEST(UrlScheme, SchemesAreReadOnlyFromWellFormedAddresses) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://example.test/a", "https"},
        {"HTTP://example.test/", "http"},
        {"itms-apps://apps.example.test/app/id1", "itms-apps"},
        {"market://details?id=a.b", "market"},
        {"javascript:alert(1)", std::nullopt},
        {"://host", std::nullopt},
        {"1http://host", std::nullopt},
        {"http://", std::nullopt},
        {"http://host/a b", std::nullopt},
        {"http://host/\n", std::nullopt},
        {"no scheme", std::nullopt},
    };
    for (const auto& [url, scheme] : cases)
        EXPECT_EQ(UrlScheme::of(url), scheme) << url;
    EXPECT_TRUE(UrlScheme::isWeb("http://127.0.0.1:8080/x"));
    EXPECT_FALSE(UrlScheme::isWeb("http:///etc/passwd"));
    EXPECT_FALSE(UrlScheme::isWeb("ftp://host/"));
    EXPECT_FALSE(UrlScheme::isWeb("file:///etc/passwd"));
    // 9008 characters in all, with nothing but letters after the scheme, and still not accepted.
    EXPECT_FALSE(UrlScheme::isWeb("https://" + std::string(9000, 'a')));
}

} // namespace
