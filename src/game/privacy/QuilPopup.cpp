/*
 * Empties the popup container by index and reports QuilPopup wherever the base answers MovieClip.
 */
#include "privacy/QuilPopup.h"

namespace game {

void QuilPopup::dispose() {
    while (numChildren() > 0)
        removeChildAt(numChildren() - 1);
}

std::string QuilPopup::typeName() const {
    std::string name = rt::MovieClip::typeName();
    return name == "MovieClip" ? "QuilPopup" : name;
}

} // namespace game
