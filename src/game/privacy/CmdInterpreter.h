#pragma once

#include "runtime/core/Value.h"

#include <string>
#include <string_view>

namespace game {

class ConsentTable;
class ICmdHost;

// Runs consent command lists (docs/consent-commands.md): assignments to the value table and to element properties,
// conditional blocks, and the static commands save, goto, tr and btnMainConsent. There is no syntax error: what the
// rules do not take is ignored. Every run is bounded: lists nest at most kMaxDepth deep (blocks, and lists that
// commands start again through the host, count alike) and one run performs at most kMaxSteps commands; a run that
// reaches either bound stops there, with one log line.
class CmdInterpreter {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxSteps = 10000;

    CmdInterpreter(ConsentTable& table, ICmdHost& host) : m_table(table), m_host(host) {}

    // Runs a command list. The text is copied first, since a command may replace the element that holds it.
    void parseCmdList(std::string list);
    // Runs one command (an assignment, or a conditional block).
    void parseCmd(std::string command);
    // The value of a word: true/false, a number, a "str_" text, a "cmd_" one-command list, an element property
    // ("name.path") or a table entry.
    rt::Value valueOf(std::string_view word) const;

private:
    class Run;

    void runList(std::string_view list);
    void runCmd(std::string_view command);
    void runBlock(std::string_view command);
    void assign(std::string_view command);
    bool runStatic(std::string_view left, std::string_view right);
    bool enter();
    void stop(const char* why);

    ConsentTable& m_table;
    ICmdHost& m_host;
    int m_depth = 0;
    int m_steps = 0;
    bool m_stopped = false;
};

} // namespace game
