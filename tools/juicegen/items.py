"""Sugar, ice and milk, their pouring frames, drops, prompts, panels and the ads panel."""
import math

from common import *


def cube(x, y, s, rot=0, ice=False):
    """A little cube seen a bit from above: front face and a lighter top face."""
    if ice:
        front, top, edge, op = "#d9f3ff", "#ffffff", "#8fd0f0", 0.85
    else:
        front, top, edge, op = "#ffffff", "#ffffff", "#e8e2da", 1
    h = s * 0.35
    g = f'<g transform="rotate({rot} {fmt(x)} {fmt(y)})">'
    g += f'<path d="M{fmt(x-s/2)},{fmt(y-s/2+h)} L{fmt(x-s/2+h)},{fmt(y-s/2)} L{fmt(x+s/2+h)},{fmt(y-s/2)} L{fmt(x+s/2)},{fmt(y-s/2+h)} Z" fill="{top}" fill-opacity="{op}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
    g += f'<path d="M{fmt(x+s/2)},{fmt(y-s/2+h)} L{fmt(x+s/2+h)},{fmt(y-s/2)} L{fmt(x+s/2+h)},{fmt(y+s/2)} L{fmt(x+s/2)},{fmt(y+s/2+h)} Z" fill="{edge}" fill-opacity="{op}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
    g += f'<rect x="{fmt(x-s/2)}" y="{fmt(y-s/2+h)}" width="{fmt(s)}" height="{fmt(s)}" rx="{fmt(s*0.12)}" fill="{front}" fill-opacity="{op}" stroke="{INK}" stroke-width="3.5"/>'
    if ice:
        g += f'<path d="M{fmt(x-s/2+5)},{fmt(y-s/2+h+6)} L{fmt(x-s/2+5)},{fmt(y+s/4)}" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
    else:
        for dx, dy in ((0.2, 0.35), (0.6, 0.55), (0.35, 0.75)):
            g += f'<circle cx="{fmt(x-s/2+s*dx)}" cy="{fmt(y-s/2+h+s*dy)}" r="1.6" fill="#d8cfc4"/>'
    return g + "</g>\n"


def bowl(cx, cy, rx, kind, part="whole"):
    """A little bowl; kind 'sugar' is pink china, 'ice' is blue glass."""
    if kind == "sugar":
        fill, rim, op = "#ff8fb8", "#ffd1e3", 1
    else:
        fill, rim, op = "#9fdcff", "#e3f6ff", 0.8
    ry = rx * 0.22
    s = ""
    if part in ("whole", "back"):
        s += f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{fmt(ry)}" fill="{rim}" fill-opacity="{op}" stroke="{INK}" stroke-width="{SW}"/>\n'
    if part in ("whole", "front"):
        d = f"M{cx-rx},{cy} C{cx-rx},{fmt(cy+rx*0.9)} {cx+rx},{fmt(cy+rx*0.9)} {cx+rx},{cy} C{cx+rx*0.6},{fmt(cy+ry*1.3)} {cx-rx*0.6},{fmt(cy+ry*1.3)} {cx-rx},{cy} Z"
        s += f'<path d="{d}" fill="{fill}" fill-opacity="{op}" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        s += f'<path d="M{fmt(cx-rx*0.7)},{fmt(cy+ry*1.6)} C{fmt(cx-rx*0.6)},{fmt(cy+rx*0.5)} {fmt(cx-rx*0.3)},{fmt(cy+rx*0.6)} {fmt(cx-rx*0.1)},{fmt(cy+rx*0.62)}" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>\n'
        if kind == "sugar":
            for i in range(5):
                a = -0.7 + i * 0.35
                px = cx + rx * 0.75 * math.sin(a)
                py = cy + ry * 2.4 + rx * 0.25 * math.cos(a)
                s += f'<circle cx="{fmt(px)}" cy="{fmt(py)}" r="4" fill="#ffffff"/>\n'
        s += f'<ellipse cx="{cx}" cy="{fmt(cy+rx*0.68)}" rx="{fmt(rx*0.45)}" ry="6" fill="{fill}" stroke="{INK}" stroke-width="4"/>\n'
    return s


def sugar_bowl(full=True, tick=False):
    s = shadow(75, 122, 52, 6)
    s += bowl(75, 62, 62, "sugar", "back")
    if full:
        for x, y, r in ((50, 52, -8), (78, 48, 6), (104, 54, -4), (64, 36, 10), (92, 32, -10), (78, 20, 3)):
            s += cube(x, y, 26, r)
    s += bowl(75, 62, 62, "sugar", "front")
    if tick:
        s += tick_badge(124, 28)
    return s


def ice_bowl(content="full", tick=False):
    s = shadow(75, 122, 52, 6)
    s += bowl(75, 62, 62, "ice", "back")
    if content == "full":
        for x, y, r in ((48, 50, -12), (80, 46, 8), (106, 54, 14), (64, 30, 4), (94, 28, -8)):
            s += cube(x, y, 28, r, ice=True)
    if content == "melt":
        s += '<ellipse cx="75" cy="64" rx="40" ry="7" fill="#7cc8f5" fill-opacity="0.8"/>\n'
        s += f'<path d="M58,40 C58,48 52,52 52,56 C52,60 56,62 58,62 C60,62 64,60 64,56 C64,52 58,48 58,40 Z" fill="#bfe8ff" stroke="{INK}" stroke-width="3"/>\n'
        s += f'<path d="M96,46 C96,52 92,55 92,58 C92,61 94,62 96,62 C98,62 100,61 100,58 C100,55 96,52 96,46 Z" fill="#bfe8ff" stroke="{INK}" stroke-width="3"/>\n'
        return s  # the melt sits in the empty bowl drawn under it
    s += bowl(75, 62, 62, "ice", "front")
    if tick:
        s += tick_badge(124, 28)
    return s


def milk_bottle(full=True, tick=False):
    s = shadow(55, 162, 38, 6)
    body = "M38,40 L72,40 L72,58 C92,70 96,84 96,104 L96,146 Q96,160 82,160 L28,160 Q14,160 14,146 L14,104 C14,84 18,70 38,58 Z"
    s += f'<path d="{body}" fill="#e8f7ff" fill-opacity="0.7" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    if full:
        s += '<path d="M40,62 C24,72 20,86 20,104 L20,146 Q20,154 28,154 L82,154 Q90,154 90,146 L90,104 C90,86 86,72 70,62 Z" fill="#ffffff"/>\n'
    # Label with a cow's patches.
    s += f'<rect x="20" y="98" width="70" height="40" rx="8" fill="#4fb3ff" stroke="{INK}" stroke-width="4"/>\n'
    s += '<path d="M34,108 C40,104 46,110 42,116 C38,120 30,116 34,108 Z M60,112 C68,108 74,114 70,122 C64,128 54,120 60,112 Z" fill="#ffffff"/>\n'
    s += f'<rect x="34" y="20" width="42" height="24" rx="8" fill="#2f8fe8" stroke="{INK}" stroke-width="{SW}"/>\n'
    s += '<path d="M26,72 C22,88 22,96 24,132" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="5" stroke-linecap="round"/>\n'
    if tick:
        s += tick_badge(86, 30)
    return s


def pour_frames(kind):
    """Four frames of a bowl tipping its contents out to the lower left."""
    frames = []
    spots = {1: [], 2: [(62, 92, 10)], 3: [(56, 128, 30), (78, 112, -20), (46, 104, 5)],
             4: [(60, 176, 25), (80, 160, -15), (44, 150, 40)]}
    tilt = {1: 0, 2: -28, 3: -50, 4: -55}
    for f in (1, 2, 3, 4):
        s = ""
        left = {1: 5, 2: 3, 3: 1, 4: 0}[f]
        inner = ""
        if kind == "sugar":
            inner += bowl(110, 80, 56, "sugar", "back")
            for i, (x, y, r) in enumerate(((88, 70, -8), (112, 66, 6), (134, 72, -4), (100, 54, 10), (124, 50, -10))):
                if i < left:
                    inner += cube(x, y, 24, r)
            inner += bowl(110, 80, 56, "sugar", "front")
        else:
            inner += bowl(110, 80, 56, "ice", "back")
            for i, (x, y, r) in enumerate(((88, 70, -10), (114, 66, 8), (136, 72, 12), (100, 52, 4), (126, 48, -6))):
                if i < left:
                    inner += cube(x, y, 26, r, ice=True)
            inner += bowl(110, 80, 56, "ice", "front")
        s += f'<g transform="rotate({tilt[f]} 110 80)">\n{inner}</g>\n'
        for x, y, r in spots[f]:
            s += cube(x, y, 24 if kind == "sugar" else 26, r, ice=(kind == "ice"))
        if kind == "sugar" and f >= 2:
            for i in range(8):
                gx = 44 + (i * 13) % 40
                gy = 100 + (i * 29) % 80
                s += f'<circle cx="{gx}" cy="{gy}" r="2.4" fill="#ffffff" stroke="{INK}" stroke-width="1"/>\n'
        frames.append(s)
    return frames


def milk_pour():
    s = ""
    # The stream first, so the bottle's mouth covers its top.
    s += f'<path d="M58,66 C40,96 44,150 50,200" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>\n'
    s += '<path d="M58,66 C40,96 44,150 50,200" fill="none" stroke="#ffffff" stroke-width="13" stroke-linecap="round"/>\n'
    s += f'<g transform="rotate(-118 100 80) translate(45 -10)">\n{milk_bottle(True)}</g>\n'
    return s


def drop(fill, edge, highlight="#ffffff"):
    return (f'<path d="M16,3 C16,10 6,16 6,22 C6,27 10,30 16,30 C22,30 26,27 26,22 C26,16 16,10 16,3 Z" '
            f'fill="{fill}" stroke="{edge}" stroke-width="2.5" stroke-linejoin="round"/>\n'
            f'<ellipse cx="12" cy="22" rx="2.5" ry="4" fill="{highlight}" fill-opacity="0.7"/>\n')


def card(w, h, tail=True):
    s = shadow(w / 2, h - 6, w / 2 - 20, 6, 0.15)
    s += f'<rect x="6" y="6" width="{w-12}" height="{h-20}" rx="26" fill="#fff8e6" stroke="{INK}" stroke-width="{SW}"/>\n'
    s += f'<rect x="16" y="14" width="{w-32}" height="12" rx="6" fill="#ffffff" fill-opacity="0.7"/>\n'
    return s


def mini_jug(x, y, k=0.32):
    from jugs import jug_back, jug_front
    return f'<g transform="translate({fmt(x-120*k)} {fmt(y-150*k)}) scale({k})">\n{jug_back(1)}{jug_front(1)}</g>\n'


def arrow(x, y):
    return (f'<path d="M{x-28},{y-9} L{x+4},{y-9} L{x+4},{y-22} L{x+30},{y} L{x+4},{y+22} L{x+4},{y+9} L{x-28},{y+9} Z" '
            f'fill="#ff9a1f" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')


def fruit_icon(x, y):
    """A strawberry half and a banana slice on a little plate: 'the fruit'."""
    s = f'<ellipse cx="{x}" cy="{y+22}" rx="46" ry="12" fill="#ffffff" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<ellipse cx="{x}" cy="{y+22}" rx="36" ry="7" fill="none" stroke="#6fc3f2" stroke-width="3"/>\n'
    s += f'<path d="M{x-6},{y-20} C{x+10},{y-28} {x+24},{y-16} {x+22},{y-2} C{x+20},{y+10} {x+6},{y+20} {x-2},{y+22} C{x-12},{y+18} {x-24},{y+6} {x-24},{y-6} C{x-24},{y-20} {x-14},{y-24} {x-6},{y-20} Z" fill="#e8253a" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<path d="M{x-4},{y-12} C{x+6},{y-16} {x+14},{y-8} {x+12},{y} C{x+10},{y+8} {x+2},{y+14} {x-2},{y+16} C{x-8},{y+12} {x-16},{y+4} {x-16},{y-4} C{x-16},{y-12} {x-10},{y-14} {x-4},{y-12} Z" fill="#ffc2c4"/>\n'
    s += f'<circle cx="{x+26}" cy="{y+10}" r="15" fill="#fff3b8" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<circle cx="{x+26}" cy="{y+10}" r="15" fill="none" stroke="#ffd84a" stroke-width="3"/>\n'
    s += f'<path d="M{x-6},{y-20} C{x-10},{y-30} {x-2},{y-34} {x+4},{y-30}" fill="none" stroke="#3f9e2c" stroke-width="5" stroke-linecap="round"/>\n'
    return s


def hand(x, y):
    """A pointing hand: 'tap one'."""
    return (f'<g transform="translate({x} {y})">'
            f'<path d="M-6,-34 C-6,-42 6,-42 6,-34 L6,-6 C10,-12 20,-10 20,-2 C24,-8 34,-6 34,2 C38,-2 46,2 46,10 L46,26 C46,40 36,50 22,50 L6,50 C-4,50 -12,44 -18,34 L-30,10 C-34,2 -24,-4 -18,2 L-6,14 Z" '
            f'fill="#ffd9b8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M-12,-42 A16,16 0 0 1 12,-42" fill="none" stroke="#ff9a1f" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M-20,-48 A26,26 0 0 1 20,-48" fill="none" stroke="#ff9a1f" stroke-width="4" stroke-linecap="round" stroke-opacity="0.6"/>'
            f'</g>\n')


def on_sign(content):
    """The stages' instruction sign (content/pictures/instruction_sign.svg, 560x170) with a
    340x130 picture inside its dashed line."""
    sign = open(os.path.join(os.path.dirname(__file__), "..", "..", "content", "pictures",
                             "instruction_sign.svg")).read()
    art = "".join(line.strip() + "\n" for line in sign.splitlines() if line.strip().startswith(("<path", "<rect")))
    return art + f'<g transform="translate(110 20)">\n{content}</g>\n'


def prompts():
    w, h = 500, 152
    sign = "0 0 560 170"
    jug = mini_jug(270, 56)
    a = arrow(170, 56)
    write("prompt_fruit_to_jug", w, h, on_sign(fruit_icon(75, 52) + a + jug),
          "prompt on the stages' instruction sign: the cut fruit, an arrow, the jug (put the fruit into the jug)",
          view=sign)
    write("prompt_sugar_to_jug", w, h, on_sign(cube(64, 56, 30, -8) + cube(96, 50, 30, 6) + a + jug),
          "prompt on the stages' instruction sign: sugar cubes, an arrow, the jug (put the sugar into the jug)",
          view=sign)
    write("prompt_ice_to_jug", w, h, on_sign(cube(64, 56, 32, -10, True) + cube(98, 48, 32, 8, True) + a + jug),
          "prompt on the stages' instruction sign: ice cubes, an arrow, the jug (put the ice into the jug)",
          view=sign)
    write("prompt_milk_to_jug", w, h,
          on_sign(f'<g transform="translate(52 6) scale(0.62)">\n{milk_bottle()}</g>\n' + a + jug),
          "prompt on the stages' instruction sign: the milk bottle, an arrow, the jug (pour in the milk)",
          view=sign)
    from jugs import blender_icon
    from glasses import icon as glass_icon
    w2, h2 = 260, 120
    d, bicon = blender_icon(1)
    write("prompt_pick_blender", w2, h2,
          card(w2, h2) + hand(70, 54) + f'<g transform="translate(140 10) scale(0.56)">\n{bicon}</g>\n',
          "prompt card: a pointing hand and a blender (choose a blender)", d)
    write("prompt_pick_glass", w2, h2,
          card(w2, h2) + hand(70, 54) + f'<g transform="translate(160 8) scale(0.5)">\n{glass_icon(2)}</g>\n',
          "prompt card: a pointing hand and a glass (choose a glass)")


def table():
    w, h = 1334, 300
    defs = vgrad("top", [(0, "#f2c68a"), (100, "#e2a766")]) + vgrad("lip", [(0, "#d08a45"), (100, "#b06c2e")])
    s = f'<rect x="0" y="0" width="{w}" height="{h-44}" fill="url(#top)"/>\n'
    s += f'<path d="M0,2 L{w},2" stroke="{INK}" stroke-width="5"/>\n'
    for i, y in enumerate((58, 122, 190)):
        s += f'<path d="M0,{y} L{w},{y}" stroke="#c98a4a" stroke-width="4" stroke-opacity="0.7"/>\n'
    for x, y in ((180, 30), (520, 92), (900, 40), (1180, 150), (340, 160), (760, 220), (1050, 100)):
        s += f'<path d="M{x-60},{y} C{x-20},{y-8} {x+20},{y+8} {x+60},{y}" fill="none" stroke="#d49a5a" stroke-width="3.5" stroke-linecap="round"/>\n'
    s += f'<path d="M0,14 L{w},14" stroke="#ffffff" stroke-opacity="0.35" stroke-width="8"/>\n'
    s += f'<rect x="-10" y="{h-46}" width="{w+20}" height="48" fill="url(#lip)" stroke="{INK}" stroke-width="5"/>\n'
    s += f'<path d="M0,{h-36} L{w},{h-36}" stroke="#f0b878" stroke-width="4" stroke-opacity="0.7"/>\n'
    write("table", w, h, s, "the wooden table top across the lower part of the juice scene, with its front edge", defs)


def side_panel():
    w, h = 320, 720
    defs = vgrad("wood", [(0, "#f6d39c"), (100, "#e9b577")])
    s = f'<rect x="8" y="8" width="{w-16}" height="{h-16}" rx="34" fill="#c98a4a" stroke="{INK}" stroke-width="{SW}"/>\n'
    s += f'<rect x="24" y="24" width="{w-48}" height="{h-48}" rx="24" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>\n'
    for y in (180, 360, 540):
        s += f'<path d="M40,{y} C120,{y-6} 200,{y+6} 280,{y}" fill="none" stroke="#dba466" stroke-width="3.5" stroke-linecap="round"/>\n'
    for x, y in ((44, 44), (w - 44, 44), (44, h - 44), (w - 44, h - 44)):
        s += f'<circle cx="{x}" cy="{y}" r="7" fill="#b0713a" stroke="{INK}" stroke-width="3"/>\n'
    s += f'<path d="M48,40 L{w-60},40" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6" stroke-linecap="round"/>\n'
    write("side_panel", w, h, s, "an upright wooden board: the blender, ingredient and glass panels", defs)


def ads_panel():
    w, h = 600, 360
    defs = vgrad("sky", [(0, "#8fd0ff"), (100, "#b58cff")])
    s = shadow(300, 344, 260, 12, 0.25)
    s += f'<rect x="10" y="10" width="{w-20}" height="{h-30}" rx="40" fill="url(#sky)" stroke="{INK}" stroke-width="6"/>\n'
    s += f'<rect x="150" y="60" width="300" height="180" rx="26" fill="#3a2a4a" stroke="{INK}" stroke-width="6"/>\n'
    s += f'<rect x="166" y="76" width="268" height="148" rx="16" fill="#fff3d6"/>\n'
    s += f'<circle cx="300" cy="150" r="48" fill="#ff5a7a" stroke="{INK}" stroke-width="5"/>\n'
    s += f'<path d="M284,124 L284,176 L326,150 Z" fill="#ffffff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    s += f'<path d="M240,240 L220,262 M360,240 L380,262" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
    for i, c in enumerate(("#ffd84a", "#ff9a1f", "#4cc94c")):
        s += f'<circle cx="{260+40*i}" cy="290" r="13" fill="{c}" stroke="{INK}" stroke-width="4"/>\n'
    for x, y in ((70, 70), (530, 90), (90, 270), (510, 270)):
        s += f'<path d="M{x},{y-16} L{x+5},{y-5} L{x+16},{y} L{x+5},{y+5} L{x},{y+16} L{x-5},{y+5} L{x-16},{y} L{x-5},{y-5} Z" fill="#fff27a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    write("ads_panel", w, h, s, "the card shown for a moment before an advert: a little screen with a play sign and three waiting dots", defs)


def make():
    write("sugar_bowl", 150, 130, sugar_bowl(), "a pink bowl heaped with white sugar cubes: the sugar to drag")
    write("sugar_bowl_empty", 150, 130, sugar_bowl(False, True), "the pink sugar bowl, empty, with a green tick: the sugar is in")
    write("ice_bowl", 150, 130, ice_bowl(), "a blue glass bowl of ice cubes: the ice to drag")
    write("ice_bowl_empty", 150, 130, ice_bowl("empty"), "the blue glass bowl, empty")
    write("ice_melt", 150, 130, ice_bowl("melt"), "a little melted water and two drops, drawn in the empty ice bowl (same frame)")
    write("tick", 60, 60, tick_badge(30, 30, 26), "a green tick badge: done")
    write("milk_bottle", 110, 170, milk_bottle(), "a bottle of milk with a blue cap and a cow-patch label: the milk to drag")
    write("milk_bottle_empty", 110, 170, milk_bottle(False, True), "the milk bottle, empty, with a green tick: the milk is in")
    for i, f in enumerate(pour_frames("sugar"), 1):
        write(f"sugar_pour_{i}", 200, 200, f, f"sugar pouring, frame {i} of 4: the bowl tips and the cubes drop out to the lower left")
    for i, f in enumerate(pour_frames("ice"), 1):
        write(f"ice_pour_{i}", 200, 200, f, f"ice pouring, frame {i} of 4: the bowl tips and the cubes drop out to the lower left")
    write("milk_pour", 200, 200, milk_pour(), "the milk bottle tipped over, its milk running down out of the lower left")
    write("jug_sugar", 130, 70, cube(40, 38, 26, -10) + cube(70, 40, 26, 8) + cube(98, 36, 26, -4) + cube(56, 22, 24, 12),
          "a few sugar cubes lying in the jug")
    write("ice_cube", 60, 60, cube(28, 30, 36, 0, True), "one ice cube lying in the jug")
    write("milk_drop", 32, 32, drop("#ffffff", "#9cc7ea", "#e3f0ff"), "a drop of milk (particles)")
    for fruit in FRUITS:
        light, main, deep, foam, speck = JUICE[fruit]
        write(f"juice_drop_{fruit}", 32, 32, drop(main, deep), f"a drop of {fruit} juice (pouring particles)")
    prompts()
    table()
    side_panel()
    ads_panel()


if __name__ == "__main__":
    make()
