/*
 * Keeps the run's popup host as a weak pointer in a per-runtime slot, so a host already destroyed
 * reads back as null.
 */
#include "privacy/IPopupHost.h"

#include "runtime/run/Runtime.h"

namespace game {

namespace {
struct PopupHostSlot {
    std::weak_ptr<IPopupHost> last;
};
} // namespace

std::shared_ptr<IPopupHost> IPopupHost::current() {
    // Looking the slot up does not create it, so before any setCurrent the answer is null.
    auto* slot = rt::Runtime::current()->findSingleton<PopupHostSlot>();
    return slot ? slot->last.lock() : nullptr;
}

void IPopupHost::setCurrent(const std::shared_ptr<IPopupHost>& host) {
    rt::Runtime::current()->singleton<PopupHostSlot>().last = host;
}

} // namespace game
