#pragma once

#include "publisher/IAdvertisingConsent.h"

namespace game {

// A consent source with fixed answers: the default before the consent gate exists (allowed, no identifier, as the
// gate reads before consent is settled), and what tests set.
struct FixedAdvertisingConsent : IAdvertisingConsent {
    FixedAdvertisingConsent() = default;
    FixedAdvertisingConsent(bool iba, std::optional<std::string> id) : iba(iba), id(std::move(id)) {}

    bool isIBA() const override { return iba; }
    std::optional<std::string> advertiserId() const override { return id; }

    bool iba = true;
    std::optional<std::string> id;
};

} // namespace game
