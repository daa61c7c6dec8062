#!/usr/bin/env python3
"""Writes the pictures of a zombie sheet that are made from its parts: the lab layers (or the puzzle picture), the icon,
the avatar and the calendar picture. They reuse the parts with <use>, so they always match the live figure.

    composites.py assets/art/zombies/zombie01.svg [...]

The generated groups replace everything between the two marker comments of the sheet:
    <!-- pictures made from the parts -->  ...  <!-- end of pictures made from the parts -->
Optional attributes on the sheet's root tune them: data-avatar-sky="#top #bottom", data-icon-zoom="1.1".
"""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import figure_table as ft  # noqa: E402

BEGIN = "<!-- pictures made from the parts -->"
END = "<!-- end of pictures made from the parts -->"
LAB = (400, 420)
LAB_MARGIN = 6
LAB_SCALE_MAX = 1.65
ICON = 88
ICON_MARGIN = 3
AVATAR = 160
CALENDAR = (190, 170)
ORDER = ["_body_deco.png", "_arm2.png", "_body.png", "_arm1.png", "_head.png", "_eyes.png", "_head_deco.png"]
STYLE_SLOT = 'class="canvas" x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="none" stroke="none"'


def draw_order(kind, index):
    order = list(ORDER)
    if (kind, index) in ((1, 6), (1, 8)):
        order.remove("_head.png")
        order.insert(order.index("_body.png"), "_head.png")
    if (kind, index) in ((0, 37), (0, 39), (0, 43), (1, 7), (2, 0)):
        order.remove("_arm1.png")
        order.insert(order.index("_arm2.png") + 1, "_arm1.png")
    if (kind, index) == (1, 3):
        order.remove("_arm2.png")
        order.insert(order.index("_arm1.png"), "_arm2.png")
    return order


def union(parts, ids):
    boxes = [parts[i].canvas for i in ids if i in parts]
    left = min(b[0] for b in boxes)
    top = min(b[1] for b in boxes)
    return left, top, max(b[0] + b[2] for b in boxes) - left, max(b[1] + b[3] for b in boxes) - top


def uses(ids, parts):
    return "".join(f'<use xlink:href="#{i}"/>' for i in ids if i in parts)


def group(gid, x, y, w, h, content, feet=None):
    pivot = f'<circle class="pivot" data-joint="feet" cx="{feet[0]:g}" cy="{feet[1]:g}" r="0"/>' if feet else ""
    return f'<g id="{gid}"><rect {STYLE_SLOT.format(x=x, y=y, w=w, h=h)}/>{pivot}{content}</g>\n'


def placed(content, fx, fy, scale, tx, ty):
    """Content drawn around sheet point (fx, fy), scaled and moved so that point lands on (tx, ty)."""
    return (f'<g transform="translate({tx:.2f} {ty:.2f}) scale({scale:.4f}) translate({-fx:.2f} {-fy:.2f})">'
            f'{content}</g>')


def build(path):
    text = path.read_text()
    kind, index = ft.parse_base(path.stem)
    base = ft.base_name(kind, index)
    parts = ft.load_sheet(path)
    root_attrs = re.search(r"<svg[^>]*>", text).group(0)
    attr = lambda name, default: (re.search(name + r'="([^"]*)"', root_attrs) or [None, default])[1]
    order = [base + s for s in draw_order(kind, index)]
    figure = [i for i in order if i in parts]
    fx, fy = parts[base + "_body.png"].pivots["feet"]
    left, top, width, height = union(parts, figure)
    out = []
    x0 = 440  # composites lie right of the figure
    # Lab: one canvas, feet at the kind's fraction of the width, on the bottom edge (or lifted).
    feet_frac = ft.LAB_FEET[kind][index]
    lift = ft.LAB_LIFT.get(index, 0) if kind == 0 else 0
    lw, lh = LAB
    tx, ty = x0 + feet_frac * lw, 10 + lh * (1 - lift)
    scale = min(LAB_SCALE_MAX, (feet_frac * lw - LAB_MARGIN) / (fx - left),
                ((1 - feet_frac) * lw - LAB_MARGIN) / (left + width - fx),
                (lh * (1 - lift) - LAB_MARGIN) / (fy - top))
    if kind == 0:
        layers = {
            "silhouette": f'<g filter="url(#silhouette)">{uses(figure, parts)}</g>',
            "head": uses([base + "_head.png", base + "_eyes.png", base + "_head_deco.png"], parts),
            "body": uses([base + "_body_deco.png", base + "_body.png"], parts),
            "arm1": uses([base + "_arm1.png"], parts),
            "arm2": uses([base + "_arm2.png"], parts),
        }
        for layer, content in layers.items():
            out.append(group(f"lab_{base}_{layer}.png", x0, 10, lw, lh, placed(content, fx, fy, scale, tx, ty),
                             (tx, ty)))
    else:
        out.append(group(f"lab_{base}.png", x0, 10, lw, lh, placed(uses(figure, parts), fx, fy, scale, tx, ty),
                         (tx, ty)))
    # Icon: the head with its eyes and decoration, filling the square.
    head_ids = [base + s for s in ("_head.png", "_eyes.png", "_head_deco.png")]
    flying_head = f"{base}_head_sacrifice.png"
    if base + "_head.png" in parts:
        head_ids = [i for i in head_ids if i in parts]
    elif flying_head in parts:
        head_ids = [flying_head]  # a kind whose head is part of its body is framed by its flying head
    else:
        head_ids = figure
    hx, hy, hw, hh = union(parts, head_ids)
    zoom = float(attr("data-icon-zoom", "1"))
    s = zoom * (ICON - 2 * ICON_MARGIN) / max(hw, hh)
    ix, iy = x0 + lw + 20, 10
    content = placed(uses([i for i in order if i in head_ids] or head_ids, parts), hx + hw / 2, hy + hh / 2, s,
                     ix + ICON / 2, iy + ICON / 2)
    out.append(group(f"icon_{base}.png", ix, iy, ICON, ICON, content))
    # Avatar: head and shoulders before a night sky, square.
    avatar_id = None
    if kind == 0 and index <= 35:
        avatar_id = f"avatar_{33 + index:02d}.png"
    elif kind == 1:
        avatar_id = f"avatar_{24 + index:02d}.png"
    if avatar_id:
        ax, ay = ix, iy + ICON + 20
        sky = attr("data-avatar-sky", "#3b2a77 #7a3f96").split()
        s = 0.86 * AVATAR / max(hw, hh * 1.05)
        clip = f"clip_{avatar_id[:-4]}"
        content = (f'<defs><linearGradient id="sky_{clip}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                   f'stop-color="{sky[0]}"/><stop offset="1" stop-color="{sky[1]}"/></linearGradient>'
                   f'<clipPath id="{clip}"><rect x="{ax}" y="{ay}" width="{AVATAR}" height="{AVATAR}"/></clipPath>'
                   f'</defs><rect x="{ax}" y="{ay}" width="{AVATAR}" height="{AVATAR}" fill="url(#sky_{clip})"/>'
                   f'<circle cx="{ax + 128}" cy="{ay + 34}" r="18" fill="#fff6c4" opacity=".85"/>'
                   f'<g clip-path="url(#{clip})">'
                   + placed(uses(figure, parts), hx + hw / 2, hy + hh * 0.45, s, ax + AVATAR / 2, ay + AVATAR * 0.46)
                   + "</g>")
        out.append(group(avatar_id, ax, ay, AVATAR, AVATAR, content))
    # Calendar picture: the whole figure, feet at the bottom centre.
    if kind == 0 and index >= 36:
        cw, ch = CALENDAR
        cx, cy = x0, 10 + lh + 20
        s = min((cw / 2 - 2) / max(fx - left, left + width - fx), (ch - 2) / (fy - top))
        out.append(group(f"icon_dailyreward_zombie{index + 1}.png", cx, cy, cw, ch,
                         placed(uses(figure, parts), fx, fy, s, cx + cw / 2, cy + ch)))
    start, end = text.index(BEGIN) + len(BEGIN), text.index(END)
    path.write_text(text[:start] + "\n" + "".join(out) + text[end:])


def main():
    for name in sys.argv[1:]:
        build(pathlib.Path(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
