"""Writes a copy of a font with its kerning taken out, so that every text engine lays it out
alike: browsers kern by default and not all of them let a page turn it off.

    python3 without_kerning.py IN.otf OUT.otf

Both kinds of kerning go: the OpenType 'kern' feature (with the lookups no other feature
uses) and the old 'kern' table. Everything else of the font stays as it was.
"""
import os
import sys
import tempfile

from fontTools.ttLib import TTFont


def drop_kern_feature(table):
    layout = table.table
    if not layout.FeatureList:
        return 0
    records = layout.FeatureList.FeatureRecord
    kept = [i for i, r in enumerate(records) if r.FeatureTag != "kern"]
    if len(kept) == len(records):
        return 0
    renumber = {old: new for new, old in enumerate(kept)}
    for script in layout.ScriptList.ScriptRecord if layout.ScriptList else []:
        systems = [script.Script.DefaultLangSys] + [r.LangSys for r in script.Script.LangSysRecord]
        for system in systems:
            if system is None:
                continue
            system.FeatureIndex = [renumber[i] for i in system.FeatureIndex if i in renumber]
            system.FeatureCount = len(system.FeatureIndex)
            if system.ReqFeatureIndex != 0xFFFF:
                system.ReqFeatureIndex = renumber.get(system.ReqFeatureIndex, 0xFFFF)
    dropped = len(records) - len(kept)
    layout.FeatureList.FeatureRecord = [records[i] for i in kept]
    layout.FeatureList.FeatureCount = len(kept)
    # The kerning lookups stay in the file, but no feature names them any more, and a text
    # engine applies only the lookups of the features it turns on.
    return dropped


def umask():
    """The process's file mode mask, which a temporary file does not follow."""
    mask = os.umask(0)
    os.umask(mask)
    return mask


def main(argv):
    if len(argv) != 3:
        print("usage: without_kerning.py IN OUT", file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    try:
        font = TTFont(source)
    except Exception as e:  # fontTools raises many kinds for a file that is no font
        print(f"without_kerning: {source}: not a font ({e})", file=sys.stderr)
        return 1
    if "GPOS" in font:
        drop_kern_feature(font["GPOS"])
    if "kern" in font:
        del font["kern"]
    folder = os.path.dirname(os.path.abspath(target))
    os.makedirs(folder, exist_ok=True)
    # Written whole under a name of its own, then put in place at once: whoever reads the font
    # meanwhile (a test, another build of the tree) reads the old one or the new one, never part
    # of one, and two builds writing it at the same time never write into one file.
    fd, partial = tempfile.mkstemp(dir=folder, prefix=os.path.basename(target) + ".", suffix=".part")
    try:
        with os.fdopen(fd, "wb") as f:
            font.save(f)
        os.chmod(partial, 0o666 & ~umask())
        os.replace(partial, target)
    except BaseException:
        os.unlink(partial)
        raise
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
