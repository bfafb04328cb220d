// Language files: any bytes are read into a dictionary, both as a language's own text and as the reserve
// dictionary's asset, and every key read can be looked up.

#include "FuzzCheck.h"

#include "localization/LocalizationDictionary.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Opens the parser, which the dictionary keeps for its subclasses.
class Dictionary : public game::LocalizationDictionary {
public:
    using LocalizationDictionary::parseAndFillDic;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Dictionary dictionary;
    dictionary.parseAndFillDic(text);
    dictionary.setReserveDictionary(std::vector<uint8_t>(data, data + size));
    // The first key of the text, if it has one, must be answerable without fault.
    size_t sign = text.find('=');
    if (sign != std::string_view::npos) dictionary.getTxt(std::string(text.substr(0, sign)));
    dictionary.getTxt("IDS_TR_NEW");
    return 0;
}
