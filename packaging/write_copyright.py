"""Writes the installed game's copyright file (Debian's machine-readable format) at install
time, with a paragraph for every font the game ships, read from the font itself:

    python3 write_copyright.py PACKAGING_DIR FONTS_DIR OUT

Fonts are made or copied into the game's fonts folder by more than one rule (the texts' font
comes out of the build, others are cut from Debian's packages or kept under content/fonts/),
so the file is written from what was installed rather than from a list kept by hand: a font
added to that folder is covered without anyone editing this file. Its holders come from the
font's own copyright notice. A font whose licence is not the SIL Open Font License stops the
install, since nothing here says what its terms would be.
"""
import os
import sys

from fontTools.ttLib import TTFont

FONT_SUFFIXES = (".otf", ".ttf")
OFL_MARKS = ("SIL Open Font License", "scripts.sil.org/OFL", "openfontlicense.org")


def name_entry(font, name_id):
    for record in font["name"].names:
        if record.nameID == name_id:
            text = record.toUnicode().strip()
            if text:
                return text
    return ""


def font_paragraph(path, installed_as):
    font = TTFont(path, lazy=True)
    holders = name_entry(font, 0)
    licence = name_entry(font, 13) + " " + name_entry(font, 14)
    if not holders:
        sys.exit(f"write_copyright: {path}: the font names no copyright holder")
    if not any(mark in licence for mark in OFL_MARKS):
        said = " ".join(licence.split())[:160]
        if not said:
            sys.exit(f"write_copyright: {path}: the font names no licence (name IDs 13 and 14); "
                     "a font cut with pyftsubset keeps them only with --name-IDs='*'")
        sys.exit(f"write_copyright: {path}: the font is not under the SIL Open Font License "
                 f"(it says: {said}); say what its licence is here")
    lines = [f"Files: {installed_as}", f"Copyright: {holders}", "License: OFL-1.1"]
    family = name_entry(font, 4)
    if family:
        lines.append(f"Comment: {family}.")
    return "\n".join(lines)


def main():
    packaging, fonts, out = sys.argv[1:4]
    with open(os.path.join(packaging, "copyright.in"), encoding="utf-8") as f:
        head = f.read().rstrip("\n")
    paragraphs = [head]
    found = sorted(n for n in os.listdir(fonts) if n.lower().endswith(FONT_SUFFIXES)) \
        if os.path.isdir(fonts) else []
    for name in found:
        paragraphs.append(font_paragraph(os.path.join(fonts, name),
                                         f"usr/share/juicemaker/fonts/{name}"))
    for licence in ["Expat"] + (["OFL-1.1"] if found else []):
        with open(os.path.join(packaging, "licenses", licence), encoding="utf-8") as f:
            paragraphs.append(f"License: {licence}\n" + f.read().rstrip("\n"))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n\n".join(paragraphs) + "\n")


if __name__ == "__main__":
    main()
