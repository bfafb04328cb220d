/*
 * Stores UTF-8 text beside a table of code point offsets and a list of format runs, and keeps the
 * three in step through every edit. The table has one entry per character plus a last one for the
 * byte length. Runs are not empty, touch each other and cover the text from 0 to length().
 * Appending and formatting also join equal neighbours, while lookups rely on the runs being in
 * order.
 */
#include "runtime/text/FormattedText.h"

#include "runtime/text/Utf8.h"

#include <algorithm>

namespace rt {

FormattedText::FormattedText(std::string_view text, const TextFormat& format) { append(text, format); }

std::string FormattedText::normalize(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result.push_back(text[i]);
        } else {
            // Either form gives one break: "a\r\nb\rc" becomes "a\nb\nc".
            result.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return utf8::sanitize(result);
}

int FormattedText::indexOfByte(int offset) const {
    // Finds the first character starting after the byte and steps back one. With offsets {0, 1,
    // 3}, byte 2 lies inside character 1, and byte 3 gives 2, the length.
    auto it = std::upper_bound(m_offsets.begin(), m_offsets.end(), offset);
    return std::max(0, static_cast<int>(it - m_offsets.begin()) - 1);
}

void FormattedText::append(std::string_view text, const TextFormat& format) {
    std::string added = normalize(text);
    if (added.empty()) return;
    int begin = length();
    int base = static_cast<int>(m_text.size());
    m_text += added;
    // Drops the old end entry, since the first added offset, 0 plus base, takes its place.
    // Appending "é" to "ab" turns {0, 1, 2} into {0, 1, 2, 4}.
    m_offsets.pop_back();
    for (int offset : utf8::codePointOffsets(added))
        m_offsets.push_back(base + offset);
    if (!m_runs.empty() && m_runs.back().format == format)
        m_runs.back().end = length();
    else
        m_runs.push_back({begin, length(), format});
}

void FormattedText::append(const FormattedText& other) {
    for (const Run& run : other.m_runs) {
        int from = other.byteOffset(run.begin), to = other.byteOffset(run.end);
        append(std::string_view(other.m_text).substr(from, to - from), run.format);
    }
}

void FormattedText::truncate(int newLength) {
    if (newLength < 0 || newLength >= length()) return;
    m_text.resize(static_cast<size_t>(byteOffset(newLength)));
    m_offsets.resize(static_cast<size_t>(newLength) + 1);
    // Runs starting at or past the cut go first, so the last one left is the one that may need
    // shortening.
    std::erase_if(m_runs, [&](const Run& r) { return r.begin >= newLength; });
    if (!m_runs.empty()) m_runs.back().end = std::min(m_runs.back().end, newLength);
}

void FormattedText::splitAt(int index) {
    auto it =
        std::find_if(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.begin < index && index < r.end; });
    // No run is found when the index is already a boundary or an end of the text, so no empty run
    // is made.
    if (it == m_runs.end()) return;
    Run tail{index, it->end, it->format};
    it->end = index;
    m_runs.insert(it + 1, std::move(tail));
}

void FormattedText::coalesce() {
    std::vector<Run> joined;
    for (Run& run : m_runs) {
        if (!joined.empty() && joined.back().format == run.format)
            joined.back().end = run.end;
        else
            joined.push_back(std::move(run));
    }
    m_runs = std::move(joined);
}

// Splitting at both ends first means each run lies wholly inside or outside the range. For one run
// [0, 6) and the range [2, 4), the runs become [0, 2), [2, 4) and [4, 6), and only the middle one
// is merged.
void FormattedText::applyFormat(const TextFormat& over, int begin, int end) {
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    if (begin == end) return;
    splitAt(begin);
    splitAt(end);
    for (Run& run : m_runs) {
        if (run.begin >= begin && run.end <= end) run.format.merge(over);
    }
    coalesce();
}

TextFormat FormattedText::formatAt(int index, const TextFormat& fallback) const {
    if (m_runs.empty()) return fallback;
    for (const Run& run : m_runs) {
        if (index < run.end) return run.format;
    }
    return m_runs.back().format;
}

TextFormat FormattedText::commonFormat(int begin, int end, const TextFormat& fallback) const {
    std::optional<TextFormat> common;
    for (const Run& run : m_runs) {
        if (run.end <= begin || run.begin >= end) continue;
        if (!common)
            common = run.format;
        else
            common->intersect(run.format);
    }
    return common.value_or(fallback);
}

std::vector<FormattedText::Link> FormattedText::links() const {
    std::vector<Link> result;
    for (const Run& run : m_runs) {
        if (!run.format.url || run.format.url->empty()) continue;
        // Runs that differ only in other fields, such as bold within a link, still count as one
        // link; unlinked text between them starts a new one.
        if (!result.empty() && result.back().end == run.begin && result.back().url == *run.format.url)
            result.back().end = run.end;
        else
            result.push_back({run.begin, run.end, *run.format.url});
    }
    return result;
}

} // namespace rt
