/*
 * Loads an assets folder into memory and makes display objects from its symbols by name. load
 * reads the index, fills the symbol, sound and bytes maps, has the symbol graph checked and shifts
 * text placements before it hands the library out. create then picks a maker by symbol kind;
 * sprites and buttons call it again for their children and states, while a clip is given its
 * symbol's shared timeline. Sound files are the exception to reading up front: load records their
 * paths, and the first request reads them.
 */
#include "runtime/library/Library.h"

#include "runtime/core/ProcessorCount.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/SvgShape.h"
#include "runtime/display/TextField.h"
#include "runtime/library/ArtJson.h"
#include "runtime/library/SymbolFileReader.h"
#include "runtime/library/SymbolGraph.h"
#include "runtime/library/SymbolParser.h"
#include "runtime/sound/Sound.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace rt {

namespace {

constexpr std::size_t kMaxSymbolFiles = 10000;
// Applied to sounds and to bytes assets separately, not to their sum.
constexpr std::size_t kMaxScannedFiles = 10000;
// Symbol files read at once at most.
constexpr unsigned kMaxReaders = 8;

// Gives a child made for a sprite its placement, as a timeline would.
void applyPlacement(DisplayObject& object, const Placement& p) {
    object.setName(p.name);
    object.applyTimelineMatrix(p.matrix);
    object.applyTimelineColor(p.colorTransform, p.alpha);
    // An empty list is skipped, so filters that a bound class set on itself while being made stay
    // in place.
    if (!p.filters.empty()) object.setFilters(p.filters);
    // Only a hidden placement hides: a class's construction hook may have hidden the object itself already.
    if (!p.visible) object.setVisible(false);
}

bool hiddenFile(const std::filesystem::path& p) { return p.filename().string().starts_with("."); }

} // namespace

Library::~Library() = default;

std::unique_ptr<Library> Library::load(const std::filesystem::path& assetsDir) {
    std::unique_ptr<Library> library(new Library(assetsDir));
    library->readIndex();
    // This has to pass before any object is made: makeSprite follows placements through create and
    // dereferences the result without a null test.
    SymbolGraph::check(library->m_symbols);
    library->offsetTextPlacements();
    if (!library->m_root.empty() && !library->has(library->m_root))
        throw std::runtime_error("library.json: root symbol \"" + library->m_root + "\" does not exist");
    return library;
}

void Library::readIndex() {
    ArtContext ctx{"library.json", {}};
    nlohmann::json index = parseArtJson(m_dir / "library.json", "library.json");
    if (!index.is_object()) ctx.fail("the index must be a JSON object");
    m_root = readText(index, "root", {}, ctx);
    // A missing "symbols" gives an empty list, but an explicit null is returned as it is and fails
    // the array test below. The reference may point into index, which outlives the loop.
    const auto& files = member(index, "symbols", emptyJsonList());
    if (!files.is_array() || files.size() > kMaxSymbolFiles) ctx.fail("\"symbols\" must be a list of symbol files");
    std::vector<std::string> names;
    for (const auto& f : files) {
        if (!f.is_string()) ctx.fail("\"symbols\" must be a list of file names");
        names.push_back(f.get<std::string>());
    }
    addSymbolFiles(names);
    if (index.contains("sounds")) scanSounds(readText(index, "sounds", {}, ctx));
    if (index.contains("bytes")) scanBytes(readText(index, "bytes", {}, ctx));
}

void Library::addSymbolFiles(const std::vector<std::string>& files) {
    SymbolFileReader reader(m_dir, files, std::min(usableProcessors(), kMaxReaders));
    while (!reader.done()) {
        // The name is fetched in a statement of its own, since the order in which two arguments of
        // addSymbols would be evaluated is unspecified.
        std::string file = reader.nextFile();
        addSymbols(file, reader.next());
    }
}

void Library::addSymbols(const std::string& file, std::vector<std::shared_ptr<SymbolDef>> defs) {
    for (auto& def : defs) {
        // On a duplicate name emplace keeps the earlier definition and returns it, which is how
        // the message can name the file that came first.
        auto [it, added] = m_symbols.emplace(def->name, def);
        if (!added) ArtContext{file, def->name}.fail("is defined twice (first in " + it->second->file + ")");
        if (m_symbols.size() > art_limits::kMaxSymbols) ArtContext{file, {}}.fail("too many symbols");
    }
}

void Library::scanSounds(const std::string& folder) {
    ArtContext ctx{"library.json", {}};
    auto dir = SymbolParser(m_dir).resolve(folder, ctx);
    // A folder not made yet holds no sounds.
    if (!std::filesystem::is_directory(dir)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto& p = entry.path();
        if (!entry.is_regular_file() || hiddenFile(p)) continue;
        // The comparison is case-sensitive, so a file ending in ".OGG" is passed over.
        if (p.extension() != ".ogg" && p.extension() != ".wav") continue;
        // The key is the stem alone, so "hit.ogg" and "hit.wav" both claim "hit" and the load
        // fails. Subfolders are not searched, unlike in scanBytes.
        auto [it, added] = m_soundFiles.emplace(p.stem().string(), p);
        if (!added) ctx.fail("two sounds named \"" + p.stem().string() + "\" in " + folder);
        if (m_soundFiles.size() > kMaxScannedFiles) ctx.fail("too many sounds");
    }
}

void Library::scanBytes(const std::string& folder) {
    ArtContext ctx{"library.json", {}};
    auto dir = SymbolParser(m_dir).resolve(folder, ctx);
    if (!std::filesystem::is_directory(dir)) return;
    std::uintmax_t total = 0;
    // Bytes assets are small (language files); they are read whole now so that asking for them never fails later.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || hiddenFile(entry.path())) continue;
        if (m_bytes.size() >= kMaxScannedFiles) ctx.fail("too many bytes assets");
        auto data = readAssetFile(entry.path(), art_limits::kMaxAssetBytes);
        total += data.size();
        // The bound for one file is also the bound for the sum: two files of 40 MiB each pass
        // readAssetFile, but the second brings the total to 80 MiB and fails here.
        if (total > art_limits::kMaxAssetBytes) ctx.fail("bytes assets larger than the bound altogether");
        // generic_string gives forward slashes on every platform, so a name such as "lang/en.txt"
        // works everywhere.
        m_bytes.emplace(std::filesystem::relative(entry.path(), dir).generic_string(), std::move(data));
    }
}

void Library::offsetTextPlacements() {
    // The text symbols whose box sits off their origin: few, so a placement is looked up among them only.
    std::unordered_map<std::string, Point> offsets;
    for (const auto& [name, def] : m_symbols)
        if (def->kind == SymbolKind::Text && (def->text.box.x != 0 || def->text.box.y != 0))
            offsets.emplace(name, Point{def->text.box.x, def->text.box.y});
    if (offsets.empty()) return;
    for (auto& [name, def] : m_symbols) {
        // The reference list spares walking the frames of symbols that use none of these texts.
        if (!def->timeline || std::none_of(def->references.begin(), def->references.end(),
                                           [&](const std::string& ref) { return offsets.count(ref) != 0; }))
            continue;
        const TimelineData& original = *def->timeline;
        std::shared_ptr<TimelineData> fixed;
        std::map<const Placement*, std::shared_ptr<const Placement>> moved; // each text placement's copy
        for (int f = 1; f <= original.totalFrames(); ++f) {
            for (std::size_t i = 0; i < original.frames[f - 1].placements.size(); ++i) {
                // The frames that shared a placement share its moved copy (found at once where it keeps its slot).
                if (original.sameAsFrameBefore(f, i)) {
                    // f counts from 1, so f - 1 indexes this frame and f - 2 the one before. While
                    // fixed is null no placement has moved yet, and the original can stand.
                    if (fixed) fixed->frames[f - 1].placements[i] = fixed->frames[f - 2].placements[i];
                    continue;
                }
                const Placement& p = *original.frames[f - 1].placements[i];
                auto offset = offsets.find(p.symbol);
                if (offset == offsets.end()) continue;
                // Timelines are shared and read-only once loaded: this is the one edit, on a copy, before that.
                if (!fixed) fixed = std::make_shared<TimelineData>(original);
                // Keyed by the original placement's address, so a placement that comes back in
                // another slot gets the same copy and frames still share one pointer.
                auto& copy = moved[&p];
                if (!copy) {
                    auto shifted = std::make_shared<Placement>(p);
                    // Matrix products do not commute, so the side on which the translation stands
                    // matters once a placement scales or rotates.
                    shifted->matrix = shifted->matrix * Matrix::translation(offset->second.x, offset->second.y);
                    copy = std::move(shifted);
                }
                fixed->frames[f - 1].placements[i] = copy;
            }
        }
        // Swapped in only after the walk: original refers to the object def->timeline owns, and
        // the keys of moved point at its placements, so an earlier assignment could free both.
        if (fixed) def->timeline = fixed;
    }
}

bool Library::has(const std::string& typeName) const { return m_symbols.count(typeName) != 0; }

const SymbolDef* Library::symbol(const std::string& typeName) const {
    auto it = m_symbols.find(typeName);
    return it == m_symbols.end() ? nullptr : it->second.get();
}

// Names come out sorted, because m_symbols is an ordered map.
std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : m_symbols)
        out.push_back(name);
    return out;
}

std::shared_ptr<DisplayObject> Library::create(const std::string& typeName) {
    const SymbolDef* def = symbol(typeName);
    if (!def) return nullptr;
    auto object = makeObject(*def);
    // Set here so that it covers each kind, including those whose maker returns early. A clip's
    // onConstruct has already run by now and does not see the flag.
    if (def->decorative) object->setDecorative(true);
    return object;
}

// Clips, sprites, buttons and text have makers that set the type name themselves and return at
// once. The other kinds must assign object and break, because the lines after the switch
// dereference it.
std::shared_ptr<DisplayObject> Library::makeObject(const SymbolDef& def) {
    std::shared_ptr<DisplayObject> object;
    switch (def.kind) {
    case SymbolKind::Clip:
        return makeClip(def);
    case SymbolKind::Sprite:
        return makeSprite(def);
    case SymbolKind::Button:
        return makeButton(def);
    case SymbolKind::Text:
        return makeText(def);
    case SymbolKind::Shape: {
        auto shape = rt::make<Shape>();
        def.drawing.drawInto(shape->graphics());
        object = shape;
        break;
    }
    case SymbolKind::Svg:
        object = rt::make<SvgShape>(def.svg);
        break;
    case SymbolKind::Bitmap:
        object = rt::make<Bitmap>(def.bitmap, def.smoothing);
        break;
    }
    object->setTypeName(def.name);
    if (def.kind != SymbolKind::Bitmap) object->setSharedContentId(contentId(def));
    return object;
}

// Every instance of a symbol draws the same own content, until code changes it.
uint64_t Library::contentId(const SymbolDef& def) {
    // Indexing creates a zero entry on first use, and zero means no id yet. The definition's
    // address is a stable key because m_symbols keeps the definition alive.
    uint64_t& id = m_contentIds[&def];
    if (!id) id = DisplayObject::newSharedContentId();
    return id;
}

std::shared_ptr<DisplayObject> Library::makeClip(const SymbolDef& def) {
    std::shared_ptr<MovieClip> clip;
    // The instance is constructed before it has a type name, drawing or timeline, so a bound class
    // cannot use them in its constructor.
    if (auto bound = m_classes.instantiate(def.name)) {
        clip = std::dynamic_pointer_cast<MovieClip>(bound);
        // A wrong binding is a mistake in code rather than in the art, hence logic_error instead
        // of the runtime_error that bad files give.
        if (!clip)
            throw std::logic_error("symbol " + def.name + " is a " + symbolKindName(def.kind) +
                                   "; the class bound to it must derive from rt::MovieClip");
    } else {
        clip = rt::make<MovieClip>();
    }
    clip->setTypeName(def.name);
    def.drawing.drawInto(clip->graphics());
    clip->setSharedContentId(contentId(def));
    clip->initTimeline(def.timeline);
    // Last on purpose: the hook expects the first frame's children, which initTimeline has to set
    // up first.
    clip->onConstruct();
    return clip;
}

std::shared_ptr<DisplayObject> Library::makeSprite(const SymbolDef& def) {
    // A clip class bound to a sprite symbol gets the sprite's children as a one-frame timeline.
    if (m_classes.isClipClass(def.name)) return makeClip(def);
    std::shared_ptr<Sprite> sprite = m_classes.instantiate(def.name);
    if (!sprite) sprite = rt::make<Sprite>();
    sprite->setTypeName(def.name);
    def.drawing.drawInto(sprite->graphics());
    sprite->setSharedContentId(contentId(def));
    std::vector<const Placement*> placements;
    for (const auto& p : def.timeline->frames[0].placements)
        placements.push_back(p.get());
    // Children are added in rising depth, and the stable sort keeps the listed order for equal
    // depths: 3, 1, 3 becomes 1, the first 3, the second 3.
    std::stable_sort(placements.begin(), placements.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (const Placement* p : placements) {
        // The child is complete when it returns, any construction hook included, so the placement
        // is applied on top of what the hook did.
        auto child = create(p->symbol);
        applyPlacement(*child, *p);
        sprite->addChild(std::move(child));
    }
    return sprite;
}

std::shared_ptr<DisplayObject> Library::makeText(const SymbolDef& def) {
    const TextSymbol& t = def.text;
    auto field = rt::make<TextField>();
    field->setTypeName(def.name);
    // Only the box's size is used here. Its x and y were worked into the timeline placements at
    // load, so a field created directly by name gets no offset.
    field->setBoxWidth(t.box.width);
    field->setBoxHeight(t.box.height);
    field->setMultiline(t.multiline);
    field->setWordWrap(t.wordWrap);
    field->setSelectable(t.selectable);
    // The format first: text set afterwards takes it.
    field->setDefaultTextFormat(t.format);
    // When a symbol carries both, html wins and the plain text is ignored.
    if (t.html)
        field->setHtmlText(*t.html);
    else
        field->setText(t.text);
    return field;
}

std::shared_ptr<DisplayObject> Library::makeButton(const SymbolDef& def) {
    auto button = rt::make<SimpleButton>();
    button->setTypeName(def.name);
    // Each state is an object of its own: one object cannot stand in two places.
    button->setUpState(create(def.states[0]));
    button->setOverState(create(def.states[1]));
    button->setDownState(create(def.states[2]));
    button->setHitTestState(create(def.states[3]));
    return button;
}

std::shared_ptr<Sound> Library::sound(const std::string& name) {
    if (auto it = m_sounds.find(name); it != m_sounds.end()) return it->second;
    auto file = m_soundFiles.find(name);
    if (file == m_soundFiles.end()) return nullptr;
    // The file is read now, not at load, so one that has since gone or grown past the bound throws
    // from this call.
    auto made = Sound::fromBytes(name, readAssetFile(file->second, art_limits::kMaxAssetBytes));
    // A sound the mixer could not take is not kept, so a later call (on another back end) tries again.
    if (made) m_sounds.emplace(name, made);
    return made;
}

std::vector<std::string> Library::soundNames() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : m_soundFiles)
        out.push_back(name);
    return out;
}

const std::vector<uint8_t>* Library::bytes(const std::string& name) const {
    auto it = m_bytes.find(name);
    // The pointer leads into the map and stays valid as long as the library, since m_bytes is
    // filled only during load.
    return it == m_bytes.end() ? nullptr : &it->second;
}

std::shared_ptr<BitmapData> Library::bitmap(const std::string& name) const {
    const SymbolDef* def = symbol(name);
    // A name that belongs to a symbol of another kind gives null, just like an unknown one.
    return def && def->kind == SymbolKind::Bitmap ? def->bitmap : nullptr;
}

} // namespace rt
