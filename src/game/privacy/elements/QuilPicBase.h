#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

namespace rt {
class BitmapData;
class MovieClip;
} // namespace rt

namespace game {

// The picture library of the popup elements: the five named bitmaps, taken from the art once and shared by every
// picture that shows them, and the two vector backgrounds, made new for each element. One per run (INS).
class QuilPicBase {
public:
    // The bitmaps the library holds, by symbol name.
    static constexpr std::array<const char*, 5> BITMAPS = {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp",
                                                           "BmpFlagDown"};
    // The vector clips getVec makes.
    static constexpr std::array<const char*, 2> VECTORS = {"VecBgHoney", "VecBgBlue"};

    // The run's library, made on first use from the runtime's art.
    static QuilPicBase& INS();
    // Takes the five bitmaps from the runtime's art library (those it lacks stay absent).
    QuilPicBase();

    // The shared bitmap of that name, or null.
    std::shared_ptr<rt::BitmapData> getPic(const std::string& name) const;
    // A new clip of a vector background, or null for any other name.
    std::shared_ptr<rt::MovieClip> getVec(const std::string& name) const;
    // A new clip of an art symbol, or null when the runtime's art has no such clip (the input elements' art).
    static std::shared_ptr<rt::MovieClip> makeArt(const std::string& symbol);

private:
    std::map<std::string, std::shared_ptr<rt::BitmapData>, std::less<>> m_pics;
};

} // namespace game
