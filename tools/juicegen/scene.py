"""Writes content/scenes/Juicemaking.json."""
import common
import os
import json
import math

import glasses
import jugs
from common import FRUITS

PIC = "pictures/juice/"
FRUITPIC = "pictures/fruit/"
JUG_CENTRE = (0, 30)        # jug centre in blender coordinates
STAND = (-90, -20)          # "Blendermachine1" on the canvas
GLASS_AT = (-480, -170)
POUR_AT = (-216, 54)        # pouring jug in blender coordinates
REST_AT = (125, -255)       # where the cap is laid down, on the canvas
CAP_IN_JUG = (jugs.XC - 120, 144)
BODY_X = jugs.XC - 120


def img(picture, on=True, alpha=None, **extra):
    d = {"picture": picture}
    if not on:
        d["enabled"] = False
    if alpha is not None:
        d["color"] = [1, 1, 1, alpha]
    d.update(extra)
    return d


def bob(axis, at, by, on):
    clip = {"duration": 0.8, "loop": True, "tracks": {axis: [[0, at], [0.4, at + by], [0.8, at]]}}
    a = {"clips": clip}
    if not on:
        a["enabled"] = False
    return a


def arrow(name, x, y, direction="down", size=None, animated=False):
    if direction == "down":
        o = {"name": name, "position": [x, y], "size": size or [110, 140],
             "image": img("pictures/arrow_down.svg", False), "animator": bob("y", y, 20, animated)}
    else:  # points left: the right arrow turned round
        o = {"name": name, "position": [x, y], "rotation": 180, "size": size or [140, 110],
             "image": img("pictures/arrow_right.svg", False), "animator": bob("x", x, 20, animated)}
    return o


def tap(operation, on=True, passes_self=False):
    b = {"onClick": {"target": "Canvas", "component": "Juicemaking", "operation": operation}}
    if passes_self:
        b["onClick"]["passSelf"] = True
    if not on:
        b["enabled"] = False
    return b


def sparkle(name, burst=18, size=34, speed=200, lifetime=0.8):
    return {"name": name, "particles": {"settings": {"burst": burst, "lifetime": lifetime, "speed": speed,
                                                      "size": size, "picture": "pictures/sparkle.svg"}}}


# --- the jug's contents -------------------------------------------------------------------

PIECES = {  # name: (picture, x, y, w, h, turn)
    "jugstawberry1": ("cut_strawberry_half", -26, -86, 80, 80, -14),
    "jugstawberry2": ("cut_strawberry_half", 12, -80, 80, 80, 12),
    "jugstawberry3": ("cut_strawberry_half", -8, -40, 80, 80, 0),
    "jugcherry7": ("cut_cherry_half", -32, -98, 62, 62, -10),
    "jugcherry6": ("cut_cherry_half", 12, -98, 62, 62, 14),
    "jugcherry5": ("cut_cherry_half", -10, -66, 62, 62, 0),
    "jugcherry1": ("cut_cherry_half", -36, -42, 62, 62, 20),
    "jugcherry2": ("cut_cherry_half", 18, -40, 62, 62, -16),
    "jugcherry3": ("cut_cherry_half", -8, -12, 62, 62, 6),
    "jugbanana3": ("cut_banana_slice", -30, -95, 72, 72, 0),
    "jugbanana2": ("cut_banana_slice", 14, -90, 72, 72, 30),
    "jugbanana1": ("cut_banana_slice", -10, -52, 72, 72, -20),
    "jugmango": ("cut_mango_slice", -8, -80, 104, 90, -6),
    "juggrapes": ("cut_grapes_bunch", -8, -70, 96, 116, 8),
    "jugmulberry1": ("cut_mulberry_half", -28, -86, 70, 90, -12),
    "jugmulberry2": ("cut_mulberry_half", 14, -84, 70, 90, 14),
    "jugmulberry3": ("cut_mulberry_half", -8, -42, 70, 90, 0),
}
JUICE_NAMES = {f: (f"jug{f}juice1", f"jug{f}juice2") for f in FRUITS}


def jug(b):
    bottom = jugs.interior(b)
    bottom_y = max(p[1] for p in bottom)
    milk_pivot = [BODY_X, 150 - bottom_y]
    children = [sparkle("jugsparkle", burst=16, size=30, speed=160, lifetime=0.7) | {"position": [BODY_X, 60]}]
    for name, (pic, x, y, w, h, turn) in PIECES.items():
        o = {"name": name, "use": "injug", "vars": {"pic": pic}, "position": [BODY_X + x + 8, y], "size": [w, h]}
        if turn:
            o["rotation"] = turn
        children.append(o)
    children.append({"name": "jugsugar1", "position": [BODY_X - 22, -6], "size": [110, 60],
                     "image": img(f"{PIC}jug_sugar.svg", False)})
    children.append({"name": "jugsugar2", "position": [BODY_X + 26, 4], "size": [110, 60],
                     "image": img(f"{PIC}jug_sugar.svg", False)})
    children.append({"name": "jugmilk", "position": milk_pivot, "scale": [0, 0],
                     "children": [{"name": "milklevel", "position": [-milk_pivot[0], -milk_pivot[1]],
                                   "size": [240, 300], "image": img(f"{PIC}jug{b}_milk.svg")}]})
    children.append({"name": "jugice", "position": [BODY_X, 0], "children": [
        {"name": "jugice1", "position": [-32, 20], "size": [56, 56], "rotation": -12, "image": img(f"{PIC}ice_cube.svg", False)},
        {"name": "jugice2", "position": [4, 34], "size": [56, 56], "rotation": 8, "image": img(f"{PIC}ice_cube.svg", False)},
        {"name": "jugice3", "position": [38, 16], "size": [56, 56], "rotation": 18, "image": img(f"{PIC}ice_cube.svg", False)}]})
    for f in FRUITS:
        for phase, name in enumerate(JUICE_NAMES[f], 1):
            children.append({"name": name, "size": [240, 300],
                             "image": img(f"{PIC}jug{b}_juice_{f}_{phase}.svg", alpha=0)})
    children.append({"name": "frontjug", "size": [240, 300], "image": img(f"{PIC}jug{b}_front.svg"),
                     "collider": {"enabled": False, "size": [220, 280]},
                     "components": [{"type": "HandleCollision"}]})
    children.append({"name": "blander1juicecap", "position": [BODY_X, 126], "size": [200, 50],
                     "image": img(f"{PIC}jug{b}_rim.svg", False)})
    children.append({"name": "blander2cap", "position": list(CAP_IN_JUG), "size": [200, 70],
                     "image": img(f"{PIC}jug{b}_cap.svg", False, alpha=0),
                     "button": tap("HandleJugBtn", on=False), "sound": {"clip": "sounds/pop.wav"}})
    children.append({"name": "blander1cap", "position": list(CAP_IN_JUG), "size": [200, 70],
                     "image": img(f"{PIC}jug{b}_cap.svg"), "collider": {"enabled": False},
                     "components": [{"type": "Drag"}]})
    return {"name": "blander1jug", "position": list(JUG_CENTRE), "size": [240, 300],
            "image": img(f"{PIC}jug{b}_back.svg"), "collider": {"enabled": False}, "children": children}


def pouring_jug(b):
    sx, sy = GEO_POUR[b]
    pivot = [round(sx - 120, 1), round(150 - sy, 1)]
    children = []
    for f in FRUITS:
        name = "jugblander1" + ("mulbery" if f == "mulberry" else f)
        children.append({"name": name, "active": False, "position": pivot, "children": [
            {"name": "liquid", "position": [-pivot[0], -pivot[1]], "size": [240, 300],
             "image": img(f"{PIC}pour{b}_juice_{f}.svg")}]})
    children.append({"name": "jugblander1front", "size": [240, 300], "image": img(f"{PIC}jug{b}_front.svg", False)})
    # The lid stays on; it lifts a little at the spout side as the jug tips.
    children.append({"name": "jugblandercap", "position": [CAP_IN_JUG[0], 150], "rotation": -6, "size": [200, 70],
                     "image": img(f"{PIC}jug{b}_cap.svg", False)})
    return {"name": "jugblander1", "position": list(POUR_AT), "rotation": jugs.POUR_DEG, "size": [240, 300],
            "image": img(f"{PIC}jug{b}_back.svg", False), "children": children}


def blender(b):
    motor = {"clip": f"sounds/blender{b}.wav", "loop": True}
    rest = [REST_AT[0] - STAND[0], REST_AT[1] - STAND[1]]
    return {"name": f"blander{b}", "active": False, "sound": motor, "children": [
        {"name": "base", "position": [0, -190], "size": [240, 170], "image": img(f"{PIC}blender{b}_base.svg")},
        {"name": "Offbtn", "position": [0, -200], "size": [96, 96], "image": img(f"{PIC}switch_off.svg"),
         "button": tap("StartBlander", on=False)},
        {"name": "Onbtn", "position": [0, -200], "size": [96, 96], "image": img(f"{PIC}switch_on.svg", False),
         "button": tap("OffBlander", on=False)},
        {"name": "tempjug", "position": list(JUG_CENTRE), "size": [240, 300], "image": img(f"{PIC}jug{b}_empty.svg", False)},
        {"name": "tempjugcap", "position": [CAP_IN_JUG[0], CAP_IN_JUG[1] + JUG_CENTRE[1]], "size": [200, 70],
         "image": img(f"{PIC}jug{b}_cap.svg", False)},
        jug(b),
        {"name": "blander1tempcap", "position": rest, "size": [200, 70],
         "image": img(f"{PIC}jug{b}_cap.svg", alpha=0), "collider": {"enabled": False, "size": [160, 60]},
         "sound": {"clip": "sounds/pop.wav"}, "components": [{"type": "HandleCollision"}],
         "children": [sparkle("capsparkle", burst=20)]},
        pouring_jug(b),
    ]}


# --- the glasses on the table ---------------------------------------------------------------

def table_glass(g):
    bottom = GEO_GLASS[g]
    pivot = [0, 120 - bottom]
    children = [{"name": f"glass{g}back", "size": [160, 240], "image": img(f"{PIC}glass{g}_back.svg"), "collider": {}}]
    for f in FRUITS:
        children.append({"name": f"glass1{f}", "position": pivot, "scale": [0.36, 0], "children": [
            {"name": "liquid", "position": [0, -pivot[1]], "size": [160, 240],
             "image": img(f"{PIC}glass{g}_juice_{f}.svg")}]})
    children.append({"name": f"glass{g}front", "size": [160, 240], "image": img(f"{PIC}glass{g}_front.svg")})
    return {"name": f"tableglass{g}", "active": False, "size": [160, 240], "children": children}


# --- panels ---------------------------------------------------------------------------------

def blender_panel():
    kids = [{"name": "Selectblander", "position": [0, 275], "size": [260, 120],
             "image": img(f"{PIC}prompt_pick_blender.svg", False)}]
    for b, y in ((1, 120), (2, -55), (3, -230)):
        kids.append({"name": f"gridBlendermachine{b}", "position": [0, y], "size": [160, 160],
                     "image": img(f"{PIC}blender{b}_icon.svg"), "button": tap("HandleBlander", passes_self=True),
                     "collider": {"enabled": False}})
    kids.append(arrow("blandergridarrow", 215, -55, "left", animated=True))
    return {"name": "BlanderGrid", "position": [-1118, 0], "size": [320, 720],
            "image": img(f"{PIC}side_panel.svg"), "children": kids}


def item_panel():
    kids = [
        {"name": "tempgridsugar", "position": [0, 200], "size": [150, 130], "image": img(f"{PIC}sugar_bowl_empty.svg", False)},
        {"name": "tempbowl1", "position": [0, 0], "size": [150, 130], "image": img(f"{PIC}ice_bowl_empty.svg", False)},
        {"name": "tempbowlice", "position": [0, 0], "size": [150, 130], "image": img(f"{PIC}ice_melt.svg", False)},
        {"name": "tempice", "position": [50, 42], "size": [60, 60], "image": img(f"{PIC}tick.svg", False)},
        {"name": "tempgridmilk", "position": [0, -200], "size": [110, 170], "image": img(f"{PIC}milk_bottle_empty.svg", False)},
        {"name": "gridsugar", "position": [0, 200], "size": [150, 130], "image": img(f"{PIC}sugar_bowl.svg"),
         "collider": {"enabled": False}, "components": [{"type": "Drag"}]},
        {"name": "ice", "position": [0, 0], "size": [150, 130], "image": img(f"{PIC}ice_bowl.svg"),
         "collider": {"enabled": False}, "components": [{"type": "Drag"}]},
        {"name": "gridmilk", "position": [0, -200], "size": [110, 170], "image": img(f"{PIC}milk_bottle.svg"),
         "collider": {"enabled": False}, "components": [{"type": "Drag"}]},
        arrow("ItemGridarrow", 215, 0, "left"),
    ]
    return {"name": "ItemGrid", "position": [-1118, 0], "size": [320, 720],
            "image": img(f"{PIC}side_panel.svg"), "children": kids}


def glass_panel():
    kids = [{"name": "Select_glass", "position": [0, 275], "size": [260, 120],
             "image": img(f"{PIC}prompt_pick_glass.svg", False)}]
    for g, (x, y) in enumerate(((-72, 110), (72, 110), (-72, -110), (72, -110)), 1):
        kids.append({"name": f"glass{g}", "position": [x, y], "size": [130, 180], "image": img(f"{PIC}glass{g}_icon.svg"),
                     "button": tap("HandleGlassBtn", on=False, passes_self=True), "sound": {"clip": "sounds/glass.wav"}})
    kids.append(arrow("glassgridarrow", 215, 0, "left"))
    return {"name": "Glassgrid", "position": [-1118, 0], "size": [320, 720],
            "image": img(f"{PIC}side_panel.svg"), "children": kids}


PLATE = {  # group: [(piece, picture, x, y, w, h)]
    "Platestawberry": [("platestawberry1", "cut_strawberry_half", -110, 12, 96, 96),
                       ("platestawberry2", "cut_strawberry_half", 0, 18, 96, 96),
                       ("platestawberry3", "cut_strawberry_half", 110, 12, 96, 96)],
    "Platecherry": [("platecherry7", "cut_cherry_half", -120, 8, 74, 74), ("platecherry6", "cut_cherry_half", -60, 30, 74, 74),
                    ("platecherry5", "cut_cherry_half", 0, 6, 74, 74), ("platecherry1", "cut_cherry_half", 60, 30, 74, 74),
                    ("platecherry2", "cut_cherry_half", 120, 8, 74, 74), ("platecherry3", "cut_cherry_half", 0, 46, 74, 74)],
    "Platebanana": [("platebanana3", "cut_banana_slice", -105, 12, 86, 86), ("platebanana2", "cut_banana_slice", 0, 18, 86, 86),
                    ("platebanana1", "cut_banana_slice", 105, 12, 86, 86)],
    "Platemango": [("platemango", "cut_mango_slice", 0, 22, 150, 130)],
    "Plategrapes": [("plategrapes", "cut_grapes_bunch", 0, 34, 124, 148)],
    "Platemulberry": [("platemulberry1", "cut_mulberry_half", -105, 20, 84, 106),
                      ("platemulberry2", "cut_mulberry_half", 0, 26, 84, 106),
                      ("platemulberry3", "cut_mulberry_half", 105, 20, 84, 106)],
}


def plate():
    kids = []
    for group, pieces in PLATE.items():
        kids.append({"name": group, "active": False, "children": [
            {"name": p, "use": "onplate", "vars": {"pic": pic}, "position": [x, y], "size": [w, h]}
            for p, pic, x, y, w, h in pieces]})
    kids.append(arrow("platearrow", 0, 190))
    return {"name": "PlateDock", "position": [445 - 654, -250], "children": [
        {"name": "plate", "position": [1400, 0], "size": [420, 140], "image": img(f"{FRUITPIC}plate.svg"), "children": kids}]}


BOARD = (415, 262)


# The prompts come on the stages' one instruction sign, on the wall clear of the clock at its
# left: baked into the picture prompts, behind the words of the others whenever they show.
SIGN = [500, 152]


def prompt_image(name, pic):
    return {"name": name, "position": list(BOARD), "size": SIGN, "image": img(f"{PIC}{pic}.svg", False)}


def prompt_text(name, words):
    return {"name": name, "position": list(BOARD), "size": [340, 96],
            "text": {"text": words, "fontSize": 40, "color": [0.29, 0.17, 0.10, 1], "enabled": False,
                     "backdrop": "pictures/instruction_sign.svg", "backdropSize": SIGN}}


def pour_particles(fruit, at):
    return {"name": f"{fruit}Particle", "position": at, "particles": {"settings": {
        "burst": 3, "rate": 42, "duration": 3.9, "lifetime": 0.6, "speed": 140, "direction": -95, "spread": 14,
        "gravity": -650, "size": 26, "picture": f"{PIC}juice_drop_{fruit}.svg", "colors": [[1, 1, 1, 1]]}}}


def spout_on_canvas():
    sx, sy = jugs.SPOUT
    x, y = sx - 120, 150 - sy
    r = math.radians(jugs.POUR_DEG)
    wx = x * math.cos(r) - y * math.sin(r)
    wy = x * math.sin(r) + y * math.cos(r)
    return [round(STAND[0] + POUR_AT[0] + wx), round(STAND[1] + POUR_AT[1] + wy)]


def pour_animation(name, frames, operation, sound):
    pics = [[round(0.35 * i, 2), f"{PIC}{f}.svg"] for i, f in enumerate(frames)]
    return {"name": name, "active": False, "position": [-40, 195], "size": [200, 200],
            "image": img(f"{PIC}{frames[0]}.svg"), "sound": {"clip": sound},
            "animator": {"clips": {"duration": 1.6, "tracks": {
                "picture": pics, "x": [[0, 10], [0.3, -40]], "alpha": [[0, 0], [0.15, 1], [1.35, 1], [1.6, 0]]},
                "events": [operation]}},
            "components": [{"type": "HandleAnimation"}]}


def controller():
    c = {"type": "Juicemaking", "adspanel": "adspanel",
         "blander1": "blander1", "blander2": "blander2", "blander3": "blander3",
         "platestawberry": "Platestawberry", "platecherry": "Platecherry", "platebanana": "Platebanana",
         "platemango": "Platemango", "plategrapes": "Plategrapes", "platemulberry": "Platemulberry",
         "sugar": "Sugar", "milk": "milk", "gridsugar": "gridsugar", "gridmilk": "gridmilk", "gridice": "ice",
         "Animice": "Animice", "glass1": "tableglass1", "glass2": "tableglass2", "glass3": "tableglass3",
         "glass4": "tableglass4"}
    for b in (1, 2, 3):
        for f in FRUITS:
            short = "mulbery" if f == "mulberry" else f
            c[f"jugblander{b}{short}"] = f"Canvas/Blendermachine1/blander{b}/jugblander1/jugblander1{short}"
    return c


def scene(with_keeper):
    spout = spout_on_canvas()
    canvas = [
        {"name": "bg", "size": [1334, 750], "image": img("pictures/kitchen_background.svg")},
        {"name": "table", "position": [0, -225], "size": [1334, 300], "image": img(f"{PIC}table.svg")},
        {"name": "GlassSpot", "position": list(GLASS_AT), "children": [table_glass(g) for g in (1, 2, 3, 4)]},
        {"name": "Blendermachine1", "position": list(STAND), "children": [blender(b) for b in (1, 2, 3)]},
        arrow("Offbtnarrow", STAND[0] + 120, STAND[1] - 200, "left"),
        arrow("blander1caparrow", STAND[0] + BODY_X, 268),
        arrow("blander2caparrow", STAND[0] + BODY_X, 268),
        arrow("blander1tempcaparrow", REST_AT[0], -140, size=[90, 115]),
        pour_animation("Sugar", ["sugar_pour_1", "sugar_pour_2", "sugar_pour_3", "sugar_pour_4"], "CompleteSugar",
                       "sounds/sugar.wav"),
        pour_animation("Animice", ["ice_pour_1", "ice_pour_2", "ice_pour_3", "ice_pour_4"], "CompleteIce",
                       "sounds/pop.wav"),
        {"name": "milk", "active": False, "position": [-30, 215], "size": [200, 200], "image": img(f"{PIC}milk_pour.svg"),
         "sound": {"clip": "sounds/pour.wav"}},
        {"name": "milkParticle", "position": [-80, 115], "particles": {"settings": {
            "burst": 6, "rate": 30, "duration": 4.2, "lifetime": 0.45, "speed": 60, "direction": -90, "spread": 30,
            "gravity": -500, "size": 20, "picture": f"{PIC}milk_drop.svg", "colors": [[1, 1, 1, 1]]}}},
        plate(),
        {"name": "LeftDock", "position": [174, 0], "children": [blender_panel(), item_panel(), glass_panel()]},
        prompt_image("Enter_Fruit_into_jug", "prompt_fruit_to_jug"),
        prompt_image("Enter_Sugar_into_jug", "prompt_sugar_to_jug"),
        prompt_image("Enter_Ice_into_jug", "prompt_ice_to_jug"),
        prompt_image("Enter_milk_into_jug", "prompt_milk_to_jug"),
        prompt_text("RemoveJugcap", "Take the lid off the jug!"),
        prompt_text("Blender_On", "Switch the blender on!"),
        prompt_text("Blender_OFF", "Now switch it off!"),
        prompt_text("Open_jug_cap", "Tap the lid to open the jug!"),
        prompt_text("Fill_Glass_with_Shake", "Pour the juice into the glass!"),
    ]
    canvas += [pour_particles(f, spout) for f in FRUITS]
    canvas += [
        {"name": "Glass", "position": [GLASS_AT[0], GLASS_AT[1] + 40], "sound": {"clip": "sounds/sparkle.wav"},
         "children": [sparkle("GlassSparkle", burst=36, size=40, speed=260, lifetime=1.1)]},
        {"name": "sugarcub1", "sound": {"clip": "sounds/pop.wav"}},
        {"name": "bowlice", "sound": {"clip": "sounds/ice.wav"}},
        {"name": "milksound", "sound": {"clip": "sounds/milk.wav"}},
        {"name": "next", "position": [540, -560], "size": [200, 200], "image": img("pictures/button_next.svg"),
         "button": tap("NextScene", on=False)},
        {"name": "adspanel", "active": False, "size": [1334, 750],
         "image": {"color": [0, 0, 0, 0.6], "blocksPointer": True},
         "children": [{"name": "adscard", "size": [600, 360], "image": img(f"{PIC}ads_panel.svg")}]},
    ]
    music = {"name": "bgsound", "sound": {"clip": "sounds/bgmusic.wav", "loop": True, "playOnAwake": True,
                                          "stream": True, "volume": 0.6}}
    if with_keeper:
        music["components"] = [{"type": "BgSoundController"}]
    return {
        "scene": "Juicemaking",
        "camera": {"halfHeight": 5},
        "templates": {
            "injug": {"image": {"picture": FRUITPIC + "${pic}.svg", "enabled": False},
                      "sound": {"clip": "sounds/pop.wav"}},
            "onplate": {"image": {"picture": FRUITPIC + "${pic}.svg"}, "collider": {"enabled": False},
                        "components": [{"type": "Drag"}]},
        },
        "objects": [
            {"name": "Canvas", "position": [0, 0], "scale": 0.013333333, "size": [1334, 750],
             "components": [controller()], "children": canvas},
            music,
        ],
    }


def dump(value, indent=0):
    """JSON with one object per line where it fits, children indented below their parent."""
    pad = " " * indent
    if isinstance(value, dict):
        if "children" not in value and "objects" not in value and "templates" not in value:
            line = json.dumps(value, separators=(", ", ": "))
            if len(line) + indent <= 160:
                return line
        items = []
        for k, v in value.items():
            items.append(f'{pad}  {json.dumps(k)}: {dump(v, indent + 2)}')
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(value, list) and any(isinstance(v, dict) for v in value):
        return "[\n" + ",\n".join(f"{pad}  {dump(v, indent + 2)}" for v in value) + f"\n{pad}]"
    return json.dumps(value, separators=(", ", ": "))


GEO_POUR = {}
GEO_GLASS = {}

if __name__ == "__main__":
    import sys
    geo = jugs.make()
    GEO_POUR.update(geo["pour"])
    GEO_GLASS.update(glasses.make())
    with_keeper = "--keeper" in sys.argv
    with open(os.path.join(common.ROOT, "content/scenes/Juicemaking.json"), "w") as f:
        f.write(dump(scene(with_keeper)) + "\n")
    print("spout", spout_on_canvas())
