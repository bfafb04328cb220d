#pragma once

#include "runtime/text/TextFormat.h"

// Formats that set one field, for tests that apply them over others.
inline rt::TextFormat boldFormat(bool on = true) {
    rt::TextFormat f;
    f.bold = on;
    return f;
}
inline rt::TextFormat italicFormat(bool on = true) {
    rt::TextFormat f;
    f.italic = on;
    return f;
}
inline rt::TextFormat colorFormat(uint32_t color) {
    rt::TextFormat f;
    f.color = color;
    return f;
}
