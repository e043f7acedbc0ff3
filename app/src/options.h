#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace app {

// The most a count option (actions, frames, nodes) may ask for.
inline constexpr long long kMaxCount = 1'000'000'000;

// Command-line words as "--name value" pairs, for the runners' options.
class Options {
  public:
    Options(int argc, char** argv);

    // The value after `--name`, or nothing. Every name asked for is marked as known.
    std::optional<std::string> value(std::string_view name);
    // `--name WxH` as a size, each side a whole number from 1 to `maxSide`; `fallback` when
    // absent. Anything else is a problem.
    engine::Size size(std::string_view name, engine::Size fallback, int maxSide);
    // `--name N` as a whole number from 0 to `max`, used exactly as written; `fallback` when
    // absent. Anything else (a sign, a fraction, a number beyond `max`) is a problem.
    long long count(std::string_view name, long long fallback, long long max);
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
