#include "sim/AdNetworkOptions.h"

namespace sim {

bool AdNetworkOptions::setMode(std::string_view mode) {
    if (mode == "fill") {
        fill = Fill::Always;
    } else if (mode == "never") {
        fill = Fill::Never;
    } else if (mode == "alternate") {
        fill = Fill::Alternate;
    } else if (mode == "unsupported") {
        supported = false;
        return true;
    } else {
        return false;
    }
    supported = true;
    return true;
}

} // namespace sim
