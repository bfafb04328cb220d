#pragma once

namespace rt {
class DisplayObjectContainer;
}

namespace game {

// The popup runtime (CtrlEU) as its owner, the consent controller (PrivacyPolicy), serves it: the report to the
// consent service, the popups' extra scale, the privacy panel and the hand-back to the game. The popup runtime knows
// only this, so it does not depend on the controller that makes it.
class IConsentController {
public:
    virtual ~IConsentController() = default;

    // Reports the table to the consent service; with check only when int_callback is 1.
    virtual void makeCallbackToServer(bool check) = 0;
    // Extra scale of every popup.
    virtual double popupScale() const = 0;
    // Shows the privacy panel over the container's stage.
    virtual void show(rt::DisplayObjectContainer& container) = 0;
    // The popups handed control back to the game.
    virtual void allFormsClosed() = 0;
};

} // namespace game
