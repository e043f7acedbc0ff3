#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/FrameBuffer.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "harness/EngineTest.h"
#include "harness/ScratchFolder.h"

namespace engine::testing {

using harness::ScratchFolder;

inline constexpr Rgba kOpaqueBlack{0, 0, 0, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

// The pixel whose centre is at (x + 0.5, y + 0.5) in y-up target units.
inline Rgba pixelAt(const Image& image, int x, int y) {
    return image.pixel(x, image.height() - 1 - y);
}

// Every pixel of the y-up box [x0, x1) x [y0, y1) equals `expected`.
inline ::testing::AssertionResult boxIs(const Image& image, int x0, int y0, int x1, int y1, Rgba expected) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba got = pixelAt(image, x, y);
            if (got != expected)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is (" << int(got.r) << "," << int(got.g) << ","
                       << int(got.b) << "," << int(got.a) << ")";
        }
    return ::testing::AssertionSuccess();
}

// A director on the virtual clock drawing into a fresh frame buffer, with a scratch folder as
// both the only search path and the writable folder. The frame buffer and the random sources
// are put back afterwards.
class RenderTest : public harness::EngineTest {
  protected:
    void SetUp() override {
        harness::EngineTest::SetUp();
        m_searchPaths = Files::searchPaths();
        Files::setSearchPaths({m_scratch.path()});
        Files::setWritablePath(m_scratch.path());
        FrameBuffer::destroy();
        FrameBuffer::attachToDirector();
    }
    void TearDown() override {
        harness::EngineTest::TearDown();
        FrameBuffer::destroy();
        Random::reset();
        Files::setSearchPaths(m_searchPaths);
        Files::setWritablePath({});
    }

    const ScratchFolder& scratch() const { return m_scratch; }
    Image frame() const { return FrameBuffer::shared().image(); }

    // A texture of one colour (kept alive by the caller's reference).
    static RefPtr<Texture> solid(int width, int height, Rgba color) {
        return RefPtr<Texture>(Texture::create(Image(width, height, color), "solid"));
    }
    // Writes a one-colour PNG into the scratch folder, where the search path finds it.
    void writePng(const std::string& name, int width, int height, Rgba color) const {
        ASSERT_TRUE(Image(width, height, color).savePng(m_scratch / name, true));
    }

  private:
    ScratchFolder m_scratch;
    std::vector<std::string> m_searchPaths;
};

} // namespace engine::testing
