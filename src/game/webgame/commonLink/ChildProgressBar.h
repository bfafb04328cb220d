#pragma once

#include "webgame/interfaces/IChildProgressBar.h"

#include "runtime/display/MovieClip.h"

namespace game {

// The behaviour shared by the art's progress bars: the child "maskContent" is the fill, scaled horizontally from
// 0 (empty) to 1 (full). The bars differ only in their art, each bound to its own class.
class ChildProgressBar : public rt::MovieClip, public IChildProgressBar {
public:
    // The members of IChildProgressBar, on the fill "maskContent".
    void init() override;
    int32_t currentValue() const override { return m_currentValue; }
    void setCurrentValue(int32_t value) override;
    int32_t total() const override { return m_totalValue; }
    void setTotal(int32_t value) override { m_totalValue = value; }
    bool visible() const override { return rt::MovieClip::visible(); }
    void setVisible(bool value) override { rt::MovieClip::setVisible(value); }
    // Nothing to release.
    void dispose() override {}

protected:
    int32_t m_currentValue = 0;
    int32_t m_totalValue = 0;
};

} // namespace game
