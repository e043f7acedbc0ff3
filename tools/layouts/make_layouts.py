#!/usr/bin/env python3
"""Writes the four layout property lists of assets/ from assets/manifest.

Run once after changing a placement in the manifest, and commit its output:
    python3 tools/layouts/make_layouts.py

Face parts, panels and buttons come from the manifest's `key=` entries (where each picture
is placed); counts and the "none" flags from the thumbnails it lists; the hair-strand roots from
the salon's rig, its strand pictures and its mirror, the pimples and stray eyebrow hairs from the
rigs, by the rules below (deterministic).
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
# hairdo, front strands 0..161 then back strands 0..73. Roots are placed to suit them (see
# hair_roots).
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
BACK = [
    (-133.010, 1), (-133.010, 1), (-133.611, 0.166205), (-133.611, 1), (-133.611, 1), (-127.913, 1), (-127.913, 1), (-127.913, 1), (-137.451, 1), (-133.611, 1),
    (-133.611, 1.059557), (-134.799, 1.023546), (-133.233, 0.998615), (-120.538, 0.976454), (-120.538, 1.062604), (-120.538, 1.059834), (-120.538, 1.043213), (148.682, 0.814404), (143.564, 1.023823), (143.564, 1.032133),
    (132.078, 1.029363), (132.078, 1.045983), (132.078, 1.073684), (132.078, 1.095845), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1), (132.078, 1),
    (132.078, 1), (149.128, 1), (134.602, 1), (128.006, 1), (128.006, 1), (138.398, 1.071745), (150.223, 1.032964), (150.223, 1.094183), (150.223, 1.066482), (150.223, 1),
    (150.223, 1), (150.223, 1), (150.223, 1), (159.695, 1), (153.216, 1), (152.566, 1), (152.566, 1), (159.099, 1), (159.099, 1), (159.099, 1),
    (159.099, 1), (159.099, 1), (159.099, 1), (159.099, 1), (158.888, 1), (149.448, 1), (158.819, 1), (-153.830, 1), (-153.830, 1), (-153.830, 1),
    (-153.830, 1), (-153.830, 1), (-153.830, 1), (-145.502, 1), (-145.502, 1), (-145.502, 1), (-137.231, 1), (-137.231, 1), (-133.010, 1), (-133.010, 1),
    (-133.010, 1), (-133.010, 1), (-133.010, 1), (-133.010, 1),
]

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
                images.append((tokens[0], tokens[2], params, tuple(float(v) for v in tokens[1].split("x"))))
    return rigs, images


def nums(text):
    return [float(v) for v in text.split(",")]


def placements(images):
    """{(file, path): (x, y)} from every picture's key=/key2= entries."""
    out = {}
    for _, _, p, _ in images:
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
        items = {int(pat.match(n).group(1)): kind for n, kind, _, _ in images if pat.match(n)}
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

def jitter(i, seed):
    """A fixed pseudo-random number in [0, 1) for strand i."""
    v = math.sin((i + seed) * 12.9898) * 43758.5453
    return v - math.floor(v)


def tip_of(root, rotation, length):
    a = math.radians(rotation)
    return (root[0] + math.sin(a) * length, root[1] + math.cos(a) * length)


def hair_roots(rig, strand_height, mirror):
    """Roots for the default hairdo, chosen from the directions and lengths of its table.

    Every lock's root is the point of a short arc over the head nearest the one its rank asks
    for among those that pass its tests, in order:
    - long front locks: the tip within 1.45 head half-widths and inside the mirror, then the
      eyes left free (as the lock lies and hanging wet); they gather along the crown beside a
      centre parting and sweep over the scalp, past the brows' outer ends, framing the face;
    - bangs and the other shorter front locks (below 0.9 of the full length), along the
      hairline: the tip within the same bounds, then the eyes left free, then the tip above
      the brows, the longest nearest the parting;
    - back locks, behind the head: the tip within the same bounds, so that their outer part
      shows around the head.
    """
    cx, cy, rx, ry = nums(rig["face"])
    eye_l, eye_y, eye_r, _ = nums(rig["eyes"])
    brow_top = eye_y + nums(rig["brow"])[0] + nums(rig["brow"])[2]
    reach = 0.95 * strand_height  # root to tip at length factor 1 (the root is 5% up the picture)
    mx, my, mrx, mry = mirror

    def on_head(from_top, depth):
        a = math.radians(90 - from_top)
        return (cx + math.cos(a) * rx * depth, cy + math.sin(a) * ry * depth)

    def overshoot(p):
        """How far a tip lies beyond 1.45 head half-widths or the mirror's glass (0: it fits)."""
        beyond = max(0.0, abs(p[0] - cx) - 1.45 * rx)
        glass = math.hypot((p[0] - mx) / (mrx * 0.93), (p[1] - my) / (mry * 0.95))
        return round(beyond + max(0.0, glass - 1) * mrx)

    # What the locks leave free: each eye's iris, from the lower lid to the upper one.
    eye_half_h = nums(rig["eye"])[1]
    iris_half_w = nums(rig["iris"])[0]
    eyes = [(x - iris_half_w - 6, eye_y - eye_half_h, x + iris_half_w + 6, eye_y + eye_half_h * 1.2)
            for x in (eye_l, eye_r)]

    def crosses_eyes(root, tip, half_width=8):
        for step in range(21):
            t = step / 20
            x, y = root[0] + (tip[0] - root[0]) * t, root[1] + (tip[1] - root[1]) * t
            if any(x0 - half_width < x < x1 + half_width and y0 - half_width < y < y1 for x0, y0, x1, y1 in eyes):
                return True
        return False

    def covers_eyes(root, rotation, length):
        """Whether the lock covers an eye, as it lies or hanging wet (180 degrees)."""
        return crosses_eyes(root, tip_of(root, rotation, length)) or crosses_eyes(root, tip_of(root, 180, length))

    def place(side, lo, hi, depth, preferred, tests):
        """The root on the arc from `lo` to `hi` degrees from the top (on `side`) that best
        passes `tests` (root, from_top -> a tuple, smaller is better), nearest `preferred`."""
        best = None
        for n in range(int((hi - lo) / 1.5) + 1):
            from_top = side * (lo + 1.5 * n)
            root = on_head(from_top, depth)
            score = tests(root) + (abs(from_top - side * preferred),)
            if best is None or score < best[0]:
                best = (score, root)
        return best[1]

    def sides(table, keep, order=None):
        for side in (1, -1):
            group = [i for i, (r, k) in enumerate(table) if (r > 0) == (side > 0) and keep(k)]
            if order:
                group.sort(key=order)
            for j, i in enumerate(group):
                yield side, (j + jitter(i, side)) / len(group), i, table[i][0], table[i][1] * reach

    front = {}
    for side, u, i, rotation, length in sides(FRONT, lambda k: k >= 0.9):
        front[i] = place(side, -12, 60, 0.97 - 0.1 * jitter(i, 2), 4 + 40 * u, lambda root: (
            overshoot(tip_of(root, rotation, length)), covers_eyes(root, rotation, length)))
    for side, u, i, rotation, length in sides(FRONT, lambda k: k < 0.9, order=lambda i: -FRONT[i][1]):
        front[i] = place(side, 0, 60, 0.92, 6 + 50 * u, lambda root: (
            overshoot(tip_of(root, rotation, length)), covers_eyes(root, rotation, length),
            round(max(0.0, brow_top - tip_of(root, rotation, length)[1]) / 10)))
    back = {}
    for side, u, i, rotation, length in sides(BACK, lambda k: True):
        back[i] = place(side, -10, 75, 0.9 - 0.25 * jitter(i, 6), 5 + 70 * u, lambda root: (
            overshoot(tip_of(root, rotation, length)),))
    return ([(str(i), front[i]) for i in range(len(FRONT))], [(str(i), back[i]) for i in range(len(BACK))])


def mirror_in_layer(images):
    """The salon mirror's glass (cx, cy, rx, ry) in the scene layer's units.

    The background is drawn centred at (384, 512 + 110) and 1.3 times its height (the scene's
    tall-phone layout); its `mirror` gives the ellipse as fractions of the picture.
    """
    for name, _, p, (w, h) in images:
        if name == "HV_Background.png":
            fx, fy, frx, fry = nums(p["mirror"])
            return (w * fx, 622 + (h / 2 - h * fy) * 1.3, w * frx, h * fry * 1.3)
    sys.exit("make_layouts: the manifest has no HV_Background.png")


def picture_height(images, file):
    for name, _, _, (_, h) in images:
        if name == file:
            return h
    sys.exit("make_layouts: the manifest has no %s" % file)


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
    front, back = hair_roots(rigs["hs"], picture_height(images, "HV_Straight_Hair_1.png"), mirror_in_layer(images))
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
