#pragma once

#include "sim/RatingDialog.h"
#include "sim/RatingPlugin.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/Directories.h"
#include "runtime/io/UrlOpener.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim::test {

// A folder for the device's stores that outlives single runs, so a test can start the app again on the same
// "device"; removed when the test ends.
using DeviceFolder = rt::test::TempFolder;

// One run of the app on that device with the desktop rating extension installed: a calendar the test moves, and
// a URL opener that records instead of starting a browser.
class RatingRun {
public:
    explicit RatingRun(const DeviceFolder& device, RatingPlugin::Settings settings = {}, double calendarMs = 1.7e12)
        : calendar(std::make_shared<double>(calendarMs)) {
        runtime.singleton<rt::Directories>().setRoot(device.path);
        rt::UrlOpener::current().setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        settings.calendar = [day = calendar] { return *day; };
        plugin = RatingPlugin::install(std::move(settings));
    }

    // Moves the device's calendar on.
    void passDays(double days) { *calendar += days * RatingPlugin::DAY_MS; }

    // The dialog's part of that instance name (a text field or a button).
    rt::DisplayObject& dialogPart(const std::string& name) const {
        RatingDialog* dialog = plugin->dialog();
        if (!dialog) throw std::logic_error("no rating dialog on the stage");
        for (int i = 0; i < dialog->numChildren(); ++i)
            if (auto* panel = dynamic_cast<rt::DisplayObjectContainer*>(dialog->getChildAt(i)))
                if (rt::DisplayObject* part = panel->getChildByName(name)) return *part;
        throw std::logic_error("no dialog part " + name);
    }
    // The text shown by a text part, or by the label of a button part.
    // The text of a part as written, without the line breaks its fitting put in place of spaces.
    std::string dialogText(const std::string& name) const {
        rt::DisplayObject& part = dialogPart(name);
        auto unbroken = [](std::string text) {
            std::replace(text.begin(), text.end(), '\n', ' ');
            return text;
        };
        if (auto* field = dynamic_cast<rt::TextField*>(&part)) return unbroken(field->text());
        auto& button = dynamic_cast<rt::DisplayObjectContainer&>(part);
        for (int i = 0; i < button.numChildren(); ++i)
            if (auto* label = dynamic_cast<rt::TextField*>(button.getChildAt(i))) return unbroken(label->text());
        throw std::logic_error("no label on " + name);
    }
    // Taps a button of the dialog in its middle, as the player would.
    void tap(const std::string& name) {
        rt::Rectangle box = dialogPart(name).getBounds(&runtime.stage());
        runtime.click(box.x + box.width / 2, box.y + box.height / 2);
    }

    rt::HeadlessRuntime runtime;
    std::shared_ptr<double> calendar;
    std::shared_ptr<RatingPlugin> plugin;
    std::vector<std::string> opened;
};

} // namespace sim::test
