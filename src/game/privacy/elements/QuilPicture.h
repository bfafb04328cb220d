#pragma once

#include "privacy/QuilEf.h"

#include <optional>
#include <string>

namespace rt {
class Bitmap;
}

namespace game {

// The element "pic": one bitmap of the picture library (QuilPicBase), empty at first. A width or height set
// before the picture is kept and given to each picture it shows.
class QuilPicture : public QuilEf {
public:
    QuilPicture();

    // Shows the library bitmap of that name (an unknown name shows nothing), then the stored size.
    void setDefPic(const std::string& name);
    const std::string& defPic() const { return m_defPic; }
    // The bitmap's size as shown; setting stores it and gives it to the bitmap now and after each defPic.
    double picWidth() const;
    double picHeight() const;
    void setPicWidth(double width);
    void setPicHeight(double height);
    // Tints the element with a colour text ("#RRGGBB" or "0xRRGGBB").
    void setColor(const std::string& color);
    // Sets both scales of the element.
    void setScale(double scale);
    // The bitmap child.
    rt::Bitmap& bitmap() const { return *m_bitmap; }

    // Adds defPic, width, height, color and scale.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override { return "QuilPicture"; }

private:
    void applySize();

    std::shared_ptr<rt::Bitmap> m_bitmap;
    std::string m_defPic;
    std::string m_color;
    std::optional<double> m_width;
    std::optional<double> m_height;
};

} // namespace game
