#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Priorities of the Android log, with their Android numbers.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

// The engine's printf-style log: one line to standard error (and to any capture).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The Android log shim: priority, tag and printf-style text.
void androidLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

struct LogLine {
    bool android = false; // written through androidLog
    LogPriority priority = LogPriority::Debug;
    std::string tag; // empty for the engine log
    std::string text;
};

// Records every line written while it lives (captures nest; the innermost sees all lines
// too). Lines still go to standard error unless `quiet` is set. Lines may come from any
// thread; read the capture once the writers are done.
class LogCapture {
  public:
    // Starts recording; `quiet` keeps the lines off standard error meanwhile.
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line recorded, oldest first.
    const std::vector<LogLine>& lines() const { return m_lines; }
    // How many lines contain `text`.
    std::size_t count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    // How many Android log lines have this priority and tag and contain `text`.
    std::size_t count(LogPriority priority, std::string_view tag, std::string_view text = {}) const;
    // Forgets the lines recorded so far.
    void clear() { m_lines.clear(); }

  private:
    friend void deliverLogLine(const LogLine&);
    std::vector<LogLine> m_lines;
    bool m_quiet;
};

} // namespace engine
