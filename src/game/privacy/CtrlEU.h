#pragma once

#include "privacy/CmdInterpreter.h"
#include "privacy/ConsentTable.h"
#include "privacy/ICmdHost.h"
#include "privacy/IConsentController.h"
#include "privacy/IPopupHost.h"
#include "privacy/PopupElementTable.h"

#include "runtime/display/MovieClip.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class Event;
class MouseEvent;
} // namespace rt

namespace game {

class IPopupElementFactory;
class QuilPopup;

// The popup runtime of the consent engine (docs/consent-popups.md): it parses a popup description, runs its start
// commands, builds popups from their elements over a cover, runs the elements' per-frame lists, moves between
// popups as commands say and hands control back to the game. It owns the consent value table (saved in the local
// store "quilEU") and the settings menu's privacy and consent buttons. The consent controller (PrivacyPolicy)
// makes one and keeps it for the run; INS names the one made last, which is also the elements' IPopupHost.
class CtrlEU : public rt::MovieClip, public ICmdHost, public IPopupHost {
public:
    static constexpr const char* STORE_NAME = "quilEU";
    // The popup the settings menu's consent button shows.
    static constexpr const char* SETTINGS_POPUP = "popup_parents_flag";
    // The description used when nothing is stored: the defaults, leave at once, consent button hidden.
    static constexpr const char* INITIAL_DESCRIPTION =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
        "int_agree=null; int_coppa=0; int_parental_check=0; goto=game;'";

    // Makes a runtime that builds its elements with the factory, serves it by the controller and becomes INS; with
    // load it takes the stored description and table of the local store.
    static std::shared_ptr<CtrlEU> make(std::shared_ptr<IPopupElementFactory> factory, IConsentController& controller,
                                        bool load = true);
    // The runtime made last, or null.
    static std::shared_ptr<CtrlEU> INS();

    // Use make: the runtime needs to be shared before it can subscribe and become INS.
    CtrlEU(std::shared_ptr<IPopupElementFactory> factory, IConsentController& controller);
    ~CtrlEU() override;

    // Reads a description: head settings and start commands, the popup group, and the first popup while
    // int_agree is null.
    void parse(const std::string& description);
    // "game" leaves the popups, "privacy" shows the privacy panel, any other name shows that popup.
    void gotoPopup(const std::string& name) override;
    // Places the popup container.
    void popupXY(int x, double y);

    // The consent value table, by the engine's conversions.
    rt::Value getVal(const std::string& key) const { return m_table.getVal(key); }
    void setVal(const std::string& key, const rt::Value& value) { m_table.setVal(key, value); }
    const ConsentTable& dicVal() const { return m_table; }
    // Puts back a table taken earlier (a description that led nowhere is undone with it).
    void restoreTable(const ConsentTable& table) { m_table = table; }
    // The report of the values to the consent service (the controller's).
    void makeCallbackToServer(bool check = true);
    // Command lists and single commands, run against this runtime's table and elements.
    void parseCmdList(const std::string& list) override { m_interpreter.parseCmdList(list); }
    void parseCmd(const std::string& command) { m_interpreter.parseCmd(command); }
    // Marks the value table to be written: it reaches the local store once, after the update that asked (so a
    // description full of save commands costs one write), and at once when the popups are left or the app exits.
    void save() override;
    // Writes the value table to the local store now, if a save is due.
    void writeTable();

    // The settings menu's privacy button (art BtnMainPrivacy); a press shows the privacy panel.
    const std::shared_ptr<rt::MovieClip>& btnMainPrivacy() const { return m_btnMainPrivacy; }
    // The settings menu's consent button (art BtnMainConsent); a horizontal scale of 0 hides it.
    const std::shared_ptr<rt::MovieClip>& btnMainConsent() const { return m_btnMainConsent; }
    // The container of the current popup's elements, the element "this".
    const std::shared_ptr<QuilPopup>& curPopUp() const { return m_curPopUp; }
    // The cover shown behind popups (art McBgCover).
    const std::shared_ptr<rt::MovieClip>& cover() const { return m_cover; }
    // The description the stored-settings path uses.
    const std::string& defaultSettingsData() const { return m_defaultSettingsData; }
    // The stage's width / height, for the popup stretch.
    double aspectStageWH() const { return m_aspectStageWH; }
    void setAspectStageWH(double aspect) { m_aspectStageWH = aspect; }
    // The popups of the last description that had a group, in text order.
    const std::vector<std::pair<std::string, std::string>>& popupGroup() const { return m_popupGroup; }
    // The current popup's elements by name.
    const PopupElementTable& elements() const { return m_elements; }
    // Whether the per-frame pass runs (a popup is shown).
    bool ticking() const { return m_ticking; }
    // Counts the popups shown and the times the popups were left, so a caller can tell whether a parse did either.
    uint64_t popupGeneration() const { return m_popupGeneration; }
    // Counts the times the popups handed control back to the game.
    uint64_t leaveCount() const { return m_leaveCount; }
    // Whether a popup is shown on which the player can act (PressableElement says what counts).
    bool playerCanAct() const;

    // ICmdHost: the element table as commands see it.
    bool hasElement(const std::string& name) const override;
    std::optional<rt::Value> getElementProperty(const std::string& name, const std::string& path) const override;
    bool setElementProperty(const std::string& name, const std::string& path, const rt::Value& value) override;
    void setConsentButtonScaleX(double scale) override;

    // Adds btnMainPrivacy, btnMainConsent, curPopUp (read only), defaultSettingsData and aspectStageWH to the
    // clip's properties, so head keys reach them by path.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override { return "CtrlEU"; }

private:
    void construct(bool load);
    void load();
    void applyHead(std::string_view head, std::string_view group);
    void stretch();
    void showPopup(const std::string& name);
    void fitCover();
    // Builds one element of the popup of that generation; false when the popup's building must stop.
    bool buildElement(const std::string& name, const std::string& body, uint64_t generation);
    void clearPopup();
    void leave();
    void startTicking();
    void stopTicking();
    void onEnterFrame(rt::Event& event);
    void onExiting(rt::Event& event);
    void toPrivacy(rt::MouseEvent& event);
    void showSettings(rt::MouseEvent& event);

    std::shared_ptr<IPopupElementFactory> m_factory;
    IConsentController& m_controller;
    ConsentTable m_table;
    CmdInterpreter m_interpreter{m_table, *this};
    std::shared_ptr<rt::MovieClip> m_btnMainPrivacy;
    std::shared_ptr<rt::MovieClip> m_btnMainConsent;
    std::shared_ptr<rt::MovieClip> m_cover;
    std::shared_ptr<QuilPopup> m_curPopUp;
    PopupElementTable m_elements;
    // Every element built for the current popup, also those a later one of the same name pushed out of the table.
    std::vector<std::shared_ptr<rt::DisplayObject>> m_built;
    std::vector<std::pair<std::string, std::string>> m_popupGroup;
    std::string m_defaultSettingsData = INITIAL_DESCRIPTION;
    double m_aspectStageWH = 1;
    bool m_parsed = false;
    bool m_ticking = false;
    // A save was asked and not written yet; its write is posted.
    bool m_saveDue = false;
    bool m_writePosted = false;
    // Counts popup changes, so that building a popup stops when one of its own commands changed the popup.
    uint64_t m_popupGeneration = 0;
    uint64_t m_leaveCount = 0;
};

} // namespace game
