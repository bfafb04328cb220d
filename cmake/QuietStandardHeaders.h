// Force-included first into the few translation units where GCC 12's flow-based warnings misfire inside the
// standard library's own templates (cmake/FlowWarnings.cmake). The standard headers are read here, inside a region
// where those warnings are off; their include guards keep the rest of the unit from reading them again, so the
// unit's own code is still checked. GCC attributes each such warning to the header line it is found in.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>
#pragma GCC diagnostic pop
