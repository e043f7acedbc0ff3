/*
 * Turns the command line into name and text pairs once, in the constructor, then answers typed
 * lookups from them. A lookup that finds bad text adds a line to the shared error text and returns
 * the fallback, so reading goes on and several mistakes can be reported together. Each lookup also
 * records its name, which problems() compares with the stored pairs.
 */
#include "options.h"

#include <algorithm>
#include <charconv>

namespace app {

Options::Options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // A last word such as --seed has nothing after it and is reported here. The value is taken
        // unseen, so "--a --b" stores a with the text --b.
        if (word.rfind("--", 0) != 0 || i + 1 >= argc) {
            m_errors += "expected --name value, got \"" + word + "\"\n";
            continue;
        }
        m_pairs.emplace_back(word.substr(2), argv[++i]);
    }
}

std::optional<std::string> Options::value(std::string_view name) {
    m_known.emplace_back(name);
    // When a name is given twice, the first pair wins.
    for (const auto& [key, text] : m_pairs)
        if (key == name) return text;
    return std::nullopt;
}

engine::Size Options::size(std::string_view name, engine::Size fallback, int maxSide) {
    std::optional<std::string> text = value(name);
    if (!text) return fallback;
    int width = 0, height = 0;
    std::size_t x = text->find('x');
    const char* begin = text->data();
    const char* end = begin + text->size();
    auto side = [maxSide](const char* from, const char* to, int& out) {
        auto [stop, error] = std::from_chars(from, to, out);
        return error == std::errc() && stop == to && out >= 1 && out <= maxSide;
    };
    // For 640x480, x is 3 and the sides read 640 and 480. Each number must end exactly at its
    // bound, so 640x480x2 fails on the second side.
    if (x != std::string::npos && side(begin, begin + x, width) && side(begin + x + 1, end, height))
        return engine::Size(float(width), float(height));
    m_errors += "--" + std::string(name) + " wants WIDTHxHEIGHT, each from 1 to " + std::to_string(maxSide) +
                ", got \"" + *text + "\"\n";
    return fallback;
}

long long Options::count(std::string_view name, long long fallback, long long max) {
    std::optional<std::string> text = value(name);
    if (!text) return fallback;
    long long number = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, number);
    if (error == std::errc() && stop == end && number >= 0 && number <= max) return number;
    m_errors += "--" + std::string(name) + " wants a whole number from 0 to " + std::to_string(max) +
                ", got \"" + *text + "\"\n";
    return fallback;
}

std::string Options::problems() const {
    std::string problems = m_errors;
    for (const auto& [key, text] : m_pairs)
        if (std::find(m_known.begin(), m_known.end(), key) == m_known.end())
            problems += "unknown option --" + key + "\n";
    return problems;
}

bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") return true;
    return false;
}

} // namespace app
