#pragma once

#include "skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>

namespace skeleton {

inline constexpr std::string_view kAtlasReadError = "Error reading atlas file.";
inline constexpr std::string_view kSkeletonReadError = "Error reading skeleton data file.";

struct LoadResult {
    std::shared_ptr<const SkeletonData> data; // null on failure
    // On failure: kAtlasReadError for a missing or invalid atlas or a missing page image;
    // the skeleton reader's own text for a bad skeleton file; kSkeletonReadError when the
    // skeleton file cannot be read at all.
    std::string error;
    // On failure: one line naming the file and what was wrong, for the log.
    std::string detail;

    explicit operator bool() const { return data != nullptr; }
};

// Reads an atlas and a skeleton file through engine::Files and builds their shared data,
// lengths and positions multiplied by `scale`. Page images are looked for beside the atlas.
// Logs nothing: the caller decides what to tell.
LoadResult loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile, float scale);

} // namespace skeleton
