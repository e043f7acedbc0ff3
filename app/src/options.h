#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace app {

// Command-line words as "--name value" pairs, for the runners' options.
class Options {
  public:
    Options(int argc, char** argv);

    // The value after `--name`, or nothing. Every name asked for is marked as known.
    std::optional<std::string> value(std::string_view name);
    // `--name WxH` as a size; `fallback` when absent. Sets `bad` on a malformed value.
    engine::Size size(std::string_view name, engine::Size fallback);
    // `--name N` as a non-negative whole number; `fallback` when absent.
    long long count(std::string_view name, long long fallback);
    // One line per malformed option, option without a value, or option never asked for;
    // empty when all is well. Ask after every value() call.
    std::string problems() const;

  private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::vector<std::string> m_known;
    std::string m_errors;
};

// True when the words hold --help or -h: the runner prints its usage and exits 0.
bool asksForHelp(int argc, char** argv);

} // namespace app
