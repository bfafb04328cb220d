/*
 * Keeps the popup's elements in a vector searched by exact name, which preserves the order of
 * entry that a map would lose.
 */
#include "privacy/PopupElementTable.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>

namespace game {

PopupElementTable::PopupElementTable(std::shared_ptr<rt::DisplayObject> container) {
    // Entered first and spared by clearElements, so the container stays at the front.
    m_entries.emplace_back("this", std::move(container));
}

rt::DisplayObject* PopupElementTable::find(const std::string& name) const {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
    // Null also comes back for a name whose stored element is null.
    return it == m_entries.end() ? nullptr : it->second.get();
}

void PopupElementTable::set(const std::string& name, std::shared_ptr<rt::DisplayObject> element) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it == m_entries.end())
        m_entries.emplace_back(name, std::move(element));
    else
        it->second = std::move(element);
}

bool PopupElementTable::holds(const rt::DisplayObject* element) const {
    // Compares addresses, so an equal-looking but different object does not match.
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.second.get() == element; });
}

void PopupElementTable::clearElements() {
    std::erase_if(m_entries, [](const Entry& e) { return e.first != "this"; });
}

} // namespace game
