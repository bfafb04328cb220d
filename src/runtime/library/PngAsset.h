#pragma once

#include "runtime/display/BitmapData.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

// Decodes a PNG of the art (our own, checked-in file) from memory into an ARGB32 bitmap; throws
// std::runtime_error naming `what` when the bytes are not a PNG or the picture is unreasonably large.
std::shared_ptr<BitmapData> decodeArtPng(const std::vector<uint8_t>& bytes, const std::string& what);

} // namespace rt
