#pragma once

#include "privacy/QuilEf.h"

#include "runtime/text/TextFormat.h"

#include <string>

namespace rt {
class TextField;
}

namespace game {

class QuilButton;

// The element "txt": a text field that cannot be selected and takes no pointer events, with a format of its own
// (bold "_sans", size and colour unset) laid over the whole text at each change. Its text may hold one link
// (QuilLinkMarkup): the link gets its own colour, size and underline, and a link with a press list gets an
// invisible button over it that runs the list.
class QuilText : public QuilEf {
public:
    QuilText();

    // Sets the text, reading its link markup.
    void setText(const std::string& text);
    const std::string& text() const;
    // The element's format; each setter applies it to the whole current text.
    const rt::TextFormat& format() const { return m_format; }
    void setTextSize(int size);
    void setFont(const std::string& font);
    void setAlign(const std::string& align);
    // A colour number as text (decimal, or hexadecimal after "0x").
    void setColor(const std::string& color);
    // The colour of the field's whole text, set directly.
    uint32_t textColor() const;
    void setTextColor(uint32_t color);
    // The field's box.
    void setFieldWidth(double width);
    void setFieldHeight(double height);
    // The text field, and the link's overlay button (null until a link with a press list was shown).
    rt::TextField& tf() const { return *m_tf; }
    const std::shared_ptr<QuilButton>& btn() const { return m_btn; }

    // Disposes of the overlay button, then stops listening to presses.
    void dispose() override;
    // Adds text, textSize, font, align, color, textColor, width and height, and the parts tf and btn (read only, btn
    // none before a link), so description paths reach them.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override { return "QuilText"; }

private:
    void applyFormat();
    void placeOverlay(int linkBegin, int linkEnd, const std::string& onPress);

    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<QuilButton> m_btn;
    rt::TextFormat m_format;
};

} // namespace game
