#include "ServiceEndpoints.h"

#include <stdexcept>

namespace game {

bool ServiceEndpoints::isBase(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://"))
        rest = url.substr(7);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return false;
    // A host before the first slash, and the whole ends in a slash so that paths append to it.
    size_t slash = rest.find('/');
    return slash != std::string_view::npos && slash > 0 && url.ends_with('/');
}

std::string ServiceEndpoints::checked(const std::string& url) {
    if (!isBase(url)) throw std::invalid_argument("not a service base address (http(s)://host/…/): " + url);
    return url;
}

void ServiceEndpoints::setBase(const std::string& url) {
    m_consent = checked(url);
    m_publisher = m_consent;
}

void ServiceEndpoints::setConsentBase(const std::string& url) { m_consent = checked(url); }
void ServiceEndpoints::setPublisherBase(const std::string& url) { m_publisher = checked(url); }

} // namespace game
