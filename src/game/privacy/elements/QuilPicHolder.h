#pragma once

#include "privacy/QuilEf.h"

#include <optional>
#include <string>

namespace game {

// What the elements "pic" (QuilPicture) and "vec" (QuilVector) share: they show one picture of the picture
// library (QuilPicBase) by its name, defPic, none at first. A width or height is kept and given to the picture shown
// now and to each later one (one set before the picture waits for it); color tints the element and scale sets both
// of its scales. The kinds differ only in how they show a picture.
class QuilPicHolder : public QuilEf {
public:
    // Shows the library picture of that name (an unknown name shows nothing), then the stored size.
    void setDefPic(const std::string& name);
    const std::string& defPic() const { return m_defPic; }
    // The picture's size as shown, 0 without one. Setting stores it and gives it to the picture if there is one.
    double picWidth() const;
    double picHeight() const;
    void setPicWidth(double width);
    void setPicHeight(double height);
    // Tints the element with a colour text ("#RRGGBB" or "0xRRGGBB").
    void setColor(const std::string& color);
    // Sets both scales of the element.
    void setScale(double scale);

    // Adds defPic, width, height, color and scale.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;

protected:
    // Shows the library picture of that name in place of the one shown, or nothing for a name the library lacks.
    virtual void showPic(const std::string& name) = 0;
    // The picture shown, or null.
    virtual rt::DisplayObject* shownPic() const = 0;

private:
    void applySize();

    std::string m_defPic;
    std::string m_color;
    std::optional<double> m_width;
    std::optional<double> m_height;
};

} // namespace game
