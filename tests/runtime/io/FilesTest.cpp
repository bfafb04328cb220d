/*
 * Runs the file helpers against real files, in a fresh folder where a test needs one: path
 * containment, text behind a two-byte length, whole-file replacement, bounded reads and folder
 * operations. Failures come back as results that test false, so the tests check the result first
 * and then its value or error. Small stream helpers go around Files to plant exact bytes or to see
 * what is on disk, so a mistake in Files cannot cancel itself out.
 */
#include "runtime/io/Files.h"

#include "IoFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <utility>

using namespace rt;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// A file that cannot be opened reads as an empty string. Binary mode and stream iterators keep
// each byte, including NULs and line ends.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that closes at the end of the statement, so the content is in the file
// before the next line of a test reads it. The parent folder must already exist.
void writeRaw(const fs::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary).write(content.data(), std::streamsize(content.size()));
}

TEST(Files, ResolveUnderKeepsRelativePathsInsideTheRoot) {
    const fs::path root = "/data/app";
    // "a/.." never leaves the root but names the root itself, which is refused as well.
    // Backslashes are refused although Linux treats them as ordinary name characters.
    const std::pair<const char*, std::optional<fs::path>> cases[] = {
        {"saves/slot1.bin", root / "saves/slot1.bin"},
        {"./a/./b", root / "a/b"},
        {"../x", std::nullopt},
        {"a/../../b", std::nullopt},
        {"a/..", std::nullopt},
        {"/etc", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
        {"a\\..\\b", std::nullopt},
    };
    for (const auto& [relative, expected] : cases)
        EXPECT_EQ(Files::resolveUnder(root, relative), expected) << relative;
    EXPECT_FALSE(Files::resolveUnder(root, std::string_view("a\0b", 3)));
}

TEST(Files, LengthPrefixedTextRoundTripsWithABigEndianByteCount) {
    iotest::TempFolder tmp;
    // 300 is 0x012C, so its prefix is the bytes 01 2C; swapped bytes would read as 11265. Shorter
    // texts leave the high byte zero, and the last one is the longest text allowed.
    const std::string texts[] = {"", "plain", "Grüße, 日本語, عربى, ไทย 🍕", std::string(300, 'x'),
                                 std::string(Files::kMaxTextBytes, 'y')};
    for (const auto& text : texts) {
        fs::path file = tmp.path / "text.bin";
        ASSERT_TRUE(Files::writeText(file, text)) << text.size();
        std::string raw = contentOf(file);
        ASSERT_EQ(raw.size(), text.size() + 2);
        // The casts to uint8_t matter where char is signed: a prefix byte of 0x80 or more would
        // otherwise turn negative and spoil the sum.
        EXPECT_EQ((uint8_t(raw[0]) << 8) | uint8_t(raw[1]), int(text.size()));
        auto back = Files::readText(file);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back.value(), text);
    }
}

TEST(Files, TextReadsFailOnTruncatedOrInvalidBytes) {
    iotest::TempFolder tmp;
    auto full = Files::encodeText("pizza").value(); // 00 05 'p' 'i' 'z' 'z' 'a'
    // The file has 7 bytes when whole. Cut 0 is an empty file, cut 1 has half a prefix, and cuts 2
    // to 6 have a prefix that promises 5 bytes with only 0 to 4 behind it.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        fs::path file = tmp.path / "cut.bin";
        writeRaw(file, std::string(full.begin(), full.begin() + long(cut)));
        auto text = Files::readText(file);
        EXPECT_FALSE(text) << "cut at " << cut;
        EXPECT_FALSE(text.error().empty());
    }
    // The prefix 00 02 matches the two bytes that follow, so the length is right and the encoding
    // alone causes the refusal: C3 needs a continuation byte and 28 is not one.
    EXPECT_FALSE(Files::decodeText(bytesOf(std::string("\x00\x02\xC3\x28", 4)))); // a broken UTF-8 sequence
    EXPECT_EQ(Files::decodeText(bytesOf(std::string("\x00\x02okTRAILER", 11))).value(), "ok"); // trailing bytes
    EXPECT_FALSE(Files::readText(tmp.path / "missing.bin"));
}

// A text that could not be read back is not written: longer than the prefix counts, or not UTF-8 (which the
// read refuses, so writing it would report success for a file that reads as missing).
TEST(Files, TextThatWouldNotReadBackIsRefusedAndTheOldFileKept) {
    const std::pair<std::string, const char*> cases[] = {
        {std::string(Files::kMaxTextBytes + 1, 'z'), "65535"},
        {std::string("ok\xC3\x28", 4), "not UTF-8"},
        {std::string("\xFF"), "not UTF-8"},
    };
    for (const auto& [text, reason] : cases) {
        iotest::TempFolder tmp;
        fs::path file = tmp.path / "text.bin";
        // The old text goes in first, so a refusal that came after the file had been opened for
        // writing would show up as lost content.
        ASSERT_TRUE(Files::writeText(file, "old"));
        auto refused = Files::writeText(file, text);
        EXPECT_FALSE(refused) << reason;
        EXPECT_NE(refused.error().find(reason), std::string::npos) << refused.error();
        EXPECT_EQ(Files::readText(file).value(), "old");
    }
}

TEST(Files, WritesReplaceTheFileWholeAndLeaveNoTemporaries) {
    iotest::TempFolder tmp;
    fs::path file = tmp.path / "data.bin";
    // The first version is the longer one, so an overwrite in place without truncation would leave
    // its tail after "second".
    ASSERT_TRUE(Files::writeBytes(file, bytesOf("a longer first version")));
    ASSERT_TRUE(Files::writeBytes(file, bytesOf("second")));
    EXPECT_EQ(contentOf(file), "second");
    EXPECT_EQ(Files::list(tmp.path).value(), std::vector<std::string>{"data.bin"});
}

TEST(Files, FailedWriteKeepsWhatWasThereAndCleansUp) {
    iotest::TempFolder tmp;
    // A non-empty folder where the file should go: the final rename fails, whoever runs the test.
    fs::create_directories(tmp.path / "taken");
    writeRaw(tmp.path / "taken" / "inside", "kept");
    auto written = Files::writeBytes(tmp.path / "taken", bytesOf("new"));
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("taken"), std::string::npos) << written.error();
    EXPECT_EQ(contentOf(tmp.path / "taken" / "inside"), "kept");
    EXPECT_EQ(Files::list(tmp.path).value(), std::vector<std::string>{"taken"});
    // A folder that does not exist cannot take a file either.
    EXPECT_FALSE(Files::writeBytes(tmp.path / "no" / "such" / "file", bytesOf("x")));
}

TEST(Files, ReadsAreBoundedAndOnlyOfRegularFiles) {
    iotest::TempFolder tmp;
    writeRaw(tmp.path / "ten.bin", "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10. With 9 the read fails as a whole
    // and does not return a shortened result.
    EXPECT_EQ(Files::readBytes(tmp.path / "ten.bin", 10).value(), bytesOf("0123456789"));
    EXPECT_FALSE(Files::readBytes(tmp.path / "ten.bin", 9));
    EXPECT_FALSE(Files::readBytes(tmp.path));                 // a folder
    EXPECT_FALSE(Files::readBytes(tmp.path / "missing.bin")); // nothing there
    // Opening a pipe for reading normally blocks until a writer appears, so a read that did not
    // check the file type first would hang the test. Mode 0600 rules out permissions as the cause
    // of the refusal.
    ASSERT_EQ(::mkfifo((tmp.path / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(Files::readBytes(tmp.path / "pipe")); // refused without blocking on the writer
}

TEST(Files, FoldersAreMadeListedAndEntriesRemoved) {
    iotest::TempFolder tmp;
    fs::path deep = tmp.path / "a" / "b";
    ASSERT_TRUE(Files::createDirectories(deep));
    ASSERT_TRUE(Files::writeBytes(deep / "z.bin", bytesOf("z")));
    ASSERT_TRUE(Files::writeBytes(deep / "m.bin", bytesOf("m")));
    // z.bin was written first, yet m.bin is expected first: the list comes in name order.
    EXPECT_EQ(Files::list(deep).value(), (std::vector<std::string>{"m.bin", "z.bin"}));
    EXPECT_TRUE(Files::exists(deep / "z.bin"));
    ASSERT_TRUE(Files::remove(deep / "z.bin"));
    EXPECT_FALSE(Files::exists(deep / "z.bin"));
    EXPECT_TRUE(Files::remove(deep / "z.bin")); // already gone is fine
    EXPECT_FALSE(Files::remove(deep));          // not empty
    EXPECT_FALSE(Files::list(tmp.path / "missing"));
    writeRaw(tmp.path / "file", "x");
    // The parent is a regular file, so no folder can be made below it.
    EXPECT_FALSE(Files::createDirectories(tmp.path / "file" / "sub"));
}

} // namespace
