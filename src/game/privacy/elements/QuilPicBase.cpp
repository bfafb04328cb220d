/*
 * Hands out the popup elements' pictures: bitmaps are fetched once, in the constructor, and shared
 * from m_pics, while clips are created anew on each request.
 */
#include "privacy/elements/QuilPicBase.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/library/Library.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace game {

QuilPicBase& QuilPicBase::INS() { return rt::Runtime::current()->singleton<QuilPicBase>(); }

QuilPicBase::QuilPicBase() {
    // Bitmaps are read only from an rt::Library; with another symbol source, or none, m_pics stays
    // empty and getPic returns null.
    auto* art = dynamic_cast<rt::Library*>(rt::Runtime::current()->symbols());
    if (!art) return;
    for (const char* name : BITMAPS) {
        if (auto pixels = art->bitmap(name)) m_pics.emplace(name, std::move(pixels));
    }
}

std::shared_ptr<rt::BitmapData> QuilPicBase::getPic(const std::string& name) const {
    auto found = m_pics.find(name);
    return found == m_pics.end() ? nullptr : found->second;
}

std::shared_ptr<rt::MovieClip> QuilPicBase::getVec(const std::string& name) const {
    bool known = std::find(VECTORS.begin(), VECTORS.end(), name) != VECTORS.end();
    return known ? makeArt(name) : nullptr;
}

std::shared_ptr<rt::MovieClip> QuilPicBase::makeArt(const std::string& symbol) {
    rt::SymbolFactory* art = rt::Runtime::current()->symbols();
    if (!art || !art->has(symbol)) return nullptr;
    // A symbol that exists but is not a MovieClip also ends as null here.
    return std::dynamic_pointer_cast<rt::MovieClip>(art->create(symbol));
}

} // namespace game
