#include "privacy/CmdInterpreter.h"

#include "privacy/CmdCondition.h"
#include "privacy/CmdText.h"
#include "privacy/ConsentTable.h"
#include "privacy/ICmdHost.h"
#include "runtime/core/Trace.h"

#include <cmath>

namespace game {

// One level of list nesting. The outermost level of a run starts a fresh step budget; levels past kMaxDepth stop
// the run. Kept as a guard so that the depth is restored even when a host call throws.
class CmdInterpreter::Run {
public:
    explicit Run(CmdInterpreter& interpreter) : m_interpreter(interpreter) {
        if (m_interpreter.m_depth == 0) {
            m_interpreter.m_steps = 0;
            m_interpreter.m_stopped = false;
        }
        ++m_interpreter.m_depth;
    }
    ~Run() { --m_interpreter.m_depth; }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    CmdInterpreter& m_interpreter;
};

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool startsNumber(std::string_view word) {
    return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.');
}

} // namespace

void CmdInterpreter::parseCmdList(std::string list) { runList(list); }

void CmdInterpreter::parseCmd(std::string command) {
    Run run(*this);
    if (enter()) runCmd(command);
}

bool CmdInterpreter::enter() {
    if (m_stopped) return false;
    if (m_depth > kMaxDepth) {
        stop("nested too deep");
        return false;
    }
    return true;
}

void CmdInterpreter::stop(const char* why) {
    m_stopped = true;
    rt::trace(std::string("\t!!!\t[CtrlEU]:parseCmdList: run stopped, ") + why);
}

void CmdInterpreter::runList(std::string_view list) {
    Run run(*this);
    if (!enter()) return;
    auto commands = CmdText::splitList(list);
    // A single command runs as the whole text, tail included; several each run as a list of their own.
    if (commands.size() == 1) {
        runCmd(list);
        return;
    }
    for (std::string_view command : commands) {
        if (m_stopped) return;
        runList(command);
    }
}

void CmdInterpreter::runCmd(std::string_view command) {
    if (m_stopped) return;
    if (++m_steps > kMaxSteps) {
        stop("too many steps");
        return;
    }
    if (command.empty()) return;
    if (command.find('[') == std::string_view::npos)
        assign(command);
    else
        runBlock(command);
}

void CmdInterpreter::runBlock(std::string_view command) {
    // Without a closed block, without "if" or without a closed "(...)" there is nothing to run.
    auto block = CmdText::findBalanced(command, '[', ']');
    if (!block || command.find("if") == std::string_view::npos) return;
    auto condition = CmdText::findBalanced(command, '(', ')');
    if (!condition) return;
    auto valueOfWord = [this](std::string_view word) { return valueOf(word); };
    if (CmdCondition::holds(condition->inside(command), valueOfWord)) runList(block->inside(command));
}

void CmdInterpreter::assign(std::string_view command) {
    size_t equals = command.find('=');
    if (equals == std::string_view::npos) return; // not an assignment: ignored
    std::string_view left = CmdText::wordBefore(command, equals);
    std::string_view right = CmdText::wordAfter(command, equals + 1);
    if (runStatic(left, right)) return;
    rt::Value value = valueOf(right);
    std::string_view key = left;
    size_t dot = left.find('.');
    if (dot != std::string_view::npos) {
        std::string name(left.substr(0, dot));
        key = left.substr(dot + 1);
        if (m_host.hasElement(name)) {
            // A property the element lacks, or a value that does not fit, changes nothing; the list goes on.
            m_host.setElementProperty(name, std::string(key), value);
            return;
        }
    }
    m_table.setVal(std::string(key), value);
}

bool CmdInterpreter::runStatic(std::string_view left, std::string_view right) {
    if (left == "save") {
        m_host.save();
    } else if (left == "goto") {
        m_host.gotoPopup(std::string(right));
    } else if (left == "tr") {
        rt::trace("\t" + std::string(right) + " = " + valueOf(right).toText());
    } else if (left == "btnMainConsent") {
        // A scale that reads as no finite number hides the button, as its stored integer (0) says.
        double scale = rt::Value::textToNumber(right);
        if (!std::isfinite(scale)) scale = 0;
        m_host.setConsentButtonScaleX(scale);
        m_table.setVal("int_btn_consent", rt::Value(scale));
    } else {
        return false;
    }
    return true;
}

rt::Value CmdInterpreter::valueOf(std::string_view word) const {
    if (word == "true") return rt::Value(true);
    if (word == "false") return rt::Value(false);
    if (startsNumber(word)) return rt::Value(rt::Value::textToNumber(word));
    if (startsWith(word, "str_")) return rt::Value(word.substr(4));
    if (startsWith(word, "cmd_")) return rt::Value(std::string(word.substr(4)) + ";");
    std::string_view key = word;
    size_t dot = word.find('.');
    if (dot != std::string_view::npos) {
        std::string name(word.substr(0, dot));
        key = word.substr(dot + 1);
        if (m_host.hasElement(name)) return m_host.getElementProperty(name, std::string(key)).value_or(rt::Value());
    }
    return m_table.getVal(std::string(key));
}

} // namespace game
