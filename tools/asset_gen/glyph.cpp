// Glyphs: tiny vector drawings written in the manifest, so that icons are data.
//
// A glyph is a list of operations separated by ';', in a box of the glyph's own units
// (x right, y down). Colours: #rgb, #rrggbb, #rrggbbaa, or c1, c2, c3 (from the image's
// parameters), ink (dark outline), white, black. A colour ending in '!' draws without the
// automatic outline.
//
//   R x y w h r COL              rounded rectangle
//   E cx cy rx ry COL            ellipse
//   P x1 y1 x2 y2 x3 y3 ... COL  polygon
//   L x1 y1 x2 y2 width COL      line with round ends
//   C x1 y1 a b c d x2 y2 width COL   cubic curve
//   A cx cy r from to width COL  arc (degrees, clockwise from the right)
//   O cx cy r width COL          circle outline
//   B x y w h n bw COL           n evenly spaced bars (comb teeth, bristles)
//   T x y size "text" COL        text centred on (x, y)
//   S cx cy rx ry COL            soft spot (fades to transparent)

#include "draw.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace assetgen {

namespace {

struct Palette {
    Rgba c1{0.85, 0.3, 0.45, 1};
    Rgba c2{0.95, 0.85, 0.3, 1};
    Rgba c3{0.35, 0.55, 0.85, 1};
    Rgba ink{0.2, 0.12, 0.15, 1};
};

bool resolveColor(const std::string& token, const Palette& palette, Rgba& out, bool& outline) {
    std::string t = token;
    outline = true;
    if (!t.empty() && t.back() == '!') {
        outline = false;
        t.pop_back();
    }
    if (t == "c1")
        out = palette.c1;
    else if (t == "c2")
        out = palette.c2;
    else if (t == "c3")
        out = palette.c3;
    else if (t == "ink")
        out = palette.ink;
    else if (t == "white")
        out = {1, 1, 1, 1};
    else if (t == "black")
        out = {0.08, 0.06, 0.08, 1};
    else if (!t.empty() && t[0] == '#') {
        out = parseColor(t, {-1, 0, 0, 0});
        if (out.r < 0) return false;
    } else
        return false;
    return true;
}

std::vector<std::string> splitOps(const std::string& ops) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    for (char c : ops) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    out.push_back(current);
    return out;
}

} // namespace

bool drawGlyph(cairo_t* cr, const Manifest& manifest, const std::string& name, double x, double y, double w,
               double h, const Params& params, std::string* error) {
    const auto it = manifest.glyphs.find(name);
    if (it == manifest.glyphs.end()) {
        if (error) *error = "unknown glyph '" + name + "'";
        return false;
    }
    const GlyphDef& glyph = it->second;
    Palette palette;
    palette.c1 = parseColor(text(params, "c1"), palette.c1);
    palette.c2 = parseColor(text(params, "c2"), palette.c2);
    palette.c3 = parseColor(text(params, "c3"), palette.c3);
    palette.ink = parseColor(text(params, "ink"), palette.ink);

    const double s = std::min(w / glyph.width, h / glyph.height);
    cairo_save(cr);
    cairo_translate(cr, x + (w - glyph.width * s) / 2, y + (h - glyph.height * s) / 2);
    if (text(params, "flip") == "x") {
        cairo_translate(cr, glyph.width * s, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_scale(cr, s, s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Outlines stay about two pixels wide whatever the glyph's scale.
    const double outlineWidth = number(params, "outline", 2.2) / s;

    bool ok = true;
    auto bad = [&](const std::string& op, const std::string& why) {
        if (error)
            *error = "glyph '" + name + "' (line " + std::to_string(glyph.line) + "): '" + op + "': " + why;
        ok = false;
    };
    for (const std::string& op : splitOps(glyph.ops)) {
        auto tokens = tokenize(op);
        if (!tokens || tokens->empty()) continue;
        const std::string code = (*tokens)[0];
        Rgba color;
        bool outline = true;
        if (tokens->size() < 2 || !resolveColor(tokens->back(), palette, color, outline)) {
            bad(op, "ends without a colour");
            break;
        }
        std::vector<double> v;
        std::string label;
        for (size_t i = 1; i + 1 < tokens->size(); ++i) {
            char* end = nullptr;
            const double value = std::strtod((*tokens)[i].c_str(), &end);
            if (end && *end == '\0' && !(*tokens)[i].empty())
                v.push_back(value);
            else
                label = (*tokens)[i];
        }
        const Rgba line = shade(color, 0.55);
        auto need = [&](size_t n) {
            if (v.size() < n) bad(op, "needs " + std::to_string(n) + " numbers");
            return v.size() >= n;
        };
        auto finishFill = [&] { fillAndStroke(cr, color, line, outline ? outlineWidth : 0); };
        if (code == "R") {
            if (!need(5)) break;
            roundRectPath(cr, v[0], v[1], v[2], v[3], v[4]);
            finishFill();
        } else if (code == "E") {
            if (!need(4)) break;
            ellipsePath(cr, v[0], v[1], v[2], v[3]);
            finishFill();
        } else if (code == "P") {
            if (v.size() < 6 || v.size() % 2) {
                bad(op, "needs at least three points");
                break;
            }
            cairo_move_to(cr, v[0], v[1]);
            for (size_t i = 2; i + 1 < v.size(); i += 2)
                cairo_line_to(cr, v[i], v[i + 1]);
            cairo_close_path(cr);
            finishFill();
        } else if (code == "L" || code == "C" || code == "A" || code == "O") {
            const size_t n = code == "L" ? 5 : code == "C" ? 9 : code == "A" ? 6 : 4;
            if (!need(n)) break;
            if (code == "L") {
                cairo_move_to(cr, v[0], v[1]);
                cairo_line_to(cr, v[2], v[3]);
            } else if (code == "C") {
                cairo_move_to(cr, v[0], v[1]);
                cairo_curve_to(cr, v[2], v[3], v[4], v[5], v[6], v[7]);
            } else if (code == "A") {
                cairo_new_sub_path(cr);
                cairo_arc(cr, v[0], v[1], v[2], v[3] * M_PI / 180, v[4] * M_PI / 180);
            } else {
                cairo_new_sub_path(cr);
                cairo_arc(cr, v[0], v[1], v[2], 0, 2 * M_PI);
            }
            const double width = v[n - 1];
            if (outline) {
                setColor(cr, line);
                cairo_set_line_width(cr, width + 2 * outlineWidth);
                cairo_stroke_preserve(cr);
            }
            setColor(cr, color);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        } else if (code == "B") {
            if (!need(6)) break;
            const int count = std::max(1, static_cast<int>(v[4]));
            for (int i = 0; i < count; ++i) {
                const double bx = count == 1 ? v[0] + v[2] / 2 : v[0] + v[2] * i / (count - 1);
                cairo_rectangle(cr, bx - v[5] / 2, v[1], v[5], v[3]);
            }
            finishFill();
        } else if (code == "T") {
            if (!need(3) || label.empty()) {
                bad(op, "needs x, y, size and a text");
                break;
            }
            TextStyle style;
            style.color = color;
            style.outlineWidth = outline ? 2 : 0;
            style.outline = {1, 1, 1, 0.9};
            double px = v[0], py = v[1];
            cairo_user_to_device(cr, &px, &py);
            double dx = v[2] * label.size(), dy = v[2];
            cairo_user_to_device_distance(cr, &dx, &dy);
            // fitText works in device pixels; the size here is the glyph-unit line height.
            double hx = 0, hy = v[2];
            cairo_user_to_device_distance(cr, &hx, &hy);
            cairo_save(cr);
            cairo_identity_matrix(cr);
            fitText(cr, label, px, py, std::abs(dx) * 0.8 + 4, std::abs(hy) * 1.3, style);
            cairo_restore(cr);
        } else if (code == "S") {
            if (!need(4)) break;
            softEllipse(cr, v[0], v[1], v[2], v[3], color);
        } else {
            bad(op, "unknown operation '" + code + "'");
            break;
        }
    }
    cairo_restore(cr);
    return ok;
}

} // namespace assetgen
