/*
 * Shows library bitmaps through a single Bitmap child made in the constructor, whose pixel data is
 * swapped.
 */
#include "privacy/elements/QuilPicture.h"

#include "privacy/elements/QuilPicBase.h"

#include "runtime/display/Bitmap.h"

namespace game {

QuilPicture::QuilPicture() : m_bitmap(rt::make<rt::Bitmap>(nullptr, true)) { addChild(m_bitmap); }

void QuilPicture::showPic(const std::string& name) { m_bitmap->setBitmapData(QuilPicBase::INS().getPic(name)); }

// The child without pixels counts as no picture.
rt::DisplayObject* QuilPicture::shownPic() const { return m_bitmap->bitmapData() ? m_bitmap.get() : nullptr; }

} // namespace game
