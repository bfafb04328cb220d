#include "privacy/elements/QuilAge9Btn.h"

namespace game {

// The keys are found from b9 down; a missing key ends the search there.
QuilAge9Btn::QuilAge9Btn() : QuilAgePicker("McAge9", KEYS, true) {}

std::string QuilAge9Btn::keyLabel(int number) const { return std::to_string(number); }

void QuilAge9Btn::pressNumber(int number) {
    if (entry().size() < MAX_DIGITS) setEntry(entry() + std::to_string(number));
}

void QuilAge9Btn::pressBack() {
    if (!entry().empty()) setEntry(entry().substr(0, entry().size() - 1));
}

} // namespace game
