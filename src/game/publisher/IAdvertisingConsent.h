#pragma once

#include <memory>
#include <optional>
#include <string>

namespace game {

// What the service client needs of the consent gate: whether interest-based advertising is allowed, and the
// advertising identifier. The boot-up gate implements it and puts itself in place for the run; until then (and in
// tests that set nothing) a FixedAdvertisingConsent with its defaults answers.
class IAdvertisingConsent {
public:
    virtual ~IAdvertisingConsent() = default;

    // Whether interest-based advertising is allowed (true until consent is first settled).
    virtual bool isIBA() const = 0;
    // The platform's advertising identifier; none where there is none.
    virtual std::optional<std::string> advertiserId() const = 0;

    // The current run's consent source.
    static const IAdvertisingConsent& current();
    // Puts the run's consent source in place; none brings the default back.
    static void setCurrent(std::shared_ptr<const IAdvertisingConsent> source);
};

} // namespace game
