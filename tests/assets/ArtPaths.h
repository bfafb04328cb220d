#pragma once

#include "runtime/display/MovieClip.h"

#include <sstream>
#include <string>

// How the art tests find what the game code looks up in the art: placed children by a dotted path of instance
// names, and frames by label.
namespace arttest {

// A placed child found by a dotted path of instance names ("bar_content.loadbar.bar"); null when any is missing.
inline rt::DisplayObject* childAt(rt::DisplayObject& from, const std::string& path) {
    rt::DisplayObject* at = &from;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '.')) {
        auto* container = dynamic_cast<rt::DisplayObjectContainer*>(at);
        at = container ? container->getChildByName(name) : nullptr;
        if (!at) return nullptr;
    }
    return at;
}

// The clip at the path (the object itself for an empty path); null when it is missing or no clip.
inline rt::MovieClip* clipAt(rt::DisplayObject& from, const std::string& path) {
    return dynamic_cast<rt::MovieClip*>(path.empty() ? &from : childAt(from, path));
}

// The frame of the clip's timeline that carries the label; 0 when none does.
inline int labelFrame(const rt::MovieClip& clip, const std::string& label) {
    for (const rt::FrameLabel& l : clip.currentLabels())
        if (l.name == label) return l.frame;
    return 0;
}

} // namespace arttest
