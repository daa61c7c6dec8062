#!/usr/bin/env python3
"""Previews zombie figures the way the game assembles them: each part baked alone to its canvas, then placed at its
offset, turned about its anchor and stacked in the game's draw order.

    preview.py zombie01 [--out x.png] [--scale 2]        rest, both extremes of the idle swing and two mixes
    preview.py --picture lab_zombie01_body.png zombie01  one picture of a sheet, as the baker cuts it
    preview.py zombie01 --pictures                     the lab layers, icon, avatar... side by side
    preview.py --contact docs/zombies.png                every kind drawn so far, at rest, at playing size
Needs rsvg-convert.
"""
import argparse
import base64
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import figure_table as ft  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SHEETS = ROOT / "assets/art/zombies"
BACKDROP = "#2a1c55"
CONTACT_MARGIN = 40  # room for the tails of the right-hand column
CONTACT_SCALE = 0.6  # keeps the contact sheet light; figures are judged at full size in the pose view
INK = "#1d1230"
# (body y scale, head, first arm, second arm rotation): rest, the two ends of the idle swing, and crossings.
POSES = [(1.0, 0, 0, 0), (0.95, -5, -5, -5), (1.2, 22, 5, 5), (1.2, -5, 5, -5), (0.95, 22, -5, 5)]


def render_picture(sheet, gid, scale=1.0):
    """The picture as the baker cuts it: the group alone, clipped to its canvas. Returns PNG bytes."""
    text = pathlib.Path(sheet).read_text()
    parts = ft.load_sheet(sheet)
    x, y, w, h = parts[gid].canvas
    body = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
    body = body[:body.rfind("</svg>")]
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'viewBox="{x} {y} {w} {h}" width="{w * scale:g}" height="{h * scale:g}">'
           f'<defs>{body}</defs><use xlink:href="#{gid}"/></svg>')
    return subprocess.run(["rsvg-convert"], input=doc.encode(), capture_output=True, check=True).stdout


def image(png, w, h, transform):
    data = base64.b64encode(png).decode()
    return (f'<image width="{w:g}" height="{h:g}" transform="{transform}" '
            f'xlink:href="data:image/png;base64,{data}"/>')


def figure_svg(kind, index, ox, oy, pose, marks=False):
    """SVG elements of one posed figure with its feet at (ox, oy)."""
    base = ft.base_name(kind, index)
    sheet = SHEETS / f"{base}.svg"
    parts = ft.load_sheet(sheet)
    row = ft.figure_row(kind, index, parts, [])
    sy, head_rot, arm1_rot, arm2_rot = pose
    items = []  # (draw order, insertion, element)

    def png(suffix):
        part = parts.get(base + suffix)
        if part is None:
            return None, 0, 0
        w, h = part.size
        return render_picture(sheet, base + suffix), w, h

    def add(z, element):
        items.append((z, len(items), element))

    data, w, h = png("_body.png")
    add(18, image(data, w, h, f"translate({ox} {oy}) scale(1 {sy}) translate({-row['body_x'] * w} {-h})"))
    head_at = None
    if "head_anchor" in row:
        data, w, h = png("_head.png")
        ax, ay = row["head_anchor"]
        hx, hy = row["head_at"][0], row["head_at"][1] + row["H"]
        head_at = f"translate({ox + hx} {oy - hy * sy}) rotate({head_rot})"
        z = 17 if (kind, index) in ((1, 6), (1, 8)) else 20
        add(z, image(data, w, h, f"{head_at} translate({-ax * w} {-(1 - ay) * h})"))
    if "eyes" in row:
        data, w, h = png("_eyes.png")
        ex, ey = row["eyes"]
        place = (f"{head_at} translate({ex} {-ey})" if head_at else f"translate({ox + ex} {oy - ey * sy})")
        add(21, image(data, w, h, f"{place} translate({-w / 2} {-h / 2})"))
    for n, rot in ((1, arm1_rot), (2, arm2_rot)):
        if f"arm{n}_anchor" not in row:
            continue
        data, w, h = png(f"_arm{n}.png")
        ax, ay = row[f"arm{n}_anchor"]
        px, py = row[f"arm{n}"]
        if n == 1:
            z = 16 if (kind, index) in ((0, 37), (0, 39), (0, 43), (1, 7), (2, 0)) else 19
        else:
            z = 19 if (kind, index) == (1, 3) else 16
        add(z, image(data, w, h, f"translate({ox + px} {oy - py * sy}) rotate({rot}) "
                                 f"translate({-ax * w} {-(1 - ay) * h})"))
    if "head_deco" in row:
        data, w, h = png("_head_deco.png")
        dx, dy = row["head_deco"]
        add(22, image(data, w, h, f"{head_at} translate({dx} {-dy}) translate({-w / 2} {-h / 2})"))
    if "body_deco" in row:
        data, w, h = png("_body_deco.png")
        ax, ay = row["body_deco_anchor"]
        px, py = row["body_deco"]
        add(15, image(data, w, h, f"translate({ox + px} {oy - py * sy}) translate({-ax * w} {-(1 - ay) * h})"))
    items.sort()
    out = [f'<ellipse cx="{ox}" cy="{oy}" rx="56" ry="14" fill="{INK}" opacity=".3"/>']
    out += [e for _, _, e in items]
    if marks:
        out.append(f'<circle cx="{ox}" cy="{oy}" r="2.5" fill="#ff0"/>')
    return out


def write_png(elements, width, height, out, scale=1.0):
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'viewBox="0 0 {width} {height}" width="{width * scale:g}" height="{height * scale:g}">'
           f'<rect width="{width}" height="{height}" fill="{BACKDROP}"/>' + "".join(elements) + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as handle:
        handle.write(doc)
    subprocess.run(["rsvg-convert", handle.name, "-o", str(out)], check=True)
    pathlib.Path(handle.name).unlink()


def poses(base, out, scale):
    kind, index = ft.parse_base(base)
    cell_w, cell_h = 300, 320
    elements = []
    for i, pose in enumerate(POSES):
        elements += figure_svg(kind, index, cell_w * i + 150, cell_h - 30, pose, marks=True)
        label = "rest" if i == 0 else f"body {pose[0]} head {pose[1]} arms {pose[2]} {pose[3]}"
        elements.append(f'<text x="{cell_w * i + 150}" y="{cell_h - 6}" font-family="Dosis" font-weight="800" '
                        f'font-size="15" fill="#fff" text-anchor="middle">{label}</text>')
    write_png(elements, cell_w * len(POSES), cell_h, out, scale)


def pictures(base, out, scale):
    """Every picture of the sheet made from the parts (lab layers, icon, avatar...), side by side."""
    sheet = SHEETS / f"{base}.svg"
    parts = ft.load_sheet(sheet)
    x, elements, height = 10, [], 0
    for gid, part in parts.items():
        if gid.startswith(base + "_"):
            continue
        w, h = part.size
        elements.append(image(render_picture(sheet, gid), w, h, f"translate({x} 10)"))
        x, height = x + w + 10, max(height, h + 20)
    write_png(elements, x, height, out, scale)


def contact(out):
    """Every kind drawn so far, at rest, at playing size, with its name underneath."""
    kinds = sorted(k for k in (ft.parse_base(p.stem) for p in SHEETS.glob("*.svg")) if k)
    columns = 8
    cell_w, cell_h = 240, 330
    rows = (len(kinds) + columns - 1) // columns
    elements = []
    for i, (kind, index) in enumerate(kinds):
        x = (i % columns) * cell_w + cell_w / 2
        y = (i // columns) * cell_h + cell_h - 40
        elements += figure_svg(kind, index, x, y, POSES[0])
        name = NAMES.get((kind, index), ft.base_name(kind, index))
        elements.append(f'<text x="{x}" y="{y + 30}" font-family="Dosis" font-weight="800" font-size="20" '
                        f'fill="#fff" text-anchor="middle">{name}</text>')
    width = (columns if rows > 1 else len(kinds)) * cell_w + CONTACT_MARGIN
    write_png(elements, width, rows * cell_h, out, CONTACT_SCALE)


NAMES = {
    (0, 0): "Jayjay", (0, 1): "Farmer Freddy", (0, 2): "Idle Miner", (0, 3): "Mechanic Jason", (0, 4): "Mommy",
    (0, 5): "Deaddy", (0, 6): "Mr. Walker", (0, 7): "Tumor Tommy", (0, 8): "Zombimary", (0, 9): "Zombisitter",
    (0, 10): "Chickenheart", (0, 11): "Milla", (0, 12): "Granny", (0, 13): "Piroshka", (0, 14): "Angry Chuck",
    (0, 15): "Bandage Bob", (0, 16): "Newkid da Rapper", (0, 17): "Molly", (0, 18): "Zanta Klauz",
    (0, 19): "Vera Braindead", (0, 20): "Scherriff", (0, 21): "Firestarter", (0, 22): "Chainsaw Max",
    (0, 23): "Officer Olly", (0, 24): "Woodcutter Coby", (0, 25): "Mad Marx", (0, 26): "Black Bart",
    (0, 27): "Gustav Orangebeard", (0, 28): "Astro Zed", (0, 29): "Sir DeadKnight", (0, 30): "Alejandro",
    (0, 31): "Julia and Teddy", (0, 32): "Builder Joe", (0, 33): "Askuwheteau", (0, 34): "Wormeye Billy",
    (0, 35): "Monsieur Chef", (0, 36): "Picazza", (0, 37): "Bashful Bert", (0, 38): "Pippi",
    (0, 39): "Bandito Banderas", (0, 40): "Zourinho", (0, 41): "Private Ryan", (0, 42): "Butcher Barry",
    (0, 43): "Fisherman Franz", (0, 44): "Gravedigger",
    (1, 0): "Crocky Deadee", (1, 1): "Bullzomb", (1, 2): "Wolfzee", (1, 3): "Bigeye Strigiform", (1, 4): "Zombi Bunny",
    (1, 5): "Hungry Jaws", (1, 6): "Koolsnail", (1, 7): "Ground Zog", (1, 8): "Herr Zhino",
    (2, 0): "Minotaur", (2, 1): "Unicorn", (2, 2): "Baba Yaga", (2, 3): "Dracula", (2, 4): "Little Red Cap"}


def main():
    parser = argparse.ArgumentParser(description="Previews zombie figures as the game assembles them.")
    parser.add_argument("base", nargs="?", help="zombie01, animal_zombie01, epic_zombie01...")
    parser.add_argument("--out", default="/dev/stdout")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--picture", help="render one picture of the sheet instead")
    parser.add_argument("--pictures", action="store_true", help="show the pictures made from the parts")
    parser.add_argument("--contact", help="write a contact sheet of every kind to this PNG")
    args = parser.parse_args()
    if args.contact:
        contact(args.contact)
    elif args.picture:
        pathlib.Path(args.out).write_bytes(render_picture(SHEETS / f"{args.base}.svg", args.picture, args.scale))
    elif args.pictures:
        pictures(args.base, args.out, args.scale)
    elif args.base:
        poses(args.base, args.out, args.scale)
    else:
        parser.error("name a kind, or --contact")
    return 0


if __name__ == "__main__":
    sys.exit(main())
