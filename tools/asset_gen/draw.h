#pragma once

// The kinds of placeholder pictures. Every manifest entry names one kind; the kind reads its
// look from the entry's parameters. Kinds are looked up in one table (kinds.cpp).

#include "canvas.h"
#include "manifest.h"

#include <functional>
#include <string>

namespace assetgen {

struct DrawContext {
    const Manifest& manifest;
    const ImageEntry& entry;
    cairo_t* cr;
    cairo_surface_t* surface;
    int width;
    int height;

    double num(const std::string& key, double fallback) const { return number(entry.params, key, fallback); }
    std::string str(const std::string& key, const std::string& fallback = {}) const {
        return text(entry.params, key, fallback);
    }
    Rgba col(const std::string& key, Rgba fallback) const { return parseColor(str(key), fallback); }
};

using KindFunction = std::function<bool(DrawContext&, std::string* error)>;

// The drawing function of a kind, or null for an unknown kind.
const KindFunction* findKind(const std::string& kind);

// Draws one entry into a new ARGB surface of its size; null (with a reason) on failure.
cairo_surface_t* renderEntry(const Manifest& manifest, const ImageEntry& entry, std::string* error);

// Glyphs: draws the named glyph fitted (uniformly scaled, centred) into the box. The palette
// names c1, c2, c3 resolve from `params`.
bool drawGlyph(cairo_t* cr, const Manifest& manifest, const std::string& name, double x, double y, double w,
               double h, const Params& params, std::string* error);

// Standard label band at the foot of a picture.
void drawLabel(DrawContext& dc, const std::string& label, double bandTop, double bandHeight);

// Kinds implemented in girl.cpp and girl_atlas.cpp (characters and everything worn or placed
// on them).
bool drawGirl(DrawContext& dc, std::string* error);
bool drawItem(DrawContext& dc, std::string* error);
bool drawStrand(DrawContext& dc, std::string* error);
bool drawAtlasPage(DrawContext& dc, std::string* error);

} // namespace assetgen
