/*
 * Checks which paths the runtime returns for its storage, documents and home folders when the
 * environment is a fake one. Each test builds a Directories over a lookup function backed by a
 * map, sets a name or a root, then compares the paths it gets back. A temporary folder acts as
 * home or root, so folders made on first use land there and not in the real home.
 */
#include "runtime/io/Directories.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace rt;
namespace fs = std::filesystem;

namespace {

// The lambda keeps its own copy of the map, so the lookup stays valid after the caller's temporary
// is gone. A name missing from the map gives nullopt, which differs from a variable set to an
// empty string.
Directories::Environment environmentOf(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Directories, DefaultsComeFromXdgAndHome) {
    rt::test::TempFolder tmp("pizza-dirs");
    std::string home = (tmp.path / "h").string();
    struct Case {
        std::map<std::string, std::string> vars;
        fs::path app, documents;
    } cases[] = {
        {{{"HOME", home}}, tmp.path / "h/.local/share/pizza-chef", tmp.path / "h/Documents"},
        {{{"HOME", home},
          {"XDG_DATA_HOME", (tmp.path / "data").string()},
          {"XDG_DOCUMENTS_DIR", (tmp.path / "docs").string()}},
         tmp.path / "data/pizza-chef",
         tmp.path / "docs"},
    };
    for (auto& c : cases) {
        Directories dirs(environmentOf(c.vars));
        // Until the app names itself its storage is named after the running program.
        EXPECT_EQ(dirs.appStorage(), c.app.parent_path() / fs::read_symlink("/proc/self/exe").filename());
        // The storage path was already asked for above, so this also shows that a first answer
        // does not fix the name.
        dirs.setAppName("pizza-chef");
        EXPECT_EQ(dirs.appStorage(), c.app);
        EXPECT_EQ(dirs.documents(), c.documents);
        EXPECT_EQ(dirs.home(), fs::path(home));
    }
}

TEST(Directories, RootPutsAllThreeUnderOneFolderMadeOnFirstUse) {
    rt::test::TempFolder tmp("pizza-dirs");
    Directories dirs(environmentOf({{"HOME", (tmp.path / "unused").string()}}));
    dirs.setRoot(tmp.path / "run");
    EXPECT_FALSE(fs::exists(tmp.path / "run"));
    EXPECT_EQ(dirs.appStorage(), tmp.path / "run/app");
    EXPECT_TRUE(fs::is_directory(tmp.path / "run/app"));
    EXPECT_FALSE(fs::exists(tmp.path / "run/documents")); // not asked for yet
    EXPECT_EQ(dirs.documents(), tmp.path / "run/documents");
    EXPECT_EQ(dirs.home(), tmp.path / "run/home");
    EXPECT_TRUE(fs::is_directory(tmp.path / "run/documents"));
    EXPECT_TRUE(fs::is_directory(tmp.path / "run/home"));
    EXPECT_FALSE(fs::exists(tmp.path / "unused"));
    dirs.setAppName("pizza-chef"); // a storage set by hand stays where it was put
    EXPECT_EQ(dirs.appStorage(), tmp.path / "run/app");
}

TEST(Directories, AppNameMustBeOnePlainFolderName) {
    rt::test::TempFolder tmp("pizza-dirs");
    Directories dirs(environmentOf({{"HOME", tmp.path.string()}}));
    // The explicit length 3 keeps the NUL in the last name; without it the string would end there
    // and be the plain name "a".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "../x", std::string("a\0b", 3)})
        EXPECT_THROW(dirs.setAppName(name), std::invalid_argument) << name;
    // A refused name leaves the object usable: the next valid one takes effect as usual.
    dirs.setAppName("pizza-chef");
    EXPECT_EQ(dirs.appStorage(), tmp.path / ".local/share/pizza-chef");
}

} // namespace
