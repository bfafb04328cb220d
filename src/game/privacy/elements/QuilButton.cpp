/*
 * Builds a button from a background picture and a text label, and passes description properties to
 * whichever part holds them. The constructor sizes and centres the label from the picture; later
 * text size changes redo only the height and vertical position, so the box keeps the width and x
 * first set.
 */
#include "privacy/elements/QuilButton.h"

#include "privacy/elements/QuilPicture.h"
#include "privacy/elements/QuilText.h"

#include "runtime/display/TextField.h"

namespace game {

QuilButton::QuilButton() : m_bg(rt::make<QuilPicture>()), m_txt(rt::make<QuilText>()) {
    // Set before the label, whose box and position are computed from the picture's size.
    m_bg->setDefPic("BmpBtnHoney");
    addChild(m_bg);
    addChild(m_txt);
    m_txt->setText("Accept");
    m_txt->setTextSize(DFL_SIZE);
    m_txt->setFieldWidth(0.9 * m_bg->picWidth());
    m_txt->setFieldHeight(DFL_SIZE + m_adt);
    m_txt->setX((m_bg->picWidth() - m_txt->tf().width()) / 2);
    m_txt->setY((m_bg->picHeight() - m_txt->tf().height()) / 2);
    m_txt->setTextColor(0);
    m_txt->setAlign("center");
}

QuilButton::~QuilButton() = default;

void QuilButton::setText(const std::string& text) { m_txt->setText(text); }

void QuilButton::setTextSize(int size) {
    m_txt->setTextSize(size);
    m_txt->setFieldHeight(size + m_adt);
    // Unlike the constructor, this also subtracts m_adt and adds 3: a 100-high picture and a
    // 46-high field give y 25, not 27.
    m_txt->setY(3 + (m_bg->picHeight() - m_txt->tf().height() - m_adt) / 2);
}

void QuilButton::setTextColor(const std::string& color) { m_txt->setColor(color); }

void QuilButton::setColor(const std::string& color) { m_bg->setColor(color); }

void QuilButton::dispose() {
    m_txt->dispose();
    m_bg->dispose();
    QuilEf::dispose();
}

std::optional<rt::Value> QuilButton::getProperty(const std::string& name) const {
    if (name == "bg") return rt::Value(m_bg);
    if (name == "txt") return rt::Value(m_txt);
    if (name == "text") return m_txt->getProperty("text");
    if (name == "textSize") return m_txt->getProperty("textSize");
    // The label's own color answers for textColor, because color on the button means the
    // background's tint.
    if (name == "textColor") return m_txt->getProperty("color");
    if (name == "color") return m_bg->getProperty("color");
    return QuilEf::getProperty(name);
}

bool QuilButton::setProperty(const std::string& name, const rt::Value& value) {
    if (name == "text")
        setText(value.toText());
    else if (name == "textSize")
        setTextSize(value.toInt32());
    else if (name == "textColor")
        setTextColor(value.toText());
    else if (name == "color")
        setColor(value.toText());
    else
        return QuilEf::setProperty(name, value);
    return true;
}

} // namespace game
