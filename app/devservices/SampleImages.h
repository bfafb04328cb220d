#pragma once

#include <map>
#include <optional>
#include <string>

class SampleData;

// The pictures under images/uploads/: an icon per sample game (192 × 192 unless asked larger or smaller) and the two
// banner backgrounds (780 × 300 and 300 × 780), drawn with cairo at start-up from the games' ids, so the same run
// always serves the same bytes.
class SampleImages {
public:
    // Draws every picture of the catalogue.
    SampleImages(const SampleData& data, int iconPixels);

    // The PNG bytes of a picture name, or none.
    std::optional<std::string> find(const std::string& name) const;

private:
    std::map<std::string, std::string> m_png;
};
