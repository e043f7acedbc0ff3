/*
 * Builds one LoadResult from an atlas file and a skeleton file. The atlas is read and checked
 * first, because the skeleton parser takes it as an argument, and the first step that fails ends
 * the load. A failed result has null data, a short error and a longer detail that names the file;
 * a good one has data and two empty texts.
 */
#include "skeleton/SkeletonLoader.h"

#include "engine/Files.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonJson.h"

#include <optional>
#include <utility>

namespace skeleton {

namespace {

LoadResult failure(std::string_view error, std::string detail) {
    return {nullptr, std::string(error), std::move(detail)};
}

// The folder part of a file name, with its trailing '/', or empty.
std::string folderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    // "ui/hero.atlas" gives "ui/", while "hero.atlas" has no slash and gives an empty folder.
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

LoadResult loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    std::optional<std::string> atlasText = engine::Files::readText(atlasFile);
    if (!atlasText) return failure(kAtlasReadError, "skeleton: cannot read atlas \"" + atlasFile + "\"");
    ReadResult<Atlas> atlas = readAtlas(*atlasText, folderOf(atlasFile));
    if (!atlas) return failure(kAtlasReadError, "skeleton: atlas \"" + atlasFile + "\": " + atlas.error);
    for (const AtlasPage& page : atlas.value->pages)
        if (!engine::Files::exists(page.file))
            return failure(kAtlasReadError, "skeleton: atlas \"" + atlasFile +
                                                "\" names a missing page image \"" + page.file + "\"");

    std::optional<std::string> skeletonText = engine::Files::readText(skeletonFile);
    if (!skeletonText)
        return failure(kSkeletonReadError, "skeleton: cannot read skeleton file \"" + skeletonFile + "\"");
    ReadResult<SkeletonData> data = readSkeletonJson(*skeletonText, atlas.value, scale);
    if (!data) {
        // The parser's own message becomes the short error; the general text stands in when it
        // gave none.
        std::string error = data.error.empty() ? std::string(kSkeletonReadError) : data.error;
        return failure(error, "skeleton: skeleton file \"" + skeletonFile + "\": " + error);
    }
    return {std::move(data.value), {}, {}};
}

} // namespace skeleton
