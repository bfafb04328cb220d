/*
 * Picks the platform text at compile time; systems other than Windows and Apple yield "LNX".
 */
#include "privacy/PlatformIdentity.h"

namespace game {

std::string PlatformIdentity::desktopVersionText() {
#if defined(_WIN32)
    return "WIN";
#elif defined(__APPLE__)
    return "MAC";
#else
    return "LNX";
#endif
}

} // namespace game
