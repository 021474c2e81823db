"""The four glasses, the juice of each fruit in each of them, and their choice buttons."""
import math

from common import *
from jugs import clip_below, inside, liquid, surface_on

GW, GH = 160, 240
NAMES = {1: "a tall tumbler", 2: "a round goblet on a stem", 3: "a glass mug with a handle",
         4: "a curvy glass on a short foot"}


def round_bottom(w, y, bottom, r):
    if y > bottom - r:
        d = y - (bottom - r)
        return w - (r - math.sqrt(max(0.0, r * r - d * d)))
    return w


def shape(g):
    """(centre x, top, bottom of the bowl, half-width function)"""
    if g == 1:
        return 80, 14, 222, lambda y: round_bottom(62 - 12 * (y - 14) / 208, y, 222, 12)
    if g == 2:
        def w(y):
            if y <= 88:
                return 58 + 8 * math.sin(math.pi * (y - 14) / 148)
            t = (y - 88) / 60
            return 64 * math.sqrt(max(0.0, 1 - t * t)) if t < 1 else 0
        return 80, 14, 146, w
    if g == 3:
        return 68, 18, 224, lambda y: round_bottom(52, y, 224, 14)
    def w4(y):
        if y < 70:
            return 50 - 12 * math.sin(math.pi * (y - 14) / 112)
        if y < 200:
            t = (y - 70) / 130
            return 38 + 26 * math.sin(math.pi * t * 0.9)
        t = (y - 200) / 16
        return max(0.0, 38 + 26 * math.sin(math.pi * 0.9) - 30 * min(1.0, t))
    return 80, 14, 216, w4


def body_points(g, inset=0.0, top_extra=0.0, bottom_extra=0.0):
    xc, top, bottom, w = shape(g)
    ys = []
    y = top + top_extra
    while y < bottom - bottom_extra:
        ys.append(y)
        y += 3
    ys.append(bottom - bottom_extra)
    right = [(xc + max(1.5, w(y) - inset), y) for y in ys]
    left = [(xc - max(1.5, w(y) - inset), y) for y in reversed(ys)]
    return right + left


def interior(g):
    inset = 8
    bottom_extra = {1: 16, 2: 8, 3: 16, 4: 8}[g]
    return body_points(g, inset, 6, bottom_extra)


def extras_back(g):
    xc, top, bottom, w = shape(g)
    s = ""
    if g == 2:
        s += f'<rect x="{xc-7}" y="{bottom-6}" width="14" height="{214-bottom+6}" fill="#e3f5ff" fill-opacity="0.8" stroke="{INK}" stroke-width="{SW}"/>\n'
        s += f'<ellipse cx="{xc}" cy="220" rx="52" ry="11" fill="#e3f5ff" stroke="{INK}" stroke-width="{SW}"/>\n'
    if g == 4:
        s += f'<rect x="{xc-9}" y="{bottom-4}" width="18" height="{228-bottom}" fill="#e3f5ff" fill-opacity="0.8" stroke="{INK}" stroke-width="{SW}"/>\n'
        s += f'<ellipse cx="{xc}" cy="228" rx="44" ry="9" fill="#e3f5ff" stroke="{INK}" stroke-width="{SW}"/>\n'
    if g == 3:
        d = "M118,58 C162,58 162,178 118,178"
        s += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="28" stroke-linecap="round"/>\n'
        s += f'<path d="{d}" fill="none" stroke="#e3f5ff" stroke-width="17" stroke-linecap="round"/>\n'
    return s


def back(g):
    xc, top, bottom, w = shape(g)
    s = shadow(xc, 232, 58, 7)
    s += extras_back(g)
    s += f'<path d="{pts_path(body_points(g))}" fill="#e3f5ff" fill-opacity="0.5"/>\n'
    if g in (1, 3):  # thick glass bottom
        s += f'<path d="{pts_path(body_points(g, 4, bottom - top - 16, 0))}" fill="#cbe9fa" fill-opacity="0.8"/>\n'
    s += f'<path d="{pts_path(body_points(g))}" fill="none" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    return s


def front(g):
    xc, top, bottom, w = shape(g)
    s = ""
    hx = xc - w(top + 60) + 16
    s += (f'<path d="M{fmt(hx)},{top+30} C{fmt(hx-4)},{top+70} {fmt(hx-4)},{top+110} {fmt(hx+2)},{min(bottom-30, top+150)}" '
          f'fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="8" stroke-linecap="round"/>\n')
    s += f'<ellipse cx="{xc}" cy="{top+2}" rx="{fmt(w(top)-4)}" ry="6" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="3"/>\n'
    s += f'<path d="{pts_path(body_points(g))}" fill="none" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    s += f'<ellipse cx="{xc}" cy="{top+1}" rx="{fmt(w(top))}" ry="7" fill="none" stroke="{INK}" stroke-width="4"/>\n'
    return s


def juice(g, fruit):
    level = lambda x: 40 + 2.5 * math.sin(x / 9)
    poly = clip_below(interior(g), level, 0, GW)
    surf = surface_on(interior(g), level)
    return liquid(poly, fruit, "g", 1, 40 + g * 10 + FRUITS.index(fruit), surf)


def icon(g):
    colours = {1: "#fff1c4", 2: "#ffdfe9", 3: "#dff3ff", 4: "#e6ffd9"}
    s = f'<rect x="5" y="5" width="120" height="170" rx="26" fill="{colours[g]}" stroke="{INK}" stroke-width="{SW}"/>\n'
    k = 0.62
    s += f'<g transform="translate({fmt(65-80*k)} {fmt(92-120*k)}) scale({k})">\n{back(g)}{front(g)}</g>\n'
    s += '<path d="M22,30 L30,22 M22,22 L30,30" stroke="#ffd84a" stroke-width="4" stroke-linecap="round"/>\n'
    s += '<path d="M100,150 L108,142 M100,142 L108,150" stroke="#ffd84a" stroke-width="4" stroke-linecap="round"/>\n'
    return s


def make():
    geo = {}
    for g in (1, 2, 3, 4):
        write(f"glass{g}_back", GW, GH, back(g), f"glass {g}, {NAMES[g]}: its back and outline, drawn under the juice")
        write(f"glass{g}_front", GW, GH, front(g), f"glass {g}: highlights, rim and outline, drawn over the juice")
        write(f"glass{g}_icon", 130, 180, icon(g), f"glass {g} empty, on a rounded card: its choice button")
        geo[g] = max(p[1] for p in interior(g))
        for fruit in FRUITS:
            d, body = juice(g, fruit)
            write(f"glass{g}_juice_{fruit}", GW, GH, body, f"glass {g} full of {fruit} juice (same frame as the glass)", d)
    return geo


if __name__ == "__main__":
    print(make())
