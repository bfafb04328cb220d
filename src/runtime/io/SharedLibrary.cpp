/*
 * Opens a shared library at run time and finds symbols in it, throwing when either fails.
 */
#include "runtime/io/SharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace rt {

// RTLD_NOW resolves all functions at once, so an unresolved one fails here and not in a later
// call.
SharedLibrary::SharedLibrary(const std::string& soname)
    : m_name(soname), m_handle(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!m_handle) throw std::runtime_error("cannot open " + soname + ": " + dlerror());
}

void* SharedLibrary::address(const char* name) const {
    dlerror();
    void* found = dlsym(m_handle, name);
    if (!found) throw std::runtime_error(m_name + " has no " + name);
    return found;
}

} // namespace rt
