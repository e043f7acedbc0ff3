#pragma once

// What the sound generator asks of the programs it drives (sox, espeak-ng, lame) and the
// sample buffers it passes between them: mono, 44.1 kHz, 32-bit float.

#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
using Samples = std::vector<float>;

// Runs a program (found on PATH) with these arguments, its output thrown away. False, with
// what it said on stderr, when it cannot start or fails.
bool runProgram(const std::vector<std::string>& argv, const std::string& scratch, std::string* error);

// Splits an effect chain into arguments (blanks separate; double quotes hold blanks) and puts
// `value` wherever a `name` (e.g. "$LEN") stands.
std::vector<std::string> chainArguments(const std::string& chain, const std::string& name,
                                        const std::string& value);

// Raw 32-bit float files, as sox writes and reads them with `-t raw -e floating-point -b 32`.
bool readRaw(const std::string& path, Samples& samples);
bool writeRaw(const std::string& path, const Samples& samples);
// A 16-bit mono WAV file for the encoder.
bool writeWav(const std::string& path, const Samples& samples);

// The arguments that make sox read or write a raw mono float stream at kRate.
std::vector<std::string> soxRaw();

std::string seconds(double value);

} // namespace soundgen
