/*
 * Shows formatted text in one field and can make part of it a pressable link. setText has
 * QuilLinkMarkup split the raw text, puts the shown part in the field and lays m_format over it,
 * then gives the link's range its own format and, when there is a press list, has placeOverlay fit
 * a button over it. The format setters change m_format and lay it over the whole text at once. The
 * overlay is measured only within setText, so format and box should be settled before the text is
 * set.
 */
#include "privacy/elements/QuilText.h"

#include "privacy/elements/QuilButton.h"
#include "privacy/elements/QuilLinkMarkup.h"
#include "privacy/elements/QuilPicture.h"

#include "runtime/display/TextField.h"

namespace game {

// Popup texts are sentences inside a given box, so the field wraps within its width.
QuilText::QuilText() : m_tf(rt::make<rt::TextField>()) {
    m_tf->setSelectable(false);
    m_tf->setMouseEnabled(false);
    m_tf->setMultiline(true);
    m_tf->setWordWrap(true);
    m_format.font = "_sans";
    m_format.bold = true;
    addChild(m_tf);
}

// This is the text as shown, with the link markup already taken out by setText.
const std::string& QuilText::text() const { return m_tf->text(); }

void QuilText::setText(const std::string& text) {
    QuilLinkMarkup link = QuilLinkMarkup::parse(text);
    m_tf->setText(link.shown);
    // The element's format goes on before the link's; the other way round it would cover the
    // link's colour and size.
    applyFormat();
    if (!link.hasLink) return;
    rt::TextFormat linkFormat;
    // A link without a colour of its own takes the element's, or 0 when that is unset too.
    linkFormat.color = link.color.value_or(m_format.color.value_or(0));
    // A size of 0 would hide the link; the field's own size stays then.
    int size = link.size.value_or(static_cast<int>(m_format.size.value_or(0)));
    if (size > 0) linkFormat.size = size;
    linkFormat.underline = link.underline;
    if (link.linkEnd > link.linkBegin) m_tf->setTextFormat(linkFormat, link.linkBegin, link.linkEnd);
    if (link.onPress) placeOverlay(link.linkBegin, link.linkEnd, *link.onPress);
}

// The button covers the link from its first character's left-top corner to the left edge of the character after
// it, as tall as that character; a link at the very end reaches the right edge of its own last character.
void QuilText::placeOverlay(int linkBegin, int linkEnd, const std::string& onPress) {
    // The button is made for the first link that needs it and then reused, with its press list
    // replaced each time.
    if (!m_btn) m_btn = rt::make<QuilButton>();
    m_btn->setText("");
    m_btn->label().setFieldWidth(2);
    m_btn->label().setFieldHeight(2);
    m_btn->setOnPress(onPress);
    m_btn->background().setDefPic("BmpBgDark");
    auto first = m_tf->getCharBoundaries(linkBegin);
    if (first) {
        // In a text of 10 characters, a link from 4 to 7 ends at the left edge of character 7; a
        // link from 6 to 10 has no character after it and ends at the right edge of character 9.
        auto next = linkEnd < m_tf->length() ? m_tf->getCharBoundaries(linkEnd) : std::nullopt;
        auto last = m_tf->getCharBoundaries(std::max(linkBegin, linkEnd - 1));
        double right = next ? next->x : (last ? last->x + last->width : first->x + first->width);
        double height = next ? next->height : (last ? last->height : first->height);
        // Character bounds are relative to the field, while the button is a child of the element,
        // so the field's position is added.
        m_btn->setX(m_tf->x() + first->x);
        m_btn->setY(m_tf->y() + first->y);
        m_btn->setWidth(right - first->x);
        m_btn->setHeight(height);
    }
    m_btn->setAlpha(0);
    addChild(m_btn);
}

void QuilText::applyFormat() { m_tf->setTextFormat(m_format); }

void QuilText::setTextSize(int size) {
    m_format.size = size;
    applyFormat();
}

void QuilText::setFont(const std::string& font) {
    m_format.font = font;
    applyFormat();
}

void QuilText::setAlign(const std::string& align) {
    m_format.align = rt::textAlignFromName(align);
    applyFormat();
}

void QuilText::setColor(const std::string& color) {
    m_format.color = rt::Value(color).toUint32();
    applyFormat();
}

uint32_t QuilText::textColor() const { return m_tf->textColor(); }

// This bypasses m_format, so a colour set there returns with the next applyFormat.
void QuilText::setTextColor(uint32_t color) { m_tf->setTextColor(color); }

void QuilText::setFieldWidth(double width) { m_tf->setWidth(width); }

void QuilText::setFieldHeight(double height) { m_tf->setHeight(height); }

void QuilText::dispose() {
    if (m_btn) m_btn->dispose();
    QuilEf::dispose();
}

std::optional<rt::Value> QuilText::getProperty(const std::string& name) const {
    if (name == "tf") return rt::Value(m_tf);
    if (name == "btn") return m_btn ? rt::Value(m_btn) : rt::Value();
    if (name == "text") return rt::Value(text());
    if (name == "textSize") return rt::Value(static_cast<int>(m_format.size.value_or(0)));
    if (name == "font") return m_format.font ? rt::Value(*m_format.font) : rt::Value();
    if (name == "align") return m_format.align ? rt::Value(rt::textAlignName(*m_format.align)) : rt::Value();
    // The colour is kept as a number, so the text given back is made from that number and may
    // differ from the text that was set.
    if (name == "color") return m_format.color ? rt::Value(rt::Value(*m_format.color).toText()) : rt::Value();
    if (name == "textColor") return rt::Value(textColor());
    // Width and height are those of the field, answered here before QuilEf can answer for the
    // element.
    if (name == "width") return rt::Value(m_tf->width());
    if (name == "height") return rt::Value(m_tf->height());
    return QuilEf::getProperty(name);
}

bool QuilText::setProperty(const std::string& name, const rt::Value& value) {
    if (name == "text")
        setText(value.toText());
    else if (name == "textSize")
        setTextSize(value.toInt32());
    else if (name == "font")
        setFont(value.toText());
    else if (name == "align")
        setAlign(value.toText());
    else if (name == "color")
        setColor(value.toText());
    else if (name == "textColor")
        setTextColor(value.toUint32());
    else if (name == "width")
        setFieldWidth(value.toNumber());
    else if (name == "height")
        setFieldHeight(value.toNumber());
    else
        return QuilEf::setProperty(name, value);
    return true;
}

} // namespace game
