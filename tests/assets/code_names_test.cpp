// The pack holds exactly what the game's code asks for: every picture, particle description
// and layout list named in Classes/ (numbered names expanded over the numbers the game uses)
// is in the manifest or the asset folder, and everything there is asked for by the code, by a
// particle description or by the skeleton's atlas.

#include "asset_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace assettest;

namespace {

std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

int itemCount(const char* list, const char* labels, int category) {
    return int(at(plist(list), labels)["Label" + std::to_string(category)]["TotalObject"].asInteger());
}
int categoryCount(const char* list, const char* labels) {
    return int(at(plist(list), labels).size());
}

// One number: the values it takes, and where they come from.
std::map<std::string, std::vector<int>> oneNumber() {
    const char* makeup = "MakeUpConfig.plist";
    const char* dressup = "DressUpConfig.plist";
    const char* makeupLabels = "SubLabel/Labels";
    const char* dressupLabels = "SubPanel/Labels";
    std::map<std::string, std::vector<int>> numbers = {
        // The popup's eleven language buttons, the four level cards, the five toolbar buttons.
        {"Language_%d.png", range(0, 10)},
        {"LevelScreen_Level_%d.png", range(1, 4)},
        {"Setting_%d_1.png", range(1, 5)},
        // The category buttons of the makeup strip and of the dress-up bar.
        {"MV_MainPanel_Obj_%d.png", range(1, categoryCount(makeup, makeupLabels))},
        {"Dressup_Button%d.png", range(1, categoryCount(dressup, dressupLabels))},
    };
    // The dress-up girl wears makeup categories 1 to 6 (counted from 0) by their own pictures,
    // item 0 being the bare look.
    const char* layers[] = {"DV_EyeBall_%d.png",   "DV_EyeBlush_%d.png", "DV_EyeLash_%d.png",
                            "DV_EyeShadow_%d.png", "DV_Lip_%d.png",      "DV_Earring_%d.png"};
    for (int c = 1; c <= 6; ++c)
        numbers[layers[c - 1]] = range(0, itemCount(makeup, makeupLabels, c));
    // The spa's eyebrow hairs: the first five have pictures of their own, the rest share
    // pictures 1 onwards again.
    std::vector<int>& brows = numbers["SV_eyebrow%d.png"];
    const int hairs = int(at(plist("SpaConfig.plist"), "EyebrowHair/PosX").size());
    for (int i = 1; i <= hairs; ++i)
        brows.push_back(i <= 5 ? i : i - 5);
    return numbers;
}

// Two numbers, a category and its items: the big picture of every item from 0 (the
// category's default look), the thumbnail of every item from 1.
std::vector<std::string> itemPictures(const std::string& pattern) {
    const bool makeup = pattern.rfind("MV_", 0) == 0;
    const char* list = makeup ? "MakeUpConfig.plist" : "DressUpConfig.plist";
    const char* labels = makeup ? "SubLabel/Labels" : "SubPanel/Labels";
    const int first = pattern.find("Thumb") != std::string::npos ? 1 : 0;
    std::vector<std::string> names;
    for (int c = 0; c < categoryCount(list, labels); ++c)
        for (int k = first; k <= itemCount(list, labels, c); ++k) {
            std::string name = pattern;
            name.replace(name.find("%d"), 2, std::to_string(c + 1));
            name.replace(name.find("%d"), 2, std::to_string(k));
            names.push_back(name);
        }
    return names;
}

// The code's names with every pattern expanded; a pattern of unknown numbers is reported.
std::set<std::string> expanded(const std::set<std::string>& names, std::vector<std::string>& unknown) {
    static const auto numbered = oneNumber();
    std::set<std::string> out;
    for (const std::string& name : names) {
        const auto at = name.find("%d");
        if (at == std::string::npos) {
            out.insert(name);
        } else if (name.find("%d", at + 2) != std::string::npos) {
            for (const std::string& n : itemPictures(name))
                out.insert(n);
        } else if (auto it = numbered.find(name); it != numbered.end()) {
            for (int n : it->second)
                out.insert(name.substr(0, at) + std::to_string(n) + name.substr(at + 2));
        } else {
            unknown.push_back(name);
        }
    }
    return out;
}

std::string firstFew(const std::vector<std::string>& names) {
    std::ostringstream out;
    for (std::size_t i = 0; i < names.size() && i < 8; ++i)
        out << (i ? ", " : "") << names[i];
    if (names.size() > 8) out << ", ...";
    return out.str();
}

std::vector<std::string> minus(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

const char* const kLayoutLists[] = {"HairSalonConfig.plist", "SpaConfig.plist", "MakeUpConfig.plist",
                                    "DressUpConfig.plist"};

// The particle descriptions in the pack: every property list that is no layout list.
std::set<std::string> particleFiles() {
    std::set<std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(BRIMWELL_ASSET_SOURCES)) {
        const std::string name = file.path().filename().string();
        if (file.path().extension() != ".plist") continue;
        if (std::find(std::begin(kLayoutLists), std::end(kLayoutLists), name) != std::end(kLayoutLists))
            continue;
        files.insert(name);
    }
    return files;
}

} // namespace

TEST(CodeAndPack, EveryPictureTheCodeAsksForIsMadeAndEveryPictureMadeIsAskedFor) {
    std::vector<std::string> unknown;
    std::set<std::string> asked = expanded(namesInTheCode(".png"), unknown);
    EXPECT_TRUE(unknown.empty()) << "numbered names of unknown numbers: " << firstFew(unknown);
    // Not pictures of the pack: the saved picture is written, and one literal is the
    // extension alone, which a name is made with.
    asked.erase("Image_Save.png");
    asked.erase(".png");
    // Particles and the skeleton name their own pictures.
    for (const std::string& particle : particleFiles())
        asked.insert(plist(particle)["textureFileName"].asString());
    std::ifstream atlas(std::string(BRIMWELL_ASSET_SOURCES) + "/Character.atlas");
    for (std::string line; std::getline(atlas, line);)
        if (line.size() > 4 && line.compare(line.size() - 4, 4, ".png") == 0) asked.insert(line);

    std::set<std::string> made;
    for (const auto& e : manifest().images)
        made.insert(e.name);
    std::vector<std::string> missing = minus(asked, made), unused = minus(made, asked);
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " pictures the game asks for are not made: " << firstFew(missing);
    EXPECT_TRUE(unused.empty()) << unused.size()
                                << " pictures are made but never asked for: " << firstFew(unused);
    EXPECT_GT(asked.size(), 400u) << "the code scan found too little";
}

TEST(CodeAndPack, EveryParticleAndLayoutListTheCodeNamesIsShippedAndNoOther) {
    std::vector<std::string> unknown;
    std::set<std::string> asked = expanded(namesInTheCode(".plist"), unknown);
    EXPECT_TRUE(unknown.empty()) << firstFew(unknown);
    std::set<std::string> shipped = particleFiles();
    for (const char* list : kLayoutLists)
        shipped.insert(list);
    std::vector<std::string> missing = minus(asked, shipped), unused = minus(shipped, asked);
    EXPECT_TRUE(missing.empty()) << "named but not shipped: " << firstFew(missing);
    EXPECT_TRUE(unused.empty()) << "shipped but never named: " << firstFew(unused);
    for (const std::string& name : asked)
        EXPECT_FALSE(plist(name).isNone()) << name << " does not parse";
}
