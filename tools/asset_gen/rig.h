#pragma once

// A rig is one character's geometry in a scene's design space (x right, y up, design units),
// written once in the manifest and shared by every picture drawn on that character: the body
// with its eye holes, the eye whites, irises, lashes, brows, lips, make-up, hair and clothes.
// Each such picture gives `at` (where its centre is placed in the same space) and, when the
// game scales the sprite, `scale`; the picture is drawn so that it lands on the rig.

#include "canvas.h"
#include "manifest.h"

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

struct Rig {
    Pt face; // centre of the face oval
    double frx = 150, fry = 195;
    Pt eyeL, eyeR;             // eye centres (where the irises sit)
    double ew = 40, eh = 30;   // half size of an eye opening
    double irx = 24, iry = 27; // iris radii
    double browDy = 55, browLen = 90, browThick = 11;
    Pt nose, mouth;
    double mouthW = 80;
    double neckW = 55, neckBottom = 300; // neck half width and lowest neck y
    double shoulderW = 240, shoulderY = 330, bottomY = 150;
    // Full figure only.
    double waistY = 0, waistW = 0, hipY = 0, hipW = 0, kneeY = 0, soleY = 0, legW = 0, handY = 0, handDx = 0;
    Rgba skin{0.98, 0.82, 0.7, 1}, lip{0.86, 0.42, 0.48, 1}, hair{0.45, 0.26, 0.15, 1},
        iris{0.35, 0.22, 0.12, 1};
    Rgba cloth{0.55, 0.75, 0.95, 1};

    Pt eye(bool left) const { return left ? eyeL : eyeR; }
    Pt lobe(bool left) const { return {face.x + (left ? -1 : 1) * frx * 0.97, eyeL.y - fry * 0.3}; }
};

bool parseRig(const Manifest& manifest, const std::string& name, Rig& rig, std::string* error);

} // namespace assetgen
