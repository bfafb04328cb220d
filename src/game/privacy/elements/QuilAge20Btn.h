#pragma once

#include "privacy/elements/QuilAgePicker.h"

namespace game {

// The element "agebtns20": a grid of age keys (art McAge20, keys b0...b19, any may be missing, back key bb). Key n
// shows the age 19 - n, and "18+" for 18; a key sets the entry to its age, back clears it.
class QuilAge20Btn : public QuilAgePicker {
public:
    static constexpr int KEYS = 20;
    static constexpr const char* ADULT_ENTRY = "18";

    QuilAge20Btn();
    std::string typeName() const override { return "QuilAge20Btn"; }

protected:
    std::string keyLabel(int number) const override;
    void pressNumber(int number) override;
    void pressBack() override;
    std::string shownEntry() const override;
};

} // namespace game
