/*
 * Gives the app a random advertising id that persists in a local store. A request looks the id up,
 * or makes and saves it, then posts the answer to the runtime, so the callback runs after
 * requestIdentifier has returned.
 */
#include "sim/AdIdPlugin.h"

#include "runtime/io/LocalStore.h"
#include "runtime/run/Runtime.h"

#include <cstdio>
#include <random>

namespace sim {

AdIdPlugin::AdIdPlugin(Options options) : m_options(std::move(options)) {}

std::shared_ptr<AdIdPlugin> AdIdPlugin::install(Options options) {
    auto plugin = std::make_shared<AdIdPlugin>(std::move(options));
    rt::AdIdExtension::setCurrent(plugin);
    return plugin;
}

void AdIdPlugin::requestIdentifier(Answer answer) {
    if (!answer) return;
    std::string id = identifier();
    bool limited = m_options.limitAdTracking;
    // The id is passed even when tracking is limited; honouring the flag is up to the receiver.
    rt::Runtime::current()->post([answer = std::move(answer), id, limited] { answer(id, limited); });
}

std::string AdIdPlugin::identifier() {
    std::shared_ptr<rt::LocalStore> store = rt::LocalStore::getLocal(m_options.storeName);
    // A reference into the store's data, so the assignment below changes the store itself before
    // flush.
    rt::Value& stored = store->data()[ID_PROPERTY];
    if (stored.isText() && !stored.toText().empty()) return stored.toText();
    stored = rt::Value(randomUuid());
    store->flush();
    return stored.toText();
}

// A version-4 UUID in its usual lower-case text form, as the platforms give advertising ids.
std::string AdIdPlugin::randomUuid() {
    std::random_device device;
    std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t high = generator(), low = generator();
    // Sets the version digit, so the third group starts with 4.
    high = (high & ~0xF000ull) | 0x4000ull;
    // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
    // 32 hex digits, 4 hyphens and the closing null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace sim
