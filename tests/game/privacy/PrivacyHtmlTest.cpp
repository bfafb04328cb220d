/*
 * Checks the two steps that prepare policy markup for display: cleanUp cuts it down to its body,
 * and withSafeLinks takes out links with unwanted schemes but leaves their words.
 */
#include "privacy/PrivacyHtml.h"

#include "runtime/text/HtmlText.h"
#include "runtime/text/TextFormat.h"

#include <gtest/gtest.h>

using namespace game;

TEST(PrivacyHtmlTest, CleanUpDropsWhiteSpaceAndBreaksAndKeepsTheBody) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A pair of spaces is removed whole, so "a  b" gives "ab", while a single space stays. Without
    // a closing body tag the text is kept to its end.
    const Case cases[] = {
        {"<html><head>x</head><body>a  b\tc<br /><br /><br />d</body><p>after</p>", "<body>abcd</body>"},
        {"no body\there", "no bodyhere"},
        {"<body>", "<body>"},
        {"<body>open ended <br />", "<body>open ended "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrivacyHtml::cleanUp(c.in), c.out) << c.in;
}

TEST(PrivacyHtmlTest, OnlyHttpHttpsAndEventLinksSurvive) {
    const std::string markup = "<a href=\"https://x.test/p\">one</a> <a href=\"javascript:alert(1)\">two</a> "
                               "<a href=\"event:close\">three</a> <a href=\"file:///etc/passwd\">four</a> "
                               "<a href=\" JavaScript:x\">five</a> <a href=\"HTTP://y.test\">six</a>";
    std::string safe = PrivacyHtml::withSafeLinks(markup, rt::TextFormat::defaults(), nullptr);
    // Parsing the result shows what a reader would get: six words but three links. The scheme is
    // matched regardless of case.
    rt::FormattedText text = rt::HtmlText::parse(safe, rt::TextFormat::defaults());
    EXPECT_EQ(text.text(), "one two three four five six");
    std::vector<std::string> urls;
    for (const auto& link : text.links())
        urls.push_back(link.url);
    EXPECT_EQ(urls, (std::vector<std::string>{"https://x.test/p", "event:close", "HTTP://y.test"}));
}
