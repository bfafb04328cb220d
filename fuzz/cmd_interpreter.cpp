// Consent command lists: any list runs within the interpreter's bounds against a value table and a small host whose
// popups start lists of their own, so nesting through the host is exercised too.

#include "FuzzCheck.h"

#include "privacy/CmdInterpreter.h"
#include "privacy/ConsentTable.h"
#include "privacy/ICmdHost.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

// Elements "this" and "btn" with a few properties; any property of them may be set. Going to a popup runs the list
// held in "this.onStart", as building a popup runs its elements' start lists.
class Host : public game::ICmdHost {
public:
    game::CmdInterpreter* interpreter = nullptr;

    bool hasElement(const std::string& name) const override { return m_elements.count(name) > 0; }
    std::optional<rt::Value> getElementProperty(const std::string& name, const std::string& path) const override {
        auto element = m_elements.find(name);
        if (element == m_elements.end()) return std::nullopt;
        auto property = element->second.find(path);
        if (property == element->second.end()) return std::nullopt;
        return property->second;
    }
    bool setElementProperty(const std::string& name, const std::string& path, const rt::Value& value) override {
        auto element = m_elements.find(name);
        if (element == m_elements.end()) return false;
        element->second[path] = value;
        return true;
    }
    void gotoPopup(const std::string& name) override {
        auto list = getElementProperty("this", "onStart");
        if (list && interpreter) interpreter->parseCmdList(list->toText());
    }
    void save() override {}
    void setConsentButtonScaleX(double) override {}

private:
    std::map<std::string, std::map<std::string, rt::Value>> m_elements{
        {"this", {{"x", rt::Value(0)}, {"onStart", rt::Value("")}}},
        {"btn", {{"clicked", rt::Value(false)}, {"visible", rt::Value(true)}}},
    };
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Runtime runtime;
    game::ConsentTable table;
    Host host;
    game::CmdInterpreter interpreter(table, host);
    host.interpreter = &interpreter;
    interpreter.parseCmdList(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
