// Values as JSON: any text either fails to read or gives a value whose JSON form reads back to the same value and
// the same form.

#include "FuzzCheck.h"

#include "runtime/io/ValueJson.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    auto value = rt::ValueJson::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    std::string written = rt::ValueJson::write(*value, "fuzz");
    auto again = rt::ValueJson::read(written);
    fuzz::require(again.has_value(), "written JSON reads back");
    fuzz::require(*again == *value, "written JSON reads back to the same value");
    fuzz::requireEqual(written, rt::ValueJson::write(*again, "fuzz"), "JSON form is stable after one round");
    return 0;
}
