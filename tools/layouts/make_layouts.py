#!/usr/bin/env python3
"""Writes the four layout property lists of assets/ from assets/manifest.

Run once after changing a placement in the manifest, and commit its output:
    python3 tools/layouts/make_layouts.py

Face parts, panels and buttons come from the manifest's `key=` entries (where each picture
is placed); counts and the "none" flags from the thumbnails it lists; the hair-strand roots,
pimples and stray eyebrow hairs from the rigs, by the rules below (deterministic).
"""

import math
import os
import re
import shlex
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

# Direction (degrees, clockwise from up) and length factor of each strand in the game's default
# hairdo, front strands 0..161 then back strands 0..73. Roots are placed to suit them: a strand
# that falls to the right is rooted on the right of the head, short ones at the forehead.
FRONT = [
    (134.290, 1.057895), (134.602, 1), (128.006, 1), (134.602, 1), (134.602, 1), (132.780, 1), (132.078, 1), (132.078, 1.011634), (143.564, 1.072853), (-133.010, 1),
    (-133.010, 1), (-129.472, 1), (-129.472, 1), (-129.472, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1),
    (-133.611, 1), (-129.472, 1), (143.564, 1.045152), (143.564, 1.014681), (143.564, 1.092521), (143.564, 0.470914), (143.564, 0.493075), (148.682, 0.537396), (148.682, 0.565097), (148.682, 0.590028),
    (-133.611, 0.479224), (-133.611, 0.462604), (-133.611, 0.32687), (-133.611, 0.34903), (-133.611, 0.371191), (-133.611, 0.396122), (-133.611, 0.415512), (-133.611, 0.434903), (149.128, 1), (132.078, 1),
    (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (144.137, 1), (149.128, 1),
    (132.078, 1), (143.564, 1), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (143.564, 1), (132.078, 1), (132.078, 1), (132.078, 1),
    (143.564, 1), (132.078, 1), (132.078, 1.037396), (143.564, 1), (143.564, 1.012188), (143.564, 0.565097), (143.564, 1.059557), (132.078, 1.020776), (132.078, 1.081995), (132.078, 1),
    (132.078, 1), (148.682, 0.612188), (143.564, 0.626039), (143.564, 1.093075), (132.078, 1.048754), (132.078, 1.004432), (132.078, 1.065651), (132.078, 1.051801), (132.078, 1.057341), (132.078, 1.096122),
    (132.078, 1.040443), (143.564, 1.098615), (148.682, 0.66759), (-133.611, 0.554017), (-133.611, 0.518006), (-133.611, 0.487535), (-133.611, 0.459834), (-133.611, 0.423823), (-133.611, 1), (-133.611, 1),
    (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-133.611, 1), (-134.799, 1), (-134.799, 1),
    (-135.000, 1), (-134.799, 1), (-134.799, 1), (-134.799, 1), (-136.933, 1), (-132.132, 1), (-136.933, 1), (-130.855, 1), (-130.855, 1), (-136.933, 1),
    (-130.855, 1), (-134.799, 1), (-139.657, 1), (-134.799, 1), (-139.657, 1), (-139.657, 1), (-139.657, 1), (-139.657, 1), (-139.657, 1), (-133.611, 1.051247),
    (-130.855, 1.078947), (-133.611, 1.095568), (-120.538, 1.054017), (-134.799, 1.012465), (-139.657, 1.073684), (-139.657, 1), (-139.657, 1.015513), (-134.799, 1.054294), (-120.538, 1.004155), (-133.611, 1.054017),
    (-133.611, 1.090028), (-129.472, 1.076177), (-133.611, 0.529086), (-133.611, 0.551247), (-133.611, 0.576177), (148.682, 0.725762), (-133.611, 0.587258), (-133.611, 1.023546), (-133.611, 1.026316), (-120.538, 1.084765),
    (-120.538, 1.084765), (-134.799, 0.884765), (148.682, 0.778393), (143.564, 0.745152), (143.564, 1.029363), (132.078, 1.090582), (143.564, 1.023823), (148.682, 0.831025), (-120.538, 1.043213), (-120.538, 1.037673),
    (-134.799, 1.034903), (-139.657, 1.090582), (-134.799, 1.076731), (-130.855, 1.073961), (-120.538, 1.065651), (-120.538, 1.054571), (132.078, 1.03795), (-120.538, 1.096122), (-120.538, 1.082272), (-120.538, 1.093352),
    (-130.855, 1.001662), (143.564, 1.070914),
]
BACK_SIGNS = [-1] * 17 + [1] * 40 + [-1] * 17  # back strands 0-16 left, 17-56 right, 57-73 left

PIMPLES = [(388, 645), (300, 478), (262, 500), (330, 452), (474, 480), (510, 500), (448, 452), (365, 392), (414, 388)]


def load_manifest(path):
    rigs, images = {}, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.lstrip().startswith("#") or line.startswith("glyph "):
                continue
            lexer = shlex.shlex(line, posix=True)
            lexer.whitespace_split = True
            lexer.escape = ""  # backslashes stay as written (the \x10 of the strip key)
            lexer.commenters = ""  # colours start with #
            tokens = list(lexer)
            params = dict(t.split("=", 1) for t in tokens[1 if tokens[0] == "rig" else 3:] if "=" in t)
            if tokens[0] == "rig":
                rigs[tokens[1]] = params
            else:
                images.append((tokens[0], tokens[2], params))
    return rigs, images


def nums(text):
    return [float(v) for v in text.split(",")]


def placements(images):
    """{(file, path): (x, y)} from every picture's key=/key2= entries."""
    out = {}
    for _, _, p in images:
        for key_name, at_name in (("key", "at"), ("key2", "at2")):
            if key_name in p:
                for key in p[key_name].split("|"):
                    plist, path = key.split(":", 1)
                    out[(plist, path.replace("\\x10", "\x10"))] = tuple(nums(p[at_name]))
    return out


def categories(images, prefix, count):
    """(items, null flag) per category from the thumbnails the manifest lists."""
    result = []
    for c in range(1, count + 1):
        pat = re.compile(r"^%s_ThumbImage_%d_Iteam_(\d+)\.png$" % (prefix, c))
        items = {int(pat.match(n).group(1)): kind for n, kind, _ in images if pat.match(n)}
        assert sorted(items) == list(range(1, len(items) + 1)), "thumbnails of %s category %d are not 1..N" % (prefix, c)
        result.append((len(items), items.get(1) == "none"))
    return result


# ---- property-list writing ----------------------------------------------------------------

def fmt(v):
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def write_plist(path, root):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">']

    def emit(value, depth):
        pad = "\t" * depth
        if isinstance(value, dict):
            out.append(pad + "<dict>")
            for k, v in value.items():
                # NOTE: keys are written byte for byte; the makeup strip's key holds the raw
                # control byte 0x10, which the game looks up exactly.
                out.append(pad + "\t<key>%s</key>" % escape(k))
                emit(v, depth + 1)
            out.append(pad + "</dict>")
        elif isinstance(value, bool):
            out.append(pad + ("<true/>" if value else "<false/>"))
        elif isinstance(value, int):
            out.append(pad + "<integer>%d</integer>" % value)
        else:
            out.append(pad + "<string>%s</string>" % escape(value))

    emit(root, 0)
    out.append("</plist>")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def pos_strings(x, y):
    return {"PosX": fmt(x), "PosY": fmt(y)}


def pos_ints(x, y):
    return {"PositionX": int(round(x)), "PositionY": int(round(y))}


def family(points):
    """A strand or member family: {"PosX": {key: x}, "PosY": {key: y}}, keys as given."""
    return {"PosX": {k: fmt(x) for k, (x, y) in points}, "PosY": {k: fmt(y) for k, (x, y) in points}}


# ---- the hair salon ---------------------------------------------------------------------

def on_head(rig, angle_deg, shrink):
    cx, cy, rx, ry = nums(rig["face"])
    a = math.radians(angle_deg)
    return (cx + math.cos(a) * rx * shrink, cy + 8 + math.sin(a) * ry * shrink)


def spread(indices, lo, hi, rig, shrink, seed):
    """Roots for `indices` evenly along the head outline from angle lo to hi, jittered."""
    out = {}
    n = len(indices)
    for j, i in enumerate(indices):
        t = (j + 0.5) / n
        jitter = math.sin((i + seed) * 12.9898) * 43758.5453
        jitter = (jitter - math.floor(jitter)) - 0.5
        angle = lo + (hi - lo) * t + jitter * (hi - lo) / max(n, 1) * 0.8
        out[i] = on_head(rig, angle, shrink - 0.04 * abs(jitter))
    return out


def hair_roots(rig):
    right_long = [i for i, (r, k) in enumerate(FRONT) if r > 0 and k >= 0.7]
    left_long = [i for i, (r, k) in enumerate(FRONT) if r < 0 and k >= 0.7]
    right_bangs = [i for i, (r, k) in enumerate(FRONT) if r > 0 and k < 0.7]
    left_bangs = [i for i, (r, k) in enumerate(FRONT) if r < 0 and k < 0.7]
    front = {}
    # Long locks root over the top of the head and fall over its sides; the short fringe roots
    # along the hairline and ends above the brows.
    front.update(spread(right_long, 100, 35, rig, 0.95, 1))
    front.update(spread(left_long, 80, 145, rig, 0.95, 2))
    front.update(spread(right_bangs, 125, 95, rig, 0.97, 3))
    front.update(spread(left_bangs, 55, 85, rig, 0.97, 4))
    back = {}
    back.update(spread([i for i, s in enumerate(BACK_SIGNS) if s > 0], 110, 20, rig, 1.0, 5))
    back.update(spread([i for i, s in enumerate(BACK_SIGNS) if s < 0], 70, 160, rig, 1.0, 6))
    return ([(str(i), front[i]) for i in range(len(FRONT))], [(str(i), back[i]) for i in range(len(BACK_SIGNS))])


# ---- the spa ----------------------------------------------------------------------------

def eyebrow_hairs(rig):
    lx, ly, rx, ry = nums(rig["eyes"])
    dy = nums(rig["brow"])[0]
    out = []
    # 14 stray hairs around the left brow (the game mirrors these), 15 around the right one.
    for side, (ex, ey), n in (("l", (lx, ly), 14), ("r", (rx, ry), 15)):
        for j in range(n):
            row = j % 2
            t = (j // 2 + 0.5) / ((n + 1) // 2)
            x = ex - 40 + 80 * t + (4 if row else -4)
            y = ey + dy + (9 if row else -14) + 3 * math.sin(j * 1.7)
            out.append((x, y))
    return [(str(i + 1), p) for i, p in enumerate(out)]


def main():
    rigs, images = load_manifest(os.path.join(ASSETS, "manifest"))
    placed = placements(images)

    def at(plist, path):
        if (plist, path) not in placed:
            sys.exit("make_layouts: no picture in the manifest has key=%s:%s" % (plist, path.replace("\x10", "\\x10")))
        return placed[(plist, path)]

    # Hair salon.
    hs = {}
    for name in ("Character_EyeWhitePart", "Character_EyeLance1", "Character_EyeLance2", "Character_Body",
                 "Character_EyeBrow", "Character_Lips", "Character_EyeLash", "Character_EyeAnimation"):
        hs[name] = pos_strings(*at("HairSalon", name))
    front, back = hair_roots(rigs["hs"])
    hs["FrontHair"] = family(front)
    hs["BackHair"] = family(back)
    write_plist(os.path.join(ASSETS, "HairSalonConfig.plist"), hs)

    # Spa.
    spa = {}
    for name in ("CharacterBody", "CharacterEyesLash", "CharacterEyesAnimation", "Bubble_FaceMask", "Snow_FaceMask",
                 "Spray_FaceMask", "DirtyMask_DotDirt", "DirtyMask_Nose", "DirtyMask_EyeDirt"):
        spa[name] = pos_strings(*at("Spa", name))
    spa["Pimple"] = family([(str(i + 1), p) for i, p in enumerate(PIMPLES)])
    spa["EyebrowHair"] = family(eyebrow_hairs(rigs["spa"]))
    write_plist(os.path.join(ASSETS, "SpaConfig.plist"), spa)

    # Makeup.
    strip_key = "Main\x10PanelPosition"
    mv_cats = categories(images, "MV", 7)
    labels = {}
    for c, (n, null) in enumerate(mv_cats):
        labels["Label%d" % c] = {"TotalObject": n, "AtATimeVisible": 4,
                                 "Position": pos_ints(*at("MakeUp", "SubLabel/Labels/Label%d/Position" % c)),
                                 "isNullAvailabel": null}
    makeup = {
        "MainLabel": {"TotalObject": len(mv_cats), "AtATimeVisible": 2,
                      strip_key: pos_ints(*at("MakeUp", "MainLabel/" + strip_key)),
                      "NextButtonPosition": pos_ints(*at("MakeUp", "MainLabel/NextButtonPosition")),
                      "PrevButtonPosition": pos_ints(*at("MakeUp", "MainLabel/PrevButtonPosition"))},
        "CharacterSetup": {name: pos_ints(*at("MakeUp", "CharacterSetup/" + name))
                           for name in ("ClothPosition", "EyeBackPosition", "LeftEyeBallPosition",
                                        "RightEyeBallPosition", "CharacterPosition")},
        "SubLabel": dict([(name, pos_ints(*at("MakeUp", "SubLabel/" + name)))
                          for name in ("SubPanelPosition", "SubNextButtonPosition", "SubPrevButtonPosition",
                                       "SubCloseButtonPosition")] + [("Labels", labels)]),
    }
    write_plist(os.path.join(ASSETS, "MakeUpConfig.plist"), makeup)

    # Dress-up.
    dv_cats = categories(images, "DV", 7)
    labels = {}
    for c, (n, null) in enumerate(dv_cats):
        labels["Label%d" % c] = {"TotalObject": n, "AtATimeVisible": 4,
                                 "Position": pos_ints(*at("DressUp", "SubPanel/Labels/Label%d/Position" % c)),
                                 "ButtonPosition": pos_ints(*at("DressUp", "SubPanel/Labels/Label%d/ButtonPosition" % c)),
                                 "isNullAvailabel": null}
    dressup = {
        "MainPanel": {"TotalObject": len(dv_cats)},
        "CharacterSetup": {name: pos_ints(*at("DressUp", "CharacterSetup/" + name))
                           for name in ("LeftEyeBackPosition", "RightEyeBackPosition", "LeftEyeBallPosition",
                                        "RightEyeBallPosition", "CharacterPosition", "EyeShadowPosition",
                                        "EyeLashesPosition", "LipsPosition", "BlushPosition")},
        "SubPanel": dict([(name, pos_ints(*at("DressUp", "SubPanel/" + name)))
                          for name in ("SubPanelPosition", "SubNextButtonPosition", "SubPrevButtonPosition",
                                       "SubCloseButtonPosition")] + [("Labels", labels)]),
    }
    write_plist(os.path.join(ASSETS, "DressUpConfig.plist"), dressup)
    print("make_layouts: wrote the four layout lists in", ASSETS)


if __name__ == "__main__":
    main()
