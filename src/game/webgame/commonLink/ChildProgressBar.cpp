#include "webgame/commonLink/ChildProgressBar.h"

#include "webgame/utils/ArtChild.h"

namespace game {

void ChildProgressBar::init() { artChild<rt::DisplayObject>(*this, "maskContent").setScaleX(0); }

void ChildProgressBar::setCurrentValue(int32_t value) {
    m_currentValue = value;
    // Without a total the fill has no scale to show; users always set the total first.
    if (m_totalValue == 0) return;
    artChild<rt::DisplayObject>(*this, "maskContent").setScaleX(static_cast<double>(value) / m_totalValue);
}

} // namespace game
