#pragma once

#include <string>
#include <string_view>

namespace game {

// The address of one request of the publisher service: the entry script (Path::url), the route, then "&key=value"
// for each query key in the order added. Values are percent-encoded, so that nothing a value holds can add a key,
// a path or a fragment.
class ServiceAddress {
public:
    // Starts the address of a route ("getAuth/index", "campaign/view"…).
    explicit ServiceAddress(std::string_view route);

    // Appends "&key=" and the encoded value.
    ServiceAddress& add(std::string_view key, std::string_view value);
    // Appends "&key=" and the whole number.
    ServiceAddress& add(std::string_view key, int value);

    // The whole address.
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace game
