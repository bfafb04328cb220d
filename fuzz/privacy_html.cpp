// The privacy text as the consent service sends it: the clean-up and the link filter of the privacy panel. Whatever
// comes in, the markup the panel shows carries only http, https and event links, and the clean-up keeps within the
// text it was given.

#include "FuzzCheck.h"

#include "privacy/PrivacyHtml.h"

#include "runtime/text/FormattedText.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/StyleSheet.h"
#include "runtime/text/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string cleaned = game::PrivacyHtml::cleanUp(text);
    fuzz::require(cleaned.size() <= text.size(), "the clean-up only removes");
    fuzz::require(game::PrivacyHtml::characters(cleaned) <= game::PrivacyHtml::characters(text),
                  "the clean-up never adds characters");

    // The panel's own setting: links shown bold in the link colour.
    auto styles = rt::make<rt::StyleSheet>();
    rt::TextFormat link;
    link.bold = true;
    link.color = 0x0000FF;
    styles->setStyle("a", link);
    const rt::TextFormat base = rt::TextFormat::defaults();
    std::string shown = game::PrivacyHtml::withSafeLinks(cleaned, base, styles.get());
    for (const rt::FormattedText::Link& kept : rt::HtmlText::parse(shown, base, styles.get()).links())
        fuzz::require(kept.url.empty() || game::PrivacyHtml::isSafeLink(kept.url), "only safe links are shown");
    return 0;
}
