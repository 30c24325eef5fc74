#pragma once
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// guide-replay run as a child, fed one line at a time, so that a test can
// read the page a navigation wrote before it chooses the next link.
class ReplayProcess {
public:
    ReplayProcess(const std::string& program, const std::string& pageFolder) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(program.c_str(), program.c_str(), "--pages", pageFolder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = ::fdopen(toChild[1], "w");
        m_out = ::fdopen(fromChild[0], "r");
    }
    ~ReplayProcess() { Finish(); }
    ReplayProcess(const ReplayProcess&) = delete;
    ReplayProcess& operator=(const ReplayProcess&) = delete;

    // The output line for one input line, without its line feed; empty when
    // the child has gone.
    std::string Navigate(const std::string& line) {
        if (!m_in || !m_out)
            return {};
        std::fputs((line + "\n").c_str(), m_in);
        std::fflush(m_in);
        std::string reply;
        for (int c; (c = std::fgetc(m_out)) != EOF && c != '\n';)
            reply += static_cast<char>(c);
        return reply;
    }

    // Closes the input and returns the exit status.
    int Finish() {
        if (m_in)
            std::fclose(m_in);
        if (m_out)
            std::fclose(m_out);
        m_in = m_out = nullptr;
        int status = -1;
        if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid)
            m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    std::FILE* m_in = nullptr;
    std::FILE* m_out = nullptr;
};
