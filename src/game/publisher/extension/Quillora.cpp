#include "publisher/extension/Quillora.h"

#include "publisher/extension/events/ErrorEvent.h"
#include "publisher/extension/events/PackageManagerEvent.h"

#include "runtime/events/StatusEvent.h"
#include "runtime/io/ValueJson.h"
#include "runtime/native/PublisherExtension.h"
#include "runtime/run/Runtime.h"

#include <stdexcept>

namespace game::extension {

namespace {

// The bridge's class-wide state, kept in the current run.
struct BridgeState {
    std::shared_ptr<Quillora> instance;
    // True only while service() makes the instance, so that no other code can make a second bridge.
    bool shouldCreateInstance = false;
};

BridgeState& bridgeState() {
    rt::Runtime* runtime = rt::Runtime::current();
    if (!runtime) throw std::logic_error(Quillora::ERROR_CREATION);
    return runtime->singleton<BridgeState>();
}

// Clears the creation guard also when the constructor throws.
struct CreationGuard {
    explicit CreationGuard(BridgeState& state) : m_state(state) { m_state.shouldCreateInstance = true; }
    ~CreationGuard() { m_state.shouldCreateInstance = false; }
    BridgeState& m_state;
};

} // namespace

Quillora::Quillora() {
    if (!bridgeState().shouldCreateInstance) throw std::logic_error(ERROR_SINGLETON);
    m_context = rt::PublisherExtension::createContext();
    if (!m_context) throw std::runtime_error(ERROR_CREATION);
    m_extensionId = EXT_CONTEXT_ID;
    m_context->addEventListener(rt::StatusEvent::STATUS, rt::Listener::of(this, &Quillora::onStatus), false, 0, true);
}

Quillora::~Quillora() { unhook(); }

std::shared_ptr<Quillora> Quillora::service() {
    BridgeState& state = bridgeState();
    if (!state.instance) {
        CreationGuard guard(state);
        state.instance = rt::make<Quillora>();
    }
    return state.instance;
}

void Quillora::init(const std::string&) { service(); }

bool Quillora::isSupported() { return service()->m_context->isSupported(); }

std::string Quillora::nativeVersion() {
    return m_context ? m_context->version().value_or(VERSION_DEFAULT) : VERSION_DEFAULT;
}

std::string Quillora::implementation() {
    return m_context ? m_context->implementation().value_or(IMPLEMENTATION_DEFAULT) : IMPLEMENTATION_DEFAULT;
}

std::string Quillora::uniqueId(const std::string& type) {
    return m_context ? m_context->deviceUniqueId(type).value_or("") : "";
}

void Quillora::addEventListener(const std::string& type, rt::Listener listener, bool useCapture, int priority,
                                bool weak) {
    rt::EventDispatcher::addEventListener(type, std::move(listener), useCapture, priority, weak);
    if (type == PackageManagerEvent::PACKAGE_REMOVED && m_context) m_context->listenNative(type);
}

void Quillora::dispose() {
    // NOTE: forgetting the instance may drop the last reference to this bridge; keep it until the end.
    auto protector = std::static_pointer_cast<Quillora>(shared_from_this());
    unhook();
    if (m_context) m_context->dispose();
    m_context.reset();
    m_extensionId.clear();
    BridgeState& state = bridgeState();
    if (state.instance.get() == this) state.instance.reset();
}

void Quillora::unhook() {
    if (m_context) m_context->removeEventListener(rt::StatusEvent::STATUS, rt::Listener::of(this, &Quillora::onStatus));
}

void Quillora::onStatus(rt::StatusEvent& notice) {
    if (notice.code == rt::PublisherExtension::STATUS_ERROR) {
        dispatchEvent(ErrorEvent(ErrorEvent::ERROR, notice.level));
    } else if (notice.code == rt::PublisherExtension::STATUS_PACKAGE_REMOVED) {
        // A level that is not a JSON object is passed over: a bad notice must not disturb the game.
        std::optional<rt::Value> level = rt::ValueJson::read(notice.level);
        if (!level || !level->isMap()) return;
        std::optional<std::string> name;
        auto member = level->asMap().find("packageName");
        if (member != level->asMap().end() && member->second.isText()) name = member->second.asText();
        dispatchEvent(PackageManagerEvent(PackageManagerEvent::PACKAGE_REMOVED, false, false, name));
    }
}

} // namespace game::extension
