#pragma once

#include "privacy/elements/QuilPicHolder.h"

#include <memory>

namespace game {

// The element "vec": one vector clip of the picture library (QuilPicBase::getVec), made new for the element; none
// at first.
class QuilVector : public QuilPicHolder {
public:
    // The clip shown, or null.
    const std::shared_ptr<rt::MovieClip>& clip() const { return m_clip; }

    std::string typeName() const override { return "QuilVector"; }

protected:
    // Takes the shown clip off and adds a new clip of that name, if the library makes one.
    void showPic(const std::string& name) override;
    rt::DisplayObject* shownPic() const override { return m_clip.get(); }

private:
    std::shared_ptr<rt::MovieClip> m_clip;
};

} // namespace game
