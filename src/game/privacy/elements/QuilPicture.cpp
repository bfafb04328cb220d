#include "privacy/elements/QuilPicture.h"

#include "privacy/elements/QuilColor.h"
#include "privacy/elements/QuilPicBase.h"

#include "runtime/display/Bitmap.h"

namespace game {

QuilPicture::QuilPicture() : m_bitmap(rt::make<rt::Bitmap>(nullptr, true)) { addChild(m_bitmap); }

void QuilPicture::setDefPic(const std::string& name) {
    m_defPic = name;
    m_bitmap->setBitmapData(QuilPicBase::INS().getPic(name));
    applySize();
}

double QuilPicture::picWidth() const { return m_bitmap->width(); }

double QuilPicture::picHeight() const { return m_bitmap->height(); }

void QuilPicture::setPicWidth(double width) {
    m_width = width;
    applySize();
}

void QuilPicture::setPicHeight(double height) {
    m_height = height;
    applySize();
}

// An empty bitmap has no size to scale, so the stored size waits for the next picture.
void QuilPicture::applySize() {
    if (!m_bitmap->bitmapData()) return;
    if (m_width) m_bitmap->setWidth(*m_width);
    if (m_height) m_bitmap->setHeight(*m_height);
}

void QuilPicture::setColor(const std::string& color) {
    m_color = color;
    QuilColor::tint(*this, color);
}

void QuilPicture::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

std::optional<rt::Value> QuilPicture::getProperty(const std::string& name) const {
    if (name == "defPic") return rt::Value(m_defPic);
    if (name == "width") return rt::Value(picWidth());
    if (name == "height") return rt::Value(picHeight());
    if (name == "color") return rt::Value(m_color);
    if (name == "scale") return rt::Value(scaleX());
    return QuilEf::getProperty(name);
}

bool QuilPicture::setProperty(const std::string& name, const rt::Value& value) {
    if (name == "defPic")
        setDefPic(value.toText());
    else if (name == "width")
        setPicWidth(value.toNumber());
    else if (name == "height")
        setPicHeight(value.toNumber());
    else if (name == "color")
        setColor(value.toText());
    else if (name == "scale")
        setScale(value.toNumber());
    else
        return QuilEf::setProperty(name, value);
    return true;
}

} // namespace game
