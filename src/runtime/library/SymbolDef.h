#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/SvgDrawing.h"
#include "runtime/display/Timeline.h"
#include "runtime/library/VectorDrawing.h"
#include "runtime/text/TextFormat.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

enum class SymbolKind { Clip, Sprite, Button, Shape, Svg, Bitmap, Text };

// A text field as the art describes it: its box, format and content.
struct TextSymbol {
    Rectangle box{0, 0, 100, 30};
    TextFormat format;
    std::string text;
    std::optional<std::string> html; // htmlText instead of plain text
    bool multiline = false;
    bool wordWrap = false;
    bool selectable = false;
};

// One parsed symbol of the library, shared by every instance made from it.
struct SymbolDef {
    std::string name;
    SymbolKind kind = SymbolKind::Sprite;
    std::string file;        // the symbol file it came from, for messages
    bool decorative = false; // every object made of it takes no pointer input (DisplayObject::decorative)

    std::shared_ptr<const TimelineData> timeline; // clip; sprite (its children as one frame)
    VectorDrawing drawing;                        // clip and sprite (under the children), shape
    std::array<std::string, 4> states;            // button: up, over, down, hit symbols ("" when absent)
    std::shared_ptr<const SvgDrawing> svg;        // svg
    std::shared_ptr<BitmapData> bitmap;           // bitmap
    bool smoothing = true;                        // bitmap
    TextSymbol text;                              // text

    // The symbols this one places (children on any frame, button states), each once: filled by findReferences
    // once the symbol is read.
    std::vector<std::string> references;
    void findReferences();
};

const char* symbolKindName(SymbolKind kind);

} // namespace rt
