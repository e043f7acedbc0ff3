// Feeds arbitrary bytes to the PNG decoder, through the size check the texture cache makes.
// Whatever decodes must be the size its header declared and hold every pixel of it; nothing
// may crash, leak or trip the sanitizers.
#include "engine/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// NOTE: far below the cache's own limit, so that a header claiming millions of pixels does not
// spend the run zeroing memory; the refusal path is the same.
constexpr long kMaxPixels = 1L << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    int declaredWidth = 0;
    int declaredHeight = 0;
    auto accept = [&](int width, int height, std::string& why) {
        declaredWidth = width;
        declaredHeight = height;
        if (long(width) * height > kMaxPixels) {
            why = "too large for the fuzzer";
            return false;
        }
        return true;
    };
    std::string error;
    std::optional<engine::Image> image = engine::Image::decodePng(bytes, &error, accept);
    if (!image) {
        if (error.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (image->width() != declaredWidth || image->height() != declaredHeight || image->empty()) {
        std::fprintf(stderr, "decoded %d x %d, declared %d x %d\n", image->width(), image->height(),
                     declaredWidth, declaredHeight);
        std::abort();
    }
    // Touch the last pixel so that a short buffer shows under the address sanitizer.
    volatile std::uint8_t last = image->data()[std::size_t(image->width()) * image->height() * 4 - 1];
    (void)last;
    return 0;
}
