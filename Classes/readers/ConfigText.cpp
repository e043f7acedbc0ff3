/*
 * Reads numbers, flags and positions from property lists and gives missing or malformed entries a
 * fallback, such as zero, false or a far-off point, instead of stopping the game. Two tables build
 * on these helpers: DesignPositionList passes its points through designPoint, while
 * CategoryLayoutTable returns whole-number points as they are written. Their load must come before
 * any lookup, since it fills the tree that the lookups read. Counts are capped at the caller's
 * limit, so that a list cannot ask for more than a scene holds.
 */
#include "readers/ConfigText.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/Director.h"
#include "engine/Log.h"
#include "shell/GameGlobals.h"

namespace ConfigText {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the run of decimal digits at `from`.
std::size_t digitsAt(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

} // namespace

// Example: " -12.5e1x" loses its blank and its sign, the scan accepts "12.5e1" and ignores the x,
// and the result is -125. The sign is taken off by hand because std::from_chars does not accept a
// leading plus.
float decimalReal(const engine::PlistValue& leaf) {
    std::string_view text = leaf.asString();
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The longest prefix of the form digits [. digits] [e [sign] digits], with a digit somewhere
    // before the exponent; anything else (hex, "inf", "nan") is not a decimal real.
    std::size_t integerDigits = digitsAt(text, 0);
    std::size_t length = integerDigits;
    std::size_t fractionDigits = 0;
    if (length < text.size() && text[length] == '.') {
        fractionDigits = digitsAt(text, length + 1);
        length += 1 + fractionDigits;
    }
    // A lone "." has a length of 1 but no digit, so the length alone could not tell that there is
    // no number.
    if (integerDigits + fractionDigits == 0) return 0.0f;
    bool negativeExponent = false;
    if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
        std::size_t sign =
            length + 1 < text.size() && (text[length + 1] == '+' || text[length + 1] == '-') ? 1 : 0;
        std::size_t exponentDigits = digitsAt(text, length + 1 + sign);
        // An exponent counts only when it has a digit: "3e" and "3e+" both read as 3.
        if (exponentDigits > 0) {
            negativeExponent = sign == 1 && text[length + 1] == '-';
            length += 1 + sign + exponentDigits;
        }
    }
    constexpr double kLargest = std::numeric_limits<float>::max();
    double value = 0;
    // On a range error from_chars leaves `value` unchanged, so the result is picked from the text.
    // "1e-400" has a negative exponent and gives 0; "1e400" has a nonzero integer digit and gives
    // kLargest.
    if (std::from_chars(text.data(), text.data() + length, value).ec == std::errc::result_out_of_range) {
        // Too small or too large for a double: tiny texts read 0, huge ones the largest float.
        bool tiny = negativeExponent ||
                    text.substr(0, integerDigits).find_first_not_of('0') == std::string_view::npos;
        value = tiny ? 0.0 : kLargest;
    }
    // "1e300" fits a double and gets this far without an error. The sign is applied only
    // afterwards, so this one test bounds negative numbers too.
    if (value > kLargest) value = kLargest; // a float cannot hold more; keeps the cast defined
    return static_cast<float>(negative ? -value : value);
}

// The leaf is turned into text and read back as a string value, so every kind of leaf follows the
// same text rules. The 64-bit result is then clamped: 3000000000 gives 2147483647 instead of
// wrapping to a negative number.
int leadingInteger(const engine::PlistValue& leaf) {
    std::int64_t value = engine::PlistValue::string(leaf.asString()).asInteger();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool textFlag(const engine::PlistValue& leaf) {
    return engine::PlistValue::string(leaf.asString()).asBoolean();
}

std::string decimalKey(int i) {
    return std::to_string(i);
}

// A null parent is accepted and a child of another type counts as missing, so lookups can be
// chained and tested once at the end.
const engine::PlistValue* childDictionary(const engine::PlistValue* parent, std::string_view key) {
    if (!parent) return nullptr;
    const engine::PlistValue* child = parent->find(key);
    return child && child->isDictionary() ? child : nullptr;
}

engine::PlistValue loadRootDictionary(const std::string& fileName) {
    engine::PlistValue root = engine::PropertyList::loadFile(fileName);
    if (root.isDictionary()) return root;
    // An empty result from the loader passes without a message here; only a root of the wrong type
    // is logged. Either way the caller gets a value that is not a dictionary.
    if (!root.isNone())
        engine::log("%s: the root is not a dictionary; the list is read as empty", fileName.c_str());
    return engine::PlistValue();
}

// This only logs, and execution goes on, so callers still have to return a usable fallback. A path
// ending in "Classes/level/LevelScreen.cpp" is reported as "Classes/LevelScreen.cpp"; one without
// "Classes/" is kept whole.
void reportAssert(const std::string& message, const char* sourceFile, const char* function, int line) {
    // The line names the source as "Classes/<file>", whichever area folder holds it.
    std::string_view path = sourceFile;
    std::string source(path);
    if (path.find("Classes/") != std::string_view::npos)
        source = "Classes/" + std::string(path.substr(path.rfind('/') + 1));
    engine::log("Assert failed: %s", message.c_str());
    engine::androidLog(engine::LogPriority::Error, "assert", "%s function:%s line:%d", source.c_str(),
                       function, line);
}

// With a limit of 10, a count of 12 becomes 10 and -2 becomes 0. The name is recorded only when
// the count was changed, so repeated queries do not fill the log with the same line.
int CountCap::cap(int count, int limit, const std::string& fileName, const std::string& what) {
    int capped = count < 0 ? 0 : (count > limit ? limit : count);
    if (capped != count && m_logged.insert(what).second)
        engine::log("%s: %s is %d; the scene holds %d, so %d are used", fileName.c_str(), what.c_str(), count,
                    limit, capped);
    return capped;
}

// ---- DesignPositionList -------------------------------------------------------------

void DesignPositionList::load() {
    m_root = loadRootDictionary(m_fileName);
    m_caps.reset();
}

engine::Point DesignPositionList::positionOf(std::string_view name) const {
    const engine::PlistValue& object = m_root[name];
    return designPoint(engine::Point(decimalReal(object["PosX"]), decimalReal(object["PosY"])));
}

// The size of a family is the number of its PosX entries. PosY is not counted, so both
// dictionaries need the same keys for familyMember to find whole points.
int DesignPositionList::familyCount(std::string_view family, int limit) {
    const engine::PlistValue& xs = m_root[family]["PosX"];
    if (!xs.isDictionary()) return 0;
    std::size_t entries = xs.size();
    // The size is limited before the cast, because a larger value would not fit an int.
    int count = entries > std::size_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(entries);
    return m_caps.cap(count, limit, m_fileName, std::string(family) + " / PosX entries");
}

engine::Point DesignPositionList::familyMember(std::string_view family, int i) const {
    const engine::PlistValue& members = m_root[family];
    std::string key = decimalKey(i);
    return designPoint(engine::Point(decimalReal(members["PosX"][key]), decimalReal(members["PosY"][key])));
}

// ---- CategoryLayoutTable ------------------------------------------------------------

void CategoryLayoutTable::load(const AssertSite& site) {
    // These pointers lead into the tree held by m_root, so they are cleared before it is replaced.
    // After a failed load they stay null, and the lookups return their fallbacks.
    m_main = m_characterSetup = m_column = m_labels = nullptr;
    m_root = loadRootDictionary(m_fileName);
    m_caps.reset();
    if (!m_root.isDictionary()) {
        reportAssert("dictionary must be not nill", site.file, site.function, site.line);
        return;
    }
    m_main = childDictionary(&m_root, m_mainSection);
    m_characterSetup = childDictionary(&m_root, "CharacterSetup");
    m_column = childDictionary(&m_root, m_columnSection);
    // The labels lie inside the column section, so m_column must be set first; if it is null,
    // m_labels becomes null as well.
    m_labels = childDictionary(m_column, "Labels");
}

int CategoryLayoutTable::categoryCount(int limit) {
    if (!m_main) return 0;
    return m_caps.cap(mainInteger("TotalObject"), limit, m_fileName,
                      std::string(m_mainSection) + " / TotalObject");
}

int CategoryLayoutTable::mainInteger(std::string_view key) const {
    return m_main ? leadingInteger((*m_main)[key]) : 0;
}

engine::Point CategoryLayoutTable::mainPosition(std::string_view name) const {
    const engine::PlistValue* position = childDictionary(m_main, name);
    return position ? pointOf(*position) : kFarOff;
}

engine::Point CategoryLayoutTable::columnPosition(std::string_view name) const {
    const engine::PlistValue* position = childDictionary(m_column, name);
    return position ? pointOf(*position) : kFarOff;
}

// Unlike the other position lookups, a missing entry is reported, under the source position the
// caller passes in. The far-off point is still returned, so the caller can carry on.
engine::Point CategoryLayoutTable::characterPosition(std::string_view name, const AssertSite& site) const {
    if (const engine::PlistValue* position = childDictionary(m_characterSetup, name))
        return pointOf(*position);
    reportAssert("This type object (" + std::string(name) + ") not Exist in plist ", site.file, site.function,
                 site.line);
    return kFarOff;
}

// Category 3 is the dictionary "Label3"; the number is used as given, with no offset.
const engine::PlistValue* CategoryLayoutTable::category(int c) const {
    return childDictionary(m_labels, "Label" + decimalKey(c));
}

int CategoryLayoutTable::itemCount(int c, int limit) {
    const engine::PlistValue* entry = category(c);
    if (!entry) return 0;
    return m_caps.cap(leadingInteger((*entry)["TotalObject"]), limit, m_fileName,
                      "Label" + decimalKey(c) + " / TotalObject");
}

// An absent category gives 0, so a caller that divides by this has to test it first.
int CategoryLayoutTable::itemsPerPage(int c) const {
    const engine::PlistValue* entry = category(c);
    return entry ? leadingInteger((*entry)["AtATimeVisible"]) : 0;
}

// A missing category and a missing key end alike, since childDictionary passes the null on. The
// fallback is kFarOffItem here, not the kFarOff of the section positions.
engine::Point CategoryLayoutTable::categoryPosition(int c, std::string_view key) const {
    const engine::PlistValue* position = childDictionary(category(c), key);
    return position ? pointOf(*position) : kFarOffItem;
}

bool CategoryLayoutTable::isNullAvailabel(int c) const {
    const engine::PlistValue* entry = category(c);
    return entry ? textFlag((*entry)["isNullAvailabel"]) : false;
}

// Coordinates are read as whole numbers and are not scaled to the window; that is left to the
// caller.
engine::Point CategoryLayoutTable::pointOf(const engine::PlistValue& position) {
    return engine::Point(static_cast<float>(leadingInteger(position["PositionX"])),
                         static_cast<float>(leadingInteger(position["PositionY"])));
}

} // namespace ConfigText
