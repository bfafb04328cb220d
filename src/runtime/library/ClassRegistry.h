#pragma once

#include "runtime/core/Object.h"
#include "runtime/display/MovieClip.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace rt {

// Binds C++ classes to symbol type names, per library. Creating a bound symbol (by code or by a timeline) makes
// an instance of the class, sets its type name, builds its first frame and then calls its construction hook
// (MovieClip::onConstruct), so the class sees its named children as the art places them.
class ClassRegistry {
public:
    // Makes a new, empty instance of the bound class.
    using Maker = std::function<std::shared_ptr<Sprite>()>;

    // Binds T (a MovieClip, or a plain Sprite for sprite symbols) to a symbol; binding again replaces it.
    template <class T> void bind(const std::string& typeName) {
        static_assert(std::is_base_of_v<Sprite, T>, "a bound class derives from rt::MovieClip or rt::Sprite");
        m_bindings[typeName] =
            Binding{[] { return std::shared_ptr<Sprite>(rt::make<T>()); }, std::is_base_of_v<MovieClip, T>};
    }

    bool isBound(const std::string& typeName) const { return m_bindings.count(typeName) != 0; }
    // Whether the class bound to the symbol has a timeline (derives from MovieClip); false when unbound.
    bool isClipClass(const std::string& typeName) const;
    // A new instance of the class bound to the symbol, or null when none is bound.
    std::shared_ptr<Sprite> instantiate(const std::string& typeName) const;

private:
    struct Binding {
        Maker make;
        bool clipClass;
    };
    std::map<std::string, Binding> m_bindings;
};

} // namespace rt
