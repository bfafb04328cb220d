#pragma once

#include "privacy/elements/QuilAgeInput.h"

#include <string>
#include <vector>

namespace rt {
class Event;
}

namespace game {

// What the two age pickers share: an entry of at most two digits shown in txt_age, read as an age (valid from 1
// to 99) for the popup's commands, and keys b0, b1... plus an optional back key bb in the art. The art is added,
// and the keys labelled and subscribed, once the element reaches the stage.
class QuilAgePicker : public QuilAgeInput {
public:
    static constexpr uint32_t COLOR_ENTRY = 0xCBCBCB;
    static constexpr uint32_t COLOR_INVALID = 0xFF0000;
    static constexpr const char* BACK_LABEL = "←";

    // 1 while the entry is a valid age.
    int correctValue() const { return m_correctValue; }
    // The entry as an integer (empty: 0), also as yearUser; -1 before the first update. ageAdult is only stored:
    // the check does not use it.
    int userAge() const override { return yearUser(); }
    const std::string& entry() const { return m_entry; }
    // The art, once the element was added to the stage.
    const std::shared_ptr<rt::MovieClip>& mc() const { return m_mc; }
    // What a press on the key of that name (such as "b3" or "bb") does.
    void pressKey(const std::string& keyName);

    // Stops listening to the keys and the stage, drops the art, then stops listening to presses.
    void dispose() override;
    // Adds correctValue, and the art clip mc (read only), whose keys b0, b1... paths reach through it.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;

protected:
    QuilAgePicker(std::string artSymbol, int keyCount, bool stopAtMissingKey);

    // The label of key n; what a press of key n and of the back key do to the entry.
    virtual std::string keyLabel(int number) const = 0;
    virtual void pressNumber(int number) = 0;
    virtual void pressBack() = 0;
    // The entry as txt_age shows it.
    virtual std::string shownEntry() const { return m_entry; }
    void setEntry(std::string entry) { m_entry = std::move(entry); }
    void update();

private:
    void onAddedToStage(rt::Event& event);
    void setUp();
    void onKeyDown(rt::MouseEvent& event);

    std::string m_artSymbol;
    int m_keyCount;
    bool m_stopAtMissingKey;
    std::shared_ptr<rt::MovieClip> m_mc;
    std::vector<rt::DisplayObject*> m_keys;
    int m_correctValue = 0;
    std::string m_entry;
};

} // namespace game
