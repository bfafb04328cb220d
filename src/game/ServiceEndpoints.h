#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Where the two online services (consent and publisher) are reached when the run overrides the built-in addresses
// (the runner's --services). Unset means "use the addresses the build was configured with". One per runtime:
// Runtime::current()->singleton<ServiceEndpoints>().
class ServiceEndpoints {
public:
    // Whether a text can serve as a base address: http:// or https://, a host, and a path ending in "/".
    static bool isBase(std::string_view url);

    // Sets both services to one base; std::invalid_argument when it is not a base address.
    void setBase(const std::string& url);
    void setConsentBase(const std::string& url);
    void setPublisherBase(const std::string& url);

    // The override of each service's base, none when the built-in one applies.
    const std::optional<std::string>& consentBase() const { return m_consent; }
    const std::optional<std::string>& publisherBase() const { return m_publisher; }

private:
    static std::string checked(const std::string& url);

    std::optional<std::string> m_consent;
    std::optional<std::string> m_publisher;
};

} // namespace game
