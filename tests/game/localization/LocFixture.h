#pragma once

#include "localization/LocalizationQuil.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/io/Directories.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"
#include "runtime/native/DeviceInfo.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

// The bytes of a language file as the game ships them: byte-order mark, CR LF line ends, the end line.
inline std::vector<uint8_t> langFile(const std::vector<std::string>& lines) {
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : lines)
        text += line + "\r\n";
    text += "// end of document DO NOT REMOVE THAT LINE\r\n";
    return {text.begin(), text.end()};
}

// Copies the checked-in language files into an art folder, so that its library has them as the game ships them.
inline void copyLanguageFiles(const std::filesystem::path& artFolder) {
    std::filesystem::path lang = std::filesystem::path(PIZZA_SOURCE_DIR) / "assets/bytes/lang";
    std::filesystem::create_directories(artFolder / "bytes/lang");
    for (const auto& entry : std::filesystem::directory_iterator(lang))
        std::filesystem::copy_file(entry.path(), artFolder / "bytes/lang" / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

// An art library holding the checked-in language files (and nothing else), made once for the test program: the
// files are read from the source tree, so these tests see exactly what ships.
inline rt::Library& languageLibrary() {
    static rt::test::ArtFolder folder;
    static std::unique_ptr<rt::Library> library = [] {
        folder.writeLibrary("");
        copyLanguageFiles(folder.dir());
        return rt::Library::load(folder.dir());
    }();
    return *library;
}

// A headless run whose stores live in a temporary folder and whose art is the language library.
class LocRun {
public:
    explicit LocRun(const std::filesystem::path& storage) {
        runtime.singleton<rt::Directories>().setRoot(storage);
        Assets::setLibrary(&languageLibrary());
    }
    rt::DeviceInfo& device() { return runtime.singleton<rt::DeviceInfo>(); }

    rt::HeadlessRuntime runtime;
};

// A text field on the stage with a box and a plain format.
inline std::shared_ptr<rt::TextField> makeField(rt::HeadlessRuntime& runtime, double width, double height, double size,
                                                double y = 100) {
    auto field = rt::make<rt::TextField>();
    field->setBoxWidth(width);
    field->setBoxHeight(height);
    rt::TextFormat format;
    format.font = "_sans";
    format.size = size;
    field->setDefaultTextFormat(format);
    field->setY(y);
    runtime.stage().addChild(field);
    return field;
}

// The size the text ends at in writeInArea's own terms: the largest size below `start` at which the bold text,
// on one line, leaves 5 units free in a box of that size (widths counted `widthFactor` times wider).
inline int largestFittingSize(const std::string& text, int start, int boxWidth, int boxHeight, double widthFactor = 1) {
    auto probe = rt::make<rt::TextField>();
    probe->setBoxWidth(boxWidth);
    for (int size = start - 1; size > start - 100; --size) {
        rt::TextFormat format;
        format.font = "_sans";
        format.size = size;
        format.bold = true;
        probe->setText(text);
        probe->setTextFormat(format);
        double width = probe->textWidth() * widthFactor;
        if (static_cast<int>(width) <= boxWidth && width + 5 <= boxWidth && probe->textHeight() + 5 <= boxHeight)
            return size;
    }
    return start - 100;
}

} // namespace game::test
