#pragma once

#include <string>

namespace engine {

class Image;

// Writes `image` as PNG at `path`, with alpha or as RGB. On failure returns false and logs
// one line naming `what` was saved, the file and the reason.
bool savePngLogged(const Image& image, const std::string& path, bool withAlpha, const char* what);

} // namespace engine
