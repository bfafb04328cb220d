#pragma once

#include "runtime/headless/HeadlessRuntime.h"

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Library;
}

namespace pizza {

// Pictures of every screen the game draws with its own words, in every language of the game's localization: for
// translators, and for reviewing at a glance that no text is cut, overflows or overlaps another. Each picture is
// made in a headless run of its own (stores in a temporary folder, the language chosen by hand), in which the screen
// is brought up the way the game brings it up: the back key for the leave prompt, losing focus for the resume
// panel, the rating prompt asked to show its dialog, the ad loading screen, the more-games screen with a list of
// games, the promotion banner on the leave screen, the desktop stand-in ads, and the good-job and pause panels of
// the cooking scenes asked for on the bus.
class Gallery {
public:
    // One screen of the gallery: its name (the picture's file name) and how it is brought up in a run.
    struct Screen {
        std::string name;
        std::function<void(class GalleryRun&)> show;
    };

    // Every screen, in the order of the pictures.
    static const std::vector<Screen>& screens();
    // The folder name of each language of the localization, in registration order: its label ("en_us", "es_ar").
    static std::vector<std::string> languageFolders(rt::Library& library);

    explicit Gallery(rt::Library& library) : m_library(library) {}
    // Writes DIR/<language>/<screen>.png for every language and screen; false, with a message on standard error,
    // when a picture cannot be made or written.
    bool write(const std::filesystem::path& dir) const;

private:
    rt::Library& m_library;
};

// A headless run that shows one screen in one language.
class GalleryRun {
public:
    // A run on the library with the localization's language at that index made current.
    GalleryRun(rt::Library& library, size_t language);
    ~GalleryRun();
    GalleryRun(const GalleryRun&) = delete;
    GalleryRun& operator=(const GalleryRun&) = delete;

    // Brings the screen up and lets the stage settle.
    void show(const Gallery::Screen& screen);
    rt::HeadlessRuntime& runtime() { return m_runtime; }
    // Keeps an object of the screen alive as long as the run.
    void keep(std::any object) { m_kept.push_back(std::move(object)); }
    // Writes the stage as a PNG file; false when that fails.
    bool writePicture(const std::filesystem::path& file);

private:
    // A folder of its own for the run's stores, removed after the run.
    struct Storage {
        Storage();
        ~Storage();
        std::filesystem::path path;
    };

    Storage m_storage;
    rt::HeadlessRuntime m_runtime;
    std::vector<std::any> m_kept;
};

} // namespace pizza
