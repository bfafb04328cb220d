/*
 * Checks the two command-line values, giving an empty optional for anything malformed, and turns a
 * chosen mode into the fill and support fields.
 */
#include "sim/AdNetworkOptions.h"

#include <charconv>

namespace sim {

std::optional<AdNetworkOptions::Mode> AdNetworkOptions::parseMode(std::string_view word) {
    if (word == "fill") return Mode::Fill;
    if (word == "never") return Mode::Never;
    if (word == "alternate") return Mode::Alternate;
    if (word == "unsupported") return Mode::Unsupported;
    return std::nullopt;
}

std::optional<int> AdNetworkOptions::parseLoadDelayMs(std::string_view text) {
    // from_chars alone would take a leading minus sign.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: 99999999999 overflows int and comes back as an error,
    // 600001 parses but exceeds the limit, and 600000 passes.
    if (error != std::errc() || end != text.data() + text.size() || value > MAX_LOAD_DELAY_MS) return std::nullopt;
    return value;
}

void AdNetworkOptions::setMode(Mode mode) {
    supported = mode != Mode::Unsupported;
    switch (mode) {
    case Mode::Fill:
        fill = Fill::Always;
        break;
    case Mode::Never:
        fill = Fill::Never;
        break;
    case Mode::Alternate:
        fill = Fill::Alternate;
        break;
    // No fill belongs to this mode, so the field keeps whatever an earlier call or the default
    // gave it.
    case Mode::Unsupported:
        break;
    }
}

} // namespace sim
