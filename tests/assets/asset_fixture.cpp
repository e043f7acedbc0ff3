/*
 * Loads the generated pack for the asset tests and answers questions about it: manifest entries,
 * decoded pictures, parsed lists, positions, pixel alphas and the file names written in the game's
 * code. The manifest, pictures and lists are read on first use and kept in function statics, so
 * the references handed out stay good for the whole run.
 */
#include "asset_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace assettest {

std::string assetDir() {
    const char* dir = std::getenv("BRIMWELL_ASSETS");
    // A std::string must not be built from a null pointer, so an unset variable becomes an empty
    // string.
    return dir ? dir : "";
}

const assetgen::Manifest& manifest() {
    // If the loader throws, the static stays unset and the next call tries again.
    static const assetgen::Manifest loaded = [] {
        std::string error;
        auto m = assetgen::loadManifest(std::string(BRIMWELL_ASSET_SOURCES) + "/manifest", &error);
        if (!m) throw std::runtime_error("manifest does not parse: " + error);
        return *m;
    }();
    return loaded;
}

const assetgen::ImageEntry* entry(const std::string& name) {
    for (const auto& e : manifest().images)
        if (e.name == name) return &e;
    return nullptr;
}

const std::optional<engine::Image>& picture(const std::string& name) {
    // Guards the cache. The returned reference outlives the lock because a std::map never moves
    // its elements; a failed decode is kept too and not retried.
    static std::mutex mutex;
    static std::map<std::string, std::optional<engine::Image>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, engine::Image::loadPng(assetDir() + "/" + name)).first;
    return it->second;
}

const engine::PlistValue& plist(const std::string& name) {
    static std::map<std::string, engine::PlistValue> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, engine::PropertyList::loadFile(assetDir() + "/" + name)).first;
    return it->second;
}

std::optional<Point> position(const engine::PlistValue& dict) {
    if (!dict.isDictionary()) return std::nullopt;
    // Both keys of a pair must be present; a lone PosX falls through to the next pair.
    for (const auto& [x, y] : {std::pair{"PosX", "PosY"}, std::pair{"PositionX", "PositionY"}}) {
        const auto* px = dict.find(x);
        const auto* py = dict.find(y);
        if (px && py) return Point{px->asReal(), py->asReal()};
    }
    return std::nullopt;
}

const engine::PlistValue& at(const engine::PlistValue& root, const std::string& path) {
    const engine::PlistValue* node = &root;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        std::string key = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Turns the four typed characters \x10 into the single byte with that value, as the key in
        // the list has it.
        for (size_t p; (p = key.find("\\x10")) != std::string::npos;)
            key.replace(p, 4, std::string(1, '\x10'));
        node = &(*node)[key];
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return *node;
}

int alphaAt(const engine::Image& image, Point centre, Point p) {
    // A 20 wide picture centred at 100 starts at 90. Point 89.5 floors to -1 and counts as
    // outside; a plain cast would round it to column 0.
    const int x = static_cast<int>(std::floor(p.x - (centre.x - image.width() / 2.0)));
    const int y = static_cast<int>(std::floor((centre.y + image.height() / 2.0) - p.y));
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return -1;
    return image.pixel(x, y).a;
}

std::set<std::string> namesInTheCode(const std::string& extension) {
    std::set<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(BRIMWELL_GAME_SOURCES)) {
        const std::string ext = file.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            if (auto comment = line.find("//"); comment != std::string::npos) line.resize(comment);
            // Looks for the extension right before a closing quote, then back to the opening one.
            // For "a.png" in quotes at column 0, end is 2 and the length is 2 + 4 - 0 - 1 = 5.
            for (std::size_t end = line.find(extension + "\""); end != std::string::npos;
                 end = line.find(extension + "\"", end + 1)) {
                std::size_t start = line.rfind('"', end);
                if (start == std::string::npos) continue;
                names.insert(line.substr(start + 1, end + extension.size() - start - 1));
            }
        }
    }
    return names;
}

} // namespace assettest
