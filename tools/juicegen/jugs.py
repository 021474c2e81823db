"""The three blenders: bases, jugs, caps, the juice inside each jug and the pouring jug."""
import json
import math

from common import *

XC = 112          # body centre in the 240x300 jug frame
YT, YB = 24, 286  # rim and bottom of the body
SPOUT = (12, 19)
POUR_DEG = 55
STYLE = {1: "smooth", 2: "frothy", 3: "thick, with bits of fruit"}     # the pouring jug is turned this far anticlockwise on screen
ACCENT = {1: ("#ff8a7a", "#e8323a", "#b81f2a"),
          2: ("#6ff0e4", "#16b3a8", "#0b7f78"),
          3: ("#c9a0ff", "#8a4fd6", "#5e2aa0")}


def round_bottom(w, y, r):
    if y > YB - r:
        d = y - (YB - r)
        return w - (r - math.sqrt(max(0.0, r * r - d * d)))
    return w


def width(b, y):
    if b == 1:  # tapered classic
        return round_bottom(84 - 22 * (y - YT) / (YB - YT), y, 18)
    if b == 2:  # carafe: neck, shoulder, round belly
        if y < 62:
            return 56
        if y < 128:
            t = (y - 62) / 66
            return 56 + 34 * (t * t * (3 - 2 * t))
        if y < 214:
            return 90
        t = (y - 214) / 74
        return 90 * math.sqrt(max(0.0, 1 - t * t)) if t < 1 else 0
    # square with a little flare at the top
    flare = 6 * max(0.0, (60 - y) / 36)
    return round_bottom(78 + flare, y, 22)


def side_points(b, inset=0.0, top=None, bottom=None, step=4):
    top = YT if top is None else top
    bottom = YB if bottom is None else bottom
    ys = []
    y = top
    while y < bottom:
        ys.append(y)
        y += step
    ys.append(bottom)
    right = [(XC + max(2.0, width(b, y) - inset), y) for y in ys]
    left = [(XC - max(2.0, width(b, y) - inset), y) for y in reversed(ys)]
    return right, left


def outline(b):
    right, left = side_points(b)
    left = [p for p in left if p[1] > YT + 30]
    w30 = width(b, YT + 30)
    spout = [(XC - w30 - 6, YT + 22), (XC - w30 - 20, YT + 10), (SPOUT[0] + 8, SPOUT[1] + 6),
             SPOUT, (SPOUT[0] + 12, SPOUT[1] - 2), (XC - width(b, YT) + 10, YT)]
    return [(XC - width(b, YT) + 10, YT)] + right + left + spout


def interior(b):
    right, left = side_points(b, inset=9, top=YT + 8, bottom=YB - 9)
    return right + left


def handle(b, colour):
    a = (XC + width(b, 70) - 6, 70)
    z = (XC + width(b, 206) - 6, 206)
    d = f"M{fmt(a[0])},{a[1]} C238,64 240,212 {fmt(z[0])},{z[1]}"
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>\n'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="19" stroke-linecap="round"/>\n'
            f'<path d="M{fmt(a[0]+14)},{a[1]-2} C226,72 228,120 226,140" fill="none" stroke="#ffffff" '
            f'stroke-opacity="0.45" stroke-width="6" stroke-linecap="round"/>\n')


def jug_back(b):
    acc = ACCENT[b]
    body = handle(b, acc[1])
    body += f'<path d="{pts_path(outline(b))}" fill="#e3f5ff" fill-opacity="0.55"/>\n'
    body += f'<path d="{pts_path(interior(b))}" fill="#bfe4f8" fill-opacity="0.35"/>\n'
    body += f'<path d="{pts_path(outline(b))}" fill="none" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    return body


def jug_front(b):
    out = outline(b)
    w = width
    body = ""
    # Highlights on the glass, at the left.
    hx = XC - w(b, 150) + 20
    body += (f'<path d="M{fmt(hx)},{70} C{fmt(hx-6)},120 {fmt(hx-6)},190 {fmt(hx+2)},{240}" fill="none" '
             f'stroke="#ffffff" stroke-opacity="0.7" stroke-width="9" stroke-linecap="round"/>\n')
    body += (f'<path d="M{fmt(hx+20)},{84} L{fmt(hx+18)},{112}" fill="none" stroke="#ffffff" '
             f'stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n')
    # Measuring marks at the right.
    for i, y in enumerate((110, 150, 190, 230)):
        x2 = XC + w(b, y) - 12
        length = 26 if i % 2 == 0 else 16
        body += (f'<path d="M{fmt(x2-length)},{y} L{fmt(x2)},{y}" stroke="{INK}" stroke-opacity="0.55" '
                 f'stroke-width="4" stroke-linecap="round"/>\n')
    # Rim.
    body += (f'<ellipse cx="{XC}" cy="{YT+2}" rx="{fmt(w(b, YT)-8)}" ry="7" fill="none" stroke="#ffffff" '
             f'stroke-opacity="0.8" stroke-width="4"/>\n')
    body += f'<path d="{pts_path(out)}" fill="none" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    return body


def cap(b):
    lt, mid, dk = ACCENT[b]
    defs = vgrad(f"cap{b}", [(0, lt), (100, mid)])
    rx = width(b, YT) + 2
    cx = 100
    body = shadow(cx, 62, rx * 0.9, 6, 0.18)
    if b == 2:
        dome = f"M{cx-rx},50 C{cx-rx},14 {cx+rx},14 {cx+rx},50 Z"
    elif b == 3:
        dome = f"M{cx-rx},50 L{cx-rx+6},24 Q{cx-rx+8},18 {cx-rx+16},18 L{cx+rx-16},18 Q{cx+rx-8},18 {cx+rx-6},24 L{cx+rx},50 Z"
    else:
        dome = f"M{cx-rx},50 C{cx-rx+10},22 {cx+rx-10},22 {cx+rx},50 Z"
    body += f'<path d="{dome}" fill="url(#cap{b})" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    body += f'<rect x="{fmt(cx-rx-4)}" y="46" width="{fmt(2*rx+8)}" height="14" rx="7" fill="{dk}" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += f'<rect x="{cx-16}" y="4" width="32" height="20" rx="9" fill="{mid}" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += f'<path d="M{fmt(cx-rx+18)},40 C{fmt(cx-rx+26)},30 {cx-30},26 {cx-14},25" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="5" stroke-linecap="round"/>\n'
    return defs, body


def rim(b):
    rx = width(b, YT) - 6
    return (f'<ellipse cx="100" cy="25" rx="{fmt(rx)}" ry="10" fill="#ffffff" fill-opacity="0.25" '
            f'stroke="{INK}" stroke-width="{SW}"/>\n'
            f'<ellipse cx="100" cy="25" rx="{fmt(rx-7)}" ry="5" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3"/>\n')


def base(b):
    lt, mid, dk = ACCENT[b]
    defs = vgrad(f"body{b}", [(0, lt), (100, mid)]) + vgrad("chrome", [(0, "#ffffff"), (55, "#d7dde4"), (100, "#a9b4bf")])
    body = shadow(120, 160, 110, 9)
    for fx in (44, 196):
        body += f'<rect x="{fx-16}" y="146" width="32" height="18" rx="8" fill="#5a3324" stroke="{INK}" stroke-width="4"/>\n'
    if b == 1:
        shape = "M44,26 L196,26 Q206,26 208,36 L226,140 Q228,154 214,154 L26,154 Q12,154 14,140 L32,36 Q34,26 44,26 Z"
    elif b == 2:
        shape = "M50,26 L190,26 C214,34 230,90 230,132 Q230,154 208,154 L32,154 Q10,154 10,132 C10,90 26,34 50,26 Z"
    else:
        shape = "M36,24 L204,24 Q222,24 222,42 L222,138 Q222,156 204,156 L36,156 Q18,156 18,138 L18,42 Q18,24 36,24 Z"
    body += f'<path d="{shape}" fill="url(#body{b})" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    if b == 2:
        body += f'<path d="M22,70 C80,60 160,60 218,70" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-opacity="0.9"/>\n'
    if b == 3:
        body += f'<rect x="30" y="36" width="180" height="108" rx="12" fill="none" stroke="#ffd84a" stroke-width="6"/>\n'
        for kx in (52, 188):
            body += f'<circle cx="{kx}" cy="95" r="15" fill="#ffd84a" stroke="{INK}" stroke-width="4"/>\n'
            body += f'<path d="M{kx},95 L{kx},84" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
    if b == 1:
        for ly in (60, 84, 108):
            for lx in (48, 192):
                body += f'<circle cx="{lx}" cy="{ly}" r="6" fill="#ffd84a" stroke="{INK}" stroke-width="3"/>\n'
    # Collar that holds the jug.
    body += f'<rect x="40" y="2" width="160" height="30" rx="10" fill="url(#chrome)" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += '<path d="M52,12 L188,12" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"/>\n'
    # The round place where the switch sits.
    body += f'<circle cx="120" cy="95" r="55" fill="{dk}" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += f'<circle cx="120" cy="95" r="47" fill="#5a3324" fill-opacity="0.35"/>\n'
    body += f'<path d="M{36 if b != 3 else 30},{50 if b != 2 else 44} C{60},40 {90},34 {110},34" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="6" stroke-linecap="round"/>\n'
    return defs, body


def switch(on):
    if on:
        defs = rgrad("face", [(0, "#d9ffb0"), (60, "#6ee05a"), (100, "#32a832")])
        body = '<circle cx="48" cy="48" r="46" fill="#baff8f" fill-opacity="0.45"/>\n'
        body += f'<circle cx="48" cy="48" r="38" fill="url(#face)" stroke="{INK}" stroke-width="{SW}"/>\n'
        colour = "#ffffff"
    else:
        defs = rgrad("face", [(0, "#ffffff"), (70, "#dfe4ea"), (100, "#b5c0cb")])
        body = f'<circle cx="48" cy="50" r="38" fill="#8a97a3" stroke="{INK}" stroke-width="{SW}"/>\n'
        body += f'<circle cx="48" cy="46" r="38" fill="url(#face)" stroke="{INK}" stroke-width="{SW}"/>\n'
        colour = "#e8323a"
    cy = 48 if on else 46
    body += (f'<path d="M{48-15},{cy-11} A19,19 0 1 0 {48+15},{cy-11}" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>\n'
             f'<path d="M48,{cy-24} L48,{cy-2}" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>\n'
             f'<path d="M{48-15},{cy-11} A19,19 0 1 0 {48+15},{cy-11}" fill="none" stroke="{colour}" stroke-width="7" stroke-linecap="round"/>\n'
             f'<path d="M48,{cy-24} L48,{cy-2}" stroke="{colour}" stroke-width="7" stroke-linecap="round"/>\n')
    return defs, body


def inside(poly, x, y):
    c = False
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def rng(seed):
    state = [seed * 2654435761 % 4294967296 or 1]

    def nxt():
        state[0] = (state[0] * 1103515245 + 12345) % 2147483648
        return state[0] / 2147483648
    return nxt


def texture(poly, fruit, style, seed, surface_pts):
    """Bubbles, foam or pulp over a liquid polygon."""
    light, main, deep, foam, speck = JUICE[fruit]
    r = rng(seed)
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    body = ""
    if style == 2 and surface_pts:  # thick froth along the surface
        band = surface_pts + [(x, y + 16) for x, y in reversed(surface_pts)]
        band = [p for p in band]
        body += f'<path d="{pts_path(band)}" fill="{foam}"/>\n'
        for i in range(0, len(surface_pts), 3):
            x, y = surface_pts[i]
            if inside(poly, x, y + 14):
                body += f'<circle cx="{fmt(x)}" cy="{fmt(y+15)}" r="{fmt(4 + 3*r())}" fill="{foam}"/>\n'
        for _ in range(10):
            i = int(r() * len(surface_pts))
            x, y = surface_pts[i]
            body += f'<circle cx="{fmt(x)}" cy="{fmt(y+6+6*r())}" r="{fmt(2.5+2.5*r())}" fill="#ffffff" fill-opacity="0.9"/>\n'
    if style == 3:  # pulp
        for _ in range(40):
            x = min(xs) + r() * (max(xs) - min(xs))
            y = min(ys) + r() * (max(ys) - min(ys))
            if inside(poly, x, y) and inside(poly, x + 6, y + 6) and inside(poly, x - 6, y - 6):
                body += f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(2.5+2*r())}" ry="{fmt(1.8+1.2*r())}" fill="{speck}" fill-opacity="0.55" transform="rotate({int(r()*180)} {fmt(x)} {fmt(y)})"/>\n'
        cx = sum(xs) / len(xs)
        cy = sum(ys) / len(ys)
        body += f'<path d="M{fmt(cx-40)},{fmt(cy)} C{fmt(cx-20)},{fmt(cy-24)} {fmt(cx+20)},{fmt(cy+20)} {fmt(cx+40)},{fmt(cy-6)}" fill="none" stroke="{light}" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>\n'
    # Bubbles for every style.
    count = 0
    for _ in range(60):
        if count >= 6:
            break
        x = min(xs) + r() * (max(xs) - min(xs))
        y = min(ys) + r() * (max(ys) - min(ys))
        if inside(poly, x, y) and inside(poly, x + 8, y + 8) and inside(poly, x - 8, y - 8):
            body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(3+3*r())}" fill="#ffffff" fill-opacity="0.5"/>\n'
            count += 1
    return body


def liquid(poly, fruit, gid, style, seed, surface_pts, highlight=True):
    light, main, deep, foam, speck = JUICE[fruit]
    defs = vgrad(gid, [(0, light), (35, main), (100, deep)])
    body = f'<path d="{pts_path(poly)}" fill="url(#{gid})"/>\n'
    if highlight and surface_pts:
        line = " L".join(f"{fmt(x)},{fmt(y+5)}" for x, y in surface_pts[2:-2])
        if line:
            body += f'<path d="M{line}" fill="none" stroke="{foam}" stroke-width="6" stroke-linecap="round" stroke-opacity="0.8"/>\n'
    body += texture(poly, fruit, style, seed, surface_pts)
    return defs, body


def surface_on(poly, level_fn, step=4):
    xs = [p[0] for p in poly]
    pts = []
    x = min(xs) + 1
    while x < max(xs) - 1:
        y = level_fn(x)
        if inside(poly, x, y + 1):
            pts.append((x, y))
        x += step
    return pts


def jug_juice(b, fruit, phase):
    level = lambda x: 80 + 7 * math.sin((x - XC) / 20 + (0 if phase == 1 else math.pi))
    poly = clip_below(interior(b), level, 0, 240)
    surf = surface_on(interior(b), level)
    return liquid(poly, fruit, "j", b, b * 100 + phase * 7 + FRUITS.index(fruit), surf)


def milk_level(b):
    level = lambda x: 146 + 3 * math.sin((x - XC) / 16)
    poly = clip_below(interior(b), level, 0, 240)
    # See-through, so the fruit shows through the milk poured over it.
    body = f'<path d="{pts_path(poly)}" fill="#ffffff" fill-opacity="0.72"/>\n'
    surf = surface_on(interior(b), level)
    band = surf + [(x, y + 10) for x, y in reversed(surf)]
    body += f'<path d="{pts_path(band)}" fill="#ffffff"/>\n'
    line = " L".join(f"{fmt(x)},{fmt(y+10)}" for x, y in surf[1:-1])
    body += f'<path d="M{line}" fill="none" stroke="#cfe3f7" stroke-width="3" stroke-linecap="round"/>\n'
    return "", body


def pour_height(x, y):
    """World height above the jug centre of an svg point of the pouring jug frame."""
    s, c = math.sin(math.radians(POUR_DEG)), math.cos(math.radians(POUR_DEG))
    return (x - 120) * s + (150 - y) * c


def pour_juice(b, fruit):
    s, c = math.sin(math.radians(POUR_DEG)), math.cos(math.radians(POUR_DEG))
    level = pour_height(*SPOUT) - 8
    # height < level  <=>  s*x - c*y < level + 120*s - 150*c
    k = level + 120 * s - 150 * c
    poly = clip_halfplane(interior(b), s, -c, k)
    band = clip_halfplane(poly, -s, c, -(k - 7))
    light, main, deep, foam, speck = JUICE[fruit]
    defs = vgrad("p", [(0, light), (40, main), (100, deep)])
    body = f'<path d="{pts_path(poly)}" fill="url(#p)"/>\n'
    if band:
        body += f'<path d="{pts_path(band)}" fill="{foam}" fill-opacity="0.85"/>\n'
    if b == 2:
        thick = clip_halfplane(poly, -s, c, -(k - 16))
        if thick:
            body += f'<path d="{pts_path(thick)}" fill="{foam}"/>\n'
    body += texture(poly, fruit, b if b == 3 else 1, 900 + b * 10 + FRUITS.index(fruit), [])
    return defs, body, poly


def lowest_corner(poly):
    return min(poly, key=lambda p: pour_height(*p))


def blender_icon(b):
    bdefs, bbody = base(b)
    cdefs, cbody = cap(b)
    jb = jug_back(b)
    jf = jug_front(b)
    colours = {1: "#ffe3de", 2: "#d8fbf7", 3: "#efe3ff"}
    body = f'<circle cx="80" cy="80" r="76" fill="{colours[b]}" stroke="{INK}" stroke-width="{SW}"/>\n'
    k = 0.29
    base_top = 150 - 166 * k
    jug_y = base_top - YB * k + 3 * k
    cap_y = jug_y + YT * k - 54 * k
    # Base at the bottom, jug on it, cap on the jug (the same stacking as in the scene).
    body += f'<g transform="translate({fmt(80-120*k)} {fmt(base_top)}) scale({k})">\n{bbody}</g>\n'
    body += f'<g transform="translate({fmt(80-120*k)} {fmt(jug_y)}) scale({k})">\n{jb}{jf}</g>\n'
    body += f'<g transform="translate({fmt(80-100*k+(XC-120)*k)} {fmt(cap_y)}) scale({k})">\n{cbody}</g>\n'
    return bdefs + cdefs, body


def make():
    geo = {"jug": {}, "pour": {}}
    for b in (1, 2, 3):
        d, body = base(b)
        write(f"blender{b}_base", 240, 170, body, f"blender {b}: its motor base with the round place for the switch", d)
        write(f"jug{b}_back", 240, 300, jug_back(b), f"blender {b}: the back of its see-through jug, handle at the right, spout at the left")
        write(f"jug{b}_front", 240, 300, jug_front(b), f"blender {b}: the front of its jug: highlights, measuring marks and outline, drawn over what is inside")
        write(f"jug{b}_empty", 240, 300, jug_back(b) + jug_front(b), f"blender {b}: its empty jug, back and front together")
        d, body = cap(b)
        write(f"jug{b}_cap", 200, 70, body, f"blender {b}: the lid of its jug", d)
        write(f"jug{b}_rim", 200, 50, rim(b), f"blender {b}: the open top of its jug once the lid is off")
        d, body = milk_level(b)
        write(f"jug{b}_milk", 240, 300, body, f"blender {b}: the milk lying in the bottom of its jug (same frame as the jug)", d)
        d, body = blender_icon(b)
        write(f"blender{b}_icon", 160, 160, body, f"blender {b} whole, small, on a round badge: its choice button", d)
        poly = interior(b)
        geo["jug"][b] = {"bottom": max(p[1] for p in poly)}
        for fruit in FRUITS:
            for phase in (1, 2):
                d, body = jug_juice(b, fruit, phase)
                write(f"jug{b}_juice_{fruit}_{phase}", 240, 300, body,
                      f"blender {b}: {STYLE[b]} {fruit} juice in its jug, the wave to the {'left' if phase == 1 else 'right'} (same frame as the jug)", d)
            d, body, ppoly = pour_juice(b, fruit)
            write(f"pour{b}_juice_{fruit}", 240, 300, body,
                  f"blender {b}: {STYLE[b]} {fruit} juice in its jug as it is tipped {POUR_DEG} degrees to pour (same frame as the jug)", d)
            geo["pour"][b] = lowest_corner(ppoly)
    for on in (False, True):
        d, body = switch(on)
        write("switch_on" if on else "switch_off", 96, 96, body,
              "the blender's switch, on: green and glowing" if on else "the blender's switch, off: grey with a red power sign", d)
    return geo


if __name__ == "__main__":
    print(json.dumps(make(), indent=1))
