/*
 * Turns property list XML into a tree of PlistValue and such a tree back into text. loadFile finds
 * and reads a file and hands its bytes to parse, which first refuses unfit input, then lets
 * pugixml build a document and walks it with Reader, copying the text into values that own it. A
 * failure on the way gives a None value, not a partial tree. write goes the other way through
 * writeValue. A dictionary keeps its entries in insertion order in a vector, with a key index
 * beside it once it is large, and set and erase must keep the two in step.
 */
#include "engine/PropertyList.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <pugixml.hpp>

#include <array>
#include <cassert>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale.h>
#include <system_error>

namespace engine {

namespace {

// One None value shared by the failed lookups of operator[] and at. Looking up a key in None
// misses again and returns this same object, so a chain such as list["a"]["b"] needs no check
// between the steps.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

// Compares by hand, so the answer does not change with the process locale as that of isspace can.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result is a view into the caller's bytes and must not outlive them. Text made of blanks
// alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The leading decimal integer of `text`, as atoll reads it but saturating instead of
// overflowing: leading blanks, an optional sign, digits.
std::int64_t leadingInteger(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    // The negative side reaches one further than the positive: 2^63 against 2^63 - 1.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (char c : text) {
        if (c < '0' || c > '9') break;
        std::uint64_t digit = std::uint64_t(c - '0');
        // Asks whether the next step would pass the limit without computing it, so a long run of
        // digits never wraps the unsigned arithmetic. With limit 9223372036854775807 and magnitude
        // 922337203685477580, a digit 7 still fits; for a digit 8 the right side is
        // 922337203685477579, which is smaller, so the result saturates.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // A magnitude of 2^63 does not fit std::int64_t, so it cannot be converted and then negated
    // like the others; the minimum is returned directly.
    if (negative)
        return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(magnitude);
    return std::int64_t(magnitude);
}

// Reads a real as strtod does in the C locale, whatever locale the process has set.
// `consumed` tells how many bytes of `text` made the number (0: none).
double cReal(std::string_view text, std::size_t& consumed) {
    // Made on the first call and kept for the life of the process, so that later numbers do not
    // each build a locale.
    static locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    // strtod_l reads up to a terminating NUL, which a string_view does not promise, hence the
    // copy.
    std::string copy(text);
    char* end = nullptr;
    double value = ::strtod_l(copy.c_str(), &end, cLocale);
    consumed = static_cast<std::size_t>(end - copy.c_str());
    return value;
}

// The leading decimal real of `text`, 0 when it starts with none.
double leadingReal(std::string_view text) {
    std::size_t consumed = 0;
    double value = cReal(text, consumed);
    return consumed == 0 ? 0.0 : value;
}

// Drops the fraction towards zero, so -3.7 gives -3. The range is tested first because casting a
// NaN or an out-of-range double to an integer is undefined behaviour. -2^63 itself fits, which is
// why the lower test is < while the upper one is >=.
std::int64_t truncatedReal(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// to_chars ignores the locale and writes the shortest text that reads back as the same double, so
// 0.1 becomes "0.1". NaN and the infinities are spelled in forms that strtod, and with it cReal,
// accepts.
std::string realText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The longest result, -9223372036854775808, has 20 characters, so the buffer cannot run short and
// the status needs no check.
std::string integerText(std::int64_t value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// ---- base64 -------------------------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64: the position of the character in that table, or -1 when it is not there.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers six bits per character and writes a byte whenever eight are there. In "TQ==", T is 19
// and Q is 16, so bits is 1232 over 12 bits; shifting off the low four gives 77, the byte for 'M'.
// Blanks are skipped wherever they stand, so data wrapped over several lines reads. On false, out
// may already hold bytes, and the caller must drop them.
bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
    std::uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        // After the first '=' only blanks and further '=' may follow.
        if (digit < 0 || padding) return false;
        // Bits pushed out at the top have already been written: at most six wait from earlier
        // rounds, so no more than 12 are pending here.
        bits = (bits << 6) | std::uint32_t(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(std::uint8_t((bits >> bitCount) & 0xFFu));
        }
    }
    return true;
}

// Each three bytes become four characters. In a short last group zero bits stand in for the
// missing bytes and '=' marks their places: the single byte 77 makes the chunk 0x4D0000 and the
// text "TQ==". The reserved size is exact, as four bytes give (4 + 2) / 3 * 4 = 8.
std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= std::uint32_t(bytes[i + 2]);
        out.push_back(kBase64[(chunk >> 18) & 63]);
        out.push_back(kBase64[(chunk >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kBase64[chunk & 63] : '=');
    }
    return out;
}

// ---- reading ------------------------------------------------------------------------

class Reader {
  public:
    // Only a reference to the label is kept, so the string must outlive the Reader.
    explicit Reader(const std::string& label) : m_label(label) {}

    // The first failure, with where it happened; empty while all is well.
    std::string error;

    // Turns one element into a value; for containers, dictionary and array call back here with
    // depth one higher. true and false are handled before textOf because the element name alone
    // carries their value.
    bool value(const pugi::xml_node& node, int depth, PlistValue& out) {
        std::string_view name = node.name();
        if (name == "dict") return dictionary(node, depth, out);
        if (name == "array") return array(node, depth, out);
        if (name == "true" || name == "false") {
            out = PlistValue::boolean(name == "true");
            return true;
        }
        std::string text;
        if (!textOf(node, text)) return false;
        // A string keeps its blanks exactly, while dates and numbers are trimmed before use.
        if (name == "string") {
            out = PlistValue::string(std::move(text));
        } else if (name == "integer") {
            return integer(node, text, out);
        } else if (name == "real") {
            return real(node, text, out);
        } else if (name == "date") {
            out = PlistValue::date(std::string(trimmed(text)));
        } else if (name == "data") {
            std::vector<std::uint8_t> bytes;
            if (!decodeBase64(text, bytes)) return fail(node, "<data> is not base64");
            out = PlistValue::data(std::move(bytes));
        } else {
            return fail(node, "unknown element <" + std::string(name) + ">");
        }
        return true;
    }

    // Returns false so that callers can write "return fail(...)". Only the first message is kept,
    // since that one is nearest the cause. A negative offset means pugixml cannot tell the place,
    // and then none is added.
    bool fail(const pugi::xml_node& node, const std::string& what) {
        if (error.empty()) {
            error = what;
            std::ptrdiff_t offset = node.offset_debug();
            if (offset >= 0) error += " at byte " + std::to_string(offset);
        }
        return false;
    }

  private:
    const std::string& m_label;

    // NOTE: a number element whose text is not a number (an empty one, "120.9" as an integer,
    // "12abc") is kept with its text rather than failing the whole list: the layout readers
    // read numbers from the text by their own rules, so one bad value costs that value only.
    void oddNumber(const pugi::xml_node& node, std::string_view text, const std::string& readAs) {
        std::ptrdiff_t offset = node.offset_debug();
        log("PropertyList: %s: <%s> holds \"%s\" at byte %lld; kept as its text (reads as %s)",
            m_label.c_str(), node.name(), std::string(text.substr(0, 40)).c_str(),
            static_cast<long long>(offset), readAs.c_str());
    }

    // The top value has depth 0, so kMaxDepth containers may nest and the next one is refused.
    // This bounds the recursion of value, and so also that of writeValue on a tree that was read.
    // Scalars are not counted.
    bool descend(const pugi::xml_node& node, int depth) {
        if (depth >= PropertyList::kMaxDepth)
            return fail(node, "containers nested deeper than " + std::to_string(PropertyList::kMaxDepth) +
                                  " levels");
        return true;
    }

    // Container children must be elements; text between them may only be blank.
    bool strayText(const pugi::xml_node& child) {
        if (child.type() == pugi::node_element) return false;
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !trimmed(child.value()).empty())
            return true;
        return false;
    }

    // Children must alternate between key and value. pendingKey is null while a key is expected
    // and holds the key's node while its value is; keeping the node and not just a flag lets the
    // last check report where the lone key stands.
    bool dictionary(const pugi::xml_node& node, int depth, PlistValue& out) {
        if (!descend(node, depth)) return false;
        out = PlistValue::dictionary();
        pugi::xml_node pendingKey;
        std::string key;
        for (pugi::xml_node child : node.children()) {
            if (strayText(child)) return fail(child, "text inside <dict>");
            if (child.type() != pugi::node_element) continue;
            if (!pendingKey) {
                if (std::string_view(child.name()) != "key")
                    return fail(child, "<dict> holds a value without a <key>");
                // textOf appends, and the string was moved from after the previous pair, so it has
                // to be emptied first.
                key.clear();
                if (!textOf(child, key)) return false;
                pendingKey = child;
                continue;
            }
            PlistValue item;
            if (!value(child, depth + 1, item)) return false;
            // NOTE: a repeated key keeps its first place and takes the last value.
            out.set(std::move(key), std::move(item));
            pendingKey = pugi::xml_node();
        }
        if (pendingKey) return fail(pendingKey, "<key> without a value");
        return true;
    }

    // Blank text between the items is skipped, so an item's index counts elements only. One item
    // that fails makes the whole array fail.
    bool array(const pugi::xml_node& node, int depth, PlistValue& out) {
        if (!descend(node, depth)) return false;
        out = PlistValue::array();
        for (pugi::xml_node child : node.children()) {
            if (strayText(child)) return fail(child, "text inside <array>");
            if (child.type() != pugi::node_element) continue;
            PlistValue item;
            if (!value(child, depth + 1, item)) return false;
            out.append(std::move(item));
        }
        return true;
    }

    // The character data of a scalar element, CDATA sections included.
    bool textOf(const pugi::xml_node& node, std::string& text) {
        // The pieces are joined because a CDATA section splits the text: a<![CDATA[b]]>c arrives
        // as three nodes and gives "abc".
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                return fail(child, "<" + std::string(node.name()) + "> holds an element");
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
        }
        return true;
    }

    // Accepts the value only if from_chars used the whole text. For "120.9" it stops at the point,
    // so leadingInteger supplies 120 and "120.9" is kept beside it. A number too large for 64 bits
    // fails by status, takes the same path and saturates.
    bool integer(const pugi::xml_node& node, const std::string& text, PlistValue& out) {
        std::string_view digits = trimmed(text);
        std::string_view parsed = digits;
        // from_chars accepts a leading '-' but not a '+'.
        if (parsed.starts_with('+')) parsed.remove_prefix(1);
        std::int64_t value = 0;
        auto [end, status] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
        if (parsed.empty() || status != std::errc() || end != parsed.data() + parsed.size()) {
            value = leadingInteger(digits);
            oddNumber(node, digits, integerText(value));
        }
        out = PlistValue::integer(value, std::string(digits));
        return true;
    }

    // Works like integer, with the count of consumed bytes as the test: "12abc" uses 2 of 5 bytes,
    // so it is logged and reads as 12.
    bool real(const pugi::xml_node& node, const std::string& text, PlistValue& out) {
        std::string_view digits = trimmed(text);
        std::size_t consumed = 0;
        double value = digits.empty() ? 0.0 : cReal(digits, consumed);
        // Empty text needs its own test, since consumed and the size would both be 0 and pass for
        // a full match.
        if (digits.empty() || consumed != digits.size()) {
            value = leadingReal(digits);
            oddNumber(node, digits, realText(value));
        }
        out = PlistValue::real(value, std::string(digits));
        return true;
    }
};

// Tells parse whether a NUL byte would be an error. The first two bytes decide: a UTF-16 byte
// order mark or a zero byte means a wider encoding, as '<' in UTF-16 is 3C 00 or 00 3C.
bool looksUtf8(std::string_view bytes) {
    // UTF-16 and UTF-32 texts are full of zero bytes; pugixml converts them itself.
    if (bytes.size() >= 2) {
        auto b0 = static_cast<unsigned char>(bytes[0]);
        auto b1 = static_cast<unsigned char>(bytes[1]);
        if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) || b0 == 0 || b1 == 0) return false;
    }
    return true;
}

// ---- writing ------------------------------------------------------------------------

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // control bytes below; the unsigned copy prevents that.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // A raw CR would come back as LF after end-of-line normalisation.
        case '\r':
            out += "&#13;";
            break;
        default:
            if (byte == 0) {
                // NOTE: XML cannot carry a NUL byte in any spelling; it is left out.
            } else if (byte < 0x20 && c != '\t' && c != '\n') {
                // Control bytes (the makeup list's 0x10 key) go as character references,
                // which the reader turns back into the same byte.
                static constexpr char kHex[] = "0123456789ABCDEF";
                out += "&#x";
                out.push_back(kHex[byte >> 4]);
                out.push_back(kHex[byte & 15]);
                out.push_back(';');
            } else {
                out.push_back(c);
            }
        }
    }
}

// Tabs and line breaks are added only between elements, where the reader skips them. Inside a
// scalar's tags they would become part of a string's text.
void writeValue(std::string& out, const PlistValue& value, int indent) {
    auto pad = [&](int level) { out.append(std::size_t(level), '\t'); };
    auto scalar = [&](const char* tag, std::string_view text) {
        pad(indent);
        out += '<';
        out += tag;
        out += '>';
        appendEscaped(out, text);
        out += "</";
        out += tag;
        out += ">\n";
    };
    switch (value.type()) {
    case PlistValue::Type::None:
        break;
    case PlistValue::Type::Dictionary:
        pad(indent);
        out += "<dict>\n";
        for (const PlistEntry& entry : value.entries()) {
            // None has no element of its own, so its key is left out as well; a key without a
            // value would make the reader refuse the list.
            if (entry.value.isNone()) continue;
            pad(indent + 1);
            out += "<key>";
            appendEscaped(out, entry.key);
            out += "</key>\n";
            writeValue(out, entry.value, indent + 1);
        }
        pad(indent);
        out += "</dict>\n";
        break;
    case PlistValue::Type::Array:
        pad(indent);
        out += "<array>\n";
        for (const PlistValue& item : value.items())
            writeValue(out, item, indent + 1);
        pad(indent);
        out += "</array>\n";
        break;
    case PlistValue::Type::String:
        scalar("string", value.asString());
        break;
    // The number is written, not the text it was read from: an integer read from "120.9" goes out
    // as 120.
    case PlistValue::Type::Integer:
        scalar("integer", integerText(value.asInteger()));
        break;
    case PlistValue::Type::Real:
        scalar("real", realText(value.asReal()));
        break;
    case PlistValue::Type::Boolean:
        pad(indent);
        out += value.asBoolean() ? "<true/>\n" : "<false/>\n";
        break;
    case PlistValue::Type::Date:
        scalar("date", value.asString());
        break;
    case PlistValue::Type::Data:
        scalar("data", encodeBase64(value.asData()));
        break;
    }
}

} // namespace

// ---- PlistValue ---------------------------------------------------------------------

PlistValue::PlistValue(Type type, std::string text) : m_type(type), m_text(std::move(text)) {}

PlistValue PlistValue::dictionary() {
    return PlistValue(Type::Dictionary, {});
}
PlistValue PlistValue::array() {
    return PlistValue(Type::Array, {});
}
PlistValue PlistValue::string(std::string text) {
    return PlistValue(Type::String, std::move(text));
}
PlistValue PlistValue::date(std::string isoText) {
    return PlistValue(Type::Date, std::move(isoText));
}

// The value and its text are stored side by side. An empty asWritten means that the text is made
// from the value.
PlistValue PlistValue::integer(std::int64_t value, std::string asWritten) {
    PlistValue v(Type::Integer, asWritten.empty() ? integerText(value) : std::move(asWritten));
    v.m_integer = value;
    return v;
}

PlistValue PlistValue::real(double value, std::string asWritten) {
    PlistValue v(Type::Real, asWritten.empty() ? realText(value) : std::move(asWritten));
    v.m_real = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v(Type::Boolean, value ? "true" : "false");
    v.m_boolean = value;
    return v;
}

PlistValue PlistValue::data(std::vector<std::uint8_t> bytes) {
    PlistValue v(Type::Data, {});
    v.m_data = std::move(bytes);
    return v;
}

// The fallback serves only the types that hold no number: None, containers, dates and data. A
// string is always read by leadingInteger, so "12abc" gives 12 and "abc" gives 0, not the
// fallback.
std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
    switch (m_type) {
    case Type::Integer:
        return m_integer;
    case Type::Real:
        return truncatedReal(m_real);
    case Type::Boolean:
        return m_boolean ? 1 : 0;
    case Type::String:
        return leadingInteger(m_text);
    default:
        return fallback;
    }
}

// Uses the fallback for the same types as asInteger. Integers beyond 2^53 in size may be rounded,
// as a double cannot hold them all.
double PlistValue::asReal(double fallback) const {
    switch (m_type) {
    case Type::Integer:
        return static_cast<double>(m_integer);
    case Type::Real:
        return m_real;
    case Type::Boolean:
        return m_boolean ? 1.0 : 0.0;
    case Type::String:
        return leadingReal(m_text);
    default:
        return fallback;
    }
}

// A string is false only when it is empty, "0" or "false", compared exactly, so "False" and "no"
// both count as true.
bool PlistValue::asBoolean(bool fallback) const {
    switch (m_type) {
    case Type::Boolean:
        return m_boolean;
    case Type::Integer:
        return m_integer != 0;
    case Type::Real:
        return m_real != 0.0;
    case Type::String:
        return !(m_text.empty() || m_text == "0" || m_text == "false");
    default:
        return fallback;
    }
}

std::size_t PlistValue::size() const {
    if (m_type == Type::Dictionary) return m_entries.size();
    if (m_type == Type::Array) return m_items.size();
    return 0;
}

// Answers m_entries.size() when the key is missing, which find and erase test for. An empty index
// means that none is built, and then the entries are scanned in order.
std::size_t PlistValue::positionOf(std::string_view key) const {
    if (!m_index.empty()) {
        auto found = m_index.find(key);
        return found == m_index.end() ? m_entries.size() : found->second;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return i;
    return m_entries.size();
}

// Builds the index anew from the entries. Below kIndexedFrom it stays empty, which sends
// positionOf back to scanning.
void PlistValue::reindex() {
    m_index.clear();
    if (m_entries.size() < kIndexedFrom) return;
    m_index.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index.emplace(m_entries[i].key, i);
}

// The pointer leads into m_entries, so adding a key or erasing one can leave it dangling.
const PlistValue* PlistValue::find(std::string_view key) const {
    std::size_t at = positionOf(key);
    return at < m_entries.size() ? &m_entries[at].value : nullptr;
}

// The const overload does the search; casting const away is allowed because this object is not
// const here.
PlistValue* PlistValue::find(std::string_view key) {
    return const_cast<PlistValue*>(static_cast<const PlistValue*>(this)->find(key));
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
    const PlistValue* found = find(key);
    return found ? *found : noneValue();
}

// In a dictionary the index counts entries in insertion order. An index past the end, or a value
// that is no container, gives None.
const PlistValue& PlistValue::at(std::size_t index) const {
    if (m_type == Type::Array && index < m_items.size()) return m_items[index];
    if (m_type == Type::Dictionary && index < m_entries.size()) return m_entries[index].value;
    return noneValue();
}

// A new key goes to the end. The entry that brings the count to kIndexedFrom builds the index over
// all of them, and later ones add just their own position. The returned reference holds only until
// the entries next grow or shift.
PlistValue& PlistValue::set(std::string key, PlistValue value) {
    assert(m_type == Type::Dictionary &&
           "PlistValue::set needs a dictionary; make one with PlistValue::dictionary()");
    if (PlistValue* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    m_entries.push_back(PlistEntry{std::move(key), std::move(value)});
    if (!m_index.empty())
        m_index.emplace(m_entries.back().key, m_entries.size() - 1);
    else if (m_entries.size() >= kIndexedFrom)
        reindex();
    return m_entries.back().value;
}

// Closes the gap instead of moving the last entry into it, so the order seen by at and write is
// kept for the rest.
bool PlistValue::erase(std::string_view key) {
    std::size_t at = positionOf(key);
    if (at == m_entries.size()) return false;
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(at));
    // The entries after it moved up one place.
    if (!m_index.empty()) reindex();
    return true;
}

PlistValue& PlistValue::append(PlistValue value) {
    assert(m_type == Type::Array && "PlistValue::append needs an array; make one with PlistValue::array()");
    m_items.push_back(std::move(value));
    return m_items.back();
}

// Types must match first, so integer 1 and real 1.0 differ. Dictionaries compare entry by entry,
// so the same pairs in another order are unequal. The text a number was written as plays no part.
bool PlistValue::operator==(const PlistValue& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case Type::None:
        return true;
    case Type::Dictionary:
        return m_entries == other.m_entries;
    case Type::Array:
        return m_items == other.m_items;
    case Type::String:
    case Type::Date:
        return m_text == other.m_text;
    case Type::Integer:
        return m_integer == other.m_integer;
    case Type::Real:
        // NaN never equals itself, so without the second test a value holding one would differ
        // from its own copy.
        return m_real == other.m_real || (std::isnan(m_real) && std::isnan(other.m_real));
    case Type::Boolean:
        return m_boolean == other.m_boolean;
    case Type::Data:
        return m_data == other.m_data;
    }
    return false;
}

// ---- PropertyList -------------------------------------------------------------------

PlistValue PropertyList::parse(std::string_view bytes, const std::string& label, std::string* error) {
    // The message goes to the caller's string when there is one and otherwise to the log. On
    // success *error is left untouched, so a string used again must be cleared by the caller.
    auto failed = [&](const std::string& what) {
        if (error)
            *error = what;
        else
            log("PropertyList: %s: %s", label.c_str(), what.c_str());
        return PlistValue();
    };
    if (bytes.size() > kMaxBytes)
        return failed("larger than " + std::to_string(kMaxBytes) + " bytes (" + std::to_string(bytes.size()) +
                      ")");
    if (bytes.starts_with("bplist")) return failed("a binary property list, which is not read");
    if (trimmed(bytes).empty()) return failed("empty");
    if (looksUtf8(bytes)) {
        // pugixml stops at a NUL byte as if the text ended there.
        if (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
            return failed("a NUL byte at byte " + std::to_string(nul));
    }

    // NOTE: pugixml does not check characters against the XML character set, so a control
    // byte such as the makeup list's 0x10 key byte passes through raw, and &#16; / &#x10;
    // decode to that same byte. No pre-pass is needed; the tests hold pugixml to it.
    pugi::xml_document document;
    // By default pugixml drops text made only of blanks. The added flag keeps it where it is the
    // sole child, so <string> </string> reads as one space, while the indentation between elements
    // is still dropped.
    unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), flags);
    if (!result)
        return failed(std::string("malformed XML (") + result.description() + ") at byte " +
                      std::to_string(result.offset));

    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "plist")
        return failed("the root element is <" + std::string(root.name()) + ">, not <plist>");

    Reader reader(label);
    pugi::xml_node top;
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element) {
            if (top) {
                reader.fail(child, "<plist> holds more than one value");
                return failed(reader.error);
            }
            top = child;
        } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                   !trimmed(child.value()).empty()) {
            reader.fail(child, "text inside <plist>");
            return failed(reader.error);
        }
    }
    if (!top) return failed("<plist> holds no value");
    PlistValue value;
    // After a failure value may hold the part read so far; failed returns a fresh None in its
    // place.
    if (!reader.value(top, 0, value)) return failed(reader.error);
    return value;
}

PlistValue PropertyList::loadFile(const std::string& name) {
    std::string path = Files::fullPathFor(name);
    if (path.empty()) {
        log("PropertyList: %s: not found in the search paths", name.c_str());
        return {};
    }
    // Refuse an oversized file before reading it into memory.
    std::error_code sizeError;
    auto size = std::filesystem::file_size(path, sizeError);
    // When the size cannot be told, reading goes ahead, and parse checks the length of the bytes
    // again.
    if (!sizeError && size > kMaxBytes) {
        log("PropertyList: %s: larger than %zu bytes (%llu)", path.c_str(), kMaxBytes,
            static_cast<unsigned long long>(size));
        return {};
    }
    // The path found is read as it stands: looked up again, a relative search folder would be
    // put in front of it a second time.
    auto bytes = Files::readFileAt(path);
    if (!bytes) {
        log("PropertyList: %s: cannot be read", path.c_str());
        return {};
    }
    // No error string is passed, so parse logs its failures itself, under the path as the label.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

std::string PropertyList::write(const PlistValue& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

// The whole text is built in memory before the file is touched.
bool PropertyList::writeFile(const PlistValue& value, const std::string& path) {
    return Files::replaceFile(path, write(value));
}

} // namespace engine
