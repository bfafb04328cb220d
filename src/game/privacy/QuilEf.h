#pragma once

#include "privacy/IPopupEnterFramable.h"

#include "runtime/display/MovieClip.h"

#include <string>

namespace rt {
class MouseEvent;
}

namespace game {

// The base of every element a popup description makes; the kind "ctrl" makes a bare one, without picture, that
// only carries command lists. Its three command hooks: a start list run at once when set, a press list run at each
// pointer press on the element or any of its children, and the per-frame list the popup runtime runs. Lists run
// through the popup runtime made last, as the elements see it (IPopupHost::current).
class QuilEf : public rt::MovieClip, public IPopupEnterFramable {
public:
    QuilEf();
    ~QuilEf() override;

    // True from the first press on the element on.
    bool clicked() const { return m_clicked; }
    void setClicked(bool clicked) { m_clicked = clicked; }
    // Runs the list at once; the element keeps nothing of it.
    void setOnStart(const std::string& list);
    // The press list; empty for none.
    const std::string& onPress() const { return m_onPress; }
    void setOnPress(std::string list) { m_onPress = std::move(list); }
    const std::string& onEf() const override { return m_onEf; }
    void setOnEf(std::string list) override { m_onEf = std::move(list); }

    // Stops listening to presses. Kinds that make children dispose of them and then call this.
    void dispose() override;

    // Adds clicked, onStart (write only), onPress and onEf to the clip's properties.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override;

private:
    void onMouseDown(rt::MouseEvent& event);
    static void runList(const std::string& list);

    bool m_clicked = false;
    std::string m_onPress;
    std::string m_onEf;
};

} // namespace game
