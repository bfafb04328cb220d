/*
 * Turns key presses in an art clip into an age entry and judges it. Arrival on the stage builds
 * the art and subscribes its keys; a press then goes from onKeyDown by key name to pressKey, whose
 * subclass hook may change the entry, and update derives yearUser, the shown text and colour, and
 * correctValue from it. setEntry alone refreshes nothing, so a caller outside pressKey must run
 * update afterwards.
 */
#include "privacy/elements/QuilAgePicker.h"

#include "privacy/elements/QuilPicBase.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

namespace {

rt::TextField* labelOf(rt::DisplayObject* key) {
    auto* clip = dynamic_cast<rt::DisplayObjectContainer*>(key);
    return clip ? clip->getChildByNameAs<rt::TextField>("txt") : nullptr;
}

} // namespace

QuilAgePicker::QuilAgePicker(std::string artSymbol, int keyCount, bool stopAtMissingKey)
    : m_artSymbol(std::move(artSymbol)), m_keyCount(keyCount), m_stopAtMissingKey(stopAtMissingKey) {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &QuilAgePicker::onAddedToStage));
}

// The set-up runs once, at the first arrival on the stage.
void QuilAgePicker::onAddedToStage(rt::Event&) {
    // Without this, a second arrival would add another art clip and subscribe its keys too.
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &QuilAgePicker::onAddedToStage));
    setUp();
}

void QuilAgePicker::setUp() {
    m_mc = QuilPicBase::makeArt(m_artSymbol);
    // Missing art leaves an empty clip, so the lookups below find no keys to wire.
    if (!m_mc) m_mc = rt::make<rt::MovieClip>();
    addChild(m_mc);
    auto subscribe = [this](rt::DisplayObject* key, const std::string& label) {
        if (auto* field = labelOf(key)) field->setText(label);
        key->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilAgePicker::onKeyDown));
        m_keys.push_back(key);
    };
    // With ten keys and b7 missing, the stopping kind wires only b9 and b8; the other goes on to
    // b6 and below.
    for (int number = m_keyCount - 1; number >= 0; --number) {
        auto* key = m_mc->getChildByName("b" + std::to_string(number));
        if (!key && m_stopAtMissingKey) break;
        if (key) subscribe(key, keyLabel(number));
    }
    if (auto* back = m_mc->getChildByName("bb")) subscribe(back, BACK_LABEL);
    update();
}

void QuilAgePicker::onKeyDown(rt::MouseEvent& event) {
    if (auto* key = event.currentTargetAs<rt::DisplayObject>()) pressKey(key->name());
}

void QuilAgePicker::pressKey(const std::string& keyName) {
    // Tested first, since bb also begins with b and would be read as a number.
    if (keyName == "bb")
        pressBack();
    else if (keyName.size() > 1 && keyName[0] == 'b')
        pressNumber(rt::Value(keyName.substr(1)).toInt32());
    else
        return;
    update();
}

void QuilAgePicker::update() {
    setYearUser(rt::Value(m_entry).toInt32());
    auto* display = m_mc ? m_mc->getChildByNameAs<rt::TextField>("txt_age") : nullptr;
    if (display) {
        display->setText(shownEntry());
        display->setTextColor(COLOR_ENTRY);
    }
    // Cleared before the checks so an empty or invalid entry cannot keep an earlier 1: entry 0
    // turns red, 18 reaches the end.
    m_correctValue = 0;
    if (m_entry.empty()) return;
    if (yearUser() < 1 || yearUser() > 99) {
        if (display) display->setTextColor(COLOR_INVALID);
        return;
    }
    m_correctValue = 1;
}

void QuilAgePicker::dispose() {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &QuilAgePicker::onAddedToStage));
    // These pointers own nothing, so they are used and cleared before the art is released.
    for (auto* key : m_keys) {
        key->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &QuilAgePicker::onKeyDown));
    }
    m_keys.clear();
    if (m_mc) removeChild(m_mc.get());
    m_mc.reset();
    QuilEf::dispose();
}

std::optional<rt::Value> QuilAgePicker::getProperty(const std::string& name) const {
    if (name == "mc") return m_mc ? rt::Value(m_mc) : rt::Value();
    if (name == "correctValue") return rt::Value(m_correctValue);
    return QuilAgeInput::getProperty(name);
}

bool QuilAgePicker::setProperty(const std::string& name, const rt::Value& value) {
    if (name != "correctValue") return QuilAgeInput::setProperty(name, value);
    m_correctValue = value.toInt32();
    return true;
}

} // namespace game
