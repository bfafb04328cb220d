/*
 * Checks how a list of installed game keys is merged from several copies and written back. The
 * copies are a text file under each of app storage, documents and home, plus a local store.
 * Constructing the storage object does the reading, merging and writing, so a case prepares the
 * copies first, then constructs the object and looks at the list and the files. The last case
 * covers a separate key-value store and what it keeps from one run to the next.
 */
#include "publisher/StorageInstalledGames.h"

#include "publisher/utils/Data.h"

#include "runtime/io/IoFixtures.h"

#include "runtime/io/Directories.h"
#include "runtime/io/Files.h"
#include "runtime/io/LocalStore.h"

#include <gtest/gtest.h>

#include <fstream>

using game::StorageInstalledGames;
namespace fs = std::filesystem;

namespace {

constexpr const char* kOwn = "own0123456789abcdef0123456789abc";

class StorageInstalledGamesTest : public ::testing::Test {
protected:
    StorageInstalledGamesTest() { freshDevice(); }

    // A new run on a device of its own (folders under a new sub-folder), for each case of a table.
    void freshDevice() {
        // Destroys the old run before the new one is built; assignment alone would construct the
        // second while the first still existed.
        m_run.reset();
        m_run = std::make_unique<rt::HeadlessRuntime>();
        m_run->singleton<rt::Directories>().setRoot(m_folder.path / std::to_string(m_devices++));
    }

    rt::Directories& dirs() { return m_run->singleton<rt::Directories>(); }
    fs::path copy(const fs::path& root) { return root / "quillorainstalledList" / "installedGames.str"; }
    fs::path appCopy() { return copy(dirs().appStorage()); }
    fs::path docCopy() { return copy(dirs().documents()); }
    fs::path homeCopy() { return copy(dirs().home()); }
    void write(const fs::path& file, const std::string& text) {
        ASSERT_TRUE(rt::Files::createDirectories(file.parent_path()));
        ASSERT_TRUE(rt::Files::writeText(file, text));
    }
    // Puts the bytes down exactly as given, without the length prefix that write() gets from
    // Files::writeText, so that malformed files can be made.
    void writeRaw(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string read(const fs::path& file) {
        auto text = rt::Files::readText(file);
        // A missing or malformed file yields a text that no expected list equals, so the
        // comparison fails instead of reading an absent value.
        return text ? text.value() : "<unreadable>";
    }
    rt::Value storedList() { return rt::LocalStore::getLocal("quillorainstalledList")->data()["list"]; }

    // Declared before m_run and therefore destroyed after it, so the folder outlasts the run that
    // uses it.
    iotest::TempFolder m_folder;
    std::unique_ptr<rt::HeadlessRuntime> m_run;
    int m_devices = 0;
};

TEST_F(StorageInstalledGamesTest, FirstGameOnADeviceWritesItsKeyToEveryCopy) {
    StorageInstalledGames storage(kOwn);
    EXPECT_TRUE(storage.externalWrite());
    EXPECT_EQ(storage.istalledGames(), kOwn);
    for (const fs::path& file : {appCopy(), docCopy(), homeCopy()})
        EXPECT_EQ(read(file), kOwn) << file;
    EXPECT_EQ(storedList().toText(), kOwn);
    auto probe = rt::Files::readBytes(dirs().documents() / "quillorainstalledList" / "support.tss");
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe.value().empty());
    // The bytes are exactly the 16-bit big-endian count and the text.
    auto bytes = rt::Files::readBytes(appCopy());
    ASSERT_TRUE(bytes);
    // The key has 32 characters, so the prefix bytes are 0 and 32 and the file is 34 bytes long.
    EXPECT_EQ(bytes.value().size(), 2 + std::string(kOwn).size());
    EXPECT_EQ(bytes.value()[0], 0);
    EXPECT_EQ(bytes.value()[1], std::string(kOwn).size());
}

TEST_F(StorageInstalledGamesTest, MergingWalksEachCopyFromItsLastKeyAndWritesNothingWhenKnown) {
    write(appCopy(), std::string("key1,key2,") + kOwn);
    StorageInstalledGames storage(kOwn);
    // Read from its end, key1,key2,own gives own, key2, key1. The own key was found, so the file
    // keeps its old order and no other copy is created.
    EXPECT_EQ(storage.keys(), (std::vector<std::string>{kOwn, "key2", "key1"}));
    EXPECT_EQ(storage.istalledGames(), std::string(kOwn) + ",key2,key1");
    EXPECT_EQ(read(appCopy()), std::string("key1,key2,") + kOwn);
    EXPECT_FALSE(rt::Files::exists(docCopy()));
    EXPECT_TRUE(storedList().isNone());
}

TEST_F(StorageInstalledGamesTest, SharedCopyOfAnotherGameIsMergedAndWrittenBackWithThisKey) {
    write(docCopy(), "other1,other2");
    write(homeCopy(), "other2,home1");
    auto store = rt::LocalStore::getLocal("quillorainstalledList");
    store->data()["list"] = "stored1,other1";
    StorageInstalledGames storage(kOwn);
    // Documents gives other2, other1; home gives home1, as its other2 is already known; the local
    // store gives stored1, as its other1 is known too. The own key was in none of them and goes
    // last.
    const std::string expected = std::string("other2,other1,home1,stored1,") + kOwn;
    EXPECT_EQ(storage.istalledGames(), expected);
    for (const fs::path& file : {appCopy(), docCopy(), homeCopy()})
        EXPECT_EQ(read(file), expected) << file;
    EXPECT_EQ(storedList().toText(), expected);
}

TEST_F(StorageInstalledGamesTest, PiecesShorterThanThreeCharactersAreDropped) {
    struct Case {
        const char* text;
        std::vector<std::string> merged;
    };
    // Spaces count and are kept, so "  a" is three characters long and stays. In the third row ab
    // is too short and the second abc is a duplicate, which leaves one abc.
    const Case cases[] = {
        {"ab,,x,abc,日本語", {"日本語", "abc"}},
        {",,,", {}},
        {"abc,abc,ab", {"abc"}},
        {"  a,key", {"key", "  a"}},
    };
    for (const Case& c : cases) {
        write(appCopy(), c.text);
        StorageInstalledGames storage(kOwn);
        std::vector<std::string> expected = c.merged;
        expected.push_back(kOwn);
        EXPECT_EQ(storage.keys(), expected) << c.text;
        // The constructor has just written the merged list to the other copies as well; on the
        // same device the next row would read those keys back.
        freshDevice();
    }
}

TEST_F(StorageInstalledGamesTest, UnreadableCopiesCountAsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first prefix announces 32 bytes where 5 follow. The second has the right count but
    // invalid text. The third file exceeds the 65535 bytes that a 16-bit count can express, and
    // the last is too short to hold a prefix.
    const Case cases[] = {
        {"count beyond the bytes", std::string("\x00\x20", 2) + "short"},
        {"not UTF-8", std::string("\x00\x04", 2) + "ab\xff\xfe"},
        {"larger than a length prefix counts", std::string("\x00\x03", 2) + "big" + std::string(70000, 'x')},
        {"no prefix", "k"},
    };
    for (const Case& c : cases) {
        writeRaw(docCopy(), c.bytes);
        // A readable copy beside the bad one shows that merging goes on; the bad file is then
        // replaced by the merged list.
        write(appCopy(), "app1");
        StorageInstalledGames storage(kOwn);
        EXPECT_EQ(storage.keys(), (std::vector<std::string>{"app1", kOwn})) << c.what;
        EXPECT_EQ(read(docCopy()), std::string("app1,") + kOwn) << c.what;
        freshDevice();
    }
}

TEST_F(StorageInstalledGamesTest, WithoutAWritableDocumentsFolderOnlyPrivateCopiesAreUsed) {
    // A file where the documents folder should be: nothing can be made inside it.
    fs::path blocked = m_folder.path / "not-a-folder";
    writeRaw(blocked, "x");
    dirs().setDocuments(blocked);
    // With externalWrite() false the home copy is left out too: home1 is neither merged nor
    // overwritten, while the app copy and the local store still get the key.
    write(homeCopy(), "home1");
    StorageInstalledGames storage(kOwn);
    EXPECT_FALSE(storage.externalWrite());
    EXPECT_EQ(storage.istalledGames(), kOwn);
    EXPECT_EQ(read(appCopy()), kOwn);
    EXPECT_EQ(read(homeCopy()), "home1");
    EXPECT_EQ(storedList().toText(), kOwn);
}

TEST_F(StorageInstalledGamesTest, AFullListStillTakesThisGamesKey) {
    std::string full;
    // 33 is a comma plus the 32-character own key, so the loop ends once that key no longer fits.
    // Using the current length as the number keeps the pieces distinct: k100000, k100007, k100015.
    while (full.size() + 33 <= rt::Files::kMaxTextBytes)
        full += std::string(full.empty() ? "" : ",") + "k" + std::to_string(full.size() + 100000);
    write(docCopy(), full);
    // This copy holds 60002 bytes, 40001 of them in a single key. Together with the documents copy
    // it exceeds the limit, so not everything can be kept, yet the own key must still come last.
    write(appCopy(), full.substr(0, 20000) + ",x" + std::string(40000, 'y'));
    StorageInstalledGames storage(kOwn);
    EXPECT_EQ(storage.keys().back(), kOwn);
    EXPECT_LE(storage.istalledGames().size(), rt::Files::kMaxTextBytes);
    EXPECT_EQ(read(appCopy()), storage.istalledGames());
}

TEST(PublisherData, LoadTellsAbsentFromStoredNullAndValuesOutliveTheRun) {
    iotest::TempFolder folder;
    {
        // The inner block ends this run before the next begins, so the later reads depend on what
        // was stored under the folder.
        rt::HeadlessRuntime run;
        run.singleton<rt::Directories>().setRoot(folder.path);
        EXPECT_FALSE(game::Data::load("UDID").has_value());
        game::Data::save("UDID", rt::Value());
        ASSERT_TRUE(game::Data::load("UDID").has_value());
        EXPECT_TRUE(game::Data::load("UDID")->isNone());
        game::Data::save("other", "kept");
    }
    rt::HeadlessRuntime run;
    run.singleton<rt::Directories>().setRoot(folder.path);
    ASSERT_TRUE(game::Data::load("UDID").has_value());
    EXPECT_TRUE(game::Data::load("UDID")->isNone());
    EXPECT_EQ(game::Data::load("other")->toText(), "kept");
    EXPECT_TRUE(rt::Files::exists(folder.path / "app" / "stores" / "QuilLora_data.json"));
}

} // namespace
