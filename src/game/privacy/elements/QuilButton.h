#pragma once

#include "privacy/QuilEf.h"

#include <string>

namespace game {

class QuilPicture;
class QuilText;

// The element "btn": the honey button bitmap with a centred black label ("Accept" at first). Its general width
// and height scale it as a whole; its press list comes from QuilEf.
class QuilButton : public QuilEf {
public:
    // The label's size at first.
    static constexpr int DFL_SIZE = 36;

    QuilButton();
    ~QuilButton() override;

    // The label's text, with link markup.
    void setText(const std::string& text);
    // The label's size; its box becomes size + adt tall and moves vertically to stay centred.
    void setTextSize(int size);
    // The label's colour text (QuilText::setColor).
    void setTextColor(const std::string& color);
    // Tints the background with a colour text.
    void setColor(const std::string& color);
    // The background picture and the label.
    QuilPicture& background() const { return *m_bg; }
    QuilText& label() const { return *m_txt; }

    // Disposes of the label and the background, then stops listening to presses.
    void dispose() override;
    // Adds text, textSize, textColor and color, and the parts bg and txt (read only), so description paths reach them.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override { return "QuilButton"; }

private:
    std::shared_ptr<QuilPicture> m_bg;
    std::shared_ptr<QuilText> m_txt;
    // Room above and below the label's text.
    int m_adt = 10;
};

} // namespace game
