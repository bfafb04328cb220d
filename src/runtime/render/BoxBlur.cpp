#include "runtime/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace rt {

namespace {

// (sum + window / 2) / window, the rounded mean of a window, by a multiplication: with m = ceil(2^32 / window) the
// product's high half is the exact quotient for every numerator below 2^32 / window, which holds for sums of bytes
// (below 256 windows) when the window is under 4096; wider windows divide.
struct Mean {
    explicit Mean(uint32_t window)
        : window(window), half(window / 2), factor(((uint64_t(1) << 32) + window - 1) / window), exact(window < 4096) {}
    uint8_t operator()(uint32_t sum) const {
        const uint32_t x = sum + half;
        return uint8_t(exact ? uint32_t((uint64_t(x) * factor) >> 32) : x / window);
    }
    // The means of n sums at once, the choice made once for the lot.
    void apply(const uint32_t* sums, uint8_t* out, size_t n) const {
        if (exact)
            for (size_t k = 0; k < n; ++k)
                out[k] = uint8_t((uint64_t(sums[k] + half) * factor) >> 32);
        else
            for (size_t k = 0; k < n; ++k)
                out[k] = uint8_t((sums[k] + half) / window);
    }
    uint32_t window, half;
    uint64_t factor;
    bool exact;
};

// One pass along a row of `count` pixels of C channels: for each channel the running sum over a window of 2r+1
// pixels, rounded to its mean, with zeros outside the row. The row is copied first, since it is written in place;
// the window's entering and leaving pixels are checked only near the ends.
template <int C> void blurRowOf(uint8_t* row, int count, int radius, std::vector<uint8_t>& scratch) {
    const Mean mean(uint32_t(2 * radius + 1));
    scratch.assign(row, row + size_t(count) * C);
    const uint8_t* in = scratch.data();
    uint32_t sums[C] = {};
    for (int i = 0; i < std::min(radius, count); ++i)
        for (int c = 0; c < C; ++c)
            sums[c] += in[i * C + c];
    auto step = [&](int i, bool enters, bool leaves) {
        for (int c = 0; c < C; ++c) {
            if (enters) sums[c] += in[(i + radius) * C + c];
            if (leaves) sums[c] -= in[(i - radius - 1) * C + c];
            row[i * C + c] = mean(sums[c]);
        }
    };
    // i + radius < count while a pixel enters, i - radius - 1 >= 0 once one leaves.
    const int entersUntil = std::max(0, count - radius), leavesFrom = std::min(count, radius + 1);
    int i = 0;
    for (; i < std::min(entersUntil, leavesFrom); ++i)
        step(i, true, false);
    for (; i < entersUntil; ++i)
        step(i, true, true);
    for (; i < leavesFrom; ++i)
        step(i, false, false);
    for (; i < count; ++i)
        step(i, false, true);
}

} // namespace

int BoxBlur::radiusFor(double amount) {
    if (!(amount > 1)) return 0;
    // One box of width w has variance (w² - 1) / 12; kPasses boxes of width w' add up to kPasses (w'² - 1) / 12.
    double width = std::sqrt((amount * amount - 1) / kPasses + 1);
    return std::max(1, int(std::lround((width - 1) / 2)));
}

// The same pass down the columns, a row at a time so that memory is read in order: a running sum per byte of the
// row, and the last radius+1 rows as they were before they were written (the ones about to leave the window).
void BoxBlur::blurColumns(uint8_t* data, int width, int height, int stride, int channels, int radius,
                          std::vector<uint32_t>& sums, std::vector<uint8_t>& kept) {
    const Mean mean(uint32_t(2 * radius + 1));
    const size_t n = size_t(width) * size_t(channels);
    const size_t ring = size_t(radius) + 1;
    sums.assign(n, 0);
    kept.resize(ring * n);
    auto row = [&](int y) { return data + size_t(y) * size_t(stride); };
    for (int y = 0; y < std::min(radius, height); ++y) {
        const uint8_t* r = row(y);
        for (size_t k = 0; k < n; ++k)
            sums[k] += r[k];
    }
    for (int y = 0; y < height; ++y) {
        const int enter = y + radius, leave = y - radius - 1;
        uint8_t* out = row(y);
        uint8_t* slot = kept.data() + (size_t(y) % ring) * n;
        // The slot holds row y - radius - 1 as it was; read it before row y takes its place.
        const uint8_t* in = enter < height ? row(enter) : nullptr;
        if (in && leave >= 0)
            for (size_t k = 0; k < n; ++k)
                sums[k] += uint32_t(in[k]) - uint32_t(slot[k]);
        else if (in)
            for (size_t k = 0; k < n; ++k)
                sums[k] += in[k];
        else if (leave >= 0)
            for (size_t k = 0; k < n; ++k)
                sums[k] -= slot[k];
        std::memcpy(slot, out, n);
        mean.apply(sums.data(), out, n);
    }
}

void BoxBlur::blur(uint8_t* data, int width, int height, int stride, int channels, int radiusX, int radiusY) {
    if (width <= 0 || height <= 0) return;
    auto blurRow = channels == 4 ? &blurRowOf<4> : &blurRowOf<1>;
    std::vector<uint32_t> sums;
    std::vector<uint8_t> copy, kept;
    for (int pass = 0; pass < kPasses; ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < height; ++y)
                blurRow(data + size_t(y) * size_t(stride), width, radiusX, copy);
        if (radiusY > 0) blurColumns(data, width, height, stride, channels, radiusY, sums, kept);
    }
}

} // namespace rt
