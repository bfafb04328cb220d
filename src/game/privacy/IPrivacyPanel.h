#pragma once

namespace rt {
class DisplayObjectContainer;
}

namespace game {

// The privacy text panel as the consent controller offers it: shown over the stage by the popups (goto=privacy),
// the settings menu's privacy button and the bottom bar's link. The panel is set on the controller by whoever
// makes it (PrivacyPolicy::setPanel); without one these requests do nothing.
class IPrivacyPanel {
public:
    virtual ~IPrivacyPanel() = default;

    // Puts the panel on top of the container's stage, with its drag handling.
    virtual void show(rt::DisplayObjectContainer& container) = 0;
    // Takes the panel off the display, if it is on it.
    virtual void hide() = 0;
    // Stops the panel's drag handling.
    virtual void disposeScrolling() = 0;
    // Stops the repeated downloads of the privacy text.
    virtual void disposeLoading() = 0;
};

} // namespace game
