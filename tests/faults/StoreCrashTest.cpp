// The game killed in the middle of writing its files: a child process flushes a local store (and writes a
// length-prefixed file) over and over, alternating between two versions, and is killed with SIGKILL at a different
// moment each time. Whatever moment it dies, the file it was writing is whole: the old version or the new one, never
// a mix, never cut short. At worst a hidden temporary stays beside it, which the next write does not mind.

#include "runtime/io/Files.h"
#include "runtime/io/IoFixtures.h"
#include "runtime/io/LocalStore.h"
#include "runtime/io/ValueJson.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A version of the saved data big enough that a write takes a while (about 250 KB of JSON).
rt::Value::Map version(int n) {
    rt::Value::Map map;
    map["version"] = n;
    rt::Value::List items;
    for (int i = 0; i < 5000; ++i) items.push_back(std::string(40, static_cast<char>('a' + n % 26)));
    map["items"] = std::move(items);
    return map;
}

std::string textVersion(int n) { return std::string(60000, static_cast<char>('A' + n % 26)); }

// Forks a child that runs the writes forever, each write followed by a byte on a pipe; once the first write is
// done, lets the child go on for `delay` (so that the kill lands somewhere inside a later write), kills and reaps it.
void killWhileWriting(const std::function<void(const std::function<void()>& wrote)>& writeForever,
                      std::chrono::microseconds delay) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        writeForever([&] {
            char done = 1;
            if (::write(pipeFds[1], &done, 1) != 1) ::_exit(1);
        });
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    pollfd wait{pipeFds[0], POLLIN, 0};
    const bool wrote = ::poll(&wait, 1, 30000) == 1;
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(wrote) << "the child wrote nothing in 30 s";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
}

// The entries of the folder apart from the hidden temporaries a killed write may leave.
std::vector<std::string> visibleEntries(const fs::path& folder) {
    std::vector<std::string> names;
    auto listed = rt::Files::list(folder);
    for (const std::string& name : listed.value())
        if (name.find(".tmp-") == std::string::npos) names.push_back(name);
    return names;
}

class StoreCrashTest : public ::testing::Test {
protected:
    iotest::TempFolder m_folder;
};

TEST_F(StoreCrashTest, AStoreFlushKilledAtAnyMomentLeavesTheOldOrTheNewVersion) {
    const fs::path file = m_folder.path / "stores" / "save.json";
    {
        rt::Runtime runtime;
        rt::LocalStore store("save", file);
        store.data() = version(0);
        ASSERT_TRUE(store.flush());
    }
    const int kills = 24;
    int newer = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(round);
        // The child starts from what the file holds and writes the next two versions in turn.
        int start = 0;
        {
            rt::Runtime runtime;
            rt::LocalStore store("save", file);
            ASSERT_TRUE(store.data().count("version"));
            start = static_cast<int>(store.data().at("version").toNumber());
        }
        killWhileWriting(
            [&](const std::function<void()>& wrote) {
                rt::Runtime runtime;
                rt::LocalStore store("save", file);
                for (int n = start + 1;; ++n) {
                    store.data() = version(n);
                    store.flush();
                    wrote();
                }
            },
            std::chrono::microseconds(round * 4000));

        rt::Runtime runtime;
        rt::LocalStore store("save", file);
        ASSERT_FALSE(fs::exists(file.parent_path() / "save.corrupt")) << "the killed write left a broken store";
        ASSERT_TRUE(store.data().count("version"));
        const int found = static_cast<int>(store.data().at("version").toNumber());
        EXPECT_EQ(store.data(), version(found)) << "a mix of versions";
        EXPECT_GT(found, start); // the child's first write was done before the kill
        if (found > start + 1) ++newer;
        EXPECT_EQ(visibleEntries(file.parent_path()), std::vector<std::string>{"save.json"});
    }
    // The kills landed at different moments: in some rounds later writes were done too.
    EXPECT_GT(newer, 0);

    // The next flush succeeds beside any temporaries left behind.
    rt::Runtime runtime;
    rt::LocalStore store("save", file);
    store.data()["after"] = true;
    EXPECT_TRUE(store.flush());
}

TEST_F(StoreCrashTest, ALengthPrefixedWriteKilledAtAnyMomentLeavesTheOldOrTheNewText) {
    const fs::path file = m_folder.path / "installedGames.str";
    ASSERT_TRUE(rt::Files::writeText(file, textVersion(0)));
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        killWhileWriting(
            [&](const std::function<void()>& wrote) {
                for (int n = 1;; ++n) {
                    rt::Files::writeText(file, textVersion(n));
                    wrote();
                }
            },
            std::chrono::microseconds(round * 300));
        auto text = rt::Files::readText(file);
        ASSERT_TRUE(text.ok()) << text.error();
        ASSERT_EQ(text.value().size(), 60000u);
        EXPECT_EQ(text.value(), std::string(60000, text.value()[0])) << "a mix of versions";
        EXPECT_EQ(visibleEntries(m_folder.path), std::vector<std::string>{"installedGames.str"});
    }
}

} // namespace
