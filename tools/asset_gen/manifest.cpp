/*
 * Turns manifest text into glyphs, rigs and images, and reads values out of their key=value
 * parameters. loadManifest reads the file and passes it to parseManifest, which works line by
 * line: tokenize splits a line, and its first word selects glyph, rig or, failing both, an image.
 * The first error ends the parse with nullopt, and its text gains the line number and then the
 * path on the way up. Parameter values stay strings until number, numbers or text asks for them,
 * so a malformed number yields the caller's fallback and not a parse error.
 */
#include "manifest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Always returns false so that a bool helper can report and leave in one statement. A null error
// drops the message.
bool fail(std::string* error, int line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
}

bool parseSize(const std::string& token, int& width, int& height) {
    const auto x = token.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= token.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(token.c_str(), &end, 10);
    // The first number must stop exactly at the 'x': "64x32" passes, "6ax32" doesn't. Width and
    // height are written only once both numbers are within 1 to 8192.
    if (end != token.c_str() + x) return false;
    const long h = std::strtol(token.c_str() + x + 1, &end, 10);
    if (*end != '\0' || w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseParams(const std::vector<std::string>& tokens, size_t first, Params& params, int line,
                 std::string* error) {
    for (size_t i = first; i < tokens.size(); ++i) {
        const auto eq = tokens[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return fail(error, line, "expected key=value, got '" + tokens[i] + "'");
        // Splits at the first '=', so a value may contain more of them. A repeated key keeps its
        // last value.
        params[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
    }
    return true;
}

} // namespace

// Splits on blanks outside quotes and drops the quote marks. Quotes may open inside a word:
// label="two words" becomes the one token label=two words.
std::optional<std::vector<std::string>> tokenize(const std::string& line, std::string* error) {
    std::vector<std::string> tokens;
    std::string current;
    // Tracks a started token separately from its text, so that "" still counts as a token.
    bool inToken = false;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                // Inside quotes a backslash takes the next character literally, which lets a value
                // hold a quote mark; \n gives just n.
                current += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = true;
            inToken = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken) tokens.push_back(std::move(current));
            // A moved-from string has unspecified content, so it must be cleared before the next
            // token.
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (quoted) {
        if (error) *error = "unterminated quote";
        return std::nullopt;
    }
    if (inToken) tokens.push_back(std::move(current));
    return tokens;
}

std::optional<Manifest> parseManifest(const std::string& text, std::string* error) {
    Manifest manifest;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so that reported numbers match the file.
        ++lineNo;
        const auto start = line.find_first_not_of(" \t\r");
        // '#' starts a comment only as the first non-blank character. Lines that pass this test
        // yield at least one token, which the [0] accesses below rely on.
        if (start == std::string::npos || line[start] == '#') continue;
        std::string why;
        auto tokens = tokenize(line, &why);
        if (!tokens) {
            fail(error, lineNo, why);
            return std::nullopt;
        }
        if ((*tokens)[0] == "glyph") {
            const auto colon = line.find(':');
            if (tokens->size() < 5 || colon == std::string::npos) {
                fail(error, lineNo, "glyph needs a name, a width, a height and ':' before its drawing");
                return std::nullopt;
            }
            // The drawing is taken raw from the line, after its first colon, so its spacing and
            // quotes survive. "glyph star 10 12 : M 0 0" gives a 10 by 12 box and the drawing " M
            // 0 0".
            GlyphDef glyph{(*tokens)[1], std::atof((*tokens)[2].c_str()), std::atof((*tokens)[3].c_str()),
                           line.substr(colon + 1), lineNo};
            // Also catches sizes that aren't numbers, since atof returns 0 for them.
            if (glyph.width <= 0 || glyph.height <= 0) {
                fail(error, lineNo, "glyph box must be positive");
                return std::nullopt;
            }
            // emplace leaves an existing entry alone and reports false, so a duplicate is refused
            // and not overwritten.
            if (!manifest.glyphs.emplace(glyph.name, glyph).second) {
                fail(error, lineNo, "glyph '" + glyph.name + "' defined twice");
                return std::nullopt;
            }
            continue;
        }
        if ((*tokens)[0] == "rig") {
            if (tokens->size() < 2) {
                fail(error, lineNo, "rig needs a name");
                return std::nullopt;
            }
            RigDef rig{(*tokens)[1], {}, lineNo};
            if (!parseParams(*tokens, 2, rig.params, lineNo, error)) return std::nullopt;
            if (!manifest.rigs.emplace(rig.name, rig).second) {
                fail(error, lineNo, "rig '" + rig.name + "' defined twice");
                return std::nullopt;
            }
            continue;
        }
        if (tokens->size() < 3) {
            fail(error, lineNo, "an image needs a file name, a size WxH and a kind");
            return std::nullopt;
        }
        ImageEntry entry;
        entry.name = (*tokens)[0];
        entry.line = lineNo;
        if (!parseSize((*tokens)[1], entry.width, entry.height)) {
            fail(error, lineNo, "bad size '" + (*tokens)[1] + "' (expected WxH)");
            return std::nullopt;
        }
        entry.kind = (*tokens)[2];
        if (!parseParams(*tokens, 3, entry.params, lineNo, error)) return std::nullopt;
        // Images stay in a vector to keep manifest order, so duplicates are found by a scan.
        for (const auto& other : manifest.images) {
            if (other.name == entry.name) {
                fail(error, lineNo,
                     "'" + entry.name + "' listed twice (first on line " + std::to_string(other.line) + ")");
                return std::nullopt;
            }
        }
        manifest.images.push_back(std::move(entry));
    }
    return manifest;
}

std::optional<Manifest> loadManifest(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    std::string why;
    auto manifest = parseManifest(buffer.str(), &why);
    if (!manifest) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    const auto slash = path.find_last_of('/');
    // "art/list.txt" gives "art"; a bare file name gives ".".
    manifest->directory = slash == std::string::npos ? "." : path.substr(0, slash);
    return manifest;
}

// Reads all or nothing: "1,2.5" gives two numbers, "1,x" gives none. A trailing comma is accepted.
std::vector<double> parseNumbers(const std::string& value) {
    std::vector<double> out;
    const char* p = value.c_str();
    while (*p) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) return {};
        out.push_back(v);
        p = end;
        if (*p == ',')
            ++p;
        else if (*p)
            return {};
    }
    return out;
}

double number(const Params& params, const std::string& key, double fallback) {
    const auto values = numbers(params, key);
    // A list such as "3,4" isn't a single number and yields the fallback.
    return values.size() == 1 ? values[0] : fallback;
}

std::vector<double> numbers(const Params& params, const std::string& key, std::vector<double> fallback) {
    const auto it = params.find(key);
    if (it == params.end()) return fallback;
    auto values = parseNumbers(it->second);
    return values.empty() ? fallback : values;
}

std::string text(const Params& params, const std::string& key, const std::string& fallback) {
    const auto it = params.find(key);
    // A key that is present wins over the fallback, even with an empty value.
    return it == params.end() ? fallback : it->second;
}

} // namespace assetgen
