#pragma once

#include "runtime/text/TextFormat.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Text with a format for every character, kept as runs of equal formats. Positions are code points. Line
// breaks are "\n" (a paragraph break: each paragraph has its own alignment and leading).
class FormattedText {
public:
    // A range [begin, end) of characters sharing one format.
    struct Run {
        int begin;
        int end;
        TextFormat format;
    };
    // A range of characters that links to `url`.
    struct Link {
        int begin;
        int end;
        std::string url;
    };

    FormattedText() = default;
    // The text (made valid UTF-8, "\r\n" and "\r" read as "\n") in one format.
    FormattedText(std::string_view text, const TextFormat& format);

    const std::string& text() const { return m_text; }
    // Number of characters (code points).
    int length() const { return static_cast<int>(m_offsets.size()) - 1; }
    bool empty() const { return m_text.empty(); }
    const std::vector<Run>& runs() const { return m_runs; }
    // Byte offset of character `index` in text() (index == length() gives the byte length).
    int byteOffset(int index) const { return m_offsets[static_cast<size_t>(index)]; }
    // The character that holds byte `offset` (the byte length gives length()).
    int indexOfByte(int offset) const;

    // Adds text at the end in the given format.
    void append(std::string_view text, const TextFormat& format);
    void append(const FormattedText& other);
    // Drops the characters from `newLength` on.
    void truncate(int newLength);
    // Merges `over` into the format of characters [begin, end) (clamped to the text).
    void applyFormat(const TextFormat& over, int begin, int end);
    // The format of character `index`; the last character's format past the end; `fallback` when empty.
    TextFormat formatAt(int index, const TextFormat& fallback) const;
    // The fields shared by all characters of [begin, end); `fallback` when the range holds no character.
    TextFormat commonFormat(int begin, int end, const TextFormat& fallback) const;
    // The linked ranges, in text order (neighbouring runs with the same address form one link).
    std::vector<Link> links() const;

    // Reads "\r\n" and "\r" as "\n" and makes the text valid UTF-8.
    static std::string normalize(std::string_view text);

private:
    // Splits runs so that one starts at `index`.
    void splitAt(int index);
    // Joins neighbouring runs with equal formats.
    void coalesce();

    std::string m_text;
    std::vector<int> m_offsets{0};
    std::vector<Run> m_runs;
};

} // namespace rt
