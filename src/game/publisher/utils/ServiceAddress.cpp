/*
 * Builds a request address by appending to one string; add() returns the object, so calls can be
 * chained.
 */
#include "publisher/utils/ServiceAddress.h"

#include "publisher/utils/Path.h"

#include "runtime/io/UrlEncoding.h"

namespace game {

ServiceAddress::ServiceAddress(std::string_view route) : m_text(Path::url()) { m_text += route; }

ServiceAddress& ServiceAddress::add(std::string_view key, std::string_view value) {
    // Path::url() has already opened the query with "?r=", so each further key starts with '&', as
    // in "campaign/view&id=7".
    m_text += '&';
    m_text += key;
    m_text += '=';
    m_text += rt::UrlEncoding::encodeValue(value);
    return *this;
}

ServiceAddress& ServiceAddress::add(std::string_view key, int value) { return add(key, std::to_string(value)); }

} // namespace game
