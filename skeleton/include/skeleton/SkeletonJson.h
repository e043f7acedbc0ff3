#pragma once

#include "skeleton/ReadResult.h"
#include "skeleton/SkeletonData.h"

#include <memory>
#include <string_view>

namespace skeleton {

struct Atlas;

// Reads a skeleton JSON file (editor versions 3.x and 4.x) against `atlas`, multiplying
// every length and position by `scale`. Every region attachment of the default skin must
// find its region in the atlas. The error text says what was wrong; nothing is thrown.
ReadResult<SkeletonData> readSkeletonJson(std::string_view text, std::shared_ptr<const Atlas> atlas,
                                          float scale = 1);

} // namespace skeleton
