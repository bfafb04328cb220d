#pragma once

#include <string>
#include <string_view>

namespace rt {
class StyleSheet;
struct TextFormat;
} // namespace rt

namespace game {

// The privacy text as it comes from the consent service, made fit for the panel's text field. The text is
// untrusted: only http, https and event links survive.
class PrivacyHtml {
public:
    // Rounds of white-space and line-break removal.
    static constexpr int CLEAN_ROUNDS = 500;

    // Removes doubled spaces, tabs and line breaks (CLEAN_ROUNDS rounds, each taking the first of every kind),
    // then keeps the text from its first "<body>" (all of it without one) up to and with its first "</body>"
    // (to the end without one).
    static std::string cleanUp(std::string text);
    // The markup with every link whose address is not http, https or event taken out (its words stay), written
    // back in the text field's markup subset.
    static std::string withSafeLinks(std::string_view markup, const rt::TextFormat& base, const rt::StyleSheet* styles);
    // Whether a link address may stay.
    static bool isSafeLink(std::string_view url);
    // Number of characters (code points) of UTF-8 text.
    static size_t characters(std::string_view text);
};

} // namespace game
