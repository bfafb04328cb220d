#include "privacy/elements/QuilAge20Btn.h"

namespace game {

QuilAge20Btn::QuilAge20Btn() : QuilAgePicker("McAge20", KEYS, false) {}

std::string QuilAge20Btn::keyLabel(int number) const {
    std::string age = std::to_string(KEYS - 1 - number);
    return age == ADULT_ENTRY ? age + "+" : age;
}

// The entry is the label's first two characters, so "18+" enters 18.
void QuilAge20Btn::pressNumber(int number) { setEntry(keyLabel(number).substr(0, 2)); }

void QuilAge20Btn::pressBack() {
    if (!entry().empty()) setEntry("");
}

std::string QuilAge20Btn::shownEntry() const { return entry() == ADULT_ENTRY ? entry() + "+" : entry(); }

} // namespace game
