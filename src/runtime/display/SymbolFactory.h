#pragma once

#include <memory>
#include <string>

namespace rt {

class DisplayObject;

// Makes display objects from symbol type names; the art library is the factory the runtime uses.
class SymbolFactory {
public:
    virtual ~SymbolFactory() = default;
    virtual bool has(const std::string& typeName) const = 0;
    // A new object of the symbol, its first frame built; null when there is no such symbol.
    virtual std::shared_ptr<DisplayObject> create(const std::string& typeName) = 0;
};

} // namespace rt
