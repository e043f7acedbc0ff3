/*
 * Turns atlas text into an Atlas in one pass over its lines, and maps regions to texture
 * coordinates. A blank line makes the next name a page; other names open a region, and "key:
 * value" lines go to the open region or, when none is open, to the latest page. A region stays
 * pending until the next name or the end of the text, and only then is it checked and stored, so
 * its properties may come in any order. The first error stops the reading and is returned in place
 * of the atlas.
 */
#include "skeleton/Atlas.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace skeleton {

namespace {

// Larger than any texture a device loads, small enough that sums of two never overflow.
constexpr int kMaxPixels = 1 << 20;

// Carriage returns count as blanks, so files with Windows line ends read like the others. The
// result is a view into `s`, empty when there is nothing but blanks.
std::string_view trim(std::string_view s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\r'))
        ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r'))
        --end;
    return s.substr(begin, end - begin);
}

// Splits "a, b, c" into trimmed fields.
std::vector<std::string_view> fields(std::string_view value) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = value.find(',', start);
        out.push_back(
            trim(value.substr(start, comma == std::string_view::npos ? value.npos : comma - start)));
        // Leaving after the push means there is at least one field: an empty value gives one empty
        // field, and "a," gives "a" and an empty one. Callers rely on this when they take the
        // first field.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    // from_chars takes a minus sign but not a plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole field must be used up: "12px" stops at the "p" and is refused, as are an empty
    // field and a number too large for int.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    if (v < -kMaxPixels || v > kMaxPixels) return std::nullopt;
    return v;
}

std::optional<TextureFilter> parseFilter(std::string_view s) {
    static constexpr std::pair<std::string_view, TextureFilter> kNames[] = {
        {"Nearest", TextureFilter::Nearest},
        {"Linear", TextureFilter::Linear},
        {"MipMap", TextureFilter::MipMap},
        {"MipMapNearestNearest", TextureFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", TextureFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", TextureFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", TextureFilter::MipMapLinearLinear},
    };
    for (const auto& [name, filter] : kNames)
        if (s == name) return filter;
    return std::nullopt;
}

// Good for one read(), which moves the atlas or the error out. It holds views of the text and the
// folder, so both must outlive the reader.
class AtlasReader {
  public:
    AtlasReader(std::string_view text, std::string_view folder) : m_text(text), m_folder(folder) {}

    ReadResult<Atlas> read() {
        // A UTF-8 byte order mark would otherwise become part of the first page's name.
        if (m_text.starts_with("\xEF\xBB\xBF")) m_text.remove_prefix(3);
        bool pageNext = true;
        std::size_t start = 0;
        // `<=` lets a text that ends in a newline yield one last empty line, which does no harm;
        // the missing newline then ends the loop.
        while (start <= m_text.size() && m_error.empty()) {
            std::size_t newline = m_text.find('\n', start);
            std::string_view line =
                trim(m_text.substr(start, newline == std::string_view::npos ? m_text.npos : newline - start));
            ++m_line;
            if (line.empty()) {
                pageNext = true;
            } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
                // The first colon splits the line, so a value may hold more colons, but a page or
                // region name can't hold any.
                property(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
                pageNext = false;
            } else {
                name(line, pageNext || m_atlas.pages.empty());
                pageNext = false;
            }
            if (newline == std::string_view::npos) break;
            start = newline + 1;
        }
        // No further name follows the last region, so it has to be closed here, before the atlas
        // is handed over.
        if (m_error.empty()) finishRegion();
        if (m_error.empty() && m_atlas.pages.empty()) m_error = "Atlas has no pages.";
        if (!m_error.empty()) return {nullptr, std::move(m_error)};
        return {std::make_shared<const Atlas>(std::move(m_atlas)), {}};
    }

  private:
    void fail(const std::string& what) {
        if (m_error.empty()) m_error = "Atlas line " + std::to_string(m_line) + ": " + what;
    }

    void name(std::string_view text, bool isPage) {
        // The pending region is closed before a new page is added or m_region is overwritten;
        // otherwise it would be lost.
        finishRegion();
        if (!m_error.empty()) return;
        if (isPage) {
            AtlasPage page;
            page.name = std::string(text);
            // The two are joined as they are, so `folder` must bring its own trailing separator.
            page.file = std::string(m_folder) + page.name;
            m_atlas.pages.push_back(std::move(page));
            return;
        }
        AtlasRegion region;
        region.name = std::string(text);
        // Regions belong to the latest page. read() asks for a region only once a page exists, so
        // the index is at least 0.
        region.page = static_cast<int>(m_atlas.pages.size()) - 1;
        m_region = region;
        m_hasPosition = m_hasSize = m_hasOriginal = false;
        // The checks run when a later line closes the region, so its own line number is kept for
        // the error text.
        m_regionLine = m_line;
    }

    // Reads "a, b, ..." as exactly `count` integers.
    bool ints(std::string_view key, std::string_view value, std::size_t count, int* out) {
        std::vector<std::string_view> parts = fields(value);
        if (parts.size() != count) {
            fail("\"" + std::string(key) + "\" needs " + std::to_string(count) + " values");
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<int> v = parseInt(parts[i]);
            if (!v) {
                fail("\"" + std::string(key) + "\" has a bad number \"" + std::string(parts[i]) + "\"");
                return false;
            }
            // Values are written as they are parsed, so after a failure `out` may be partly
            // filled; callers return without using it. `out` needs room for `count` values, and
            // the callers pass arrays of four.
            out[i] = *v;
        }
        return true;
    }

    void property(std::string_view key, std::string_view value) {
        if (m_atlas.pages.empty()) return fail("\"" + std::string(key) + "\" comes before any page name");
        // While a region is open every key goes to it, so a page's own keys must stand before its
        // first region.
        if (m_region) return regionProperty(key, value);
        AtlasPage& page = m_atlas.pages.back();
        int v[4] = {};
        if (key == "size") {
            if (!ints(key, value, 2, v)) return;
            if (v[0] <= 0 || v[1] <= 0) return fail("page size must be positive");
            page.widthPixels = v[0];
            page.heightPixels = v[1];
        } else if (key == "format") {
            page.format = std::string(value);
        } else if (key == "filter") {
            std::vector<std::string_view> parts = fields(value);
            std::optional<TextureFilter> minFilter = parseFilter(parts.front());
            // The second field is read only when there are exactly two; a missing or surplus one
            // ends in the error below.
            std::optional<TextureFilter> magFilter = parts.size() == 2 ? parseFilter(parts[1]) : std::nullopt;
            if (parts.size() != 2 || !minFilter || !magFilter)
                return fail("bad filter \"" + std::string(value) + "\"");
            page.minFilter = *minFilter;
            page.magFilter = *magFilter;
        } else if (key == "repeat") {
            if (value != "none" && value != "x" && value != "y" && value != "xy")
                return fail("bad repeat \"" + std::string(value) + "\"");
            // Testing for the letters covers the four accepted words: "xy" sets both directions,
            // and "none" contains neither letter.
            page.repeatX = value.find('x') != value.npos;
            page.repeatY = value.find('y') != value.npos;
        } else if (key == "pma") {
            if (value != "true" && value != "false") return fail("bad pma \"" + std::string(value) + "\"");
            page.premultipliedAlpha = value == "true";
        }
        // Other page keys (such as "scale") do not change how the page is drawn here.
    }

    void regionProperty(std::string_view key, std::string_view value) {
        AtlasRegion& region = *m_region;
        int v[4] = {};
        if (key == "rotate") {
            // Only an upright image or one quarter turn is supported; other angles, such as 180,
            // are errors.
            if (value == "true" || value == "90")
                region.rotated = true;
            else if (value == "false" || value == "0")
                region.rotated = false;
            else
                fail("unsupported rotate \"" + std::string(value) + "\"");
        } else if (key == "xy") {
            if (!ints(key, value, 2, v)) return;
            region.x = v[0];
            region.y = v[1];
            m_hasPosition = true;
        } else if (key == "size") {
            if (!ints(key, value, 2, v)) return;
            region.width = v[0];
            region.height = v[1];
            m_hasSize = true;
        } else if (key == "bounds") {
            if (!ints(key, value, 4, v)) return;
            region.x = v[0];
            region.y = v[1];
            region.width = v[2];
            region.height = v[3];
            // One "bounds" line does the work of "xy" and "size" together, so it meets both
            // requirements of finishRegion().
            m_hasPosition = m_hasSize = true;
        } else if (key == "orig") {
            if (!ints(key, value, 2, v)) return;
            region.originalWidth = v[0];
            region.originalHeight = v[1];
            m_hasOriginal = true;
        } else if (key == "offset") {
            if (!ints(key, value, 2, v)) return;
            region.offsetX = v[0];
            region.offsetY = v[1];
        } else if (key == "offsets") {
            if (!ints(key, value, 4, v)) return;
            region.offsetX = v[0];
            region.offsetY = v[1];
            region.originalWidth = v[2];
            region.originalHeight = v[3];
            m_hasOriginal = true;
        } else if (key == "index") {
            if (!ints(key, value, 1, v)) return;
            region.index = v[0];
        }
        // Nine-patch "split"/"pad" and custom values are not used for skeleton drawing.
    }

    void finishRegion() {
        if (!m_region) return;
        AtlasRegion region = std::move(*m_region);
        // `region` now holds the data, and clearing m_region first means that a region is closed
        // even when a check below fails.
        m_region.reset();
        const AtlasPage& page = m_atlas.pages[static_cast<std::size_t>(region.page)];
        std::string where = "region \"" + region.name + "\" (line " + std::to_string(m_regionLine) + ")";
        if (!m_hasPosition || !m_hasSize) {
            m_error = "Atlas " + where + " has no position or size.";
            return;
        }
        // Without an original size the image counts as untrimmed, so the packed size is used.
        if (!m_hasOriginal) {
            region.originalWidth = region.width;
            region.originalHeight = region.height;
        }
        if (region.width < 0 || region.height < 0 || region.originalWidth < 0 || region.originalHeight < 0) {
            m_error = "Atlas " + where + " has a negative size.";
            return;
        }
        // The page size is needed for the bounds test below, so a page without one is reported
        // once it has a region.
        if (page.widthPixels <= 0 || page.heightPixels <= 0) {
            m_error = "Atlas page \"" + page.name + "\" has no size.";
            return;
        }
        // Touching the edge is allowed: on a page 64 wide, a region at x 40 that takes 24 pixels
        // ends at 64 and passes, while 25 would fail. The limit in parseInt() keeps these sums
        // within int.
        if (region.x < 0 || region.y < 0 || region.x + region.pageWidth() > page.widthPixels ||
            region.y + region.pageHeight() > page.heightPixels) {
            m_error = "Atlas " + where + " lies outside its page.";
            return;
        }
        m_atlas.regions.push_back(std::move(region));
    }

    std::string_view m_text;
    std::string_view m_folder;
    Atlas m_atlas;
    std::optional<AtlasRegion> m_region; // the region whose properties are being read
    // Record which properties the pending region has had, since 0 is a legal value for each
    // number. name() clears them for each new region.
    bool m_hasPosition = false, m_hasSize = false, m_hasOriginal = false;
    int m_line = 0;
    int m_regionLine = 0;
    // Empty means no failure so far; read() tests it before each line.
    std::string m_error;
};

} // namespace

// A linear search in file order, so the first of several regions with the same name wins. The
// pointer leads into `regions` and holds only while that vector is unchanged.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const AtlasRegion& region : regions)
        if (region.name == name) return &region;
    return nullptr;
}

std::array<engine::Point, 4> Atlas::textureCorners(const AtlasRegion& region) const {
    // A bad page index or a page without a size gives four zero points, which also avoids a
    // division by zero below.
    if (region.page < 0 || static_cast<std::size_t>(region.page) >= pages.size()) return {};
    const AtlasPage& page = pages[static_cast<std::size_t>(region.page)];
    if (page.widthPixels <= 0 || page.heightPixels <= 0) return {};
    float pw = static_cast<float>(page.widthPixels), ph = static_cast<float>(page.heightPixels);
    // Pixels become fractions of the page: on a 100 by 50 page, a region at (10, 5) that takes 20
    // by 10 runs from 0.1 to 0.3 both ways.
    float u1 = static_cast<float>(region.x) / pw;
    float v1 = static_cast<float>(region.y) / ph;
    float u2 = static_cast<float>(region.x + region.pageWidth()) / pw;
    float v2 = static_cast<float>(region.y + region.pageHeight()) / ph;
    // Turned counter-clockwise on the page, the image's top edge runs up the page's left side.
    if (region.rotated) return {{{u2, v2}, {u2, v1}, {u1, v1}, {u1, v2}}};
    // The order is bottom left, bottom right, top right, top left of the upright image, with v
    // growing downwards. The turned case keeps that order for the image and only picks other page
    // corners.
    return {{{u1, v2}, {u2, v2}, {u2, v1}, {u1, v1}}};
}

ReadResult<Atlas> readAtlas(std::string_view text, std::string_view folder) {
    return AtlasReader(text, folder).read();
}

} // namespace skeleton
