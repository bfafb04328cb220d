/*
 * Turns the command line's words into a RunnerOptions or into the reason they are refused. parse
 * walks the arguments once, handing a flag that stands alone to applySwitch and a flag with a
 * value to apply. Rules about flags used together wait until the walk is over, so the order of the
 * flags does not matter to them. The helpers report a bad value as a message, with an empty string
 * meaning accepted, and the first problem found ends the reading.
 */
#include "RunnerOptions.h"

#include "ServiceEndpoints.h"

#include <cctype>
#include <charconv>
#include <set>
#include <string_view>

namespace pizza {

namespace {
using Parsed = RunnerOptions::Parsed;

// Builds its result from scratch, so a refusal carries default options and nothing read before the
// error leaks out.
Parsed refuse(std::string why) {
    Parsed parsed;
    parsed.outcome = Parsed::Outcome::Error;
    parsed.error = std::move(why);
    return parsed;
}

std::optional<uint64_t> positiveCount(const std::string& text) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared as well:
    // "12x" parses as 12 but leaves the x and is refused. A minus sign is not accepted for an
    // unsigned type, and a number too large for 64 bits sets the error.
    if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

// A name added here also needs a branch in applySwitch, which ignores names it does not know;
// without one the flag would be accepted and do nothing.
const std::set<std::string> kSwitches = {"--headless", "--realtime",          "--trace",    "--mute",
                                         "--autoplay", "--limit-ad-tracking", "--no-ad-id", "--fullscreen"};
// These take the next argument as their value. Each needs its branch in apply, which otherwise
// reports success and drops the value.
const std::set<std::string> kValued = {"--frames", "--screenshot",  "--storage", "--services", "--assets", "--shots",
                                       "--ads",    "--ad-delay-ms", "--scale",   "--lang",     "--gallery"};

// True for empty text, so callers check the length first. The cast is needed because isalpha is
// undefined for negative char values.
bool isLetters(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

// A language code of two letters, optionally with a region of two letters after "-" or "_" ("de", "pt-BR").
std::string applyLanguage(RunnerOptions& o, const std::string& value) {
    const std::string why =
        "--lang needs a two-letter language code, optionally with a region (de, pt-BR), not '" + value + "'";
    std::string_view code(value);
    // The length is settled before anything is indexed, which keeps code[2] here and substr(3)
    // below within the text.
    if (code.size() != 2 && !(code.size() == 5 && (code[2] == '-' || code[2] == '_'))) return why;
    if (!isLetters(code.substr(0, 2)) || (code.size() == 5 && !isLetters(code.substr(3)))) return why;
    // Case is normalised whatever was typed: "PT_br" becomes language "pt" and region "BR", while
    // "de" leaves the region empty.
    std::string language, region;
    for (char c : code.substr(0, 2))
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code.size() == 5)
        for (char c : code.substr(3))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    o.language = language;
    o.region = region;
    return {};
}

// A picture scale: a plain number from 0.25 to 8 (a larger picture would not fit in memory).
std::optional<double> pictureScale(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range is written as a negated "inside" test so that "nan", which from_chars accepts, is
    // refused too: every comparison with it is false.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.25 && value <= 8)) return std::nullopt;
    return value;
}

// Stores one flag's value; returns the reason it is refused, or empty.
std::string apply(RunnerOptions& o, const std::string& flag, const std::string& value) {
    // Flags whose values have a format come first and judge an empty value by their own parser,
    // with their own message. The plain path flags come after the shared empty check, so a new
    // path flag belongs below it.
    if (flag == "--frames") {
        // Stored before it is checked, which is harmless because parse drops these options when a
        // reason comes back.
        o.frames = positiveCount(value);
        if (!o.frames) return "--frames needs a whole number above 0, not '" + value + "'";
    } else if (flag == "--scale") {
        auto scale = pictureScale(value);
        if (!scale) return "--scale needs a number from 0.25 to 8, not '" + value + "'";
        o.scale = *scale;
    } else if (flag == "--services") {
        if (!game::ServiceEndpoints::isBase(value))
            return "--services needs an http:// or https:// address ending in '/', not '" + value + "'";
        o.services = value;
    } else if (flag == "--ads") {
        auto mode = sim::AdNetworkOptions::parseMode(value);
        if (!mode)
            return std::string("--ads needs one of ") + sim::AdNetworkOptions::MODE_WORDS + ", not '" + value + "'";
        o.ads.setMode(*mode);
    } else if (flag == "--ad-delay-ms") {
        auto delay = sim::AdNetworkOptions::parseLoadDelayMs(value);
        if (!delay) return "--ad-delay-ms needs a whole number of milliseconds up to 600000, not '" + value + "'";
        o.ads.loadDelayMs = *delay;
    } else if (flag == "--lang") {
        return applyLanguage(o, value);
    } else if (value.empty()) {
        return flag + " needs a non-empty value";
    } else if (flag == "--screenshot") {
        o.screenshot = value;
    } else if (flag == "--storage") {
        o.storage = value;
    } else if (flag == "--assets") {
        o.assets = value;
    } else if (flag == "--shots") {
        o.shots = value;
    } else if (flag == "--gallery") {
        o.gallery = value;
    }
    return {};
}

// The two mode flags go to separate booleans instead of o.mode, so that parse can settle the mode
// after both may have been seen.
void applySwitch(RunnerOptions& o, const std::string& flag, bool& headless, bool& realtime) {
    if (flag == "--headless")
        headless = true;
    else if (flag == "--realtime")
        realtime = true;
    else if (flag == "--trace")
        o.trace = true;
    else if (flag == "--mute")
        o.mute = true;
    else if (flag == "--autoplay")
        o.autoplay = true;
    else if (flag == "--limit-ad-tracking")
        o.limitAdTracking = true;
    else if (flag == "--no-ad-id")
        o.noAdId = true;
    else if (flag == "--fullscreen")
        o.fullScreen = true;
}
} // namespace

RunnerOptions::Parsed RunnerOptions::parse(const std::vector<std::string>& args) {
    Parsed parsed;
    RunnerOptions& o = parsed.options;
    bool headless = false, realtime = false;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes effect only when the walk reaches it: "--help --bogus" shows the help, but
        // "--bogus --help" is refused first.
        if (arg == "--help" || arg == "-h") {
            parsed.outcome = Parsed::Outcome::Help;
            return parsed;
        }
        bool isSwitch = kSwitches.count(arg) != 0, isValued = kValued.count(arg) != 0;
        if (!isSwitch && !isValued)
            return refuse(arg.starts_with("-") ? "unknown flag " + arg : "unexpected '" + arg + "'");
        // The set also serves the --scale check at the end, where the stored value could not tell
        // "--scale 1" from the default.
        if (!seen.insert(arg).second) return refuse(arg + " given twice");
        if (isSwitch) {
            applySwitch(o, arg, headless, realtime);
            continue;
        }
        // Guards the ++i below, which reads the value and steps past it. The value is taken
        // whatever it looks like: "--storage --mute" names a folder "--mute" and mutes nothing.
        if (i + 1 == args.size()) return refuse(arg + " needs a value");
        if (std::string why = apply(o, arg, args[++i]); !why.empty()) return refuse(why);
    }
    // --realtime wins when both are given, in either order, and such a run needs no --frames.
    if (realtime)
        o.mode = Mode::Realtime;
    else if (headless)
        o.mode = Mode::Headless;
    // On the virtual clock nothing would ever end the run.
    if (o.mode == Mode::Headless && !o.frames) return refuse("--headless needs --frames N (or use --realtime)");
    // Checked after the walk, so --shots may come before --autoplay.
    if (o.shots && !o.autoplay) return refuse("--shots goes with --autoplay");
    if (o.fullScreen && o.mode != Mode::Window)
        return refuse("--fullscreen needs a window (not --headless or --realtime)");
    if (o.gallery && (o.frames || o.autoplay || o.screenshot || realtime))
        return refuse("--gallery makes its pictures by itself; it goes without --frames, --autoplay, --screenshot "
                      "and --realtime");
    // A window draws at its own size.
    if (seen.count("--scale") && o.mode == Mode::Window) return refuse("--scale goes with --headless or --realtime");
    return parsed;
}

// Written by hand, apart from the flag sets and the checks above; a new flag, limit or default has
// to be entered here as well.
std::string RunnerOptions::usage() {
    return "Usage: pizza-chef [flags]\n"
           "Plays Pizza Chef in a window; F11 or Alt+Enter switches full screen on and off. Flags:\n"
           "  --fullscreen        start in full screen\n"
           "  --headless          no window; frames on a virtual clock as fast as possible (needs --frames)\n"
           "  --realtime          no window; frames paced by the real clock at the stage's frame rate\n"
           "  --frames N          end after N frames (also with a window)\n"
           "  --screenshot FILE   write the last frame as a PNG file at the end\n"
           "  --scale S           with --headless or --realtime: pictures at S times the stage's size (0.25 to 8)\n"
           "  --trace             print every debug trace line to standard error\n"
           "  --mute              no audio device\n"
           "  --storage DIR       keep app storage, documents and home under DIR/app, DIR/documents, DIR/home\n"
           "  --services URL      base address of both online services (must end in '/')\n"
           "  --assets DIR        the art library's folder (default: PREFIX/share/pizza-chef beside PREFIX/bin,\n"
           "                      else the source tree's assets/)\n"
           "  --autoplay          a bot plays every step through pointer input\n"
           "  --shots DIR         with --autoplay: DIR/step-NN.png when each step first waits for the player\n"
           "  --ads MODE          the desktop ad network: fill (default), never, alternate or unsupported\n"
           "  --ad-delay-ms N     how long an ad takes to load (default 300)\n"
           "  --limit-ad-tracking the player limits ad tracking on this device\n"
           "  --no-ad-id          the device has no advertising id\n"
           "  --lang CODE         the device's language, e.g. de or pt-BR (default: the desktop's, or LANG\n"
           "                      without a window); a language the game chose before and stored still wins\n"
           "  --gallery DIR       write DIR/<language>/<screen>.png of every screen with the game's own words in\n"
           "                      every language, then end\n"
           "  --help              this text\n";
}

} // namespace pizza
