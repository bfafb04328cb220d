#pragma once

#include "privacy/QuilEf.h"

#include <optional>
#include <string>

namespace game {

// The element "vec": one vector clip of the picture library (QuilPicBase::getVec), none at first. A width or
// height is kept and given to each clip it shows.
class QuilVector : public QuilEf {
public:
    // Takes the shown clip off and shows a new clip of that name (an unknown name: no clip), at the stored size.
    void setDefPic(const std::string& name);
    const std::string& defPic() const { return m_defPic; }
    // The clip's size; 0 without a clip. Setting stores it and applies it to the clip if there is one.
    double vecWidth() const;
    double vecHeight() const;
    void setVecWidth(double width);
    void setVecHeight(double height);
    // Tints the element with a colour text ("#RRGGBB" or "0xRRGGBB").
    void setColor(const std::string& color);
    // Sets both scales of the element.
    void setScale(double scale);
    // The clip shown, or null.
    const std::shared_ptr<rt::MovieClip>& clip() const { return m_clip; }

    // Adds defPic, width, height, color and scale.
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override { return "QuilVector"; }

private:
    void applySize();

    std::shared_ptr<rt::MovieClip> m_clip;
    std::string m_defPic;
    std::string m_color;
    std::optional<double> m_width;
    std::optional<double> m_height;
};

} // namespace game
