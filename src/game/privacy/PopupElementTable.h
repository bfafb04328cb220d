#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace game {

// The current popup's elements by name, in the order their names were first entered; the entry "this" (the popup
// container) always stays. Entering a name again replaces the element but keeps the entry's place.
class PopupElementTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<rt::DisplayObject>>;

    explicit PopupElementTable(std::shared_ptr<rt::DisplayObject> container);

    // The element of that name, or null.
    rt::DisplayObject* find(const std::string& name) const;
    // Enters the element under the name.
    void set(const std::string& name, std::shared_ptr<rt::DisplayObject> element);
    // Whether the element is the entry of some name.
    bool holds(const rt::DisplayObject* element) const;
    // Removes every entry but "this".
    void clearElements();
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace game
