#include "privacy/CtrlEU.h"

#include "privacy/ElementPath.h"
#include "privacy/IPopupElementFactory.h"
#include "privacy/PopupDescription.h"
#include "privacy/PressableElement.h"
#include "privacy/QuilEf.h"
#include "privacy/QuilPopup.h"

#include "runtime/core/Trace.h"
#include "runtime/core/WhileAlive.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/io/LocalStore.h"
#include "runtime/run/Runtime.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Log lines quote description text; a bounded piece keeps a hostile description from filling the log.
constexpr size_t kMaxLoggedText = 200;

std::string forLog(std::string_view text) {
    if (text.size() <= kMaxLoggedText) return std::string(text);
    size_t cut = kMaxLoggedText;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a character
    return std::string(text.substr(0, cut)) + "...";
}

// A clip of the art library, or a bare clip of that type name where the library has no such symbol, so that the
// runtime works before (and without) its art.
std::shared_ptr<rt::MovieClip> makeArt(const std::string& typeName) {
    if (rt::SymbolFactory* art = rt::Runtime::current()->symbols(); art && art->has(typeName)) {
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(art->create(typeName))) return clip;
    }
    auto clip = rt::make<rt::MovieClip>();
    clip->setTypeName(typeName);
    return clip;
}

bool isNull(const rt::Value& value) { return value.isNone(); }

} // namespace

std::shared_ptr<CtrlEU> CtrlEU::make(std::shared_ptr<IPopupElementFactory> factory, IConsentController& controller,
                                     bool load) {
    auto runtime = rt::make<CtrlEU>(std::move(factory), controller);
    runtime->construct(load);
    return runtime;
}

// The runtime made last is the run's popup host; the controller owns it, the slot holds it weakly.
std::shared_ptr<CtrlEU> CtrlEU::INS() { return std::dynamic_pointer_cast<CtrlEU>(IPopupHost::current()); }

CtrlEU::CtrlEU(std::shared_ptr<IPopupElementFactory> factory, IConsentController& controller)
    : m_factory(std::move(factory)), m_controller(controller), m_curPopUp(rt::make<QuilPopup>()),
      m_elements(m_curPopUp) {}

CtrlEU::~CtrlEU() = default;

void CtrlEU::construct(bool loadStored) {
    IPopupHost::setCurrent(self<CtrlEU>());
    if (loadStored) load();
    m_btnMainPrivacy = makeArt("BtnMainPrivacy");
    m_btnMainConsent = makeArt("BtnMainConsent");
    m_btnMainPrivacy->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &CtrlEU::toPrivacy));
    m_btnMainConsent->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener::of(this, &CtrlEU::showSettings));
    m_btnMainConsent->setScaleX(0);
    m_cover = makeArt("McBgCover");
    addChild(m_curPopUp);
    rt::Runtime::current()->app().addEventListener(rt::Event::EXITING, rt::Listener::of(this, &CtrlEU::onExiting));
}

// --- storage ---

void CtrlEU::load() {
    auto store = rt::LocalStore::getLocal(STORE_NAME);
    auto description = store->data().find("defaultSettingsData");
    if (description != store->data().end() && description->second.isText() && !description->second.asText().empty())
        m_defaultSettingsData = description->second.asText();
    auto level = store->data().find("level");
    if (level != store->data().end()) m_table.restore(level->second);
}

void CtrlEU::save() {
    m_saveDue = true;
    if (m_writePosted) return;
    m_writePosted = true;
    rt::Runtime::current()->post(rt::whileAlive<CtrlEU>(*this, [](CtrlEU& self) {
        self.m_writePosted = false;
        self.writeTable();
    }));
}

void CtrlEU::writeTable() {
    if (!m_saveDue) return;
    m_saveDue = false;
    auto store = rt::LocalStore::getLocal(STORE_NAME);
    store->data()["level"] = m_table.toStored();
    store->flush();
}

void CtrlEU::onExiting(rt::Event&) { writeTable(); }

void CtrlEU::makeCallbackToServer(bool check) { m_controller.makeCallbackToServer(check); }

// --- parsing ---

void CtrlEU::parse(const std::string& description) {
    // The description is stored for later starts; one already stored as it is is not written again.
    if (isNull(getVal("int_agree"))) {
        m_defaultSettingsData = description;
        auto store = rt::LocalStore::getLocal(STORE_NAME);
        rt::Value& stored = store->data()["defaultSettingsData"];
        if (!stored.isText() || stored.asText() != description) {
            stored = rt::Value(description);
            store->flush();
        }
    }
    m_parsed = true;
    auto [head, group] = PopupDescription::splitHeadGroup(description);
    applyHead(head, group);
    stretch();
    if (group.size() < 2) return;
    auto objects = PopupDescription::parseObj(group);
    // A group part without any readable object leaves no popups rather than the popups of an older description.
    m_popupGroup.clear();
    if (!objects.empty()) {
        for (const auto& popup : PopupDescription::parseObj(objects.front().body))
            m_popupGroup.emplace_back(std::string(popup.name), std::string(popup.body));
    }
    if (isNull(getVal("int_agree")) && !m_popupGroup.empty()) showPopup(m_popupGroup.front().first);
}

void CtrlEU::applyHead(std::string_view head, std::string_view group) {
    for (const auto& pair : PopupDescription::parsePairs(head)) {
        if (pair.name == "onStart") {
            parseCmdList(std::string(pair.body));
        } else if (!ElementPath::set(*this, pair.name, rt::Value(pair.body))) {
            rt::trace("\t!!!\t[CtrlEU]:mainParse: no parameter in element ''->" + forLog(group) + " " +
                      forLog(pair.name));
        }
    }
}

// The stage is stretched to the screen without keeping proportions; widening the container by the ratio of the
// stage's aspect to the screen's keeps popups undistorted on the screen.
void CtrlEU::stretch() {
    rt::Stage& stage = rt::Runtime::current()->stage();
    double screenAspect = stage.fullScreenHeight() > 0
                              ? static_cast<double>(stage.fullScreenWidth()) / stage.fullScreenHeight()
                              : m_aspectStageWH;
    m_curPopUp->setScaleY(m_curPopUp->scaleY() * m_controller.popupScale());
    m_curPopUp->setScaleX(m_curPopUp->scaleY() * (m_aspectStageWH / screenAspect));
    m_curPopUp->setX(m_curPopUp->x() * m_curPopUp->scaleX());
}

void CtrlEU::popupXY(int x, double y) {
    m_curPopUp->setX(x);
    m_curPopUp->setY(y);
}

// --- popups ---

void CtrlEU::gotoPopup(const std::string& name) {
    if (name == "game")
        leave();
    else if (name == "privacy")
        m_controller.show(*this);
    else
        showPopup(name);
}

void CtrlEU::showPopup(const std::string& name) {
    if (!m_parsed) return;
    if (auto* holder = parent()) holder->setChildIndex(this, holder->numChildren() - 1);
    addChild(m_cover);
    fitCover();
    addChild(m_curPopUp);
    startTicking();
    clearPopup();
    const uint64_t generation = ++m_popupGeneration;
    auto popup = std::find_if(m_popupGroup.begin(), m_popupGroup.end(), [&](const auto& p) { return p.first == name; });
    if (popup == m_popupGroup.end()) {
        rt::trace("\t!!!\t[CtrlEU]:findBody >> no key in arr ");
        return;
    }
    // A copy: the elements' commands may run a new parse that replaces the group.
    const std::string body = popup->second;
    for (const auto& element : PopupDescription::parseObj(body)) {
        if (!buildElement(std::string(element.name), std::string(element.body), generation)) return;
    }
}

bool CtrlEU::buildElement(const std::string& name, const std::string& body, uint64_t generation) {
    std::shared_ptr<QuilEf> element = m_factory ? m_factory->makeElement(PopupDescription::kindOf(name)) : nullptr;
    if (!element) {
        // Without its element the rest of the popup would lose what it refers to: building stops here.
        rt::trace("\t!!!\t[CtrlEU]:no element kind for '" + forLog(name) + "'");
        return false;
    }
    element->setName(name);
    m_curPopUp->addChild(element);
    m_elements.set(name, element);
    m_built.push_back(element);
    for (const auto& parameter : PopupDescription::parsePairs(body)) {
        if (!ElementPath::set(*element, parameter.name, rt::Value(parameter.body)))
            rt::trace("\t!!!\t[CtrlEU]:no parameter in element '" + forLog(name) + "'->" + forLog(parameter.name));
        // A command of this popup showed another popup, or left: what remains belongs to no popup.
        if (m_popupGeneration != generation) return false;
    }
    return true;
}

// The cover's art is drawn for the stage around the runtime's centre; the runtime is scaled and placed, so the art
// is stretched and moved to lie exactly over the whole stage, whatever the scale: nothing beside a popup stays
// pressable or undimmed.
void CtrlEU::fitCover() {
    rt::Stage* stage = this->stage();
    if (!stage) return;
    const rt::Point topLeft = globalToLocal({0, 0});
    const rt::Point bottomRight = globalToLocal({double(stage->stageWidth()), double(stage->stageHeight())});
    const rt::Rectangle drawn = m_cover->getBounds(this);
    if (drawn.isEmpty() || !std::isfinite(drawn.width) || !std::isfinite(drawn.height)) return;
    m_cover->setScaleX(m_cover->scaleX() * (bottomRight.x - topLeft.x) / drawn.width);
    m_cover->setScaleY(m_cover->scaleY() * (bottomRight.y - topLeft.y) / drawn.height);
    const rt::Rectangle scaled = m_cover->getBounds(this);
    m_cover->setX(m_cover->x() + topLeft.x - scaled.x);
    m_cover->setY(m_cover->y() + topLeft.y - scaled.y);
}

void CtrlEU::clearPopup() {
    // The table is emptied before the elements are disposed of, so nothing a dispose causes sees half a popup.
    auto built = std::move(m_built);
    m_built.clear();
    m_elements.clearElements();
    for (const auto& element : built) {
        if (auto* disposable = dynamic_cast<IPopupElement*>(element.get())) disposable->dispose();
    }
    m_curPopUp->dispose();
}

void CtrlEU::leave() {
    if (isNull(getVal("int_callback"))) setVal("int_callback", rt::Value(1));
    save();
    writeTable();
    ++m_popupGeneration;
    ++m_leaveCount;
    m_controller.allFormsClosed();
    stopTicking();
    clearPopup();
    if (m_cover->parent()) m_cover->parent()->removeChild(m_cover.get());
}

bool CtrlEU::playerCanAct() const {
    return m_ticking && m_curPopUp->stage() && PressableElement::reachable(*m_curPopUp);
}

// --- the per-frame pass ---

void CtrlEU::startTicking() {
    if (m_ticking) return;
    m_ticking = true;
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &CtrlEU::onEnterFrame));
}

void CtrlEU::stopTicking() {
    m_ticking = false;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &CtrlEU::onEnterFrame));
}

// A list may replace or close the popup while the pass walks the table: the pass walks a copy and skips elements
// that have left the table meanwhile, so only elements of the popup being shown run their lists.
void CtrlEU::onEnterFrame(rt::Event&) {
    const auto entries = m_elements.entries();
    for (const auto& [name, element] : entries) {
        auto* framable = dynamic_cast<IPopupEnterFramable*>(element.get());
        if (!framable || framable->onEf().empty() || !m_elements.holds(element.get())) continue;
        parseCmdList(framable->onEf());
    }
}

// --- the settings menu's buttons ---

void CtrlEU::toPrivacy(rt::MouseEvent&) { gotoPopup("privacy"); }

void CtrlEU::showSettings(rt::MouseEvent&) {
    setVal("int_from_menu", rt::Value(1));
    gotoPopup(SETTINGS_POPUP);
}

void CtrlEU::setConsentButtonScaleX(double scale) { m_btnMainConsent->setScaleX(scale); }

// --- the element table for commands ---

bool CtrlEU::hasElement(const std::string& name) const { return m_elements.find(name) != nullptr; }

std::optional<rt::Value> CtrlEU::getElementProperty(const std::string& name, const std::string& path) const {
    rt::DisplayObject* element = m_elements.find(name);
    return element ? ElementPath::get(*element, path) : std::nullopt;
}

bool CtrlEU::setElementProperty(const std::string& name, const std::string& path, const rt::Value& value) {
    rt::DisplayObject* element = m_elements.find(name);
    return element && ElementPath::set(*element, path, value);
}

// --- reflection ---

std::optional<rt::Value> CtrlEU::getProperty(const std::string& name) const {
    if (name == "btnMainPrivacy") return rt::Value(m_btnMainPrivacy);
    if (name == "btnMainConsent") return rt::Value(m_btnMainConsent);
    if (name == "curPopUp") return rt::Value(m_curPopUp);
    if (name == "defaultSettingsData") return rt::Value(m_defaultSettingsData);
    if (name == "aspectStageWH") return rt::Value(m_aspectStageWH);
    return rt::MovieClip::getProperty(name);
}

bool CtrlEU::setProperty(const std::string& name, const rt::Value& value) {
    if (name == "btnMainPrivacy" || name == "btnMainConsent" || name == "curPopUp") return false;
    if (name == "defaultSettingsData")
        m_defaultSettingsData = value.toText();
    else if (name == "aspectStageWH")
        m_aspectStageWH = value.toNumber();
    else
        return rt::MovieClip::setProperty(name, value);
    return true;
}

} // namespace game
