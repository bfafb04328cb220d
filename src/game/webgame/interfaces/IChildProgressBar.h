#pragma once

#include "webgame/interfaces/IDispose.h"

#include <cstdint>

namespace game {

// A progress bar that a cooking tool fills: the fill shows currentValue / total. Set total (positive) before the
// first currentValue.
class IChildProgressBar : public IDispose {
public:
    // Shows the bar empty.
    virtual void init() = 0;
    // The progress made.
    virtual int32_t currentValue() const = 0;
    // Stores the progress and shows the fill at currentValue / total.
    virtual void setCurrentValue(int32_t value) = 0;
    // The progress that fills the bar.
    virtual int32_t total() const = 0;
    // Stores the full amount; the fill changes with the next currentValue.
    virtual void setTotal(int32_t value) = 0;
    // Whether the bar is shown.
    virtual bool visible() const = 0;
    virtual void setVisible(bool value) = 0;
};

} // namespace game
