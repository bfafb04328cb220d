/*
 * Keeps the name, size and tint of a picture, while subclasses do the showing through showPic and
 * shownPic. The stored size is applied again after each change of picture. The property functions
 * route names to these setters and leave other names to QuilEf.
 */
#include "privacy/elements/QuilPicHolder.h"

#include "privacy/elements/QuilColor.h"

namespace game {

void QuilPicHolder::setDefPic(const std::string& name) {
    m_defPic = name;
    // The swap must come before applySize, which works on whatever shownPic returns at that
    // moment.
    showPic(name);
    applySize();
}

double QuilPicHolder::picWidth() const {
    rt::DisplayObject* pic = shownPic();
    return pic ? pic->width() : 0;
}

double QuilPicHolder::picHeight() const {
    rt::DisplayObject* pic = shownPic();
    return pic ? pic->height() : 0;
}

void QuilPicHolder::setPicWidth(double width) {
    m_width = width;
    applySize();
}

void QuilPicHolder::setPicHeight(double height) {
    m_height = height;
    applySize();
}

// Without a picture there is no size to scale, so the stored size waits for the next one.
void QuilPicHolder::applySize() {
    rt::DisplayObject* pic = shownPic();
    if (!pic) return;
    // Each side is stored as an optional, so a side that was never set gets no call here.
    if (m_width) pic->setWidth(*m_width);
    if (m_height) pic->setHeight(*m_height);
}

void QuilPicHolder::setColor(const std::string& color) {
    m_color = color;
    QuilColor::tint(*this, color);
}

void QuilPicHolder::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

std::optional<rt::Value> QuilPicHolder::getProperty(const std::string& name) const {
    if (name == "defPic") return rt::Value(m_defPic);
    // Reads the picture shown, not the stored size: after setPicWidth(50) with no picture this
    // still gives 0.
    if (name == "width") return rt::Value(picWidth());
    if (name == "height") return rt::Value(picHeight());
    if (name == "color") return rt::Value(m_color);
    if (name == "scale") return rt::Value(scaleX());
    return QuilEf::getProperty(name);
}

bool QuilPicHolder::setProperty(const std::string& name, const rt::Value& value) {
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
