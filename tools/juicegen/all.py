"""Regenerates every juice-scene picture, the README that lists them and the scene file."""
import os
import sys
import common
import glasses
import items
import jugs
import scene

geo = jugs.make()
scene.GEO_POUR.update(geo["pour"])
scene.GEO_GLASS.update(glasses.make())
items.make()
with open(os.path.join(common.ROOT, "content/scenes/Juicemaking.json"), "w") as f:
    f.write(scene.dump(scene.scene(True)) + "\n")

groups = [
    ("The blenders", lambda n: n.startswith(("blender", "switch"))),
    ("The jugs (all in the jug's 240×300 frame unless said)", lambda n: n.startswith("jug") and not n.startswith("jug_")),
    ("The pouring jug's juice", lambda n: n.startswith("pour")),
    ("Sugar, ice and milk", lambda n: n.startswith(("sugar", "ice", "milk", "tick", "jug_"))),
    ("Glasses (all in the glass's 160×240 frame unless said)", lambda n: n.startswith("glass")),
    ("Drops for particles", lambda n: n.startswith("juice_drop")),
    ("Prompts, panels and the rest", lambda n: True),
]
seen = set()
out = ["# Juice scene pictures", "",
       "Drawn for the juice scene in the house style (see ../README.md): bold #4a2c1a outlines, saturated",
       "colours, nanosvg-safe SVG whose `viewBox` is the display size in canvas pixels. Juice colours are in",
       "the pictures; the scene only ever writes white with an alpha into image colours.", "",
       "Layering: a jug is drawn as `jugN_back`, then what lies in it (fruit pieces from ../fruit, `jug_sugar`,",
       "`jugN_milk`, `ice_cube`, the juice), then `jugN_front`. A glass is `glassN_back`, its juice, `glassN_front`.",
       "Liquids that grow or shrink (milk, the glass juice, the pouring jug's juice) share their vessel's frame, so",
       "the scene can scale them about the bottom of the vessel by hanging them on a pivot object there.",
       "The pouring pictures are drawn for a jug turned 55 degrees anticlockwise: their surface is level on screen.", ""]
for title, test in groups:
    rows = [m for m in common.MANIFEST if m[0] not in seen and test(m[0])]
    if not rows:
        continue
    out += [f"## {title}", "", "| File | Size | What it shows |", "|---|---|---|"]
    for name, w, h, about in sorted(rows):
        seen.add(name)
        out.append(f"| `{name}.svg` | {w}×{h} | {about} |")
    out.append("")
open(os.path.join(common.ROOT, "content/pictures/juice/README.md"), "w").write("\n".join(out))
print(len(common.MANIFEST), "pictures")
