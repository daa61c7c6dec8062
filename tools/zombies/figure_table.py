#!/usr/bin/env python3
"""Reads the zombie sheets and works out the figure table: where each part of each kind turns and where it sits.

Every part of a figure is drawn in place, in the sheet's own coordinates, as a group whose id is its file name. The
group's first child is its canvas rectangle; a zero-size circle of class "pivot" marks each joint, once, in the part
that turns about it:

    body        feet      on the bottom edge: the figure's origin and the body's anchor
    head        neck      the head's anchor; where it sits, measured from the feet
    arm1, arm2  shoulder1, shoulder2
    body_deco   deco      its anchor; where it sits, measured from the feet
    eyes, head_deco       centred on their canvas; where they sit is measured from the neck

Swings ride on the groups: data-period="b" on the body (half-period, seconds) and data-swing="g e h" on the head and
the arms (two angles in degrees and a half-period). Anchors are fractions from the bottom left of a part's canvas,
offsets are design units with y up.

    figure_table.py [SHEET_DIR] [--cpp OUT]    print the table and the checks; --cpp writes it as C++ initialisers
Exits with 1 when a check fails.
"""
import argparse
import math
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
TYPES = {"zombie": 0, "animal_zombie": 1, "epic_zombie": 2}
TYPE_NAMES = {0: "regular", 1: "animal", 2: "epic"}
COUNTS = {0: 45, 1: 9, 2: 5}

# Feet of the lab and puzzle pictures, as a fraction of their width, by type and index.
LAB_FEET = {
    0: [0.56, 0.62, 0.62, 0.57, 0.46, 0.52, 0.51, 0.5, 0.44, 0.45, 0.48, 0.35, 0.68, 0.53, 0.58, 0.46, 0.4, 0.43,
        0.56, 0.4, 0.52, 0.53, 0.62, 0.53, 0.46, 0.43, 0.48, 0.52, 0.42, 0.48, 0.45, 0.38, 0.52, 0.56, 0.5, 0.45,
        0.49, 0.51, 0.46, 0.62, 0.54, 0.51, 0.69, 0.51, 0.45],
    1: [0.57, 0.47, 0.67, 0.51, 0.53, 0.68, 0.45, 0.44, 0.41],
    2: [0.53, 0.5, 0.58, 0.5, 0.52],
}
# Lab feet lifted above the bottom edge, as a fraction of the height (regular index: lift).
LAB_LIFT = {28: 0.03, 31: 0.06, 43: 0.05}

# Rows fixed by the game's layout. Keys: body_x, head_anchor, arm1_anchor, arm2_anchor, head_at (correction to
# (0, H)), eyes, arm1, arm2, head_deco, body_deco_anchor. None means the drawing decides.
FIXED = {
    (0, 0): dict(body_x=0.5, head_anchor=(0.45, 0.16), arm1_anchor=(0.9, 0.81), arm2_anchor=(0.93, 0.33),
                 head_at=(0, 0), eyes=(-9, 57), arm1=(29, 81), arm2=(-15, 87), head_deco="none",
                 swings=dict(head=(-5, 0, 0.6), arm1=(5, 0, 0.3), arm2=(5, 0, 0.6))),
    (0, 1): dict(body_x=0.5, head_anchor=(0.47, 0.22), arm1_anchor=(0.1, 0.95), arm2_anchor=(0.95, 0.59),
                 head_at=(0, 0), eyes=(-20, 44), arm1=(25, 92), arm2=(-15, 82), head_deco=(-30, 82),
                 swings=dict(head=(-2, 2, 0.9), arm1=(3, 0, 0.6), arm2=(3, 0, 0.9))),
    (0, 2): dict(head_at=(0, 0), arm1=(32, 86), arm2=(-16, 81), head_deco="none"),
    (0, 21): dict(body_x=0.35, head_anchor=(0.47, 0.28), arm1_anchor=(0.23, 0.86), arm2_anchor=(0.9, 0.29)),
    (1, 0): dict(body_x=0.32, head_anchor=(0.69, 0.13), arm1_anchor=(0.18, 0.93), arm2_anchor=(0.89, 0.7),
                 head_at=(0, -28), eyes=(-15, 95), arm1=(20, 88), arm2=(-40, 74), head_deco="none",
                 swings=dict(head=(-5, 0, 0.4), arm1=(5, 0, 0.4), arm2=(5, 0, 0.4))),
    (2, 0): dict(body_x=0.46, head_anchor=(0.4, 0.38), arm1_anchor=(0.18, 0.87), arm2_anchor=(0.92, 0.53),
                 head_at=(-7, 0), eyes=(2, 42), arm1=(34, 94), arm2=(-36, 92), head_deco="none",
                 swings=dict(head=(2, -1, 0.33), arm1=(2, -1, 0.66), arm2=(-2, 2, 0.33))),
    (2, 1): dict(body_x=0.35, head_anchor=(0.62, 0.22), arm1_anchor=(0.87, 0.84), arm2_anchor=(0.86, 0.81),
                 body_deco_anchor=(0.02, 0.14)),
}
# The body's squash half-period in seconds, fixed for every kind; regulars not listed take 0.3.
REGULAR_PERIODS = {1: 0.6, 13: 0.6, 3: 0.4, 7: 0.4, 11: 0.4, 31: 0.4, 4: 0.35, 9: 0.35, 14: 0.35, 16: 0.35, 19: 0.35,
                   5: 0.38, 40: 0.38, 6: 0.5, 21: 0.5, 37: 0.5, 8: 0.55, 15: 0.55, 23: 0.55, 27: 0.55, 12: 0.7,
                   26: 0.7, 35: 0.7, 18: 0.8, 28: 0.8, 44: 0.8, 20: 0.65, 22: 0.25, 38: 0.25, 24: 0.75, 32: 0.75,
                   25: 0.45, 29: 0.45, 33: 0.26, 34: 0.32, 41: 0.32, 36: 0.9, 39: 1.0, 42: 0.64}
OTHER_PERIODS = {1: [0.4, 0.25, 0.35, 0.55, 0.4, 0.3, 0.7, 0.45, 0.8], 2: [0.33, 0.66, 0.4, 0.9, 0.5]}


def body_period(kind, index):
    return REGULAR_PERIODS.get(index, 0.3) if kind == 0 else OTHER_PERIODS[kind][index]


# Arms that never swing (type, index): "both" or "arm2".
STILL_ARMS = {(0, 20): "both", (0, 22): "both", (0, 25): "both", (2, 2): "both", (0, 30): "arm2", (1, 7): "arm2"}

FIGURE_MAX = (330, 284)
LAB_MAX = (514, 513)
ICON_SIZE = (88, 88)
AVATAR_SIZE = (160, 160)
CALENDAR_MAX_W = 198
ANCHOR_TOL = 0.006
OFFSET_TOL = 0.6


class Part:
    """One picture of a sheet: its canvas and its joints, in sheet coordinates (y down)."""

    def __init__(self, group):
        self.group = group
        self.canvas = None
        self.pivots = {}
        children = list(group)
        if children and children[0].tag == SVG + "rect" and children[0].get("class") == "canvas":
            c = children[0]
            self.canvas = tuple(float(c.get(k)) for k in ("x", "y", "width", "height"))
        for child in children:
            if child.tag == SVG + "circle" and child.get("class") == "pivot":
                self.pivots[child.get("data-joint")] = (float(child.get("cx")), float(child.get("cy")))

    @property
    def size(self):
        return self.canvas[2], self.canvas[3]

    def anchor_of(self, point):
        x, y, w, h = self.canvas
        return ((point[0] - x) / w, (y + h - point[1]) / h)

    @property
    def centre(self):
        x, y, w, h = self.canvas
        return (x + w / 2, y + h / 2)

    def numbers(self, attr, count):
        text = self.group.get(attr)
        if text is None:
            return None
        values = tuple(float(v) for v in text.split())
        return values if len(values) == count else None


def base_name(kind, index):
    prefix = {0: "zombie", 1: "animal_zombie", 2: "epic_zombie"}[kind]
    return f"{prefix}{index + 1:02d}"


def parse_base(stem):
    m = re.fullmatch(r"(zombie|animal_zombie|epic_zombie)(\d\d)", stem)
    if not m:
        return None
    kind, number = TYPES[m.group(1)], int(m.group(2))
    return (kind, number - 1) if 1 <= number <= COUNTS[kind] else None


def required_files(kind, index):
    base = base_name(kind, index)
    files = [base + "_body.png", base + "_arm1.png"]
    if (kind, index) != (1, 3):
        files.append(base + "_head.png")
    else:
        files.append("animal_zombie04_head_sacrifice.png")
    if index != 2:
        files += [base + "_eyes.png", base + "_eyes_blink.png"]
    if kind == 0:
        files += [f"lab_{base}_{layer}.png" for layer in ("silhouette", "head", "body", "arm1", "arm2")]
        if index <= 35:
            files.append(f"avatar_{33 + index:02d}.png")
        if index >= 36:
            files.append(f"icon_dailyreward_zombie{index + 1}.png")
    else:
        files.append(f"lab_{base}.png")
        if kind == 1:
            files.append(f"avatar_{24 + index:02d}.png")
    files.append(f"icon_{base}.png")
    return files


def load_sheet(path):
    root = ET.parse(path).getroot()
    parts = {}
    for group in root.iter(SVG + "g"):
        gid = group.get("id")
        if gid and gid.endswith(".png"):
            parts[gid] = Part(group)
    return parts


def figure_row(kind, index, parts, errors):
    """Works out one kind's row from its parts; appends what is wrong to errors."""
    base = base_name(kind, index)
    get = lambda suffix: parts.get(base + suffix)
    row = {"kind": kind, "index": index}
    body = get("_body.png")
    if body is None or "feet" not in body.pivots:
        errors.append("body or its feet pivot missing")
        return None
    feet = body.pivots["feet"]
    bx, by = body.anchor_of(feet)
    if abs(by) > 0.001:
        errors.append(f"feet not on the body's bottom edge ({by:.3f})")
    row["body_x"] = bx
    height = body.size[1]
    row["H"] = height
    period = body.numbers("data-period", 1)
    row["period"] = period[0] if period else body_period(kind, index)
    if abs(row["period"] - body_period(kind, index)) > 1e-6:
        errors.append(f"body half-period {row['period']}, the kind's rhythm is {body_period(kind, index)}")
    from_feet = lambda p: (p[0] - feet[0], feet[1] - p[1])

    head = get("_head.png")
    neck = None
    if head is not None:
        if "neck" not in head.pivots:
            errors.append("head without neck pivot")
        else:
            neck = head.pivots["neck"]
            row["head_anchor"] = head.anchor_of(neck)
            hx, hy = from_feet(neck)
            row["head_at"] = (hx, hy - height)
            row["swing_head"] = head.numbers("data-swing", 3) or (0, 0, 0)
    for n in (1, 2):
        arm = get(f"_arm{n}.png")
        if arm is None:
            continue
        joint = f"shoulder{n}"
        if joint not in arm.pivots:
            errors.append(f"arm{n} without {joint} pivot")
            continue
        row[f"arm{n}_anchor"] = arm.anchor_of(arm.pivots[joint])
        row[f"arm{n}"] = from_feet(arm.pivots[joint])
        row[f"swing_arm{n}"] = arm.numbers("data-swing", 3) or (0, 0, 0)
    origin = neck if neck is not None else feet
    rel = lambda p: (p[0] - origin[0], origin[1] - p[1])
    eyes, blink = get("_eyes.png"), get("_eyes_blink.png")
    if eyes is not None:
        row["eyes"] = rel(eyes.centre)
        if blink is None or blink.size != eyes.size:
            errors.append("eyes and eyes_blink are not a pair of equal size")
        elif blink.centre != eyes.centre:
            errors.append("eyes_blink does not lie over the eyes")
    deco = get("_head_deco.png")
    if deco is not None:
        row["head_deco"] = rel(deco.centre)
    bdeco = get("_body_deco.png")
    if bdeco is not None:
        if "deco" not in bdeco.pivots:
            errors.append("body_deco without deco pivot")
        else:
            row["body_deco_anchor"] = bdeco.anchor_of(bdeco.pivots["deco"])
            row["body_deco"] = from_feet(bdeco.pivots["deco"])
    row["extent"] = figure_extent(base, parts, feet)
    return row


def figure_extent(base, parts, feet):
    """Width and height of the resting figure: the union of its parts' canvases."""
    boxes = [p.canvas for gid, p in parts.items()
             if gid.startswith(base + "_") and p.canvas and "sacrifice" not in gid]
    if not boxes:
        return (0, 0)
    left = min(b[0] for b in boxes)
    right = max(b[0] + b[2] for b in boxes)
    top = min(b[1] for b in boxes)
    bottom = max(b[1] + b[3] for b in boxes)
    return (right - left, bottom - top)


def close(a, b, tol):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def check_row(row, parts, errors):
    kind, index = row["kind"], row["index"]
    fixed = FIXED.get((kind, index), {})
    for key, tol in (("body_x", ANCHOR_TOL),):
        if key in fixed and abs(row[key] - fixed[key]) > tol:
            errors.append(f"{key} {row[key]:.3f}, the row says {fixed[key]}")
    for key in ("head_anchor", "arm1_anchor", "arm2_anchor", "body_deco_anchor"):
        if key in fixed and (key not in row or not close(row[key], fixed[key], ANCHOR_TOL)):
            errors.append(f"{key} {fmt(row.get(key))}, the row says {fixed[key]}")
    for key in ("head_at", "eyes", "arm1", "arm2", "head_deco"):
        if key not in fixed:
            continue
        if fixed[key] == "none":
            if key in row:
                errors.append(f"{key} drawn, the row has none")
        elif key not in row or not close(row[key], fixed[key], OFFSET_TOL):
            errors.append(f"{key} {fmt(row.get(key))}, the row says {fixed[key]}")
    for part, swing in fixed.get("swings", {}).items():
        if tuple(row.get("swing_" + part, ())) != swing:
            errors.append(f"{part} swing {row.get('swing_' + part)}, the row says {swing}")
    still = STILL_ARMS.get((kind, index))
    for n in (1, 2):
        swing = row.get(f"swing_arm{n}")
        if still and (still == "both" or n == 2) and swing and any(swing):
            errors.append(f"arm{n} must not swing")
    if "head_anchor" in row and not any(row.get("swing_head", ())):
        errors.append("head has no swing, so the figure would never blink")
    w, h = row["extent"]
    if w > FIGURE_MAX[0] or h > FIGURE_MAX[1]:
        errors.append(f"figure {w:.0f} x {h:.0f}, at most {FIGURE_MAX[0]} x {FIGURE_MAX[1]}")


def check_composites(kind, index, parts, errors):
    base = base_name(kind, index)
    feet_x = LAB_FEET[kind][index]
    lift = LAB_LIFT.get(index, 0) if kind == 0 else 0
    labs = ([f"lab_{base}_{l}.png" for l in ("silhouette", "head", "body", "arm1", "arm2")] if kind == 0
            else [f"lab_{base}.png"])
    sizes = set()
    for gid in labs:
        part = parts.get(gid)
        if part is None or part.canvas is None:
            continue
        sizes.add(part.size)
        w, h = part.size
        if w > LAB_MAX[0] or h > LAB_MAX[1]:
            errors.append(f"{gid} is {w:.0f} x {h:.0f}, at most {LAB_MAX[0]} x {LAB_MAX[1]}")
        if "feet" not in part.pivots:
            errors.append(f"{gid} has no feet pivot")
        else:
            ax, ay = part.anchor_of(part.pivots["feet"])
            if abs(ax - feet_x) > ANCHOR_TOL or abs(ay - lift) > ANCHOR_TOL:
                errors.append(f"{gid} feet at {ax:.3f}, {ay:.3f}; they belong at {feet_x}, {lift}")
    if len(sizes) > 1:
        errors.append("the lab layers do not share one canvas")
    icon = parts.get(f"icon_{base}.png")
    if icon and icon.canvas and icon.size != ICON_SIZE:
        errors.append(f"icon is {icon.size}, it should be {ICON_SIZE}")
    for gid, part in parts.items():
        if gid.startswith("avatar_") and part.canvas and part.size != AVATAR_SIZE:
            errors.append(f"{gid} is {part.size}, it should be {AVATAR_SIZE}")
        if gid.startswith("icon_dailyreward_") and part.canvas and part.size[0] > CALENDAR_MAX_W:
            errors.append(f"{gid} is {part.size[0]:.0f} wide, at most {CALENDAR_MAX_W}")


def fmt(value):
    if value is None:
        return "-"
    if isinstance(value, tuple):
        return "(" + ", ".join(f"{v:.3g}" for v in value) + ")"
    return f"{value:.3g}"


def read_all(sheet_dir):
    """Returns (rows, problems) for every sheet in the folder; problems maps a sheet to its faults."""
    rows, problems = [], {}
    names = {}
    for path in sorted(pathlib.Path(sheet_dir).glob("*.svg")):
        key = parse_base(path.stem)
        if key is None:
            continue
        errors = []
        try:
            parts = load_sheet(path)
        except ET.ParseError as error:
            problems[path.name] = [f"cannot read: {error}"]
            continue
        for gid, part in parts.items():
            if part.canvas is None:
                errors.append(f"{gid} has no canvas rectangle as its first child")
            if gid in names:
                errors.append(f"{gid} also in {names[gid]}")
            names[gid] = path.name
        for name in required_files(*key):
            if name not in parts:
                errors.append(f"{name} missing")
        row = figure_row(*key, parts, errors)
        if row:
            check_row(row, parts, errors)
            check_composites(*key, parts, errors)
            rows.append(row)
        if errors:
            problems[path.name] = errors
    rows.sort(key=lambda r: (r["kind"], r["index"]))
    return rows, problems


CPP_HEADER = """// Generated from the zombie sheets by the figure table tool; do not edit.
// One row per kind: type, index, body anchor x, body half-period (s),
// head / first arm / second arm / body decoration anchors (fractions from the bottom left; -1 where the part is absent),
// head correction to (0, body height), eyes / head decoration offsets from the neck (from the feet without a head),
// first arm / second arm / body decoration offsets from the feet (design units, y up),
// head / first arm / second arm swings as {angle g, angle e, half-period}.
"""


def literal(value):
    """A float literal that C++ accepts: 0.5f, -1.0f."""
    text = f"{round(value, 4):g}"
    return (text if "." in text or "e" in text else text + ".0") + "f"


def cpp_row(row):
    pair = lambda key, none=(-1, -1): "{%s, %s}" % tuple(literal(v) for v in row.get(key, none))
    swing = lambda key: "{%s, %s, %s}" % tuple(literal(v) for v in row.get(key, (0, 0, 0)))
    fields = [str(row["kind"]), str(row["index"]), literal(row["body_x"]), literal(row["period"]),
              pair("head_anchor"), pair("arm1_anchor"), pair("arm2_anchor"), pair("body_deco_anchor"),
              pair("head_at", (0, 0)), pair("eyes", (0, 0)), pair("head_deco", (0, 0)),
              pair("arm1", (0, 0)), pair("arm2", (0, 0)), pair("body_deco", (0, 0)),
              swing("swing_head"), swing("swing_arm1"), swing("swing_arm2")]
    return "{" + ", ".join(fields) + "},"


def main():
    here = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description="Works out and checks the zombie figure table.")
    parser.add_argument("sheets", nargs="?", default=str(here / "assets/art/zombies"))
    parser.add_argument("--cpp", help="write the table as C++ aggregate initialisers to this file")
    parser.add_argument("--quiet", action="store_true", help="print only the faults")
    args = parser.parse_args()
    rows, problems = read_all(args.sheets)
    if not args.quiet:
        for row in rows:
            print(f"{TYPE_NAMES[row['kind']]} {row['index']:2d}: body x {row['body_x']:.3f}  H {row['H']:g}  "
                  f"head {fmt(row.get('head_anchor'))} +{fmt(row.get('head_at'))}  eyes {fmt(row.get('eyes'))}  "
                  f"arm1 {fmt(row.get('arm1_anchor'))} at {fmt(row.get('arm1'))}  "
                  f"arm2 {fmt(row.get('arm2_anchor'))} at {fmt(row.get('arm2'))}  "
                  f"deco {fmt(row.get('head_deco'))}  size {fmt(row['extent'])}")
    for sheet, errors in problems.items():
        for error in errors:
            print(f"{sheet}: {error}", file=sys.stderr)
    if args.cpp:
        text = CPP_HEADER + "".join(cpp_row(r) + "\n" for r in rows)
        pathlib.Path(args.cpp).write_text(text)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
