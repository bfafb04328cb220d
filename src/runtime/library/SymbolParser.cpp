/*
 * Builds symbol definitions from one JSON file of the art. parseFile() loads the document and
 * passes each entry to parseSymbol(), which fills the common fields and picks a reader by kind;
 * the reader completes the same SymbolDef, going through resolve() for any further asset. Results
 * gather in m_out, where buttonState() also adds the sprites of inline states. Since m_out is
 * shared, a parser works on one file at a time.
 */
#include "runtime/library/SymbolParser.h"

#include "runtime/library/PngAsset.h"
#include "runtime/library/TimelineBuilder.h"

namespace rt {

namespace {

constexpr std::size_t kMaxNameLength = 200;

// The length is counted in bytes, so a non-ASCII character in UTF-8 uses up more than one of the
// 200.
void checkName(const std::string& name, const ArtContext& ctx) {
    if (name.empty() || name.size() > kMaxNameLength) ctx.fail("a symbol name must have 1 to 200 characters");
    // '#' is kept for the names of inline button states.
    if (name.find('#') != std::string::npos) ctx.fail("symbol names may not contain '#'");
}

// Sets only the fields the JSON holds; the others keep what a default TextFormat has, and a null
// "format" gives that default whole.
TextFormat readFormat(const nlohmann::json& j, const ArtContext& ctx) {
    TextFormat f;
    if (j.is_null()) return f;
    if (!j.is_object()) ctx.fail("\"format\" must be an object");
    if (j.contains("font")) f.font = readText(j, "font", {}, ctx);
    if (j.contains("size")) f.size = readNumber(j, "size", 12, ctx);
    if (j.contains("color")) f.color = readArtColor(j["color"], "format color", ctx);
    if (j.contains("bold")) f.bold = readBool(j, "bold", false, ctx);
    if (j.contains("italic")) f.italic = readBool(j, "italic", false, ctx);
    if (j.contains("underline")) f.underline = readBool(j, "underline", false, ctx);
    if (j.contains("leading")) f.leading = readNumber(j, "leading", 0, ctx);
    if (j.contains("letterSpacing")) f.letterSpacing = readNumber(j, "letterSpacing", 0, ctx);
    if (j.contains("align")) {
        std::string name = readText(j, "align", {}, ctx);
        // The result is empty for a name it does not know, which is how a misspelt align is
        // caught.
        f.align = textAlignFromName(name);
        if (!f.align) ctx.fail("unknown align \"" + name + "\"");
    }
    return f;
}

} // namespace

std::filesystem::path SymbolParser::resolve(const std::string& relative, const ArtContext& ctx) const {
    std::filesystem::path p(relative);
    // The root name is tested separately because on Windows "C:a.png" is not absolute, yet joining
    // it to m_dir could drop m_dir.
    if (relative.empty() || p.is_absolute() || p.has_root_name())
        ctx.fail("\"" + relative + "\" must be a relative path");
    // Compares whole path parts: "a..b.png" passes, while "a/../b.png" is refused even though it
    // would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") ctx.fail("\"" + relative + "\" may not leave the assets folder");
    return m_dir / p;
}

std::vector<std::shared_ptr<SymbolDef>> SymbolParser::parseFile(const std::string& relativeFile) {
    ArtContext fileCtx{relativeFile, {}};
    nlohmann::json doc = parseArtJson(resolve(relativeFile, fileCtx), relativeFile);
    if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_array())
        fileCtx.fail("a symbol file must be {\"symbols\": [...]}");
    if (doc["symbols"].size() > art_limits::kMaxSymbols) fileCtx.fail("too many symbols");
    // A parse that threw may have left symbols behind, and they must not show up among this
    // file's.
    m_out.clear();
    for (const auto& j : doc["symbols"])
        parseSymbol(j, relativeFile);
    // Waits until every timeline and button state is filled in, and so reaches the inline state
    // sprites as well.
    for (auto& def : m_out)
        def->findReferences();
    return std::move(m_out);
}

void SymbolParser::parseSymbol(const nlohmann::json& j, const std::string& file) {
    ArtContext ctx{file, {}};
    if (!j.is_object()) ctx.fail("each symbol must be an object");
    auto def = std::make_shared<SymbolDef>();
    def->name = requireText(j, "name", ctx);
    // Set before the name is checked, so errors from here on name the symbol and not just the
    // file.
    ctx.symbol = def->name;
    checkName(def->name, ctx);
    def->file = file;
    def->decorative = readBool(j, "decorative", false, ctx);
    std::string kind = requireText(j, "kind", ctx);
    // Pushed before its parts so inline button states follow their button.
    m_out.push_back(def);
    if (kind == "clip")
        def->kind = SymbolKind::Clip, parseClip(j, *def, ctx);
    else if (kind == "sprite")
        def->kind = SymbolKind::Sprite, parseSprite(j, *def, ctx);
    else if (kind == "button")
        def->kind = SymbolKind::Button, parseButton(j, *def, ctx);
    else if (kind == "shape") {
        def->kind = SymbolKind::Shape;
        // A shape without "draw" is read as an empty list, not refused.
        def->drawing = VectorDrawing::parse(member(j, "draw", emptyJsonList()), ctx);
    } else if (kind == "svg")
        def->kind = SymbolKind::Svg, parseSvg(j, *def, ctx);
    else if (kind == "bitmap")
        def->kind = SymbolKind::Bitmap, parseBitmap(j, *def, ctx);
    else if (kind == "text")
        def->kind = SymbolKind::Text, parseText(j, *def, ctx);
    else
        ctx.fail("unknown kind \"" + kind + "\"");
}

void SymbolParser::parseClip(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx) {
    def.timeline = TimelineBuilder(ctx).buildClip(j);
    if (j.contains("draw")) def.drawing = VectorDrawing::parse(j["draw"], ctx);
}

void SymbolParser::parseSprite(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx) {
    // Children become a timeline of one frame, so a sprite is held the same way as a clip.
    def.timeline = TimelineBuilder(ctx).buildSingleFrame(member(j, "children", emptyJson()));
    if (j.contains("draw")) def.drawing = VectorDrawing::parse(j["draw"], ctx);
}

// Gives the name of the symbol to show for one state: a string is taken as it is, without looking
// the symbol up; an object becomes a new sprite symbol; an absent or null key gives "", which
// parseButton() takes as missing.
std::string SymbolParser::buttonState(const nlohmann::json& j, const char* key, const SymbolDef& button,
                                      const ArtContext& ctx) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (!it->is_object()) ctx.fail(std::string("button state \"") + key + "\" must be a symbol name or a sprite");
    auto state = std::make_shared<SymbolDef>();
    // A button "play" with an inline "over" yields "play#over". checkName() refuses '#' in written
    // names, so the two kinds of name cannot clash.
    state->name = button.name + "#" + key;
    state->kind = SymbolKind::Sprite;
    state->file = button.file;
    // Errors inside the inline sprite are reported under its own name, not the button's.
    ArtContext stateCtx{ctx.file, state->name};
    parseSprite(*it, *state, stateCtx);
    m_out.push_back(state);
    return state->name;
}

void SymbolParser::parseButton(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx) {
    auto& s = def.states;
    // The order matters, as each fallback reads a slot settled before it. With only "up" given,
    // all four slots hold it; with "up" and "over", down takes over and hit takes up.
    s[0] = buttonState(j, "up", def, ctx);
    if (s[0].empty()) ctx.fail("a button needs an \"up\" state");
    // Missing states fall back as the authoring tools do: over to up, down to over, hit to up.
    s[1] = buttonState(j, "over", def, ctx);
    if (s[1].empty()) s[1] = s[0];
    s[2] = buttonState(j, "down", def, ctx);
    if (s[2].empty()) s[2] = s[1];
    s[3] = buttonState(j, "hit", def, ctx);
    if (s[3].empty()) s[3] = s[0];
}

void SymbolParser::parseSvg(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx) {
    std::string file = requireText(j, "file", ctx);
    // resolve() holds the drawing's path to the same rules as the symbol file's own.
    auto bytes = readAssetFile(resolve(file, ctx), art_limits::kMaxAssetBytes);
    def.svg = SvgDrawing::parse(bytes, file + " (symbol " + def.name + ")");
}

void SymbolParser::parseBitmap(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx) {
    std::string file = requireText(j, "file", ctx);
    auto bytes = readAssetFile(resolve(file, ctx), art_limits::kMaxAssetBytes);
    // The label carries both file and symbol, so a decoding error tells which symbol asked for the
    // picture.
    def.bitmap = decodeArtPng(bytes, file + " (symbol " + def.name + ")");
    def.smoothing = readBool(j, "smoothing", true, ctx);
}

void SymbolParser::parseText(const nlohmann::json& j, SymbolDef& def, const ArtContext& ctx) {
    TextSymbol& t = def.text;
    if (j.contains("box")) {
        auto b = readNumbers(j["box"], 4, 4, "box", ctx);
        // The box is x, y, width, height. A size of 0 is allowed, and x and y may be negative.
        if (b[2] < 0 || b[3] < 0) ctx.fail("a text box needs a width and height of at least 0");
        t.box = {b[0], b[1], b[2], b[3]};
    }
    t.format = readFormat(member(j, "format", emptyJson()), ctx);
    t.text = readText(j, "text", {}, ctx);
    // Set whenever the key is present, so an empty "html" stays distinct from none at all.
    if (j.contains("html")) t.html = readText(j, "html", {}, ctx);
    t.multiline = readBool(j, "multiline", false, ctx);
    // Falls back to the multiline value just read, so multiline text wraps unless the art says
    // otherwise; multiline has to be read first.
    t.wordWrap = readBool(j, "wordWrap", t.multiline, ctx);
    t.selectable = readBool(j, "selectable", false, ctx);
}

} // namespace rt
