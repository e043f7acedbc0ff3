/*
 * Starts a program with fork and execve and reads its standard output through a pipe, with a
 * deadline on each read. readLine and readAll both draw on readMore, which fills m_pending, so
 * bytes that arrive after one line wait there for the next call. m_pid and m_out go back to -1
 * once the child is reaped or the pipe closed, which tells the destructor what is left to clean
 * up. runProgram does the whole run: start, drain, wait, then load the error file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace app_test {

namespace {
using Clock = std::chrono::steady_clock;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                           const std::string& stderrFile) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    // A variable given in `extraEnv` replaces the inherited one of the same name: getenv reads
    // the first match, so appending would leave the caller's value (ASAN_OPTIONS in CI) in force.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        std::string inherited = *entry;
        bool replaced = false;
        for (const std::string& extra : extraEnv)
            replaced = replaced || nameOf(extra) == nameOf(inherited);
        if (!replaced) env.push_back(std::move(inherited));
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // Both arrays are built before the fork, so the child allocates nothing before execve. They
    // only borrow the strings' memory, so argv and env must not change after this.
    std::vector<char*> args, envp;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    m_pid = fork();
    if (m_pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execve(args[0], args.data(), envp.data());
        // Reached only when execve fails, so started() is true even then and the failure shows as
        // exit code 127. _exit skips the exit handlers and unflushed buffers copied from the
        // parent.
        _exit(127);
    }
    // While the parent held a write end of its own, read would never report the end of the output.
    close(pipeEnds[1]);
    m_out = pipeEnds[0];
    if (m_pid < 0) {
        close(m_out);
        m_out = -1;
    }
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) close(m_out);
}

bool ChildProcess::readMore(Clock::time_point end) {
    while (m_out >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd poller{m_out, POLLIN, 0};
        // A timeout or an interrupting signal goes back to the top, where the time left is worked
        // out afresh, so the deadline does not move.
        if (poll(&poller, 1, int(left)) <= 0) continue;
        char buffer[65536];
        ssize_t got = read(m_out, buffer, sizeof buffer);
        if (got <= 0) {
            close(m_out);
            m_out = -1;
            return false;
        }
        m_pending.append(buffer, std::size_t(got));
        return true;
    }
    return false;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) {
    Clock::time_point end = Clock::now() + limit;
    while (true) {
        if (std::size_t newline = m_pending.find('\n'); newline != std::string::npos) {
            std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return line;
        }
        // An unfinished last line is not returned but stays in m_pending, where readAll can still
        // collect it.
        if (!readMore(end)) return std::nullopt;
    }
}

std::string ChildProcess::readAll(std::chrono::milliseconds limit) {
    Clock::time_point end = Clock::now() + limit;
    while (readMore(end)) {
    }
    std::string all = std::move(m_pending);
    m_pending.clear();
    return all;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds limit) {
    if (m_pid <= 0) return std::nullopt;
    Clock::time_point end = Clock::now() + limit;
    int status = 0;
    while (true) {
        pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) break;
        if (done < 0 && errno != EINTR) return std::nullopt;
        if (Clock::now() >= end) return std::nullopt; // the destructor kills it
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The system may give a reaped pid to another process; -1 keeps terminate and the destructor
    // from signalling it.
    m_pid = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child killed by SIGKILL, signal 9, gives 137.
    return 128 + WTERMSIG(status);
}

void ChildProcess::terminate() {
    if (m_pid > 0) kill(m_pid, SIGTERM);
}

RunResult runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                     const std::vector<std::string>& extraEnv) {
    std::string errFile =
        (std::filesystem::temp_directory_path() / ("brimwell-app-test-" + std::to_string(getpid()) + ".err"))
            .string();
    RunResult result;
    {
        // The inner scope destroys the child, killing it if it overran, before the error file is
        // read.
        ChildProcess child(argv, extraEnv, errFile);
        Clock::time_point end = Clock::now() + limit;
        result.out = child.readAll(limit);
        // The wait gets what the reading left over: with a limit of 300 s and output closed after
        // 2 s, about 298.1 s. The extra 100 ms lets a child that closed its output right at the
        // limit still finish.
        result.exitCode =
            child.wait(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()) +
                       std::chrono::milliseconds(100));
    }
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::filesystem::remove(errFile);
    return result;
}

} // namespace app_test
