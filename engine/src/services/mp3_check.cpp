/*
 * Checks MP3 data for damage without decoding audio, and returns a short phrase for the first
 * problem found or an empty string. It skips a leading ID3 tag, then hops from frame to frame,
 * each header giving the length that leads to the next. At the end it compares the bytes walked
 * with the count the first frame may declare.
 */
#include "mp3_check.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

namespace engine::mp3 {

namespace {

struct Frame {
    size_t length = 0;
    size_t sideInfo = 0; // bytes between the header and where a Xing/Info tag would start
};

// The frame whose header starts at `p`, or a length of 0 when these four bytes are no header.
Frame frameAt(const uint8_t* p) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return {};
    const int version = (p[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (p[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    // Reserved values, and bitrate index 0, which names no bitrate to compute a length from.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return {};
    static const int kbps[2][3][15] = {
        // MPEG 1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int rates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerIndex = 3 - layer; // 0: I, 1: II, 2: III
    const long bitrate = kbps[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000L;
    const long rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (p[2] >> 1) & 1;
    Frame frame;
    if (layerIndex == 0)
        frame.length = size_t((12 * bitrate / rate + padding) * 4);
    else if (layerIndex == 2 && !mpeg1)
        frame.length = size_t(72 * bitrate / rate + padding);
    else
        frame.length = size_t(144 * bitrate / rate + padding);
    const bool mono = (p[3] >> 6) == 3;
    // Counts from the frame's start, header included: 36 for MPEG 1 stereo, 21 for mono.
    frame.sideInfo = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    return frame;
}

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

std::string problemWith(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return problemWithBytes(data);
}

std::string problemWithBytes(std::span<const uint8_t> data) {
    if (data.empty()) return "is empty";
    size_t at = 0;
    if (data.size() >= 10 && std::memcmp(data.data(), "ID3", 3) == 0) {
        // Each size byte carries 7 bits, so 00 00 02 01 means 2 * 128 + 1 = 257. The size leaves
        // out the 10-byte header and the optional 10-byte footer.
        const size_t size = size_t(data[6] & 0x7f) << 21 | size_t(data[7] & 0x7f) << 14 |
                            size_t(data[8] & 0x7f) << 7 | size_t(data[9] & 0x7f);
        at = 10 + size + ((data[5] & 0x10) ? 10 : 0);
        if (at >= data.size()) return "is truncated";
    }
    const size_t start = at;
    size_t frames = 0;
    size_t declaredBytes = 0;
    while (at < data.size()) {
        const size_t left = data.size() - at;
        const uint8_t* p = data.data() + at;
        if (left >= 3 && std::memcmp(p, "TAG", 3) == 0) break;
        if (left >= 8 && std::memcmp(p, "APETAGEX", 8) == 0) break;
        const Frame frame = left >= 4 ? frameAt(p) : Frame{};
        if (frame.length == 0) {
            if (frames == 0) return "is not MP3";
            return left < 4 ? "is truncated" : "is damaged";
        }
        // Also keeps the tag reads below inside the data.
        if (frame.length > left) return "is truncated";
        // The encoder's Xing/Info tag in the first frame says how long the whole stream is.
        if (frames == 0 && frame.length >= frame.sideInfo + 16) {
            const uint8_t* tag = p + frame.sideInfo;
            // The flags are big-endian, so tag[7] holds the low bits: bit 1 announces the byte
            // count, and bit 0 a frame count stored before it, which shifts it by 4.
            if ((std::memcmp(tag, "Xing", 4) == 0 || std::memcmp(tag, "Info", 4) == 0) && (tag[7] & 2)) {
                const uint32_t flags = bigEndian(tag + 4);
                declaredBytes = bigEndian(tag + 8 + ((flags & 1) ? 4 : 0));
            }
        }
        at += frame.length;
        ++frames;
    }
    // Catches a file cut exactly between two frames, which the walk alone accepts. Without a
    // declared count this is 0 and passes.
    if (declaredBytes > at - start) return "is truncated";
    return {};
}

} // namespace engine::mp3
