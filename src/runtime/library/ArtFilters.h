#pragma once

#include "runtime/display/Filter.h"
#include "runtime/library/ArtJson.h"

namespace rt {

// Reads a placement's "filters" list: {"type": "dropShadow" | "glow" | "blur", ...fields of the filter}; "blur"
// sets blurX and blurY together. Unknown types and fields of the wrong type fail naming the symbol.
FilterList readFilters(const nlohmann::json& list, const ArtContext& ctx);

// The filters between two keyframes of a tween: lists of the same kinds blend field by field, otherwise the first
// list holds until the next keyframe.
FilterList lerpFilters(const FilterList& from, const FilterList& to, double t);

} // namespace rt
