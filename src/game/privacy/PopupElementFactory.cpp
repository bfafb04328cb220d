/*
 * Keeps makers in a map by kind and runs the matching one on each request; a kind without a maker
 * yields null.
 */
#include "privacy/PopupElementFactory.h"

#include "privacy/QuilEf.h"

namespace game {

PopupElementFactory::PopupElementFactory() {
    setMaker("ctrl", [] { return rt::make<QuilEf>(); });
}

void PopupElementFactory::setMaker(const std::string& kind, Maker maker) { m_makers[kind] = std::move(maker); }

bool PopupElementFactory::knows(std::string_view kind) const { return m_makers.find(kind) != m_makers.end(); }

std::shared_ptr<QuilEf> PopupElementFactory::makeElement(std::string_view kind) {
    // The map's std::less<> compares the view directly, without building a string.
    auto maker = m_makers.find(kind);
    return maker == m_makers.end() ? nullptr : maker->second();
}

} // namespace game
