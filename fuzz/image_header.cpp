// Picture headers: any bytes give a header or none, never a read past the end.

#include "FuzzCheck.h"

#include "runtime/picture/ImageHeader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so that AddressSanitizer sees any read past the end.
    std::vector<uint8_t> bytes(data, data + size);
    auto header = rt::ImageHeader::read(bytes);
    if (header) fuzz::require(rt::ImageHeader::decoderType(header->format) != nullptr, "a known format has a decoder");
    return 0;
}
