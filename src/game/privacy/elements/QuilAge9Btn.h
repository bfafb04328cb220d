#pragma once

#include "privacy/elements/QuilAgePicker.h"

namespace game {

// The element "agebtns9": a digit keypad (art McAge9, keys b0...b9 labelled with their digit, back key bb). Digits
// add to the entry up to two; back drops the last one.
class QuilAge9Btn : public QuilAgePicker {
public:
    static constexpr int KEYS = 10;
    static constexpr size_t MAX_DIGITS = 2;

    QuilAge9Btn();
    std::string typeName() const override { return "QuilAge9Btn"; }

protected:
    std::string keyLabel(int number) const override;
    void pressNumber(int number) override;
    void pressBack() override;
};

} // namespace game
