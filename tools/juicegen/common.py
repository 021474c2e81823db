"""Helpers for drawing the juice scene's SVG pictures in the house style."""
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content/pictures/juice")
INK = "#4a2c1a"
SW = 5  # outline width at display size

FRUITS = ["stawberry", "cherry", "banana", "mango", "grapes", "mulberry"]
# fruit: (light, main, deep, foam, speck)
JUICE = {
    "stawberry": ("#ff8fa6", "#ff4d6d", "#e0203f", "#ffe0e7", "#b8122e"),
    "cherry": ("#ff5a7a", "#d9143a", "#9e0b2b", "#ffc2cf", "#6e0618"),
    "banana": ("#fff59a", "#ffe14d", "#f5bf12", "#fffbe0", "#c98f00"),
    "mango": ("#ffd27a", "#ffa51f", "#ff7a00", "#fff0cc", "#d95f00"),
    "grapes": ("#d29af5", "#a34fd6", "#6b2a9e", "#efd9ff", "#4a1470"),
    "mulberry": ("#d45a9a", "#9c2468", "#63103f", "#f5c9e0", "#3d0825"),
}


def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def pts_path(points, close=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if close else "")


def svg(w, h, body, about, defs="", view=None):
    d = f"<defs>\n{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{view or f"0 0 {w} {h}"}">\n<!-- {about} -->\n{d}{body}</svg>\n')


def write(name, w, h, body, about, defs="", view=None):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg(w, h, body, about, defs, view))
    MANIFEST.append((name, w, h, about))


MANIFEST = []


def vgrad(gid, stops, y1=0, y2=100):
    """Vertical linear gradient in percentages; stops: [(offset%, colour[, opacity])]."""
    s = "".join(
        f'<stop offset="{o}%" stop-color="{c}"' + (f' stop-opacity="{a[0]}"' if a else "") + "/>"
        for o, c, *a in stops)
    return (f'<linearGradient id="{gid}" x1="0%" y1="{y1}%" x2="0%" y2="{y2}%">{s}'
            f'</linearGradient>\n')


def hgrad(gid, stops):
    s = "".join(
        f'<stop offset="{o}%" stop-color="{c}"' + (f' stop-opacity="{a[0]}"' if a else "") + "/>"
        for o, c, *a in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="100%" y2="0%">{s}</linearGradient>\n'


def rgrad(gid, stops, cx=50, cy=45, r=60):
    s = "".join(
        f'<stop offset="{o}%" stop-color="{c}"' + (f' stop-opacity="{a[0]}"' if a else "") + "/>"
        for o, c, *a in stops)
    return (f'<radialGradient id="{gid}" cx="{cx}%" cy="{cy}%" r="{r}%">{s}'
            f'</radialGradient>\n')


def shadow(cx, cy, rx, ry, a=0.22):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{INK}" fill-opacity="{a}"/>\n'


def clip_halfplane(poly, a, b, c):
    """Keeps the part of the polygon where a*x + b*y <= c (Sutherland-Hodgman)."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        fp = a * p[0] + b * p[1] - c
        fq = a * q[0] + b * q[1] - c
        if fp <= 0:
            out.append(p)
        if (fp <= 0) != (fq <= 0):
            t = fp / (fp - fq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def clip_below(poly, level_fn, x0, x1, step=3):
    """The part of a polygon below a wavy surface y = level_fn(x) (svg y grows downwards).
    Approximated by intersecting with a polygon that follows the surface."""
    cut = [(x0 - 50, level_fn(x0 - 50))]
    x = x0 - 50
    while x < x1 + 50:
        x += step
        cut.append((x, level_fn(x)))
    cut += [(x1 + 50, 10000), (x0 - 50, 10000)]
    return intersect_convexish(poly, cut)


def intersect_convexish(subject, cutter):
    """Polygon intersection for a subject polygon and a cutter that is 'y-monotone from
    above': clips the subject column by column. Good enough for liquid surfaces."""
    # Sample the subject's boundary as top/bottom per x column (subject is x-monotone).
    xs = [p[0] for p in subject]
    lo, hi = min(xs), max(xs)
    cols = []
    x = lo
    step = 2.0
    while x <= hi + 1e-6:
        ys = _vertical_hits(subject, x)
        if len(ys) >= 2:
            top, bot = min(ys), max(ys)
            surf = _vertical_hits(cutter, x)
            surf_top = min(surf) if surf else None
            if surf_top is not None:
                top = max(top, surf_top)
            if top < bot:
                cols.append((x, top, bot))
        x += step
    if not cols:
        return []
    upper = [(x, t) for x, t, b in cols]
    lower = [(x, b) for x, t, b in reversed(cols)]
    return upper + lower


def _vertical_hits(poly, x):
    ys = []
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (x1 <= x < x2) or (x2 <= x < x1):
            t = (x - x1) / (x2 - x1)
            ys.append(y1 + t * (y2 - y1))
    return ys


def rotate_pts(points, deg, cx, cy):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
            for x, y in points]


def tick_badge(cx, cy, r=22):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#4cc94c" stroke="{INK}" stroke-width="4"/>\n'
            f'<path d="M{cx-r*0.45:.1f},{cy:.1f} L{cx-r*0.1:.1f},{cy+r*0.38:.1f} L{cx+r*0.5:.1f},{cy-r*0.35:.1f}" '
            f'fill="none" stroke="#ffffff" stroke-width="{r*0.28:.1f}" stroke-linecap="round" stroke-linejoin="round"/>\n')
