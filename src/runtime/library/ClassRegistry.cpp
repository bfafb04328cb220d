/*
 * Looks up class bindings by symbol name, answering false or null for an unbound name so that
 * callers can use a plain object.
 */
#include "runtime/library/ClassRegistry.h"

namespace rt {

bool ClassRegistry::isClipClass(const std::string& typeName) const {
    auto it = m_bindings.find(typeName);
    return it != m_bindings.end() && it->second.clipClass;
}

std::shared_ptr<Sprite> ClassRegistry::instantiate(const std::string& typeName) const {
    auto it = m_bindings.find(typeName);
    return it == m_bindings.end() ? nullptr : it->second.make();
}

} // namespace rt
