/*
 * Swaps vector clips: the old one leaves the element before a new one joins.
 */
#include "privacy/elements/QuilVector.h"

#include "privacy/elements/QuilPicBase.h"

namespace game {

void QuilVector::showPic(const std::string& name) {
    if (m_clip) removeChild(m_clip.get());
    m_clip = QuilPicBase::INS().getVec(name);
    if (m_clip) addChild(m_clip);
}

} // namespace game
