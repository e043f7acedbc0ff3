/*
 * Turns printf-style messages into lines, stores each line in the captures alive at that moment,
 * and prints it to stderr unless one of them is quiet. Both logging calls build a LogLine and pass
 * it to deliverLogLine, which holds one mutex while it walks the list. A capture enters that list
 * in its constructor and leaves it in its destructor, under the same mutex.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Guards the capture list and the captures' lines: the host's callbacks may log from
// their own threads.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> active;
    return active;
}

// Formats twice: the first pass only measures, on a copy because vsnprintf uses up its va_list.
// For "%d" with 42 it measures 2, and the second pass gets 3 bytes so the terminator lands on the
// string's own. If measuring fails, the raw format is returned.
std::string formatText(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return format;
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

const char* priorityLetter(LogPriority p) {
    switch (p) {
    case LogPriority::Verbose:
        return "V";
    case LogPriority::Debug:
        return "D";
    case LogPriority::Info:
        return "I";
    case LogPriority::Warn:
        return "W";
    case LogPriority::Error:
        return "E";
    case LogPriority::Fatal:
        return "F";
    }
    return "?";
}
} // namespace

void deliverLogLine(const LogLine& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    bool quiet = false;
    for (LogCapture* capture : captures()) {
        // No early exit on a quiet capture: the later ones must still get the line.
        capture->m_lines.push_back(line);
        quiet = quiet || capture->m_quiet;
    }
    if (quiet) return;
    if (line.android)
        std::fprintf(stderr, "%s/%s: %s\n", priorityLetter(line.priority), line.tag.c_str(),
                     line.text.c_str());
    else
        std::fprintf(stderr, "%s\n", line.text.c_str());
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogLine line;
    line.text = formatText(format, args);
    va_end(args);
    deliverLogLine(line);
}

void androidLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogLine line;
    line.android = true;
    line.priority = priority;
    // A std::string must not be built from a null pointer.
    line.tag = tag ? tag : "";
    line.text = formatText(format, args);
    va_end(args);
    deliverLogLine(line);
}

LogCapture::LogCapture(bool quiet) : m_quiet(quiet) {
    std::lock_guard<std::mutex> lock(logMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    auto& active = captures();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

std::size_t LogCapture::count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

std::size_t LogCapture::count(LogPriority priority, std::string_view tag, std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& line) {
        // The tag must match exactly, the text only as a substring, so an empty text matches any
        // line.
        return line.android && line.priority == priority && line.tag == tag &&
               line.text.find(text) != std::string::npos;
    }));
}

} // namespace engine
