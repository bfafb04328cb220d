/*
 * Pins down which base addresses are accepted: an http or https scheme, a host and a path that
 * ends in a slash. It also shows that setting one base fills both the consent and the publisher
 * address, which are empty until then.
 */
#include "ServiceEndpoints.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace game;

namespace {

TEST(ServiceEndpoints, BaseAddressesNeedSchemeHostAndTrailingSlash) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/", true},
        {"https://example.test/api/v2/", true},
        {"http://127.0.0.1:8080", false},     // no path: nothing to append to
        {"http://127.0.0.1:8080/api", false}, // does not end in a slash
        {"ftp://host/", false},
        {"file:///etc/", false},
        {"http:///", false}, // no host
        {"", false},
    };
    for (const auto& [url, ok] : cases)
        EXPECT_EQ(ServiceEndpoints::isBase(url), ok) << url;
}

TEST(ServiceEndpoints, OneBaseServesBothAndBadOnesAreRefused) {
    ServiceEndpoints endpoints;
    EXPECT_FALSE(endpoints.consentBase());
    EXPECT_FALSE(endpoints.publisherBase());
    endpoints.setBase("http://127.0.0.1:9000/");
    EXPECT_EQ(endpoints.consentBase(), "http://127.0.0.1:9000/");
    EXPECT_EQ(endpoints.publisherBase(), "http://127.0.0.1:9000/");
    // The missing final slash makes the setter throw, and the refused value must not replace the
    // publisher base set earlier.
    EXPECT_THROW(endpoints.setPublisherBase("http://127.0.0.1:9000"), std::invalid_argument);
    EXPECT_EQ(endpoints.publisherBase(), "http://127.0.0.1:9000/");
}

} // namespace
