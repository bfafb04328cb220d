#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class TextField;
}

namespace sim {

// The texts of the stand-ins' full-stage overlays (the test ads, the rating dialog): a line or a short paragraph
// in the device's sans family, bold, centred in its box, that takes no pointer input so that taps reach the buttons
// and panels under it. Like the game's own texts it is fitted by the game's localization: the font shrinks from the
// style's size until the text fits the box in its lines, whatever the language.
class OverlayText {
public:
    struct Style {
        double size = 26;
        uint32_t color = 0x4A2C1D;
        bool bold = false;
        // Up to three lines, broken at spaces; otherwise one line.
        bool wrap = false;
    };
    struct Box {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // A text field showing `text` fitted into the box, centred on the box's middle.
    static std::shared_ptr<rt::TextField> make(const std::string& text, const Style& style, const Box& box);
    // Shows another text in a field made by make(), fitted and centred again as the first.
    static void rewrite(const std::shared_ptr<rt::TextField>& field, const std::string& text);
};

} // namespace sim
