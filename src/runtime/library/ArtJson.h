#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

// Where in the art a value is read from (file and symbol), so every error names both.
struct ArtContext {
    std::string file;
    std::string symbol;

    // Throws std::runtime_error "<file>: symbol <symbol>: <message>".
    [[noreturn]] void fail(const std::string& message) const;
};

// Bounds that keep a malformed or hostile asset folder from exhausting memory or the stack.
namespace art_limits {
inline constexpr std::uintmax_t kMaxJsonBytes = 16u << 20;
inline constexpr std::uintmax_t kMaxAssetBytes = 64u << 20;
inline constexpr int kMaxJsonDepth = 64;
inline constexpr int kMaxFrames = 10000;
inline constexpr std::size_t kMaxPlacementsPerClip = 500000;
inline constexpr std::size_t kMaxSymbols = 100000;
inline constexpr int kMaxBitmapSide = 8192;
} // namespace art_limits

// Reads a whole file, refusing files larger than `maxBytes`; throws std::runtime_error naming the file.
std::vector<uint8_t> readAssetFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// Parses a JSON file with the size and nesting bounds above; errors name the file and the parser's position.
nlohmann::json parseArtJson(const std::filesystem::path& path, const std::string& shownName);

// The value of a field, or `fallback` when the object has none; a reference into the document, never a copy (a
// clip's layers are most of its file).
const nlohmann::json& member(const nlohmann::json& obj, const char* key, const nlohmann::json& fallback);
// The shared empty values to fall back on.
const nlohmann::json& emptyJson();
const nlohmann::json& emptyJsonList();

// Typed field readers: a missing field gives the default, a field of the wrong type fails with its key.
double readNumber(const nlohmann::json& obj, const char* key, double fallback, const ArtContext& ctx);
bool readBool(const nlohmann::json& obj, const char* key, bool fallback, const ArtContext& ctx);
std::string readText(const nlohmann::json& obj, const char* key, const std::string& fallback, const ArtContext& ctx);
// A required text field.
std::string requireText(const nlohmann::json& obj, const char* key, const ArtContext& ctx);
// A list of exactly `count` numbers (or between min and max when given as a range).
std::vector<double> readNumbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount,
                                const std::string& what, const ArtContext& ctx);
// A colour "#RGB", "#RRGGBB", "0xRRGGBB" or a number, as 0xRRGGBB.
uint32_t readArtColor(const nlohmann::json& value, const std::string& what, const ArtContext& ctx);

} // namespace rt
