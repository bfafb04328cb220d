#include "privacy/QuilEf.h"

#include "privacy/IPopupHost.h"

#include "runtime/events/MouseEvent.h"

namespace game {

// The press listener is on the element itself, so it cannot outlive it; a method listener lets dispose remove it.
QuilEf::QuilEf() { addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilEf::onMouseDown)); }

QuilEf::~QuilEf() = default;

void QuilEf::setOnStart(const std::string& list) { runList(list); }

void QuilEf::dispose() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilEf::onMouseDown));
}

void QuilEf::onMouseDown(rt::MouseEvent&) {
    m_clicked = true;
    // NOTE: the press list may clear the popup and so dispose of this element; the interpreter runs a copy.
    if (!m_onPress.empty()) runList(m_onPress);
}

void QuilEf::runList(const std::string& list) {
    if (auto host = IPopupHost::current()) host->parseCmdList(list);
}

std::optional<rt::Value> QuilEf::getProperty(const std::string& name) const {
    if (name == "clicked") return rt::Value(m_clicked);
    if (name == "onPress") return rt::Value(m_onPress);
    if (name == "onEf") return rt::Value(m_onEf);
    if (name == "onStart") return std::nullopt;
    return rt::MovieClip::getProperty(name);
}

bool QuilEf::setProperty(const std::string& name, const rt::Value& value) {
    if (name == "clicked")
        setClicked(value.toBool());
    else if (name == "onStart")
        setOnStart(value.toText());
    else if (name == "onPress")
        setOnPress(value.toText());
    else if (name == "onEf")
        setOnEf(value.toText());
    else
        return rt::MovieClip::setProperty(name, value);
    return true;
}

std::string QuilEf::typeName() const {
    std::string name = rt::MovieClip::typeName();
    return name == "MovieClip" ? "QuilEf" : name;
}

} // namespace game
