/*
 * Runs external programs and moves sample buffers to and from files for them. Child processes work
 * on files: their stdout is discarded and their stderr is kept in a scratch file, read back only
 * when a run fails. Samples travel as headerless floats in the machine's own byte order, so rate,
 * channels and format must be given on the sox command line, while the WAV writer puts them in a
 * header.
 */
#include "tools.h"

#include "manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace soundgen {

bool runProgram(const std::vector<std::string>& argv, const std::string& scratch, std::string* error) {
    const std::string said = scratch + ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    // These pointers borrow the strings in argv, which must hold at least the program name; the
    // spawn call wants a null-terminated array.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        if (error) *error = argv[0] + " cannot be started (run scripts/setup.sh)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by a signal has no exit code and counts as failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (error) {
        std::ifstream in(said);
        std::stringstream text;
        text << in.rdbuf();
        *error = argv[0] + " failed: " + text.str();
    }
    return false;
}

std::vector<std::string> chainArguments(const std::string& chain, const std::string& name,
                                        const std::string& value) {
    auto tokens = assetgen::tokenize(chain).value_or(std::vector<std::string>{});
    if (name.empty()) return tokens;
    // Replacing after the split keeps a value with blanks inside one argument. The search resumes
    // past the inserted text, so a value containing the name is not expanded again.
    for (std::string& token : tokens)
        for (auto at = token.find(name); at != std::string::npos; at = token.find(name, at + value.size()))
            token.replace(at, name.size(), value);
    return tokens;
}

bool readRaw(const std::string& path, Samples& samples) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto bytes = static_cast<size_t>(in.tellg());
    // Whole samples only: 10 bytes give 2 floats and the last 2 bytes are ignored.
    samples.assign(bytes / sizeof(float), 0.0f);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return bool(in);
}

bool writeRaw(const std::string& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return bool(out);
}

namespace {

// Low byte first, as WAV requires, whatever the host's byte order.
void put16(std::ostream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}
void put32(std::ostream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

} // namespace

bool writeWav(const std::string& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: one second is 88200 data bytes, so 88236
    // here.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    // Clamping stops loud sums from wrapping around: 1.3 becomes 32767, and -1 becomes -32767.
    for (float s : samples)
        put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return bool(out);
}

std::vector<std::string> soxRaw() {
    return {"-r", std::to_string(kRate), "-c", "1", "-b", "32", "-e", "floating-point", "-t", "raw"};
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

} // namespace soundgen
