#pragma once

// Whether a file is a whole MP3 stream, looked at before the mixer is given it: the mixer's
// decoder plays what it can of a truncated file and takes other formats under an MP3 name.

#include <cstdint>
#include <span>
#include <string>

namespace engine::mp3 {

// Empty when `path` holds a whole MPEG audio stream (an ID3v2 tag before it and an ID3v1 or
// APE tag after it allowed); otherwise what is wrong, e.g. "is empty", "is truncated".
std::string problemWith(const std::string& path);
// The same for a stream already in memory.
std::string problemWithBytes(std::span<const std::uint8_t> data);

} // namespace engine::mp3
