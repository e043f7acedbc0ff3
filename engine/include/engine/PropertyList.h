#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct PlistEntry;

// One value of a property list: a dictionary (ordered as in the file), an array or a
// scalar. A default-constructed value is None, which is also what lookups that miss and
// failed loads give.
class PlistValue {
  public:
    enum class Type { None, Dictionary, Array, String, Integer, Real, Boolean, Date, Data };

    PlistValue() = default;
    // An empty dictionary or array, or a scalar of each type.
    static PlistValue dictionary();
    static PlistValue array();
    static PlistValue string(std::string text);
    // Numbers keep `asWritten` as their text form (see asString); empty means the shortest form.
    static PlistValue integer(std::int64_t value, std::string asWritten = {});
    static PlistValue real(double value, std::string asWritten = {});
    static PlistValue boolean(bool value);
    // A date kept as its ISO 8601 text, e.g. "2024-05-01T12:00:00Z".
    static PlistValue date(std::string isoText);
    static PlistValue data(std::vector<std::uint8_t> bytes);

    // What the value is; the is... forms below ask for one type each.
    Type type() const { return m_type; }
    bool isNone() const { return m_type == Type::None; }
    bool isDictionary() const { return m_type == Type::Dictionary; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }
    bool isInteger() const { return m_type == Type::Integer; }
    bool isReal() const { return m_type == Type::Real; }
    bool isBoolean() const { return m_type == Type::Boolean; }
    bool isDate() const { return m_type == Type::Date; }
    bool isData() const { return m_type == Type::Data; }

    // The text form of a scalar: a string as it is, a number as the file wrote it (or its
    // shortest form when built in code), "true"/"false", a date's text. Empty otherwise.
    const std::string& asString() const { return m_text; }
    // An integer; a real truncated towards zero; a boolean as 1/0; a string's leading
    // decimal integer ("120.9" gives 120, "abc" gives 0). `fallback` for the rest.
    std::int64_t asInteger(std::int64_t fallback = 0) const;
    // A real or integer; a boolean as 1/0; a string's leading decimal real ("12.5px" gives
    // 12.5, "abc" gives 0). `fallback` for the rest.
    double asReal(double fallback = 0.0) const;
    // A boolean; a number other than 0; a string other than "", "0" and "false" (so "NO"
    // is true: intended, it is the text rule the layout readers rely on). `fallback` for the rest.
    bool asBoolean(bool fallback = false) const;
    // The bytes of a data value; empty otherwise.
    const std::vector<std::uint8_t>& asData() const { return m_data; }

    // Entries of a dictionary or items of an array; 0 for scalars.
    std::size_t size() const;
    // The dictionary's value under `key` (compared byte for byte), or null.
    const PlistValue* find(std::string_view key) const;
    PlistValue* find(std::string_view key);
    // The dictionary's value under `key`, or a None value: lets lookups chain safely.
    const PlistValue& operator[](std::string_view key) const;
    // Item i of an array, or the value of entry i of a dictionary; a None value when out of range.
    const PlistValue& at(std::size_t index) const;
    // The dictionary's entries in file (or insertion) order; empty for other types.
    const std::vector<PlistEntry>& entries() const { return m_entries; }
    // The array's items; empty for other types.
    const std::vector<PlistValue>& items() const { return m_items; }

    // Stores `value` under `key` in a dictionary: an existing key keeps its place, a new
    // one goes last. Returns the stored value. WARNING: asserts on a value that is not a dictionary.
    PlistValue& set(std::string key, PlistValue value);
    // Removes `key` from a dictionary; false when it was not there.
    bool erase(std::string_view key);
    // Appends to an array and returns the stored item. WARNING: asserts on a non-array.
    PlistValue& append(PlistValue value);

    // Same type and same contents (dictionaries in the same order).
    bool operator==(const PlistValue& other) const;

  private:
    // Dictionaries from this many entries on keep an index of their keys, so that building
    // one is not quadratic in its size; smaller ones are scanned.
    static constexpr std::size_t kIndexedFrom = 16;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    PlistValue(Type type, std::string text);
    std::size_t positionOf(std::string_view key) const; // m_entries.size() when absent
    void reindex();

    Type m_type = Type::None;
    bool m_boolean = false;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
    std::string m_text;
    std::vector<std::uint8_t> m_data;
    std::vector<PlistValue> m_items;
    std::vector<PlistEntry> m_entries;
    // Key to its place in m_entries; empty below kIndexedFrom entries.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_index;
};

struct PlistEntry {
    std::string key;
    PlistValue value;
    bool operator==(const PlistEntry& other) const = default;
};

// Reading and writing XML property lists.
//
//     PlistValue root = PropertyList::loadFile("MakeUpConfig.plist");
//     if (!root.isDictionary()) { /* missing or malformed: already logged */ }
//     std::int64_t count = root["MainLabel"]["TotalObject"].asInteger(); // 0 when absent
class PropertyList {
  public:
    // Files larger than this are refused: the game's lists are a few hundred kilobytes at most.
    static constexpr std::size_t kMaxBytes = 8u << 20;
    // Containers nested deeper than this are refused, which bounds the reader's recursion.
    static constexpr int kMaxDepth = 256;

    // Loads the list that the search paths find for `name` (an absolute path is used as it
    // is). A missing, unreadable or malformed file gives None and logs one line naming it.
    static PlistValue loadFile(const std::string& name);
    // Parses the bytes of a list; `label` names it in the log line. With `error` given, the
    // failure is written there instead of to the log.
    static PlistValue parse(std::string_view bytes, const std::string& label, std::string* error = nullptr);

    // The XML text of `value` as the root of a list. None values are left out.
    static std::string write(const PlistValue& value);
    // Writes the list to `path` atomically (write aside, then rename). False (logged) on failure.
    static bool writeFile(const PlistValue& value, const std::string& path);
};

} // namespace engine
