#pragma once

#include "runtime/display/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Event;
class TextField;
} // namespace rt

namespace sim {

// The rating dialog of the desktop rating extension, drawn the way the game draws its own panels: a dimmed
// stage, a rounded cream panel with the title and the message, and three big buttons stacked under them (rate in
// green, later in orange, never in red, white bold labels). The dim covers the whole stage so that no tap reaches
// the game while the dialog is up. A press on a button reports its choice once; the dialog does not close itself.
class RatingDialog : public rt::Sprite {
public:
    enum class Choice { Rate, Later, Never };
    using ChoiceHandler = std::function<void(Choice)>;

    struct Texts {
        std::string title;
        std::string message;
        std::string rate;
        std::string later;
        std::string never;
    };

    // The instance names of the parts, so that a test (or a bot) can find them.
    static constexpr const char* TITLE = "title";
    static constexpr const char* MESSAGE = "message";
    static constexpr const char* RATE_BUTTON = "rateButton";
    static constexpr const char* LATER_BUTTON = "laterButton";
    static constexpr const char* NEVER_BUTTON = "neverButton";

    // Panel and button sizes in stage units.
    static constexpr double PANEL_WIDTH = 600;
    static constexpr double PANEL_HEIGHT = 520;
    static constexpr double BUTTON_WIDTH = 400;
    static constexpr double BUTTON_HEIGHT = 76;

    // Makes a dialog for a stage of that size; call build() before showing it.
    RatingDialog(double stageWidth, double stageHeight);

    // Draws the dialog with the texts and wires the buttons to the handler.
    void build(const Texts& texts, ChoiceHandler onChoice);

    std::string typeName() const override { return "RatingDialog"; }

private:
    void drawDim();
    std::shared_ptr<rt::Sprite> makePanel();
    std::shared_ptr<rt::Sprite> makeButton(const std::string& name, const std::string& label, uint32_t face,
                                           uint32_t edge, double centreY);
    void onButton(rt::Event& event);

    double m_stageWidth;
    double m_stageHeight;
    ChoiceHandler m_onChoice;
};

} // namespace sim
