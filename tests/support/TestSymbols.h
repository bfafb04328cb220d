/*
 * Lets a test register a maker function per symbol name and afterwards read how many objects were
 * created under each name.
 */
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/SymbolFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt::test {

// A symbol factory for tests: symbols are functions that make their objects.
class TestSymbols : public SymbolFactory {
public:
    using Maker = std::function<std::shared_ptr<DisplayObject>()>;

    // Defining a name again replaces its earlier maker.
    void define(const std::string& name, Maker maker) { m_makers[name] = std::move(maker); }
    bool has(const std::string& name) const override { return m_makers.count(name) != 0; }
    // An unknown name gives null and is not counted. A maker has to return an object, because its
    // type name is set right away.
    std::shared_ptr<DisplayObject> create(const std::string& name) override {
        auto it = m_makers.find(name);
        if (it == m_makers.end()) return nullptr;
        auto object = it->second();
        object->setTypeName(name);
        ++created[name];
        return object;
    }

    std::map<std::string, int> created;

private:
    std::map<std::string, Maker> m_makers;
};

} // namespace rt::test
