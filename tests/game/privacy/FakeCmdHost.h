#pragma once

#include "privacy/CmdInterpreter.h"
#include "privacy/ICmdHost.h"

#include <map>
#include <string>
#include <vector>

namespace game::test {

// A popup runtime in miniature for command tests: popups of elements whose properties are plain values by path.
// Only properties an element declares can be set. Showing a popup replaces the current elements and runs each
// new element's "onStart" list through the interpreter, as building a popup does.
class FakeCmdHost : public ICmdHost {
public:
    using Properties = std::map<std::string, rt::Value>;
    using Elements = std::map<std::string, Properties>;

    Elements elements{{"this", {{"x", rt::Value(0)}}}};
    std::map<std::string, Elements> popups;
    CmdInterpreter* interpreter = nullptr;

    std::vector<std::string> gotos;
    int saves = 0;
    std::vector<double> consentButtonScales;

    bool hasElement(const std::string& name) const override { return elements.count(name) > 0; }

    std::optional<rt::Value> getElementProperty(const std::string& name, const std::string& path) const override {
        auto element = elements.find(name);
        if (element == elements.end()) return std::nullopt;
        auto property = element->second.find(path);
        if (property == element->second.end()) return std::nullopt;
        return property->second;
    }

    bool setElementProperty(const std::string& name, const std::string& path, const rt::Value& value) override {
        auto element = elements.find(name);
        if (element == elements.end() || !element->second.count(path)) return false;
        element->second[path] = value;
        return true;
    }

    void gotoPopup(const std::string& name) override {
        gotos.push_back(name);
        auto popup = popups.find(name);
        if (popup == popups.end()) return;
        elements = popup->second;
        elements["this"] = {{"x", rt::Value(0)}};
        Elements built = elements; // the lists below may show yet another popup
        for (const auto& [element, properties] : built) {
            auto onStart = properties.find("onStart");
            if (onStart != properties.end() && interpreter) interpreter->parseCmdList(onStart->second.toText());
        }
    }

    void save() override { ++saves; }
    void setConsentButtonScaleX(double scale) override { consentButtonScales.push_back(scale); }
};

} // namespace game::test
