#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class TextField;
}

namespace sim {

// The texts of the stand-ins' full-stage overlays (the test ads, the rating dialog): a line or a short paragraph
// in the device's sans family, centred in its box, that takes no pointer input so that taps reach the buttons and
// panels under it.
class OverlayText {
public:
    struct Style {
        double size = 26;
        uint32_t color = 0x4A2C1D;
        bool bold = false;
        // Wraps at the box's width (several lines); otherwise one line.
        bool wrap = false;
    };
    struct Box {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // A text field showing `text` in the box. A text shorter than the box sits in its middle; a taller one starts
    // at its top.
    static std::shared_ptr<rt::TextField> make(const std::string& text, const Style& style, const Box& box);
};

} // namespace sim
