#pragma once

#include "runtime/geom/ColorTransform.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

#include <bit>
#include <cstdint>

namespace rt {

// A running 64-bit hash of the values that decide how something draws. Two equal signatures mean "draws the same"
// (a collision could only hide one frame's change, and 64 bits make that negligible).
class Signature {
public:
    Signature& add(uint64_t v) {
        m_hash ^= v + 0x9E3779B97F4A7C15ull + (m_hash << 6) + (m_hash >> 2);
        m_hash *= 0xFF51AFD7ED558CCDull;
        return *this;
    }
    Signature& add(double v) { return add(std::bit_cast<uint64_t>(v == 0 ? 0.0 : v)); }
    Signature& add(const void* p) { return add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    Signature& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
    Signature& add(const Rectangle& r) { return add(r.x).add(r.y).add(r.width).add(r.height); }
    Signature& add(const ColorTransform& c) {
        add(c.redMultiplier).add(c.greenMultiplier).add(c.blueMultiplier).add(c.alphaMultiplier);
        return add(c.redOffset).add(c.greenOffset).add(c.blueOffset).add(c.alphaOffset);
    }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash = 0xCBF29CE484222325ull;
};

} // namespace rt
