#pragma once

#include <memory>
#include <string>

namespace skeleton {

// What a reader hands back: shared, immutable data on success, or an error text saying
// what was wrong (and where) on failure. Exactly one of the two is set.
template <class T> struct ReadResult {
    std::shared_ptr<const T> value;
    std::string error;

    explicit operator bool() const { return value != nullptr; }
};

} // namespace skeleton
