/*
 * Checks what loading a library from a folder of art files does with faulty and with sound
 * content. Each test writes files into a temporary ArtFolder and then calls Library::load on its
 * directory. Tests of faults go through loadError, which turns the thrown exception into text to
 * be searched for fragments; the others keep the returned library and query its bytes and sounds
 * by name. What a load sees is what the folder holds at that moment, so the order of writes and
 * loads matters.
 */
#include "runtime/library/Library.h"

#include "runtime/library/ArtFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
namespace {

// One library that must fail to load. symbolsJson is the inside of a symbol list: definitions
// separated by commas, without the enclosing brackets.
struct BadLibrary {
    const char* what;
    std::string symbolsJson;
    std::vector<std::string> expectedInMessage; // the message must name the file, the symbol and the fault
};

// Gives the text of the load failure. A load that succeeds gives a fixed sentence that contains
// none of the fragments the tests look for, so their searches fail and print it. Only
// std::runtime_error and its subclasses are caught; another exception type passes through to the
// test framework and fails the test there.
std::string loadError(const test::ArtFolder& folder) {
    try {
        Library::load(folder.dir());
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(loaded without error)";
}

TEST(LibraryLoad, MalformedArtFailsWithAMessageNamingFileAndSymbol) {
    // A valid definition of Dot. Timeline cases append it so that their reference to Dot resolves
    // and the fault under test is the one reported; the duplicate case joins it to itself.
    const std::string shape = R"({"name": "Dot", "kind": "shape", "draw": [{"fill": "#FF0000", "circle": [0, 0, 5]}]})";
    // In the three-symbol cycle A places B, B places C and C places A, and the message must spell
    // the path back to its start. The label frame 4294967297 is 2^32 + 1: cut to 32 bits it would
    // become 1, a valid frame of that two-frame clip, so the range must be checked before the
    // number is narrowed.
    const std::vector<BadLibrary> cases = {
        {"malformed JSON", R"({"name": "A", "kind": "shape",)", {"symbols/main.json", "malformed JSON"}},
        {"a number too large for a double",
         R"({"name": "Big", "kind": "shape", "draw": [{"fill": "#FF0000",
             "circle": [0, 0, 3e33334]}]})",
         {"symbols/main.json", "malformed JSON", "3e33334"}},
        {"unknown symbol in a clip",
         R"({"name": "Scene", "kind": "clip", "layers": [{"keys": [
             {"frame": 1, "symbol": "Missing", "name": "m"}]}]})",
         {"symbols/main.json", "Scene", "unknown symbol \"Missing\""}},
        {"unknown symbol in a sprite",
         R"({"name": "Box", "kind": "sprite", "children": [{"symbol": "Nope"}]})",
         {"Box", "\"Nope\""}},
        {"unknown button state", R"({"name": "B", "kind": "button", "up": "Ghost"})", {"B", "\"Ghost\""}},
        {"a clip placing itself",
         R"({"name": "Loop", "kind": "clip", "layers": [{"keys": [
             {"frame": 1, "symbol": "Loop"}]}]})",
         {"Loop", "places itself: Loop -> Loop"}},
        {"symbols placing each other",
         R"({"name": "A", "kind": "sprite", "children": [{"symbol": "B"}]},
             {"name": "B", "kind": "clip", "layers": [{"keys": [{"frame": 1, "symbol": "C"}]}]},
             {"name": "C", "kind": "sprite", "children": [{"symbol": "A"}]})",
         {"places itself", "A -> B -> C -> A"}},
        {"a button whose state holds the button",
         R"({"name": "Btn", "kind": "button",
             "up": {"children": [{"symbol": "Btn"}]}})",
         {"places itself", "Btn"}},
        {"unknown kind", R"({"name": "Odd", "kind": "hologram"})", {"Odd", "unknown kind \"hologram\""}},
        {"bad colour",
         R"({"name": "Red", "kind": "shape", "draw": [{"fill": "#GG0000", "rect": [0, 0, 1, 1]}]})",
         {"Red", "colour"}},
        {"bad path",
         R"({"name": "P", "kind": "shape", "draw": [{"fill": "#FF0000", "path": "M 0 0 X 4 4"}]})",
         {"P", "unsupported command 'X'"}},
        {"missing drawing file",
         R"({"name": "Pic", "kind": "svg", "file": "drawings/none.svg"})",
         {"drawings/none.svg", "cannot read"}},
        {"a file outside the folder",
         R"({"name": "Esc", "kind": "svg", "file": "../outside.svg"})",
         {"Esc", "may not leave the assets folder"}},
        {"two definitions", shape + "," + shape, {"Dot", "defined twice"}},
        {"keyframes out of order",
         R"({"name": "Back", "kind": "clip", "layers": [{"name": "l", "keys": [
             {"frame": 5, "symbol": "Dot"}, {"frame": 3}]}]},)" +
             shape,
         {"Back, layer l", "increasing frame order"}},
        {"keyframe past the end",
         R"({"name": "Short", "kind": "clip", "frames": 4, "layers": [{"keys": [
             {"frame": 9, "symbol": "Dot"}]}]},)" +
             shape,
         {"Short", "past the clip's last frame"}},
        {"unknown ease",
         R"({"name": "E", "kind": "clip", "layers": [{"keys": [
             {"frame": 1, "symbol": "Dot", "tween": {"ease": "wobbly"}}, {"frame": 4}]}]},)" +
             shape,
         {"E", "unknown ease \"wobbly\""}},
        // Numbers that a cast to int would overflow (undefined, which the sanitized run reports) or wrap.
        {"a layer depth past int",
         R"({"name": "Deep", "kind": "clip", "layers": [{"depth": 1e300, "keys": [
             {"frame": 1, "symbol": "Dot"}]}]},)" +
             shape,
         {"Deep", "\"depth\" must lie within"}},
        {"a label frame past int",
         R"({"name": "Far", "kind": "clip", "frames": 2, "labels": {"end": 4294967297},
             "layers": []})",
         {"Far", "label \"end\" must be on a frame from 1 to 2"}},
        {"a label at 1e300 of a clip without a frame count",
         R"({"name": "Huge", "kind": "clip",
             "labels": {"end": 1e300}, "layers": []})",
         {"Huge", "label \"end\" must be on a frame from 1 to"}},
        {"JSON nested far too deep", std::string(5000, '[') + std::string(5000, ']'), {"nested deeper"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a folder of its own, so no definition from an earlier case takes part in
        // the load.
        test::ArtFolder folder;
        folder.writeLibrary(c.symbolsJson);
        std::string message = loadError(folder);
        for (const auto& part : c.expectedInMessage)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Takes one folder through three states, each building on the last: no index, an index whose root
// names an undefined symbol, and an index that lists a symbol file nobody wrote.
TEST(LibraryLoad, IndexProblemsNameTheIndex) {
    test::ArtFolder folder;
    EXPECT_NE(loadError(folder).find("library.json"), std::string::npos); // no index at all
    folder.write("library.json", R"({"root": "Nothing", "symbols": []})");
    EXPECT_NE(loadError(folder).find("root symbol \"Nothing\""), std::string::npos);
    // Replaces the index and leaves the root out, so that the absent file is the only fault left
    // to report.
    folder.write("library.json", R"({"symbols": ["symbols/absent.json"]})");
    EXPECT_NE(loadError(folder).find("symbols/absent.json"), std::string::npos);
}

// The text has a byte order mark, CRLF line ends, an empty line and no final newline, each of
// which a text-mode or line-based read could alter.
TEST(LibraryLoad, BytesComeBackExactlyAsStored) {
    test::ArtFolder folder;
    // Needed for the index: load fails on a folder without library.json.
    folder.writeLibrary("");
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = bom + "title=Pizza Chef\r\nplay=Play\r\n\r\nlast line without newline";
    // Holds each byte value from 0 to 255 once, so zero bytes, control characters and values above
    // 127 are all compared.
    std::vector<uint8_t> binary;
    for (int i = 0; i < 256; ++i)
        binary.push_back(static_cast<uint8_t>(i));
    folder.write("bytes/lang/en.txt", text);
    folder.write("bytes/table.bin", binary);
    auto library = Library::load(folder.dir());
    const auto* lang = library->bytes("lang/en.txt");
    // bytes returns null for an unknown name, so the test must stop here before the pointer is
    // used.
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(std::string(lang->begin(), lang->end()), text);
    ASSERT_NE(library->bytes("table.bin"), nullptr);
    EXPECT_EQ(*library->bytes("table.bin"), binary);
    // The key is the path below the bytes folder, so the bare file name finds nothing.
    EXPECT_EQ(library->bytes("en.txt"), nullptr);
}

// The names come back sorted, although pop is written first, and without folder or extension. The
// two sound files hold only a four-byte signature, so loading has to list them without decoding
// audio.
TEST(LibraryLoad, SoundsAreNamedByFileStem) {
    test::ArtFolder folder;
    folder.writeLibrary("");
    folder.write("sounds/pop.wav", "RIFF");
    folder.write("sounds/bgAudio.ogg", "OggS");
    folder.write("sounds/notes.txt", "not a sound");
    auto library = Library::load(folder.dir());
    EXPECT_EQ(library->soundNames(), (std::vector<std::string>{"bgAudio", "pop"}));
    EXPECT_FALSE(library->hasSound("notes"));
    EXPECT_EQ(library->sound("missing"), nullptr);
}

} // namespace
} // namespace rt
