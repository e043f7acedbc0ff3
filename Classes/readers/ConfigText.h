#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/PropertyList.h"

// What the four layout readers share: the text rules of their values, the design-to-window
// scaling, the assertion lines, the caps on counts, and the two shapes of list they read.
namespace ConfigText {

// The leading decimal real of a value's text form: "12.5" and "12.5px" give 12.5; "",
// "abc", a dictionary or a missing value give 0. Only decimal: "0x10" gives 0, "inf" 0.
float decimalReal(const engine::PlistValue& leaf);
// The leading decimal integer of a value's text form, saturated to int: "120.9" gives 120,
// "" and "abc" give 0.
int leadingInteger(const engine::PlistValue& leaf);
// False for the texts "", "0" and "false" only; NOTE: so "NO" and "False" are true (intended).
bool textFlag(const engine::PlistValue& leaf);

// The decimal text of i, as printf "%d" writes it.
std::string decimalKey(int i);

// The dictionary under `key` in `parent`, or null when either is absent or not a dictionary.
const engine::PlistValue* childDictionary(const engine::PlistValue* parent, std::string_view key);

// Loads `fileName` through the search paths; its root when that is a dictionary, else None.
// A missing or malformed file is logged by the loader; a root of another kind is logged here.
engine::PlistValue loadRootDictionary(const std::string& fileName);

// Reports a reader assertion and lets execution go on: the engine log line
// "Assert failed: <message>" and the Android error line "<source> function:<fn> line:<n>",
// where <source> is "Classes/<file name>" for a game source, whatever area folder holds it.
void reportAssert(const std::string& message, const char* sourceFile, const char* function, int line);

// Where a reader asks for something that may assert; made by CONFIG_ASSERT_SITE.
struct AssertSite {
    const char* file;
    const char* function;
    int line;
};

// Caps counts read from a list at what the scenes can hold. Each capped count is logged
// once (keyed by `what`) until reset(), so a count asked for in a loop logs one line.
class CountCap {
  public:
    // `count` within 0..limit; a count outside is logged as "<file>: <what> is <count>; ...".
    int cap(int count, int limit, const std::string& fileName, const std::string& what);
    void reset() { m_logged.clear(); }

  private:
    std::set<std::string> m_logged;
};

// A list of named design positions and numbered families, the shape of the hair salon's
// and the spa's lists:
//   root / name / "PosX", "PosY"                 a named position
//   root / family / "PosX", "PosY" / "%d" of i   member i of a family
// Every leaf is a decimal real; a missing one reads 0. Positions come back scaled to the window.
class DesignPositionList {
  public:
    explicit DesignPositionList(const char* fileName) : m_fileName(fileName) {}
    DesignPositionList(const DesignPositionList&) = delete;
    DesignPositionList& operator=(const DesignPositionList&) = delete;

    // Loads the file again, replacing the earlier list; a failed load leaves an empty one.
    void load();
    bool isLoaded() const { return m_root.isDictionary(); }

    engine::Point positionOf(std::string_view name) const;
    // Entries of root / family / "PosX" whatever their keys, capped at `limit`.
    int familyCount(std::string_view family, int limit);
    engine::Point familyMember(std::string_view family, int i) const;

  private:
    const char* m_fileName;
    engine::PlistValue m_root;
    CountCap m_caps;
};

// A category layout table, the shape of the makeup and dress-up lists: a main section with
// the category count, a "CharacterSetup" section, and a column section holding the column
// positions and "Labels" / "Label%d" of c, one entry per category. Positions are
// dictionaries of "PositionX" and "PositionY" (leading integers) and come back unscaled.
class CategoryLayoutTable {
  public:
    // Far-off defaults: a panel or character position, and a worn item or category button.
    static constexpr engine::Point kFarOff{10000, 10000};
    static constexpr engine::Point kFarOffItem{10000, 10000000};

    CategoryLayoutTable(const char* fileName, const char* mainSection, const char* columnSection)
        : m_fileName(fileName), m_mainSection(mainSection), m_columnSection(columnSection) {}
    CategoryLayoutTable(const CategoryLayoutTable&) = delete;
    CategoryLayoutTable& operator=(const CategoryLayoutTable&) = delete;

    // Loads the file again and caches its sections. When no root dictionary could be loaded,
    // every section is absent and the assertion "dictionary must be not nill" is reported at `site`.
    void load(const AssertSite& site);

    // main / "TotalObject", capped at `limit`; 0 when missing.
    int categoryCount(int limit);
    // main / key as a leading integer; 0 when missing.
    int mainInteger(std::string_view key) const;
    // main / name or column / name; kFarOff when missing.
    engine::Point mainPosition(std::string_view name) const;
    engine::Point columnPosition(std::string_view name) const;
    // "CharacterSetup" / name. When it (or the section) is missing or not a position, the
    // assertion "This type object (<name>) not Exist in plist " is reported at `site` and
    // the answer is kFarOff.
    engine::Point characterPosition(std::string_view name, const AssertSite& site) const;

    // Category c's "TotalObject" capped at `limit`, its "AtATimeVisible", its position under
    // `key` (kFarOffItem when missing) and its "isNullAvailabel"; 0 / false when missing.
    int itemCount(int c, int limit);
    int itemsPerPage(int c) const;
    engine::Point categoryPosition(int c, std::string_view key) const;
    bool isNullAvailabel(int c) const;

    // The point of a position dictionary; a missing "PositionX" or "PositionY" reads 0.
    static engine::Point pointOf(const engine::PlistValue& position);

  private:
    const engine::PlistValue* category(int c) const;

    const char* m_fileName;
    const char* m_mainSection;
    const char* m_columnSection;
    engine::PlistValue m_root;
    // Sections inside m_root, set by load() right after m_root is replaced.
    const engine::PlistValue* m_main = nullptr;
    const engine::PlistValue* m_characterSetup = nullptr;
    const engine::PlistValue* m_column = nullptr;
    const engine::PlistValue* m_labels = nullptr;
    CountCap m_caps;
};

} // namespace ConfigText

// This source file, function and line, for the assertions of a reader.
#define CONFIG_ASSERT_SITE (ConfigText::AssertSite{__FILE__, __func__, __LINE__})
