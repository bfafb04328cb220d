#pragma once

#include "runtime/display/SymbolFactory.h"
#include "runtime/library/ClassRegistry.h"
#include "runtime/library/SymbolDef.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class BitmapData;
class DisplayObject;
class Sound;

// The art library: the symbols, drawings, bitmaps, sounds and bytes of an assets folder (docs/art-format.md),
// parsed once and kept in memory, and the factory that makes display objects from symbol names. A clip's
// timeline is shared by all its instances. Clips build their timeline children through the runtime's symbol
// factory, so the runtime's factory should be this library (Runtime::setSymbols) before clips are made.
class Library : public SymbolFactory {
public:
    // Reads <assetsDir>/library.json and everything it names; throws std::runtime_error naming the file and
    // symbol when anything is malformed, missing, places an unknown symbol or places itself.
    static std::unique_ptr<Library> load(const std::filesystem::path& assetsDir);
    ~Library() override;

    // Whether a display symbol of that name exists (sounds and bytes are asked for by their own calls).
    bool has(const std::string& typeName) const override;
    // A new object of the symbol, its first frame built, typeName() the symbol's name; a bound class is made and
    // its construction hook run. Null for an unknown name; std::logic_error when the bound class cannot show the
    // symbol (a clip symbol bound to a class that is not a MovieClip).
    std::shared_ptr<DisplayObject> create(const std::string& typeName) override;
    template <class T> std::shared_ptr<T> createAs(const std::string& typeName) {
        return std::dynamic_pointer_cast<T>(create(typeName));
    }

    // The symbol the game's stage shows first; empty when the index names none.
    const std::string& rootSymbol() const { return m_root; }
    // The parsed symbol, or null.
    const SymbolDef* symbol(const std::string& typeName) const;
    std::vector<std::string> symbolNames() const;

    // The sound of that name (a file stem in the sounds folder), made on first use and kept; null when unknown.
    std::shared_ptr<Sound> sound(const std::string& name);
    bool hasSound(const std::string& name) const { return m_soundFiles.count(name) != 0; }
    std::vector<std::string> soundNames() const;
    // The bytes of a bytes asset (its path within the bytes folder, e.g. "lang/en.txt"), exactly as stored; null
    // when unknown.
    const std::vector<uint8_t>* bytes(const std::string& name) const;
    // The pixels of a bitmap symbol, shared with every Bitmap made from it; null when unknown.
    std::shared_ptr<BitmapData> bitmap(const std::string& name) const;

    // The classes bound to symbols of this library.
    ClassRegistry& classes() { return m_classes; }

private:
    explicit Library(std::filesystem::path dir) : m_dir(std::move(dir)) {}
    void readIndex();
    void addSymbolFiles(const std::vector<std::string>& files);
    void addSymbols(const std::string& file, std::vector<std::shared_ptr<SymbolDef>> defs);
    void scanSounds(const std::string& folder);
    void scanBytes(const std::string& folder);
    // A text symbol's box may sit off its origin; every placement of it moves the field by that offset.
    void offsetTextPlacements();

    // The object of a symbol, before the symbol-wide settings (decoration) are applied.
    std::shared_ptr<DisplayObject> makeObject(const SymbolDef& def);
    std::shared_ptr<DisplayObject> makeClip(const SymbolDef& def);
    uint64_t contentId(const SymbolDef& def);
    std::shared_ptr<DisplayObject> makeSprite(const SymbolDef& def);
    std::shared_ptr<DisplayObject> makeButton(const SymbolDef& def);
    std::shared_ptr<DisplayObject> makeText(const SymbolDef& def);

    std::filesystem::path m_dir;
    std::string m_root;
    std::map<std::string, std::shared_ptr<SymbolDef>> m_symbols;
    std::map<std::string, std::filesystem::path> m_soundFiles;
    std::map<std::string, std::shared_ptr<Sound>> m_sounds;
    std::map<std::string, std::vector<uint8_t>> m_bytes;
    ClassRegistry m_classes;
    // The shared content identity of each symbol's drawing (see DisplayObject::sharedContentId).
    std::map<const SymbolDef*, uint64_t> m_contentIds;
};

} // namespace rt
