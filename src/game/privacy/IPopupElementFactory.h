#pragma once

#include <memory>
#include <string_view>

namespace game {

class QuilEf;

// Makes popup elements for the popup runtime by kind: the text of an element's name before its first "_" ("ctrl",
// "pic", "txt", "btn"...). The runtime adds what it gets to the popup container and sets its parameters by name.
class IPopupElementFactory {
public:
    virtual ~IPopupElementFactory() = default;

    // A new element of that kind; null when the kind names no element.
    virtual std::shared_ptr<QuilEf> makeElement(std::string_view kind) = 0;
};

} // namespace game
