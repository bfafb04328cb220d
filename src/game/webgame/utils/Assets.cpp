/*
 * Looks up sounds and raw bytes through one library pointer kept per run, so setLibrary has to
 * come before the lookups, which give null until then.
 */
#include "webgame/utils/Assets.h"

#include "runtime/library/Library.h"
#include "runtime/run/Runtime.h"
#include "runtime/sound/Sound.h"

namespace game {

// Needs a current run, since the singleton lives in it.
Assets& Assets::current() { return rt::Runtime::current()->singleton<Assets>(); }

void Assets::setLibrary(rt::Library* library) { current().m_library = library; }

rt::Library* Assets::library() { return current().m_library; }

std::shared_ptr<rt::Sound> Assets::sound(const std::string& name) {
    rt::Library* library = current().m_library;
    return library ? library->sound(name) : nullptr;
}

const std::vector<uint8_t>* Assets::bytes(const std::string& name) {
    rt::Library* library = current().m_library;
    return library ? library->bytes(name) : nullptr;
}

} // namespace game
