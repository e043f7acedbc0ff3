// The title character's skeleton page: every region of its atlas drawn from the rig's body,
// face, hair and clothes.

#include "girl_parts.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace assetgen {

using namespace girl;

namespace {

// Reads a text atlas for its region names and rectangles, then paints each region by calling the
// same body, face and clothes routines that draw the full-size pictures. drawAtlasPage parses the
// atlas and the rig first, and gives up before drawing if either fails. For each region it clips
// to the rectangle, maps rig space into it and picks the drawing by region name. A region with no
// centre in the manifest or no branch here stops the page with an error, leaving earlier regions
// already painted.
struct Region {
    std::string name;
    double x = 0, y = 0, w = 0, h = 0;
};

std::vector<Region> readAtlasRegions(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return {};
    }
    std::vector<Region> regions;
    std::string line;
    bool inPage = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            // A blank line closes the page block, so the next non-empty line is taken as a page
            // file name and not as a region.
            inPage = false;
            continue;
        }
        if (!inPage) { // the page's file name opens a page block
            inPage = true;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            regions.push_back({line, 0, 0, 0, 0});
            continue;
        }
        auto key = line.substr(0, colon);
        key.erase(0, key.find_first_not_of(' '));
        // Spaces are stripped first, so "xy: 2, 130" reaches parseNumbers as "2,130".
        const auto values = parseNumbers([&] {
            std::string v = line.substr(colon + 1);
            v.erase(std::remove(v.begin(), v.end(), ' '), v.end());
            return v;
        }());
        // Attributes met before the first region describe the page itself and have no region to go
        // to.
        if (regions.empty()) continue;
        if (key == "xy" && values.size() == 2) {
            regions.back().x = values[0];
            regions.back().y = values[1];
        }
        if (key == "size" && values.size() == 2) {
            regions.back().w = values[0];
            regions.back().h = values[1];
        }
    }
    return regions;
}

} // namespace

bool drawAtlasPage(DrawContext& dc, std::string* error) {
    const std::string file = dc.str("file");
    const auto regions = readAtlasRegions(dc.manifest.directory + "/" + file, error);
    if (regions.empty()) {
        // The read error is kept if there is one; this message is for a file that opened but named
        // no region.
        if (error && error->empty()) *error = file + " has no regions";
        return false;
    }
    Rig rig;
    if (!parseRig(dc.manifest, dc.str("rig"), rig, error)) return false;
    // Each region is a rectangle of the rig's design space, named in the atlas by what it
    // holds; `parts` in the manifest says where each one's centre lies on the rig.
    for (const Region& region : regions) {
        const auto at = numbers(dc.entry.params, region.name);
        if (at.size() != 2) {
            if (error)
                *error =
                    "no place given for atlas region '" + region.name + "' (add " + region.name + "=x,y)";
            return false;
        }
        cairo_t* cr = dc.cr;
        cairo_save(cr);
        // The clip is set in page coordinates, before the transforms below, so a drawing that
        // spills out cannot touch neighbouring regions.
        cairo_rectangle(cr, region.x, region.y, region.w, region.h);
        cairo_clip(cr);
        // Puts the rig point `at` on the region's centre and flips y, because the rig counts
        // upwards and the page downwards. With x=100, y=50, w=200, h=100 and at=(30,400), that
        // point lands on page (200,100), and rig point (30,420) lands at (200,80).
        cairo_translate(cr, region.x + region.w / 2, region.y + region.h / 2);
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, -at[0], -at[1]);
        // A fresh copy for each region, so styles and colours set for one do not leak into the
        // next.
        Params p = dc.entry.params;
        const std::string& n = region.name;
        if (n == "hair_back") {
            p["style"] = "0";
            hairPiece(cr, rig, p);
        } else if (n == "head") {
            p["brows"] = "1";
            p["mouth"] = "1";
            // The head must come first: it cuts the eye holes, and the whites, irises and lashes
            // then fill them. Drawn earlier, they would be erased.
            drawHead(cr, rig, p);
            eyeWhite(cr, rig, p);
            p["side"] = "l";
            iris(cr, rig, p);
            p["side"] = "r";
            iris(cr, rig, p);
            lashes(cr, rig, p);
            p["style"] = "6";
            hairPiece(cr, rig, p);
        } else if (n == "torso") {
            cairo_rectangle(cr, rig.face.x - rig.neckW, rig.shoulderY - 6, 2 * rig.neckW,
                            rig.face.y - rig.fry * 0.6 - rig.shoulderY + 6);
            fillOutlined(cr, shade(rig.skin, 0.95));
            p["style"] = "0";
            // The sleeve in the arm branch uses this same pink; change both together or the shirt
            // and sleeves will not match.
            p["color"] = "#ff7fae";
            p["pattern"] = "heart";
            top(cr, rig, p);
        } else if (n == "arm_l" || n == "arm_r") {
            const double s = n == "arm_l" ? -1 : 1;
            // These joints repeat the formulas in drawFigure and top, so the arm keeps the
            // figure's proportions.
            const Pt shoulder{rig.face.x + s * (rig.shoulderW - rig.legW * 0.8),
                              rig.shoulderY - rig.legW * 0.6};
            const Pt elbow{rig.face.x + s * (rig.shoulderW + rig.legW * 0.3),
                           (rig.shoulderY + rig.handY) / 2};
            const Pt hand{rig.face.x + s * rig.handDx, rig.handY};
            limb(cr, shoulder, elbow, rig.legW * 0.8, rig.legW * 0.65, rig.skin);
            limb(cr, elbow, hand, rig.legW * 0.65, rig.legW * 0.55, rig.skin);
            ellipsePath(cr, hand.x, hand.y - rig.legW * 0.4, rig.legW * 0.75, rig.legW * 0.9);
            fillOutlined(cr, rig.skin);
            limb(cr, shoulder,
                 {shoulder.x + (elbow.x - shoulder.x) * 0.6, shoulder.y + (elbow.y - shoulder.y) * 0.6},
                 rig.legW * 1.05, rig.legW * 0.9, parseColor("#ff7fae"));
        } else if (n == "legs") {
            Params q = p;
            for (int s = -1; s <= 1; s += 2) {
                const double hx = rig.face.x + s * rig.hipW * 0.45;
                limb(cr, {hx, rig.hipY}, {rig.face.x + s * rig.legW * 1.5, rig.kneeY}, rig.legW * 1.25,
                     rig.legW, rig.skin);
                limb(cr, {rig.face.x + s * rig.legW * 1.5, rig.kneeY},
                     {rig.face.x + s * rig.legW * 1.6, rig.soleY + rig.legW * 0.9}, rig.legW, rig.legW * 0.7,
                     rig.skin);
            }
            q["style"] = "3";
            q["color"] = "#e0406a";
            shoes(cr, rig, q);
        } else if (n == "skirt") {
            p["style"] = "1";
            p["color"] = "#6a5acd";
            skirt(cr, rig, p);
        } else {
            // Balances the save above before leaving early.
            cairo_restore(cr);
            if (error) *error = "no drawing for atlas region '" + n + "'";
            return false;
        }
        cairo_restore(cr);
    }
    return true;
}

} // namespace assetgen
