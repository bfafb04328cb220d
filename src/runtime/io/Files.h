#pragma once

#include "runtime/io/IoResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Whole-file reads and writes for the game's own files, under the Directories roots. Every write is atomic: the
// bytes go to a temporary file in the same folder, are synced, and the temporary is renamed over the target (then
// the folder is synced), so a crash leaves either the old file or the new one, never a mix. Errors come back as
// IoResult texts; nothing here throws for an I/O failure.
//
// Text files hold length-prefixed UTF-8: a 16-bit big-endian byte count, then that many bytes of UTF-8.
class Files {
public:
    // The largest file readBytes reads unless told otherwise.
    static constexpr std::size_t kMaxReadBytes = 64u << 20;
    // The largest text a length prefix can count.
    static constexpr std::size_t kMaxTextBytes = 65535;

    // Joins a relative path that game code (or outside input) gave to a root; none when the path is empty,
    // absolute, holds a ".." part, a backslash or a NUL, so that no such path can leave the root.
    static std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& root,
                                                             std::string_view relative);

    // The whole content of a regular file no larger than maxBytes.
    static IoResult<std::vector<uint8_t>> readBytes(const std::filesystem::path& path,
                                                    std::size_t maxBytes = kMaxReadBytes);
    // Replaces the file with the bytes, atomically; on failure the old file is untouched.
    static IoResult<void> writeBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

    // The length-prefixed text at the start of the file (bytes after it are ignored).
    static IoResult<std::string> readText(const std::filesystem::path& path);
    // Replaces the file with the text, length-prefixed, atomically; texts over kMaxTextBytes or not UTF-8 are refused.
    static IoResult<void> writeText(const std::filesystem::path& path, std::string_view text);
    // The length-prefixed form of a text; refused over kMaxTextBytes or when not UTF-8 (decodeText would refuse it).
    static IoResult<std::vector<uint8_t>> encodeText(std::string_view text);
    // The text at the start of the bytes; an error when the bytes end before the count or are not UTF-8.
    static IoResult<std::string> decodeText(std::span<const uint8_t> bytes);

    // Whether something exists at the path (errors count as not existing).
    static bool exists(const std::filesystem::path& path);
    // Removes a file or an empty folder; a missing one is not an error.
    static IoResult<void> remove(const std::filesystem::path& path);
    // Makes the folder and its parents.
    static IoResult<void> createDirectories(const std::filesystem::path& path);
    // The names of a folder's entries, sorted.
    static IoResult<std::vector<std::string>> list(const std::filesystem::path& dir);
};

} // namespace rt
