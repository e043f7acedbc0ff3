#pragma once

// The placeholder-asset manifest: what every generated image is called, how big it is and
// how it looks. Shared by the generator and by the tests that check the generated pack.
//
// One statement per line; '#' starts a comment line. Tokens are separated by blanks; a
// token may be written in double quotes to hold blanks (\" and \\ escape inside quotes).
//
//   glyph NAME W H : OPS        a small vector drawing in a W x H box (see glyph.cpp)
//   rig NAME key=value ...      the geometry of one character in a scene's design space
//   FILE WxH KIND key=value ... one image: its file name, pixel size, how to draw it

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

using Params = std::map<std::string, std::string>;

struct ImageEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string kind;
    Params params;
    int line = 0;
};

struct GlyphDef {
    std::string name;
    double width = 0;
    double height = 0;
    std::string ops;
    int line = 0;
};

struct RigDef {
    std::string name;
    Params params;
    int line = 0;
};

struct Manifest {
    std::vector<ImageEntry> images;
    std::map<std::string, GlyphDef> glyphs;
    std::map<std::string, RigDef> rigs;
    std::string directory; // folder of the manifest file, for files it names
};

// Splits one line into tokens; quoted tokens lose their quotes. Nothing on a syntax error.
std::optional<std::vector<std::string>> tokenize(const std::string& line, std::string* error = nullptr);

// Parses manifest text. On the first error returns nothing and says which line and why.
std::optional<Manifest> parseManifest(const std::string& text, std::string* error = nullptr);
std::optional<Manifest> loadManifest(const std::string& path, std::string* error = nullptr);

// Value helpers for params; each returns `fallback` when the key is absent or malformed.
double number(const Params& params, const std::string& key, double fallback);
std::vector<double> numbers(const Params& params, const std::string& key, std::vector<double> fallback = {});
std::string text(const Params& params, const std::string& key, const std::string& fallback = {});
std::vector<double> parseNumbers(const std::string& value);

} // namespace assetgen
