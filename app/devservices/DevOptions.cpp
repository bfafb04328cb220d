/*
 * Turns the command line into a filled DevOptions or a single error text. parse walks the
 * arguments once, sets the plain switches itself and passes each valued flag with the argument
 * after it to apply, which checks the value and stores it. The first problem ends the walk, so a
 * caller never gets half-read options. Route names are checked against the RouteName list that
 * usage also prints.
 */
#include "DevOptions.h"

#include "RouteName.h"

#include <charconv>

namespace {

// The whole text must be the number. For "80x" from_chars reads 80 but stops at the x, so the end
// check refuses it; an empty text, a leading space or a value too large for int comes back as an
// error code.
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Applies one flag with its value; gives an error text or nothing.
std::optional<std::string> apply(DevOptions& o, const std::string& flag, const std::string& value) {
    if (flag == "--port") {
        auto port = wholeNumber(value, 0, 65535);
        if (!port) return "--port needs a number from 0 to 65535, not '" + value + "'";
        o.port = *port;
    } else if (flag == "--eu") {
        if (value != "yes" && value != "no") return "--eu needs yes or no, not '" + value + "'";
        o.euZone = value == "yes";
    } else if (flag == "--record") {
        o.recordFile = value;
    } else if (flag == "--delay-ms") {
        // Ten minutes is the longest wait accepted.
        auto delay = wholeNumber(value, 0, 600000);
        if (!delay) return "--delay-ms needs a number of milliseconds, not '" + value + "'";
        o.delayMs = *delay;
    } else if (flag == "--icon-pixels") {
        auto pixels = wholeNumber(value, 16, 4096);
        if (!pixels) return "--icon-pixels needs a number from 16 to 4096, not '" + value + "'";
        o.iconPixels = *pixels;
    } else if (flag == "--fail" || flag == "--garbage") {
        // Checked before it is stored, since a misspelt route would otherwise sit in the set and
        // never match a request.
        if (!RouteName::isKnown(value)) return flag + ": no route '" + value + "' (see --help)";
        (flag == "--fail" ? o.failRoutes : o.garbageRoutes).insert(value);
    }
    return std::nullopt;
}

} // namespace

std::variant<DevOptions, std::string> DevOptions::parse(const std::vector<std::string>& args) {
    // Must list the same flags as apply's branches: a flag listed here without a branch there
    // would be accepted and its value dropped, and one missing here is reported as unknown.
    static const std::set<std::string> valued = {"--port", "--eu",      "--record",     "--delay-ms",
                                                 "--fail", "--garbage", "--icon-pixels"};
    DevOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Parsing goes on after --help, so a bad argument later in the line still gives an error
        // text.
        if (flag == "--help" || flag == "-h")
            o.help = true;
        else if (flag == "--empty-list")
            o.emptyList = true;
        else if (flag == "--verbose")
            o.verbose = true;
        else if (valued.count(flag)) {
            if (i + 1 >= args.size()) return flag + " needs a value";
            // ++i consumes the value, whatever it looks like: "--record --verbose" records to a
            // file named "--verbose". When a flag is repeated the last value wins, except for
            // --fail and --garbage, whose routes add up.
            if (auto error = apply(o, flag, args[++i])) return *error;
        } else {
            return "unknown argument '" + flag + "' (see --help)";
        }
    }
    return o;
}

std::string DevOptions::usage() {
    std::string routes;
    for (const auto& name : RouteName::known())
        routes += "                      " + name + "\n";
    return "usage: devservices [options]\n"
           "Serves the game's consent and publisher services on 127.0.0.1 with sample data.\n"
           "  --port N            port to listen on (default 8765; 0 picks a free one)\n"
           "  --eu yes|no         answer of the EU-zone check (default yes)\n"
           "  --record FILE       append every request to FILE, one JSON line each\n"
           "  --delay-ms N        wait N milliseconds before every answer\n"
           "  --fail ROUTE        answer ROUTE with HTTP 500 (repeatable)\n"
           "  --garbage ROUTE     answer ROUTE with a body that is not JSON (repeatable)\n"
           "  --empty-list        the more-games list is empty (total 0)\n"
           "  --icon-pixels N     serve the icons N x N pixels large (default 192; 16 to 4096)\n"
           "  --verbose           one line per request on standard error\n"
           "  --help              this text\n"
           "Routes:\n" +
           routes;
}
