#pragma once

#include "runtime/library/ArtJson.h"
#include "runtime/library/SymbolDef.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace rt {

// Reads the symbol files of the art (docs/art-format.md): {"symbols": [{"name", "kind", ...}, ...]}. Drawings and
// bitmaps that symbols name are read from the assets folder, by relative paths that must stay inside it.
class SymbolParser {
public:
    explicit SymbolParser(std::filesystem::path assetsDir) : m_dir(std::move(assetsDir)) {}

    // The symbols of one file (a path relative to the assets folder). Inline button states come back as sprite
    // symbols of their own, named "<button>#up", "#over", "#down", "#hit".
    std::vector<std::shared_ptr<SymbolDef>> parseFile(const std::string& relativeFile);

    // The file a relative asset path names; fails for absolute paths and paths that climb out of the folder.
    std::filesystem::path resolve(const std::string& relative, const ArtContext& ctx) const;

private:
    void parseSymbol(const nlohmann::json& j, const std::string& file);
    void parseClip(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx);
    void parseSprite(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx);
    void parseButton(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx);
    void parseSvg(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx);
    void parseBitmap(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx);
    void parseText(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx);
    std::string buttonState(const nlohmann::json& j, const char* key, const SymbolDef& button, const ArtContext& ctx);

    std::filesystem::path m_dir;
    std::vector<std::shared_ptr<SymbolDef>> m_out;
};

} // namespace rt
