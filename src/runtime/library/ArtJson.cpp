#include "runtime/library/ArtJson.h"

#include "runtime/text/TextFormat.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace rt {

void ArtContext::fail(const std::string& message) const {
    // Empty parts are skipped: file "a.json" and symbol "Hero" give "a.json: symbol Hero: ...",
    // and with neither set the text starts with "art: ".
    std::string text = file.empty() ? std::string("art") : file;
    if (!symbol.empty()) text += ": symbol " + symbol;
    throw std::runtime_error(text + ": " + message);
}

std::vector<uint8_t> readAssetFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error(path.string() + ": cannot read (" + ec.message() + ")");
    if (size > maxBytes)
        throw std::runtime_error(path.string() + ": file too large (" + std::to_string(size) + " bytes)");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot open");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) throw std::runtime_error(path.string() + ": short read");
    return bytes;
}

namespace {

// The deepest nesting of arrays and objects in a JSON text; brackets inside strings do not count. A scan of its own
// before the parse: the parser can watch the depth only through a callback on every value, which slowed the
// parse of the art by a quarter.
int nestingDepth(const std::vector<uint8_t>& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint8_t c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character, a quote perhaps, is part of the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

nlohmann::json parseArtJson(const std::filesystem::path& path, const std::string& shownName) {
    std::vector<uint8_t> bytes = readAssetFile(path, art_limits::kMaxJsonBytes);
    // The parser keeps its own stack, but a deep document is still refused: nothing in the art nests that far.
    if (nestingDepth(bytes) > art_limits::kMaxJsonDepth)
        throw std::runtime_error(shownName + ": JSON nested deeper than " + std::to_string(art_limits::kMaxJsonDepth) +
                                 " levels");
    // The parser reports a bad document with any of its exception family, not only parse_error: a number too
    // large for a double is out_of_range, say. Every one of them is a malformed file.
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(shownName + ": malformed JSON: " + e.what());
    }
}

namespace {

// The pointer leads into obj and is good only while obj lives and is not modified.
const nlohmann::json* field(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

const nlohmann::json& member(const nlohmann::json& obj, const char* key, const nlohmann::json& fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it == obj.end() ? fallback : *it;
}

const nlohmann::json& emptyJson() {
    static const nlohmann::json empty;
    return empty;
}

const nlohmann::json& emptyJsonList() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

double readNumber(const nlohmann::json& obj, const char* key, double fallback, const ArtContext& ctx) {
    const auto* v = field(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) ctx.fail(std::string("\"") + key + "\" must be a number");
    return v->get<double>();
}

bool readBool(const nlohmann::json& obj, const char* key, bool fallback, const ArtContext& ctx) {
    const auto* v = field(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) ctx.fail(std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

std::string readText(const nlohmann::json& obj, const char* key, const std::string& fallback, const ArtContext& ctx) {
    const auto* v = field(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) ctx.fail(std::string("\"") + key + "\" must be a string");
    return v->get<std::string>();
}

std::string requireText(const nlohmann::json& obj, const char* key, const ArtContext& ctx) {
    if (!field(obj, key)) ctx.fail(std::string("missing \"") + key + "\"");
    // The field is known to be present, so the empty fallback is never used; readText still checks
    // the type. An empty string is accepted.
    return readText(obj, key, {}, ctx);
}

std::vector<double> readNumbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount,
                                const std::string& what, const ArtContext& ctx) {
    std::string count =
        minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " to " + std::to_string(maxCount);
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        ctx.fail(what + " must be a list of " + count + " numbers");
    std::vector<double> out;
    for (const auto& n : value) {
        if (!n.is_number()) ctx.fail(what + " must be a list of " + count + " numbers");
        out.push_back(n.get<double>());
    }
    return out;
}

uint32_t readArtColor(const nlohmann::json& value, const std::string& what, const ArtContext& ctx) {
    // The parser stores integers without a minus sign as unsigned, so negative and fractional
    // numbers fall through to the failure. The comparison is made in 64 bits, before narrowing, so
    // that a huge number cannot wrap into the colour range.
    if (value.is_number_unsigned() && value.get<uint64_t>() <= 0xFFFFFF) return value.get<uint32_t>();
    // Text that parseColor does not accept also ends in the failure below.
    if (value.is_string())
        if (auto rgb = parseColor(value.get<std::string>())) return *rgb;
    ctx.fail(what + " must be a colour like \"#E8452C\"");
}

} // namespace rt
