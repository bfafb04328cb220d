#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace rt::test {

// A fresh, empty folder under the system's temporary folder for one test, removed with all it holds when it goes.
// Its name tells the prefix, the process, the test and a count, so that tests running in parallel processes and
// several folders of one test never meet, and a folder left by a crashed run is recognisable.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "pizza") : path(makePath(prefix)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // A test may have taken the folder's own permissions away; give them back so that it can be removed.
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path path;

private:
    static std::filesystem::path makePath(const std::string& prefix) {
        static int made = 0;
        std::string name = prefix + "-" + std::to_string(::getpid());
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        name += "-" + std::to_string(++made);
        // Parameterised tests have a slash in their names; the folder stays one level deep.
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::temp_directory_path() / name;
    }
};

} // namespace rt::test
