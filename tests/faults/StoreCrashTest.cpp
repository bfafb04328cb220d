// The game killed in the middle of writing its files: a child process flushes a local store (and writes a
// length-prefixed file) over and over, a new version each time, and is killed with SIGKILL at a different moment
// of a write each time. Whatever moment it dies, the file it was writing is whole: the old version or the new one,
// never a mix, never cut short. At worst a hidden temporary stays beside it, which the next write does not mind.

#include "runtime/io/Files.h"
#include "runtime/io/IoFixtures.h"
#include "runtime/io/LocalStore.h"
#include "runtime/io/ValueJson.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    // Few long texts: the time of a flush goes to writing the file more than to making its text.
    for (int i = 0; i < 50; ++i)
        items.push_back(std::string(5000, static_cast<char>('a' + n % 26)));
    map["items"] = std::move(items);
    return map;
}

std::string textVersion(int n) { return std::string(60000, static_cast<char>('A' + n % 26)); }

// Waits for the next event of the watch whose name holds a hidden temporary's mark; false after 30 s.
bool nextTemporaryEvent(int watch, uint32_t mask) {
    alignas(inotify_event) char buffer[4096];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{watch, POLLIN, 0};
        if (::poll(&wait, 1, 1000) != 1) continue;
        ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & mask) && event->len > 0 && std::string(event->name).find(".tmp-") != std::string::npos)
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// Forks a child that writes into the folder forever and kills it in the middle of a write. A write makes a hidden
// temporary and renames it over the file; the first write shows how long that takes, and the child is killed
// `part` of that time after a later temporary appears, so kills spread over every moment of the write (writing,
// fsync, rename, and with `part` over 1 just after it). Reaps the child.
void killWhileWriting(const fs::path& folder, const std::function<void()>& writeForever, double part) {
    int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_FROM), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeForever();
        ::_exit(0);
    }
    const bool created = nextTemporaryEvent(watch, IN_CREATE);
    const auto start = std::chrono::steady_clock::now();
    const bool renamed = created && nextTemporaryEvent(watch, IN_MOVED_FROM);
    const auto write = std::chrono::steady_clock::now() - start;
    const bool again = renamed && nextTemporaryEvent(watch, IN_CREATE);
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(write * part));
    ::kill(child, SIGKILL);
    ::close(watch);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(again) << "the child did not start a second write in time";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
}

// The hidden temporaries a killed write may leave in the folder.
size_t temporaries(const fs::path& folder) {
    auto listed = rt::Files::list(folder);
    return static_cast<size_t>(std::count_if(listed.value().begin(), listed.value().end(), [](const std::string& name) {
        return name.find(".tmp-") != std::string::npos;
    }));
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
    int midWrite = 0;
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
        const size_t leftBefore = temporaries(file.parent_path());
        killWhileWriting(
            file.parent_path(),
            [&] {
                rt::Runtime runtime;
                rt::LocalStore store("save", file);
                for (int n = start + 1;; ++n) {
                    store.data() = version(n);
                    store.flush();
                }
            },
            1.2 * round / kills);
        if (temporaries(file.parent_path()) > leftBefore) ++midWrite;

        rt::Runtime runtime;
        rt::LocalStore store("save", file);
        EXPECT_EQ(temporaries(file.parent_path()), 0u) << "opening the store removes what killed writes left";
        ASSERT_FALSE(fs::exists(file.parent_path() / "save.corrupt")) << "the killed write left a broken store";
        ASSERT_TRUE(store.data().count("version"));
        const int found = static_cast<int>(store.data().at("version").toNumber());
        EXPECT_EQ(store.data(), version(found)) << "a mix of versions";
        EXPECT_GT(found, start); // the child's first write was done before the kill
        EXPECT_EQ(visibleEntries(file.parent_path()), std::vector<std::string>{"save.json"});
    }
    // Some kills landed in the middle of writing the file, where a broken store could have been left.
    EXPECT_GT(midWrite, 0);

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
            m_folder.path,
            [&] {
                for (int n = 1;; ++n)
                    rt::Files::writeText(file, textVersion(n));
            },
            1.2 * round / 16);
        auto text = rt::Files::readText(file);
        ASSERT_TRUE(text.ok()) << text.error();
        ASSERT_EQ(text.value().size(), 60000u);
        EXPECT_EQ(text.value(), std::string(60000, text.value()[0])) << "a mix of versions";
        EXPECT_EQ(visibleEntries(m_folder.path), std::vector<std::string>{"installedGames.str"});
    }
}

} // namespace
