/*
 * Checks the named property stores that carry data from one run to the next as JSON files. A test
 * opens a headless runtime rooted in its temporary folder, gets a store by name, changes its data
 * and flushes it; dropping the runtime and opening another plays the part of a restart. The run
 * has to be open before a store is asked for, so that the store resolves inside that folder.
 * Further tests plant damaged or leftover files beforehand, or make the write fail, and check that
 * neither the old file nor the data in memory is lost.
 */
#include "runtime/io/LocalStore.h"

#include "IoFixtures.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <stdexcept>

using namespace rt;
namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The folders are made first because a test may plant a store before any run has created them.
void writeRaw(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// GoogleTest builds a new fixture for each test, so the runs within one test share m_tmp and
// different tests do not. The runtimes are locals of the test body and end before the folder is
// removed.
class LocalStoreTest : public ::testing::Test {
protected:
    // A runtime whose app storage is in the test's folder; a new one reads what the last one flushed.
    std::unique_ptr<HeadlessRuntime> openRun() {
        auto runtime = std::make_unique<HeadlessRuntime>();
        // The root is set before the runtime is handed out, so even the first store opened lands
        // in the temporary folder.
        runtime->singleton<Directories>().setRoot(m_tmp.path);
        return runtime;
    }
    fs::path storeFile(const std::string& name) const { return m_tmp.path / "app" / "stores" / (name + ".json"); }

    iotest::TempFolder m_tmp;
};

TEST_F(LocalStoreTest, FlushedPropertiesComeBackInTheNextRun) {
    {
        // Locals are destroyed in reverse order, so the store handle goes before the runtime it
        // came from.
        auto run = openRun();
        auto store = LocalStore::getLocal("progress");
        EXPECT_TRUE(store->data().empty());
        store->data()["level"] = 3;
        store->data()["name"] = "Zoë 🍕";
        store->data()["music"] = false;
        store->data()["toppings"] = Value::List{"ham", 2.5, Value()};
        store->data()["best"] = Value::Map{{"time", 12.25}, {"stars", Value::List{1, 2}}};
        store->data()["broken"] = std::numeric_limits<double>::quiet_NaN();
        ASSERT_TRUE(store->flush());
        // Set after the flush and absent from the expected map below: ending a run does not save
        // by itself.
        store->data()["unflushed"] = 1;
    }
    auto run = openRun();
    const Value::Map expected{
        {"level", 3},
        {"name", "Zoë 🍕"},
        {"music", false},
        {"toppings", Value::List{"ham", 2.5, Value()}},
        {"best", Value::Map{{"time", 12.25}, {"stars", Value::List{1, 2}}}},
        {"broken", Value()}, // NaN has no JSON form
    };
    // The whole maps are compared, so a missing key, an extra key or a changed type fails the
    // test.
    EXPECT_EQ(Value(LocalStore::getLocal("progress")->data()), Value(expected));
}

TEST_F(LocalStoreTest, OneObjectPerNameAndOnlySafeNames) {
    auto run = openRun();
    // Asking twice gives the same object, so two parts of a game see each other's changes. The
    // next line shows that names are case-sensitive.
    EXPECT_EQ(LocalStore::getLocal("settings"), LocalStore::getLocal("settings"));
    EXPECT_NE(LocalStore::getLocal("settings"), LocalStore::getLocal("Settings"));
    // The long name here has 64 characters, the most that is accepted; the one in the bad list has
    // 65.
    for (const char* good : {"a", "Game_1.save-2", "0123456789012345678901234567890123456789012345678901234567890123"})
        EXPECT_NO_THROW(LocalStore::getLocal(good)) << good;
    for (const char* bad : {"", ".", "..", "../escape", "a/b", "with space", "ü",
                            "01234567890123456789012345678901234567890123456789012345678901234"})
        EXPECT_THROW(LocalStore::getLocal(bad), std::invalid_argument) << bad;
    EXPECT_EQ(LocalStore::getLocal("settings")->file(), storeFile("settings"));
}

TEST_F(LocalStoreTest, ObjectReferencesAreLeftOutWithATraceLine) {
    auto run = openRun();
    auto store = LocalStore::getLocal("things");
    store->data()["object"] = make<EventDispatcher>();
    // An object inside a list becomes null and is not dropped, so 3 keeps its index 2. At the top
    // level the whole key goes.
    store->data()["list"] = Value::List{1, make<EventDispatcher>(), 3};
    store->data()["kept"] = "yes";
    ASSERT_TRUE(store->flush());
    // The exact text depends on keys being written in sorted order: "kept" comes before "list"
    // although it was set later.
    EXPECT_EQ(contentOf(storeFile("things")), R"({"kept":"yes","list":[1,null,3]})");
    EXPECT_TRUE(run->log().contains("Not storable: things.object refers to an object"));
    EXPECT_TRUE(run->log().contains("Not storable: things.list[1]"));
}

TEST_F(LocalStoreTest, UnreadableStoreIsSetAsideAndTreatedAsEmpty) {
    // The cases fail at different points: broken syntax, valid JSON whose top level is a list,
    // nesting of 101 levels counting the outer map, and no content at all.
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "{\"level\": 3, oops"},
        {"not a map", "[1, 2, 3]"},
        {"nested too deep", "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}"},
        {"empty", ""},
    };
    for (const auto& [what, content] : cases) {
        // The damaged file must be in place before the store is opened, since opening reads it.
        // Each round overwrites the store flushed by the round before, and its new run reads the
        // file afresh.
        writeRaw(storeFile("save"), content);
        auto run = openRun();
        auto store = LocalStore::getLocal("save");
        EXPECT_TRUE(store->data().empty()) << what;
        EXPECT_FALSE(fs::exists(storeFile("save"))) << what;
        // The extension is replaced, not appended, so save.json becomes save.corrupt. Later rounds
        // expect their own content there, so an earlier set-aside file is overwritten.
        EXPECT_EQ(contentOf(storeFile("save").replace_extension(".corrupt")), content) << what;
        EXPECT_TRUE(run->log().contains("LocalStore save: unreadable store")) << what;
        // Setting the bad file aside leaves the name free, and the store can be filled and flushed
        // at once.
        store->data()["fresh"] = true;
        EXPECT_TRUE(store->flush()) << what;
    }
}

// A kill between writing the temporary file and renaming it leaves the temporary file behind: opening the store
// removes those of writers that are gone and keeps a live writer's and other stores' files.
TEST_F(LocalStoreTest, OpeningRemovesTheTemporaryFilesOfInterruptedWrites) {
    // The first number in a temporary name is the writer's process id. Linux ids stay below
    // 4194304, so 2147483646 can belong to no running process.
    const fs::path folder = storeFile("save").parent_path();
    const std::string gone = ".save.json.tmp-2147483646-0";
    const std::string live = ".save.json.tmp-1-3"; // process 1 is always running
    const std::string other = ".other.json.tmp-2147483646-0";
    for (const auto& name : {gone, live, other})
        writeRaw(folder / name, "{\"half\": ");
    writeRaw(storeFile("save"), "{\"level\": 3}");

    auto run = openRun();
    auto store = LocalStore::getLocal("save");
    EXPECT_EQ(store->data().at("level").toNumber(), 3);
    EXPECT_FALSE(fs::exists(folder / gone));
    EXPECT_TRUE(fs::exists(folder / live));
    EXPECT_TRUE(fs::exists(folder / other));
    EXPECT_TRUE(run->log().contains("LocalStore save: removed the temporary file of an interrupted write, " + gone));
}

TEST_F(LocalStoreTest, FailedFlushOnAFullDiskKeepsTheOldFileAndTheData) {
    auto run = openRun();
    auto store = LocalStore::getLocal("save");
    store->data()["level"] = 1;
    ASSERT_TRUE(store->flush());
    const std::string old = contentOf(storeFile("save"));
    // The first store is a few bytes long and fits under the 1024-byte limit set below; these 4096
    // characters do not.
    store->data()["story"] = std::string(4096, 's');

    // A file size limit stands in for a full disk (it binds root too): writes past it fail with EFBIG.
    auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is stored and checked later, because output of the test framework to a file would
    // also be bound by the limit.
    bool flushed = store->flush();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // The signal handling goes back after the limit is lifted. By default SIGXFSZ ends the
    // process, so it has to be ignored for as long as a write can hit the limit.
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(flushed);
    EXPECT_TRUE(run->log().contains("LocalStore save: flush failed"));
    EXPECT_EQ(contentOf(storeFile("save")), old);
    // The partly written temporary file is gone too, so repeated failures do not fill the folder.
    EXPECT_EQ(Files::list(storeFile("save").parent_path()).value(), std::vector<std::string>{"save.json"});
    EXPECT_EQ(store->data().at("story").asText().size(), 4096u);
    ASSERT_TRUE(store->flush()); // room again: the kept data goes out
    EXPECT_NE(contentOf(storeFile("save")).find("sss"), std::string::npos);
}

// Takes the right to override file permissions out of the calling thread's effective capabilities while it lives,
// so that a folder's permissions bind root too (CI runs as root); for a plain user it changes nothing. Capabilities
// belong to a thread, so other threads keep theirs.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        // Version 3 of the interface passes capabilities as two 32-bit words, so both are copied.
        // The two bits cleared below lie in the first word.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // The permitted set is left alone, which is what allows the destructor to raise the
        // effective bits again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutPermissionOverride() {
        if (m_lowered) ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would restore the saved capabilities a second time, perhaps while another guard is
    // still meant to hold.
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

    // Whether permissions now bind this thread: it never had the override, or it gave it up.
    bool bound() const { return m_lowered || (m_saved[0].effective & (1u << CAP_DAC_OVERRIDE)) == 0; }

private:
    // A process id of 0 means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

TEST_F(LocalStoreTest, FailedFlushIntoAReadOnlyFolderKeepsTheOldFile) {
    auto run = openRun();
    auto store = LocalStore::getLocal("save");
    store->data()["level"] = 1;
    ASSERT_TRUE(store->flush());
    const std::string old = contentOf(storeFile("save"));
    store->data()["level"] = 2;
    {
        WithoutPermissionOverride asPlainUser;
        // This check comes before the folder is locked, so stopping here leaves nothing to undo.
        ASSERT_TRUE(asPlainUser.bound());
        // 0500 lets the owner list and enter the folder but not create or rename entries, so a
        // replacement file cannot be put in place.
        fs::permissions(storeFile("save").parent_path(), fs::perms(0500));
        EXPECT_FALSE(store->flush());
        // The rights must come back for the fixture to delete the folder. The check above is an
        // EXPECT, so this line runs even when it fails.
        fs::permissions(storeFile("save").parent_path(), fs::perms::owner_all);
    }
    EXPECT_EQ(contentOf(storeFile("save")), old);
    EXPECT_EQ(store->data().at("level"), Value(2));
}

TEST_F(LocalStoreTest, ClearEmptiesTheStoreAndRemovesItsFile) {
    {
        auto run = openRun();
        auto store = LocalStore::getLocal("save");
        store->data()["level"] = 4;
        ASSERT_TRUE(store->flush());
        // No flush follows: clearing removes the file right away, and the second run confirms that
        // nothing returns.
        store->clear();
        EXPECT_TRUE(store->data().empty());
        EXPECT_FALSE(fs::exists(storeFile("save")));
    }
    auto run = openRun();
    EXPECT_TRUE(LocalStore::getLocal("save")->data().empty());
}

} // namespace
