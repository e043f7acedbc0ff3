// Characters: the kinds drawn on a rig (the body, each item worn or placed on it, the salon's
// hair strands), the item table and the rig reader. The drawings themselves live in the
// girl_*.cpp sections, which share girl_parts.h.

#include "girl_parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

using namespace girl;

namespace {

const std::map<std::string, Fn>& itemTable() {
    static const std::map<std::string, Fn> table = {
        {"eyewhite", eyeWhite}, {"iris", iris},           {"lashes", lashes},  {"closedeyes", closedEyes},
        {"openlids", openLids}, {"brows", brows},         {"lips", lips},      {"blush", blush},
        {"shadow", eyeShadow},  {"earrings", earrings},   {"hair", hairPiece}, {"top", top},
        {"necklace", necklace}, {"skirt", skirt},         {"hat", hat},        {"shoes", shoes},
        {"bag", bag},           {"bustcloth", bustCloth}, {"mask", faceMask},  {"dirt", faceDirt},
        {"towel", towelWrap},
    };
    return table;
}

// Sets up the design space of the rig so that the picture's centre is `at` and the sprite,
// once the game scales it by `scale`, lands where the rig says.
bool placeOnRig(DrawContext& dc, const Rig&, std::string* error) {
    const auto at = numbers(dc.entry.params, "at");
    if (at.size() != 2) {
        if (error) *error = "needs at=x,y (where the picture's centre is placed)";
        return false;
    }
    const auto sc = numbers(dc.entry.params, "scale", {1, 1});
    const double sx = sc.empty() ? 1 : sc[0], sy = sc.size() > 1 ? sc[1] : sx;
    cairo_translate(dc.cr, dc.width / 2.0, dc.height / 2.0);
    cairo_scale(dc.cr, 1 / sx, -1 / sy);
    cairo_translate(dc.cr, -at[0], -at[1]);
    return true;
}

// Draws `draw` fitted into a thumbnail tile: recorded first, measured, then replayed.
template <typename Draw> void drawInTile(DrawContext& dc, Draw draw) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    cairo_scale(rc, 1, -1);
    draw(rc);
    cairo_destroy(rc);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &w, &h);
    const Rgba tile = dc.col("tile", {0.99, 0.9, 0.95, 1});
    roundRectPath(dc.cr, 3, 3, dc.width - 6, dc.height - 6, std::min(dc.width, dc.height) * 0.14);
    setColor(dc.cr, tile);
    cairo_fill_preserve(dc.cr);
    setColor(dc.cr, shade(tile, 0.6));
    cairo_set_line_width(dc.cr, 3);
    cairo_stroke(dc.cr);
    const std::string label = dc.str("label");
    const double band = label.empty() ? 0 : 24;
    const double bx = 10, by = 10, bw = dc.width - 20, bh = dc.height - 20 - band;
    if (w > 0 && h > 0) {
        const double s = std::min(bw / w, bh / h);
        cairo_save(dc.cr);
        cairo_translate(dc.cr, bx + bw / 2, by + bh / 2);
        cairo_scale(dc.cr, s, s);
        cairo_translate(dc.cr, -(x0 + w / 2), -(y0 + h / 2));
        cairo_set_source_surface(dc.cr, rec, 0, 0);
        cairo_paint(dc.cr);
        cairo_restore(dc.cr);
    }
    cairo_surface_destroy(rec);
    if (!label.empty()) drawLabel(dc, label, dc.height - band - 6, band);
}

bool rigFor(DrawContext& dc, Rig& rig, std::string* error) {
    const std::string name = dc.str("rig");
    if (name.empty()) {
        if (error) *error = "needs rig=NAME";
        return false;
    }
    return parseRig(dc.manifest, name, rig, error);
}

} // namespace

bool parseRig(const Manifest& manifest, const std::string& name, Rig& rig, std::string* error) {
    const auto it = manifest.rigs.find(name);
    if (it == manifest.rigs.end()) {
        if (error) *error = "unknown rig '" + name + "'";
        return false;
    }
    const Params& p = it->second.params;
    const auto face = numbers(p, "face"), eyes = numbers(p, "eyes");
    if (face.size() != 4 || eyes.size() != 4) {
        if (error) *error = "rig '" + name + "' needs face=cx,cy,rx,ry and eyes=lx,ly,rx,ry";
        return false;
    }
    rig.face = {face[0], face[1]};
    rig.frx = face[2];
    rig.fry = face[3];
    rig.eyeL = {eyes[0], eyes[1]};
    rig.eyeR = {eyes[2], eyes[3]};
    auto pair = [&](const char* key, double& a, double& b) {
        const auto v = numbers(p, key);
        if (v.size() >= 2) {
            a = v[0];
            b = v[1];
        }
    };
    pair("eye", rig.ew, rig.eh);
    pair("iris", rig.irx, rig.iry);
    const auto brow = numbers(p, "brow");
    if (brow.size() == 3) {
        rig.browDy = brow[0];
        rig.browLen = brow[1];
        rig.browThick = brow[2];
    }
    rig.nose = {rig.face.x, rig.face.y - rig.fry * 0.27};
    pair("nose", rig.nose.x, rig.nose.y);
    const auto mouth = numbers(p, "mouth");
    rig.mouth = {rig.face.x, rig.face.y - rig.fry * 0.6};
    if (mouth.size() == 3) {
        rig.mouth = {mouth[0], mouth[1]};
        rig.mouthW = mouth[2];
    }
    pair("neck", rig.neckW, rig.neckBottom);
    pair("shoulders", rig.shoulderW, rig.shoulderY);
    rig.bottomY = number(p, "bottom", rig.bottomY);
    const auto torso = numbers(p, "torso"); // waistY, waistW, hipY, hipW
    if (torso.size() == 4) {
        rig.waistY = torso[0];
        rig.waistW = torso[1];
        rig.hipY = torso[2];
        rig.hipW = torso[3];
    }
    const auto legs = numbers(p, "legs"); // kneeY, soleY, legW
    if (legs.size() == 3) {
        rig.kneeY = legs[0];
        rig.soleY = legs[1];
        rig.legW = legs[2];
    }
    pair("hands", rig.handY, rig.handDx);
    rig.skin = parseColor(text(p, "skin"), rig.skin);
    rig.lip = parseColor(text(p, "lip"), rig.lip);
    rig.hair = parseColor(text(p, "hair"), rig.hair);
    rig.iris = parseColor(text(p, "iriscolor"), rig.iris);
    rig.cloth = parseColor(text(p, "cloth"), rig.cloth);
    return true;
}

bool drawGirl(DrawContext& dc, std::string* error) {
    Rig rig;
    if (!rigFor(dc, rig, error) || !placeOnRig(dc, rig, error)) return false;
    if (dc.str("body") == "full")
        drawFigure(dc.cr, rig, dc.entry.params);
    else
        drawBust(dc.cr, rig, dc.entry.params);
    return true;
}

bool drawItem(DrawContext& dc, std::string* error) {
    Rig rig;
    if (!rigFor(dc, rig, error)) return false;
    const auto& table = itemTable();
    const auto it = table.find(dc.str("type"));
    if (it == table.end()) {
        if (error) *error = "unknown item type '" + dc.str("type") + "'";
        return false;
    }
    const Fn fn = it->second;
    if (dc.str("frame") == "tile") {
        drawInTile(dc, [&](cairo_t* cr) {
            if (dc.str("ghost") == "1" && dc.str("type") != "hair") {
                Params face = dc.entry.params;
                face["brows"] = "1";
                drawHead(cr, rig, face);
            }
            fn(cr, rig, dc.entry.params);
        });
        return true;
    }
    if (!placeOnRig(dc, rig, error)) return false;
    fn(dc.cr, rig, dc.entry.params);
    return true;
}

// A lock of hair rooted 5% above the picture's foot, pointing up: full just above the root,
// tapering to a fine tip, with a few hair lines, a highlight and a feathered rim. Near white,
// so that the game's tint gives the colour.
bool drawStrand(DrawContext& dc, std::string* error) {
    const std::string st = dc.str("style", "straight");
    const int frame = static_cast<int>(dc.num("frame", 1));
    const double w = dc.width, h = dc.height;
    double amp = 0, waves = 0, halfMax = w * 0.3;
    if (st == "curl") {
        amp = w * 0.2;
        waves = 4.5;
        halfMax = w * 0.2;
    } else if (st == "softcurl") {
        amp = w * 0.14;
        waves = 2;
        halfMax = w * 0.24;
    } else if (st != "straight") {
        if (error) *error = "strand style must be straight, curl or softcurl";
        return false;
    }
    // The second frame is the same lock caught by the air: the waves shift and the tip swings.
    const double phase = frame == 2 ? M_PI / 2 : 0, swing = frame == 2 ? w * 0.1 : 0;
    const double root = h * 0.95, tip = 2;
    const int n = 120;
    std::vector<Pt> centre, left, right;
    std::vector<double> halves;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n; // 0 root .. 1 tip
        // Waves grow in from the root, where the lock lies on the head.
        const double wave = amp * std::sin(t * waves * 2 * M_PI + phase) * std::min(1.0, t * 5);
        const Pt c{w / 2 + wave + swing * t * t, root + (tip - root) * t};
        const double half = halfMax * std::min(1.0, 0.75 + t * 2.5) * std::pow(1 - t, 0.7) + 0.4;
        centre.push_back(c);
        halves.push_back(half);
        left.push_back({c.x - half, c.y});
        right.push_back({c.x + half, c.y});
    }
    cairo_t* cr = dc.cr;
    auto outline = [&]() {
        cairo_new_path(cr);
        // The root end is rounded: it lies under the locks above it.
        cairo_arc(cr, centre[0].x, centre[0].y, halves[0], 0, M_PI);
        for (const Pt& q : left)
            cairo_line_to(cr, q.x, q.y);
        for (auto q = right.rbegin(); q != right.rend(); ++q)
            cairo_line_to(cr, q->x, q->y);
        cairo_close_path(cr);
    };
    // A feathered rim first, then the lock: soft edges against the face.
    outline();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, {0.6, 0.57, 0.55, 0.3});
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    outline();
    cairo_pattern_t* shadeRootToTip = cairo_pattern_create_linear(0, root, 0, tip);
    cairo_pattern_add_color_stop_rgb(shadeRootToTip, 0, 0.8, 0.78, 0.76);
    cairo_pattern_add_color_stop_rgb(shadeRootToTip, 0.25, 0.93, 0.92, 0.9);
    cairo_pattern_add_color_stop_rgb(shadeRootToTip, 1, 0.97, 0.96, 0.95);
    cairo_set_source(cr, shadeRootToTip);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shadeRootToTip);
    setColor(cr, {0.55, 0.52, 0.5, 0.85});
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // Hair lines along the lock, each at its own share of the width, ending short of the tip.
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    const double lines[][2] = {{-0.62, 0.8}, {-0.25, 0.92}, {0.12, 0.7}, {0.45, 0.88}, {0.75, 0.6}};
    for (const auto& line : lines) {
        const int last = static_cast<int>(n * line[1]);
        cairo_move_to(cr, centre[2].x + line[0] * halves[2], centre[2].y);
        for (int i = 3; i <= last; ++i)
            cairo_line_to(cr, centre[i].x + line[0] * halves[i], centre[i].y);
        stroke(cr, {0.6, 0.57, 0.55, 0.75}, 1.1);
    }
    // The highlight: light catching the lock a little off its middle.
    cairo_move_to(cr, centre[6].x - 0.05 * halves[6], centre[6].y);
    for (int i = 7; i < n * 0.55; ++i)
        cairo_line_to(cr, centre[i].x - 0.05 * halves[i], centre[i].y);
    stroke(cr, {1, 1, 1, 0.95}, std::max(1.5, halfMax * 0.3));
    cairo_restore(cr);
    return true;
}

} // namespace assetgen
