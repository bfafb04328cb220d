#pragma once

// Shared pieces of the consent popup tests: an element factory with small elements built in code, and a runtime
// whose folders live in a fresh temporary folder.

#include "privacy/IPopupElementFactory.h"
#include "privacy/QuilEf.h"

#include "runtime/display/MovieClip.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/Directories.h"
#include "runtime/io/IoFixtures.h"

#include <memory>
#include <string>

namespace game::test {

// An element with a 100 x 50 box to press and a child clip "mc" of five frames, the fourth labelled "end".
class ClipEf : public QuilEf {
public:
    ClipEf() {
        graphics().beginFill(0xFFFFFF);
        graphics().drawRect(0, 0, 100, 50);
        auto timeline = std::make_shared<rt::TimelineData>();
        timeline->frames.resize(5);
        timeline->labels = {{"end", 4}};
        timeline->finalize();
        auto mc = rt::make<rt::MovieClip>();
        mc->initTimeline(timeline);
        mc->setName("mc");
        addChild(mc);
    }
    rt::MovieClip& mc() { return *getChildByNameAs<rt::MovieClip>("mc"); }
};

// An element that counts how often its property "hits" is set, so per-frame lists can be counted.
class CountingEf : public QuilEf {
public:
    int hits = 0;
    bool setProperty(const std::string& name, const rt::Value& value) override {
        if (name != "hits") return QuilEf::setProperty(name, value);
        ++hits;
        return true;
    }
};

// Kinds "ctrl" (a bare QuilEf), "clip" (ClipEf) and "count" (CountingEf).
class TestElementFactory : public IPopupElementFactory {
public:
    std::shared_ptr<QuilEf> makeElement(std::string_view kind) override {
        if (kind == "ctrl") return rt::make<QuilEf>();
        if (kind == "clip") return rt::make<ClipEf>();
        if (kind == "count") return rt::make<CountingEf>();
        return nullptr;
    }
};

// Puts the runtime's app storage, documents and home into the folder (a TempFolder of the test), so that a later
// runtime on the same folder sees what this one stored.
inline void storeUnder(rt::HeadlessRuntime& runtime, const std::filesystem::path& folder) {
    runtime.singleton<rt::Directories>().setRoot(folder);
}

} // namespace game::test
