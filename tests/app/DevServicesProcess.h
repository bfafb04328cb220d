#pragma once

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace apptest {

// One devservices process: started with arguments, its address read from its first output line, stopped with
// SIGTERM.
class DevServices {
public:
    explicit DevServices(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv = {const_cast<char*>(DEVSERVICES_BINARY)};
            for (const auto& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(DEVSERVICES_BINARY, argv.data());
            _exit(127);
        }
        close(out[1]);
        m_out = out[0];
        m_firstLine = readLine();
    }
    ~DevServices() {
        if (m_pid > 0) stop();
        if (m_out >= 0) close(m_out);
    }

    const std::string& firstLine() const { return m_firstLine; }
    // "http://127.0.0.1:PORT/", or empty when the first line did not say.
    std::string base() const {
        const std::string lead = "devservices listening on ";
        return m_firstLine.starts_with(lead) ? m_firstLine.substr(lead.size()) : "";
    }
    int port() const {
        std::string b = base();
        return b.empty() ? 0 : std::stoi(b.substr(b.rfind(':') + 1));
    }
    // Sends SIGTERM and gives the exit code (-1 when it did not exit normally).
    int stop() {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits for the process to end by itself (a rejected command line).
    int exitCode() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // The first line of output, waiting on the pipe with a deadline rather than sleeping.
    std::string readLine() {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{m_out, POLLIN, 0};
            if (poll(&ready, 1, 200) <= 0) continue;
            char c;
            if (read(m_out, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_firstLine;
};

} // namespace apptest
