#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace app_test {

// A program run as a child process, its standard output read through a pipe (standard error
// goes to a file, so a chatty child never blocks). For the runner tests only.
class ChildProcess {
  public:
    // Starts `argv[0]` with `argv`, the current environment plus `extraEnv` ("NAME=value").
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                 const std::string& stderrFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // The next line of standard output, without its newline; nothing once it closes or after `limit`.
    std::optional<std::string> readLine(std::chrono::milliseconds limit);
    // Everything left on standard output, up to the child closing it or `limit`.
    std::string readAll(std::chrono::milliseconds limit);
    // Waits for the child to end; its exit code, or nothing when it did not end in `limit`
    // (it is then killed). A child ended by a signal answers 128 + the signal.
    std::optional<int> wait(std::chrono::milliseconds limit);
    // Asks the child to end (SIGTERM).
    void terminate();

  private:
    // Waits until `end` for more output and adds it to m_pending; false once the output has
    // closed or the time is up.
    bool readMore(std::chrono::steady_clock::time_point end);

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
};

// Runs a program to its end (at most `limit`); its exit code and standard output.
struct RunResult {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};
RunResult runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                     const std::vector<std::string>& extraEnv = {});

} // namespace app_test
