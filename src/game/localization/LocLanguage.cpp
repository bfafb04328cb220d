/*
 * Tells a language's writing direction from its own name and turns file bytes into text.
 */
#include "localization/LocLanguage.h"

#include "runtime/text/Utf8.h"

namespace game {

bool LocLanguage::rightToLeft() const { return rt::utf8::writtenRightToLeft(long_); }

std::string LocLanguage::textOfFile(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    // Input shorter than three bytes is kept whole; EF BB BF 41 gives "A".
    size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == kByteOrderMark[0] && bytes[1] == kByteOrderMark[1] &&
        bytes[2] == kByteOrderMark[2])
        start = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

} // namespace game
