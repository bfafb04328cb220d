#include "privacy/elements/QuilVector.h"

#include "privacy/elements/QuilColor.h"
#include "privacy/elements/QuilPicBase.h"

namespace game {

void QuilVector::setDefPic(const std::string& name) {
    m_defPic = name;
    if (m_clip) removeChild(m_clip.get());
    m_clip = QuilPicBase::INS().getVec(name);
    if (!m_clip) return;
    addChild(m_clip);
    applySize();
}

double QuilVector::vecWidth() const { return m_clip ? m_clip->width() : 0; }

double QuilVector::vecHeight() const { return m_clip ? m_clip->height() : 0; }

void QuilVector::setVecWidth(double width) {
    m_width = width;
    applySize();
}

void QuilVector::setVecHeight(double height) {
    m_height = height;
    applySize();
}

void QuilVector::applySize() {
    if (!m_clip) return;
    if (m_width) m_clip->setWidth(*m_width);
    if (m_height) m_clip->setHeight(*m_height);
}

void QuilVector::setColor(const std::string& color) {
    m_color = color;
    QuilColor::tint(*this, color);
}

void QuilVector::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

std::optional<rt::Value> QuilVector::getProperty(const std::string& name) const {
    if (name == "defPic") return rt::Value(m_defPic);
    if (name == "width") return rt::Value(vecWidth());
    if (name == "height") return rt::Value(vecHeight());
    if (name == "color") return rt::Value(m_color);
    if (name == "scale") return rt::Value(scaleX());
    return QuilEf::getProperty(name);
}

bool QuilVector::setProperty(const std::string& name, const rt::Value& value) {
    if (name == "defPic")
        setDefPic(value.toText());
    else if (name == "width")
        setVecWidth(value.toNumber());
    else if (name == "height")
        setVecHeight(value.toNumber());
    else if (name == "color")
        setColor(value.toText());
    else if (name == "scale")
        setScale(value.toNumber());
    else
        return QuilEf::setProperty(name, value);
    return true;
}

} // namespace game
