#include "runtime/io/Directories.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace rt;
namespace fs = std::filesystem;

namespace {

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
}

} // namespace
