#include "engine/SoftwareRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "raster.h"

namespace engine {

namespace {

// A texture's pixels, premultiplied, as of `version`. While the texture is a target this is
// the surface drawn into; its image catches up at popTarget.
struct Prepared {
    Texture* texture = nullptr; // not owned: the entry goes when the texture does
    std::uint64_t version = 0;
    // Tells entries apart for good: a texture's address may be reused after it is gone.
    std::uint64_t serial = 0;
    raster::Surface pixels;
    // The texels each of the last changes drawn here touched, box by box, by the version it made.
    std::vector<std::pair<std::uint64_t, std::vector<raster::PixelBox>>> changes;
    // Once drawn into, a texture is taken to change often: nothing is worked out ahead for it.
    bool drawnInto = false;
};

struct Target {
    RefPtr<Texture> texture; // alive while drawn into
    Prepared* entry = nullptr;
    raster::PixelBox dirty;
    // The boxes of what was drawn, one by one while there are not too many: a long stroke of
    // stamps across a picture changes far less of it than its one box.
    std::vector<raster::PixelBox> pieces;
    bool tooManyPieces = false;

    void touch(const raster::PixelBox& box) {
        if (box.empty()) return;
        dirty.include(box);
        constexpr std::size_t kMostPieces = 1024;
        if (tooManyPieces) return;
        if (pieces.size() >= kMostPieces) {
            tooManyPieces = true;
            pieces.clear();
        } else {
            pieces.push_back(box);
        }
    }
};

// Everything that decides a quad's pixels, as numbers compared exactly (floats by their
// bits): the picture's entry and version, the source, size, transform, tint, blend, flips
// and colour mask.
struct QuadKey {
    std::array<std::uint32_t, 19> words{};
    constexpr bool operator==(const QuadKey&) const = default;
    std::uint64_t hash() const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t w : words)
            h = (h ^ w) * 1099511628211ull;
        return h;
    }
};

QuadKey keyOf(const Quad& q, std::uint64_t serial, std::uint64_t version, ColorMask mask) {
    QuadKey key;
    std::size_t at = 0;
    auto put = [&](std::uint32_t word) { key.words[at++] = word; };
    auto putFloat = [&](float v) { put(std::bit_cast<std::uint32_t>(v)); };
    put(std::uint32_t(serial));
    put(std::uint32_t(serial >> 32));
    put(std::uint32_t(version));
    put(std::uint32_t(version >> 32));
    for (float v : {q.source.origin.x, q.source.origin.y, q.source.size.width, q.source.size.height,
                    q.size.width, q.size.height, q.toTarget.a, q.toTarget.b, q.toTarget.c, q.toTarget.d,
                    q.toTarget.tx, q.toTarget.ty})
        putFloat(v);
    put(std::uint32_t(q.color.r) | std::uint32_t(q.color.g) << 8 | std::uint32_t(q.color.b) << 16 |
        std::uint32_t(q.color.a) << 24);
    put(std::uint32_t(q.blend.src) | std::uint32_t(q.blend.dst) << 8);
    put(std::uint32_t(q.sourceRotated) | std::uint32_t(q.flipX) << 1 | std::uint32_t(q.flipY) << 2 |
        std::uint32_t(mask.r) << 3 | std::uint32_t(mask.g) << 4 | std::uint32_t(mask.b) << 5 |
        std::uint32_t(mask.a) << 6);
    assert(at == key.words.size());
    return key;
}

// A quad of a kept frame: what it is and the pixels it may change.
struct KeptQuad {
    QuadKey key;
    std::uint64_t hash = 0;
    raster::PixelBox bounds;
    std::uint64_t serial = 0, version = 0; // its picture's (0 for a plain fill)
};

// The words of a key past the picture's serial and version.
constexpr std::size_t kPlaceWords = 4;

// Two quads drawn alike from pictures that may differ.
bool samePlace(const QuadKey& a, const QuadKey& b) {
    return std::equal(a.words.begin() + kPlaceWords, a.words.end(), b.words.begin() + kPlaceWords);
}

// A quad of the frame being drawn, with what drawing it needs.
struct PendingQuad : KeptQuad {
    RefPtr<Texture> texture; // alive until the frame is drawn
    Quad quad;
    ColorMask mask;
};

// Changes are found in tiles of this many pixels a side, so that the rectangles drawn again
// never overlap.
constexpr int kTile = 16;

// The frame being drawn between beginFrame and endFrame, and what is known of the last one.
struct FrameKeeper {
    bool begun = false;
    bool drawnAtOnce = false;
    bool lastValid = false; // the frame buffer holds exactly the quads of `kept` over `lastClear`
    bool checkRedraw = false;
    bool matched = true;
    Rgba clear, lastClear;
    std::vector<PendingQuad> pending;
    std::vector<KeptQuad> kept;
    std::vector<raster::PixelBox> damage, clips, pieces;
    // Quads of the frame being drawn that paint a large box opaque whatever lies beneath.
    std::vector<std::pair<std::size_t, raster::PixelBox>> covers;
    raster::Owners owners;
    std::vector<raster::Owners::Owner> ownerRanks;
    std::vector<PixelRect> damageRects;
    std::vector<std::uint8_t> tiles;
    std::vector<std::pair<std::uint64_t, std::size_t>> keptOrder, pendingOrder;
    std::vector<std::size_t> open, stillOpen;
    raster::Surface aside;
    // The clear colour and the first baseKeys.size() quads of a frame, drawn whole.
    raster::Surface base;
    std::vector<QuadKey> baseKeys;
    Rgba baseClear;
    bool baseValid = false;
    std::size_t lastCommon = 0; // leading quads the last two frames had in common

    // How many leading quads of the pending frame the base picture holds (0: none, or it
    // is of no use to this frame).
    std::size_t usableBase(int width, int height) {
        if (!baseValid) return 0;
        bool fits = baseClear == clear && base.width == width && base.height == height &&
                    baseKeys.size() <= pending.size();
        for (std::size_t i = 0; fits && i < baseKeys.size(); ++i)
            fits = baseKeys[i] == pending[i].key;
        if (!fits) {
            baseValid = false;
            baseKeys.clear();
        }
        return fits ? baseKeys.size() : 0;
    }

    // Fills `damage` with the rectangles where the pending frame may differ from the kept
    // one. False when nearly everything changed, and drawing it all is as quick.
    // `repainted` tells, for two quads drawn alike from pictures that may differ, the boxes of
    // pixels where the two may differ (false when it cannot tell).
    using Repainted =
        std::function<bool(const KeptQuad&, const PendingQuad&, std::vector<raster::PixelBox>&)>;
    std::vector<raster::PixelBox> changed, texels;
    bool findDamage(int width, int height, const Repainted& repainted);
};

// Where in `list` (from index `from` on) the quad equal to `quad` comes next, or npos.
template <class List>
std::size_t nextEqual(const std::vector<std::pair<std::uint64_t, std::size_t>>& order, const List& list,
                      const KeptQuad& quad, std::size_t from) {
    auto it = std::lower_bound(order.begin(), order.end(), std::make_pair(quad.hash, from));
    for (; it != order.end() && it->first == quad.hash; ++it)
        if (list[it->second].key == quad.key) return it->second;
    return std::size_t(-1);
}

template <class List>
void sortByHash(const List& list, std::vector<std::pair<std::uint64_t, std::size_t>>& order) {
    order.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
        order.emplace_back(list[i].hash, i);
    std::sort(order.begin(), order.end());
}

// NOTE: a pixel's colour depends only on the clear colour and on the quads whose bounds hold
// it, in drawing order. The two frames are matched quad for quad in order (equal keys only);
// outside the bounds of every unmatched quad, old or new, each pixel sees the same quads in
// the same order, so it is unchanged. Two quads drawn alike from pictures that differ only in
// some texels pair up too: outside the pixels that read those texels they draw the same. How well the match
// is chosen only decides how much is drawn again, never whether the result is right.
bool FrameKeeper::findDamage(int width, int height, const Repainted& repainted) {
    damage.clear();
    if (width <= 0 || height <= 0) return false;
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    tiles.assign(std::size_t(columns) * std::size_t(rows), 0);
    std::size_t marked = 0;
    auto mark = [&](const raster::PixelBox& b) {
        if (b.empty()) return;
        const int c1 = (std::min(b.x1, width) - 1) / kTile, r1 = (std::min(b.y1, height) - 1) / kTile;
        for (int r = std::max(b.y0, 0) / kTile; r <= r1; ++r)
            for (int c = std::max(b.x0, 0) / kTile; c <= c1; ++c) {
                std::uint8_t& tile = tiles[std::size_t(r) * std::size_t(columns) + std::size_t(c)];
                marked += tile == 0;
                tile = 1;
            }
    };
    sortByHash(kept, keptOrder);
    sortByHash(pending, pendingOrder);
    constexpr std::size_t kNone = std::size_t(-1);
    std::size_t i = 0, j = 0;
    while (i < kept.size() && j < pending.size()) {
        if (kept[i].hash == pending[j].hash && kept[i].key == pending[j].key) {
            ++i;
            ++j;
            continue;
        }
        if (kept[i].serial && pending[j].serial && samePlace(kept[i].key, pending[j].key) &&
            repainted(kept[i], pending[j], changed)) {
            for (const raster::PixelBox& box : changed)
                mark(box);
            ++i;
            ++j;
            continue;
        }
        std::size_t inKept = nextEqual(keptOrder, kept, pending[j], i);
        std::size_t inPending = nextEqual(pendingOrder, pending, kept[i], j);
        if (inPending == kNone) {
            mark(kept[i++].bounds);
        } else if (inKept == kNone) {
            mark(pending[j++].bounds);
        } else if (inKept - i <= inPending - j) {
            while (i < inKept)
                mark(kept[i++].bounds);
        } else {
            while (j < inPending)
                mark(pending[j++].bounds);
        }
    }
    while (i < kept.size())
        mark(kept[i++].bounds);
    while (j < pending.size())
        mark(pending[j++].bounds);
    if (marked * 10 > tiles.size() * 9) return false;

    // Runs of changed tiles along each row of tiles, joined with the same run just above.
    open.clear();
    for (int r = 0; r < rows; ++r) {
        stillOpen.clear();
        const std::uint8_t* row = tiles.data() + std::size_t(r) * std::size_t(columns);
        for (int c = 0; c < columns;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && row[end])
                ++end;
            raster::PixelBox box{c * kTile, r * kTile, std::min(end * kTile, width),
                                 std::min((r + 1) * kTile, height)};
            auto above = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
                return damage[k].x0 == box.x0 && damage[k].x1 == box.x1;
            });
            if (above != open.end()) {
                damage[*above].y1 = box.y1;
                stillOpen.push_back(*above);
            } else {
                stillOpen.push_back(damage.size());
                damage.push_back(box);
            }
            c = end;
        }
        std::swap(open, stillOpen);
    }
    return true;
}

} // namespace

struct SoftwareRenderer::Data final : TextureWatcher {
    raster::Surface frame;
    ColorMask mask;
    std::unordered_map<const Texture*, std::unique_ptr<Prepared>> cache;
    std::vector<Target> targets;
    std::uint64_t nextSerial = 1;
    std::unordered_map<std::uint64_t, Prepared*> bySerial;
    // Where two pictures differ, by (serial, version) of each: texture swaps repeat.
    std::map<std::array<std::uint64_t, 4>, raster::PixelBox> differences;
    FrameKeeper frames;

    Prepared& prepare(const Texture* texture) {
        std::unique_ptr<Prepared>& slot = cache[texture];
        if (!slot) {
            slot = std::make_unique<Prepared>();
            slot->texture = const_cast<Texture*>(texture);
            slot->version = texture->version() - 1;
            slot->serial = nextSerial++;
            bySerial[slot->serial] = slot.get();
        }
        const Image& image = texture->image();
        if (slot->version != texture->version() || slot->pixels.width != image.width() ||
            slot->pixels.height != image.height()) {
            slot->pixels = raster::premultipliedCopy(image);
            slot->version = texture->version();
            slot->changes.clear(); // changed from outside: what changed is not known
        }
        if (slot->pixels.borderStale) raster::refreshBorder(slot->pixels);
        return *slot;
    }

    // NOTE: a texture being drawn into is kept alive by its target, and keeps its copy even
    // when it leaves the texture cache meanwhile: the copy is what is being drawn.
    void textureReleased(const Texture& texture) override {
        auto found = cache.find(&texture);
        if (found != cache.end() && !isTarget(found->second.get())) {
            bySerial.erase(found->second->serial);
            cache.erase(found);
        }
    }

    raster::Surface& current() { return targets.empty() ? frame : targets.back().entry->pixels; }

    bool isTarget(const Prepared* entry) const {
        for (const Target& t : targets)
            if (t.entry == entry) return true;
        return false;
    }

    // Quads go to the kept frame while one is begun and no texture is drawn into.
    bool keepingFrame() const { return frames.begun && targets.empty(); }

    const raster::Surface* sourceOf(const Quad& quad) {
        return quad.texture ? &prepare(quad.texture).pixels : nullptr;
    }

    void keep(const Quad& quad) {
        Prepared* entry = quad.texture ? &prepare(quad.texture) : nullptr;
        const raster::Surface* source = entry ? &entry->pixels : nullptr;
        raster::PixelBox bounds = raster::quadBounds(frame, source, quad, mask);
        if (bounds.empty()) return; // draws nothing, so it cannot matter to any pixel
        if (frames.drawnAtOnce) raster::drawQuad(frame, source, quad, mask);
        KeptQuad kept;
        kept.key = keyOf(quad, entry ? entry->serial : 0, entry ? entry->version : 0, mask);
        kept.hash = kept.key.hash();
        kept.bounds = bounds;
        kept.serial = entry ? entry->serial : 0;
        kept.version = entry ? entry->version : 0;
        frames.pending.push_back({kept, RefPtr<Texture>(const_cast<Texture*>(quad.texture)), quad, mask});
    }

    // The whole frame as the quads kept so far make it, into `surface`.
    void drawWhole(raster::Surface& surface) {
        raster::fill(surface, raster::premultiply(frames.clear));
        for (const PendingQuad& q : frames.pending)
            raster::drawQuad(surface, sourceOf(q.quad), q.quad, q.mask);
    }

    // From now on the frame is drawn as its quads come, as without keeping (a texture is about
    // to be drawn into, and a quad kept earlier may show it as it is now).
    void drawFrameAtOnce() {
        if (frames.drawnAtOnce) return;
        drawWhole(frame);
        frames.drawnAtOnce = true;
    }

    void endFrame();
    // The texels that differ between the pictures of two quads drawn alike; false when unknown.
    bool changedTexels(const KeptQuad& before, const KeptQuad& now, std::vector<raster::PixelBox>& texels);
    bool repainted(const KeptQuad& before, const PendingQuad& now, std::vector<raster::PixelBox>& pixels) {
        std::vector<raster::PixelBox>& texels = frames.texels;
        if (!changedTexels(before, now, texels)) return false;
        raster::PixelBox either = before.bounds;
        either.include(now.bounds);
        pixels.clear();
        for (const raster::PixelBox& box : texels) {
            raster::PixelBox p;
            if (!raster::pixelsReadingTexels(frame, now.quad, box, p)) return false;
            p = {std::max(p.x0, either.x0), std::max(p.y0, either.y0), std::min(p.x1, either.x1),
                 std::min(p.y1, either.y1)};
            if (!p.empty()) pixels.push_back(p);
        }
        return true;
    }
    // Draws the first `count` quads of the frame over the clear colour into the base picture.
    void buildBase(std::size_t count);
    // Draws the frame from its quad `below` on, over the base picture (or the clear colour when
    // `below` is 0), inside `boxes` or everywhere.
    void drawFrom(std::size_t below, const std::vector<raster::PixelBox>* boxes);
    bool matchesWholeRedraw();
};

void SoftwareRenderer::Data::endFrame() {
    FrameKeeper& f = frames;
    f.begun = false;
    f.damage.clear();
    f.matched = true;
    const raster::PixelBox whole{0, 0, frame.width, frame.height};
    if (f.drawnAtOnce) {
        // Drawn as it came: what the quads kept early showed is not known for sure.
        f.lastValid = false;
        f.damage.push_back(whole);
    } else {
        const bool known = f.lastValid && f.lastClear == f.clear;
        std::size_t common = 0;
        while (known && common < f.kept.size() && common < f.pending.size() &&
               f.kept[common].key == f.pending[common].key)
            ++common;
        std::size_t below = f.usableBase(frame.width, frame.height);
        // A still run at the bottom, unchanged over the last frames too, gets a picture of its
        // own (again when it has grown a good deal), so that redrawn rectangles start from it:
        // a run of many quads, or of a few covering much of the frame (a full-window picture
        // filtered at a fixed stretch is then filtered once and copied).
        constexpr std::size_t kMinBaseQuads = 8, kBaseGrowth = 64;
        std::int64_t covered = 0;
        for (std::size_t i = 0; i < common && i < kMinBaseQuads; ++i) {
            const raster::PixelBox& b = f.pending[i].bounds;
            covered += std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
        }
        bool worthAPicture = common >= kMinBaseQuads ||
                             (common > 0 && 2 * covered >= std::int64_t(frame.width) * frame.height);
        if (known && worthAPicture && f.lastCommon >= common &&
            (below == 0 || common >= below + kBaseGrowth)) {
            buildBase(common);
            below = common;
        }
        f.lastCommon = common;
        auto repaintedHere = [this](const KeptQuad& before, const PendingQuad& now,
                                    std::vector<raster::PixelBox>& pixels) {
            return repainted(before, now, pixels);
        };
        if (!known || !f.findDamage(frame.width, frame.height, repaintedHere)) {
            f.damage.assign(1, whole);
            drawFrom(below, nullptr);
        } else if (!f.damage.empty()) {
            drawFrom(below, &f.damage);
        }
    }
    // A frame drawn as it came is the whole frame already; its textures may have changed since.
    if (f.checkRedraw && !f.drawnAtOnce) f.matched = matchesWholeRedraw();
    f.damageRects.clear();
    for (const raster::PixelBox& box : f.damage)
        f.damageRects.push_back({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
    f.kept.clear();
    for (const PendingQuad& q : f.pending)
        f.kept.push_back(q);
    f.pending.clear();
    if (!f.drawnAtOnce) {
        f.lastValid = true;
        f.lastClear = f.clear;
    } else {
        f.lastCommon = 0;
    }
    f.drawnAtOnce = false;
}

void SoftwareRenderer::Data::buildBase(std::size_t count) {
    FrameKeeper& f = frames;
    if (f.base.width != frame.width || f.base.height != frame.height)
        f.base = raster::Surface(frame.width, frame.height);
    raster::fill(f.base, raster::premultiply(f.clear));
    f.baseKeys.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const PendingQuad& q = f.pending[i];
        raster::drawQuad(f.base, sourceOf(q.quad), q.quad, q.mask);
        f.baseKeys.push_back(q.key);
    }
    f.baseClear = f.clear;
    f.baseValid = true;
}

namespace {

// Takes `hole` out of the disjoint boxes `boxes` (into `out`), leaving them disjoint.
void cutOut(const std::vector<raster::PixelBox>& boxes, const raster::PixelBox& hole,
            std::vector<raster::PixelBox>& out) {
    out.clear();
    for (const raster::PixelBox& b : boxes) {
        if (hole.x0 >= b.x1 || hole.x1 <= b.x0 || hole.y0 >= b.y1 || hole.y1 <= b.y0) {
            out.push_back(b);
            continue;
        }
        const int y0 = std::max(b.y0, hole.y0), y1 = std::min(b.y1, hole.y1);
        const raster::PixelBox parts[4] = {{b.x0, b.y0, b.x1, y0},
                                           {b.x0, y1, b.x1, b.y1},
                                           {b.x0, y0, std::max(b.x0, hole.x0), y1},
                                           {std::min(b.x1, hole.x1), y0, b.x1, y1}};
        for (const raster::PixelBox& part : parts)
            if (!part.empty()) out.push_back(part);
    }
}

} // namespace

void SoftwareRenderer::Data::drawFrom(std::size_t below, const std::vector<raster::PixelBox>* boxes) {
    FrameKeeper& f = frames;
    const raster::Pixel clear = raster::premultiply(f.clear);
    const raster::PixelBox whole{0, 0, frame.width, frame.height};
    if (!boxes) {
        if (below > 0)
            raster::copyBox(frame, f.base, whole);
        else
            raster::fill(frame, clear);
    } else {
        for (const raster::PixelBox& box : *boxes) {
            if (below > 0)
                raster::copyBox(frame, f.base, box);
            else
                raster::fillBox(frame, box, clear);
        }
    }
    // Under a quad that paints a box opaque whatever lies beneath, what the quads before it
    // draw there is never seen: they are drawn around such boxes. Only large ones are worth it.
    constexpr std::int64_t kMinCover = 64 * 64;
    f.covers.clear();
    for (std::size_t i = below; i < f.pending.size(); ++i) {
        const PendingQuad& q = f.pending[i];
        const raster::PixelBox& b = q.bounds;
        if (std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0) < kMinCover || !q.quad.texture ||
            prepare(q.quad.texture).drawnInto)
            continue;
        f.pieces.clear();
        raster::opaqueCover(frame, sourceOf(q.quad), q.quad, q.mask, f.pieces);
        for (const raster::PixelBox& cover : f.pieces)
            f.covers.push_back({i, cover});
    }
    const std::vector<raster::PixelBox> everywhere{whole};
    const std::vector<raster::PixelBox>& inside = boxes ? *boxes : everywhere;
    // Pixels painted opaque by a later quad (a picture of any turn, tinted or not) are left
    // out of the quads before it, pixel by pixel: hair strands piled on one another hide most
    // of what is under them.
    raster::Owners& owners = f.owners;
    owners.resize(frame.width, frame.height);
    owners.reset();
    bool owned = false;
    constexpr std::int64_t kMinOwner = 16 * 16;
    raster::PixelBox reach;
    for (const raster::PixelBox& box : inside)
        reach.include(box);
    // Finding owners pays only where quads are piled several deep.
    constexpr std::int64_t kMinDepth = 3;
    std::int64_t piled = 0;
    for (std::size_t i = below; i < f.pending.size(); ++i) {
        const raster::PixelBox& b = f.pending[i].bounds;
        const int w = std::min(b.x1, reach.x1) - std::max(b.x0, reach.x0);
        const int h = std::min(b.y1, reach.y1) - std::max(b.y0, reach.y0);
        if (w > 0 && h > 0) piled += std::int64_t(w) * h;
    }
    // Each quad's number among the owners: how many quads up to it own pixels.
    std::vector<raster::Owners::Owner>& ranks = f.ownerRanks;
    ranks.assign(f.pending.size() - below, 0);
    if (piled >= kMinDepth * std::int64_t(reach.x1 - reach.x0) * (reach.y1 - reach.y0)) {
        unsigned count = 0;
        for (std::size_t i = below; i < f.pending.size(); ++i) {
            const PendingQuad& q = f.pending[i];
            const raster::PixelBox& b = q.bounds;
            const auto next =
                raster::Owners::Owner(std::min<unsigned>(count + 1, raster::Owners::kMostOwners));
            if (std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0) >= kMinOwner && q.quad.texture &&
                q.quad.color.a == 255 && !prepare(q.quad.texture).drawnInto &&
                raster::markOpaque(frame, sourceOf(q.quad), q.quad, q.mask, next, reach, owners)) {
                count = next;
                owned = true;
            }
            ranks[i - below] = raster::Owners::Owner(count);
        }
    }
    std::vector<raster::PixelBox>& clips = f.clips;
    for (std::size_t i = below; i < f.pending.size(); ++i) {
        const PendingQuad& q = f.pending[i];
        clips.clear();
        for (const raster::PixelBox& box : inside)
            if (box.x0 < q.bounds.x1 && box.x1 > q.bounds.x0 && box.y0 < q.bounds.y1 && box.y1 > q.bounds.y0)
                clips.push_back(box);
        for (const auto& [index, cover] : f.covers) {
            if (clips.empty()) break;
            if (index <= i || cover.x0 >= q.bounds.x1 || cover.x1 <= q.bounds.x0 || cover.y0 >= q.bounds.y1 ||
                cover.y1 <= q.bounds.y0)
                continue;
            cutOut(clips, cover, f.pieces);
            clips.swap(f.pieces);
        }
        if (clips.empty()) continue;
        // Past the last number a quad cannot tell later owners from earlier ones.
        const raster::Owners::Owner rank = ranks[i - below];
        if (owned && rank < raster::Owners::kMostOwners)
            raster::drawQuadUnder(frame, sourceOf(q.quad), q.quad, q.mask, clips, owners, rank);
        else
            raster::drawQuadInside(frame, sourceOf(q.quad), q.quad, q.mask, clips);
    }
}

bool SoftwareRenderer::Data::changedTexels(const KeptQuad& before, const KeptQuad& now,
                                           std::vector<raster::PixelBox>& texels) {
    auto found = bySerial.find(now.serial);
    if (found == bySerial.end() || found->second->version != now.version) return false;
    const Prepared& after = *found->second;
    texels.clear();
    if (before.serial == now.serial) {
        // Drawn into here since: every change on the way is on record, or nothing is known.
        if (now.version < before.version || now.version - before.version > after.changes.size()) return false;
        for (std::uint64_t v = before.version + 1; v <= now.version; ++v) {
            auto change = std::find_if(after.changes.begin(), after.changes.end(),
                                       [v](const auto& c) { return c.first == v; });
            if (change == after.changes.end()) return false;
            texels.insert(texels.end(), change->second.begin(), change->second.end());
        }
        return true;
    }
    auto old = bySerial.find(before.serial);
    if (old == bySerial.end() || old->second->version != before.version) return false;
    const std::array<std::uint64_t, 4> pair{before.serial, before.version, now.serial, now.version};
    auto known = differences.find(pair);
    if (known == differences.end()) {
        // NOTE: a bound on what is remembered; pictures that come and go leave old pairs behind.
        if (differences.size() >= 1024) differences.clear();
        known = differences.emplace(pair, raster::differingBox(old->second->pixels, after.pixels)).first;
    }
    if (!known->second.empty()) texels.push_back(known->second);
    return true;
}

bool SoftwareRenderer::Data::matchesWholeRedraw() {
    raster::Surface& aside = frames.aside;
    if (aside.width != frame.width || aside.height != frame.height)
        aside = raster::Surface(frame.width, frame.height);
    drawWhole(aside);
    for (int y = 0; y < frame.height; ++y)
        if (std::memcmp(frame.row(y), aside.row(y), std::size_t(frame.width) * sizeof(raster::Pixel)) != 0)
            return false;
    return true;
}

SoftwareRenderer::SoftwareRenderer(int width, int height) : m_data(std::make_unique<Data>()) {
    m_data->frame = raster::Surface(width, height);
    Texture::addWatcher(m_data.get());
}

SoftwareRenderer::~SoftwareRenderer() {
    Texture::removeWatcher(m_data.get());
}

int SoftwareRenderer::width() const {
    return m_data->frame.width;
}
int SoftwareRenderer::height() const {
    return m_data->frame.height;
}

void SoftwareRenderer::drawQuad(const Quad& quad) {
    if (m_data->keepingFrame()) {
        m_data->keep(quad);
        return;
    }
    if (m_data->targets.empty()) m_data->frames.lastValid = false; // drawn past the kept frame
    raster::Surface& target = m_data->current();
    const raster::Surface* source = nullptr;
    raster::Surface copy;
    if (quad.texture) {
        source = &m_data->prepare(quad.texture).pixels;
        // Drawing a texture into itself reads what it held before this quad.
        if (source == &target) {
            copy = target;
            source = &copy;
        }
    }
    raster::PixelBox touched = raster::drawQuad(target, source, quad, m_data->mask);
    if (!m_data->targets.empty()) m_data->targets.back().touch(touched);
}

void SoftwareRenderer::setColorMask(ColorMask mask) {
    m_data->mask = mask;
}
ColorMask SoftwareRenderer::colorMask() const {
    return m_data->mask;
}

void SoftwareRenderer::clear(Rgba color) {
    if (m_data->keepingFrame()) {
        // Whatever was drawn into the frame so far is covered.
        m_data->frames.clear = color;
        m_data->frames.pending.clear();
        if (m_data->frames.drawnAtOnce) raster::fill(m_data->frame, raster::premultiply(color));
        return;
    }
    if (m_data->targets.empty()) m_data->frames.lastValid = false;
    raster::Surface& target = m_data->current();
    raster::fill(target, raster::premultiply(color));
    if (!m_data->targets.empty()) m_data->targets.back().touch({0, 0, target.width, target.height});
}

void SoftwareRenderer::pushTarget(Texture* texture) {
    assert(texture && "pushTarget needs a texture; draw into the frame buffer by popping every target");
    if (!texture) return;
    if (m_data->keepingFrame()) m_data->drawFrameAtOnce();
    Prepared& entry = m_data->prepare(texture);
    entry.drawnInto = true;
    m_data->targets.push_back({RefPtr<Texture>(texture), &entry, {}, {}, false});
}

void SoftwareRenderer::popTarget() {
    if (m_data->targets.empty()) return;
    Target done = std::move(m_data->targets.back());
    m_data->targets.pop_back();
    if (done.dirty.empty()) return;
    Texture* texture = done.texture.get();
    // Only what was drawn is converted back, so a short stroke costs a short write-back.
    raster::writeStraight(done.entry->pixels, done.dirty, texture->mutableImage());
    texture->markChanged();
    done.entry->version = texture->version();
    // Kept frames showing the texture draw again only where it changed.
    constexpr std::size_t kChangesKept = 16;
    auto& changes = done.entry->changes;
    if (changes.size() >= kChangesKept) changes.erase(changes.begin());
    if (done.tooManyPieces) done.pieces.assign(1, done.dirty);
    changes.emplace_back(done.entry->version, std::move(done.pieces));
}

Texture* SoftwareRenderer::currentTarget() const {
    return m_data->targets.empty() ? nullptr : m_data->targets.back().texture.get();
}

Image SoftwareRenderer::frameImage() const {
    Image out;
    readFrame(out);
    return out;
}

void SoftwareRenderer::readFrame(Image& out) const {
    const raster::Surface& frame = m_data->frame;
    raster::writeStraight(frame, {0, 0, frame.width, frame.height}, out);
}

void SoftwareRenderer::beginFrame(Rgba clearColor) {
    FrameKeeper& f = m_data->frames;
    f.begun = true;
    f.drawnAtOnce = false;
    f.clear = clearColor;
    f.pending.clear();
}

void SoftwareRenderer::endFrame() {
    if (m_data->frames.begun) m_data->endFrame();
}

void SoftwareRenderer::invalidateFrame() {
    m_data->frames.lastValid = false;
}

const std::vector<PixelRect>& SoftwareRenderer::frameDamage() const {
    return m_data->frames.damageRects;
}

void SoftwareRenderer::setCheckRedraw(bool check) {
    m_data->frames.checkRedraw = check;
}

bool SoftwareRenderer::lastFrameMatchedFullRedraw() const {
    return m_data->frames.matched;
}

void SoftwareRenderer::readFrame(Image& out, const std::vector<PixelRect>& only) const {
    const raster::Surface& frame = m_data->frame;
    if (out.width() != frame.width || out.height() != frame.height) return readFrame(out);
    for (const PixelRect& r : only)
        raster::writeStraight(frame, {r.x, r.y, r.x + r.width, r.y + r.height}, out);
}

std::size_t SoftwareRenderer::cachedTextureCount() const {
    return m_data->cache.size();
}

} // namespace engine
