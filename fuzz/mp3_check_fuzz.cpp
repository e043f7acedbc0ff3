// Feeds arbitrary bytes to the MP3 check the mixer is guarded by. It must answer one of its
// own verdicts; nothing may crash or read past the stream.
#include "mp3_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = engine::mp3::problemWithBytes(std::span<const std::uint8_t>(data, size));
    for (const char* known : {"", "is empty", "is truncated", "is not MP3", "is damaged"})
        if (problem == known) return 0;
    std::fprintf(stderr, "unknown verdict \"%s\"\n", problem.c_str());
    std::abort();
}
