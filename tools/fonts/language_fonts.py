"""Cuts each language's font to the glyphs its texts use, and checks that every font has every
character its language's catalogue writes.

    python3 language_fonts.py --out DIR --po DIR --rounded FONT --source NAME=FILE ... \
        [--text CODE=FILE ...]

The languages the game's rounded font covers keep that font whole (it is small, and all of them
share it): for them this only checks the catalogue against it. Every other language gets
DIR/CODE.ttf or .otf, cut from the Debian font that covers it to the characters of its
catalogue (po/CODE.po, and the compiled CODE.mo with the entries the build adds), its own name in itself (from ICU, in either case), printable ASCII and
the punctuation the game draws, and DIR/names/CODE.* with its name alone, for the card of
languages of the grown-ups' corner when the game is in another language. Faces without Latin letters,
digits or ASCII punctuation (Arabic, Hebrew, Devanagari) get those from Noto Sans, merged in.

A character a font lacks fails the build, naming the character, the language and where the
character came from. --text adds a file's characters to a language (a text to try a font with
before its catalogue exists).
"""
import argparse
import gettext
import io
import logging
import os
import sys
import tempfile

from fontTools import subset
from fontTools.merge import Merger
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

# Each language not written in the rounded font: the source face (a --source name), the face's
# number in a collection, whether Latin comes from Noto Sans, and the file's extension (the
# outlines' kind: glyf in .ttf, CFF in .otf). The game's C++ table of writings names the same
# files; a unit test checks every one it names was made.
OWN_FONTS = {
    "tr": ("andika", 0, False, "ttf"),
    "ru": ("andika", 0, False, "ttf"),
    "uk": ("andika", 0, False, "ttf"),
    "vi": ("andika", 0, False, "ttf"),
    "ro": ("andika", 0, False, "ttf"),
    "el": ("noto-sans", 0, False, "ttf"),
    "ar": ("noto-arabic", 0, True, "ttf"),
    "he": ("noto-hebrew", 0, True, "ttf"),
    "hi": ("noto-devanagari", 0, True, "ttf"),
    "ja": ("noto-cjk", 0, False, "otf"),
    "ko": ("noto-cjk", 1, False, "otf"),
    "zh-Hans": ("noto-cjk", 2, False, "otf"),
    "zh-Hant": ("noto-cjk", 3, False, "otf"),
}
ROUNDED = ["en", "es", "pt-BR", "fr", "de", "it", "nl", "pl", "id", "sv", "cs"]

# What the game draws besides its catalogue: numbers, and the marks around them.
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "…"
# Characters no font needs a glyph for: the shaper handles them. Among them the marks a
# translator may put round a name or a number so that it runs its own way in a line of the
# other direction (the bidirectional algorithm's marks, embeddings and isolates).
INVISIBLE = {0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0x2060, 0xFEFF, 0x0A, 0x09, 0x0D, 0x061C,
             *range(0x202A, 0x202F), *range(0x2066, 0x206A)}


class MissingGlyph(Exception):
    pass


# Texts a person reads in the browser's own fonts, never drawn by the game: the privacy policy,
# the page's loading and message texts, the manifest and the launcher entry. Cutting a font to
# their characters too would make the Chinese and Japanese fonts half as large again.
NOT_DRAWN = ("content/privacy.html", "web/", "packaging/")


def unquote(line):
    body = line[line.index('"') + 1 : line.rindex('"')]
    out, i = [], 0
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body):
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def po_entries(path):
    """Each entry of a PO file, unescaped: (where the sources use it, msgid, msgstr)."""
    entries, refs, fields, key = [], [], {}, None

    def close():
        nonlocal refs, fields, key
        if "msgid" in fields:
            entries.append((refs, fields["msgid"], fields.get("msgstr", "")))
        refs, fields, key = [], {}, None

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            starts_entry = line.startswith(("#", "msgctxt ", "msgid ")) and not line.startswith("#~")
            if not line or (starts_entry and "msgstr" in fields):
                close()
            if line.startswith("#:"):
                refs += [r.rsplit(":", 1)[0] for r in line[2:].split()]
            elif line.startswith(("msgctxt ", "msgid ", "msgstr ")):
                key = line.split(" ", 1)[0]
                fields[key] = unquote(line)
            elif line.startswith('"') and key:
                fields[key] += unquote(line)
    close()
    return entries


def drawn(refs):
    """Whether the game draws an entry: an entry with no known source is counted as drawn."""
    return not refs or any(not r.startswith(NOT_DRAWN) for r in refs)


def po_texts(path):
    """The translations (msgstr) of a PO file that the game draws: what a person reads in it."""
    # The header entry (msgid "") says how the file is written, not what the game shows.
    return [s for refs, i, s in po_entries(path) if i and s and drawn(refs)]


def mo_texts(path, written):
    """The entries the build merges into a compiled catalogue (the gate's number words, the
    language's name): those not among `written`, the msgids its PO file has."""
    with open(path, "rb") as f:
        catalogue = gettext.GNUTranslations(f)._catalog
    return [t for key, t in catalogue.items()
            if key and isinstance(t, str) and key.split("\x04")[-1] not in written]


def own_name(code):
    """The language's name in itself, as ICU writes it, in every case a row may show it."""
    import icu

    locale = icu.Locale(code.replace("-", "_"))
    name = locale.getDisplayName(locale)
    return name + name.upper() + name.lower() + name.title()


def characters(text):
    return sorted({c for c in text if ord(c) not in INVISIBLE})


def check(code, font_name, cmap, sources):
    for origin, text in sources:
        for c in characters(text):
            if ord(c) not in cmap:
                raise MissingGlyph(
                    f"{code}: the character '{c}' (U+{ord(c):04X}) in {origin} is not in "
                    f"{font_name}"
                )


def cut(path, index, text):
    font = TTFont(path, fontNumber=index)
    options = subset.Options()
    # The features that shape a script (joining, conjuncts, marks, contextual forms) stay, as
    # fontTools' default list keeps them; its alternates (a third of a CJK cut's glyphs) go, and
    # so does kerning, as from the rounded font: not every browser lets a page turn it off.
    options.parse_opts(
        ["--layout-features-=kern", "--no-hinting", "--desubroutinize",
         "--notdef-outline", "--no-prune-unicode-ranges"]
    )
    # Andika's Graphite tables: no engine of ours reads them, and they are most of its bytes.
    options.drop_tables += ["Silf", "Silt", "Sill", "Glat", "Gloc", "Feat"]
    # The names of the font itself (its copyright and licence among them) stay; those of the
    # alternate forms the cut leaves out go with them: Andika names over a hundred, 18 KB of a
    # 21 KB cut of a language's name.
    options.name_IDs = list(range(256))
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    return font


def fit_lines_to_glyphs(font):
    """Lines as tall as the glyphs the font keeps reach, in every table a text engine may read
    them from: the sources leave room for scripts and marks this language never writes (Noto
    Sans Arabic's lines are 2.1 em), and the game's boxes are sized for its texts."""
    glyphs = font.getGlyphSet()
    top, bottom = 0, 0
    for name in font.getGlyphOrder():
        pen = BoundsPen(glyphs)
        glyphs[name].draw(pen)
        if pen.bounds:
            bottom, top = min(bottom, pen.bounds[1]), max(top, pen.bounds[3])
    top, bottom = int(round(top)), int(round(bottom))
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = top, bottom, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = top, bottom, 0
    os2.usWinAscent, os2.usWinDescent = top, -bottom
    os2.fsSelection |= 1 << 7  # the typographic values are the ones to use


def make_font(path, index, latin_path, text, target):
    """`text`'s glyphs of the face, with the Latin it lacks from Noto Sans when latin_path."""
    font = cut(path, index, text)
    # The source's dates stay in the cut (merging would stamp it now), so that the same cut is
    # the same bytes and a build that cuts again changes no file.
    dates = font["head"].created, font["head"].modified
    if latin_path:
        cmap = font.getBestCmap()
        latin_text = "".join(c for c in characters(text) if ord(c) not in cmap)
        if latin_text:
            latin = cut(latin_path, 0, latin_text)
            with tempfile.TemporaryDirectory() as tmp:
                parts = [os.path.join(tmp, "script.ttf"), os.path.join(tmp, "latin.ttf")]
                font.save(parts[0])
                latin.save(parts[1])
                font = Merger().merge(parts)
    fit_lines_to_glyphs(font)
    # A cut font is a modified one: it goes by a name of the game's own (the licence of some
    # sources reserves theirs), and keeps their copyright and licence entries.
    family = "Juice Maker Text " + os.path.splitext(os.path.basename(target))[0]
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    font["head"].created, font["head"].modified = dates
    font.recalcTimestamp = False
    data = io.BytesIO()
    font.save(data)
    # Written only when it changed, so a build that cuts again does not copy the site anew.
    if os.path.exists(target):
        with open(target, "rb") as f:
            if f.read() == data.getvalue():
                return
    write_whole(target, data.getvalue())


def write_whole(target, data):
    """Writes `data` under a name of its own beside `target`, then puts it in place at once, so
    that whoever reads the font meanwhile (the unit tests, the site's copy) never reads half."""
    fd, partial = tempfile.mkstemp(dir=os.path.dirname(target),
                                   prefix=os.path.basename(target) + ".", suffix=".part")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(partial, 0o666 & ~umask())
        os.replace(partial, target)
    except BaseException:
        os.unlink(partial)
        raise


def umask():
    """The process's file mode mask, which a temporary file does not follow."""
    mask = os.umask(0)
    os.umask(mask)
    return mask


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--po", required=True)
    parser.add_argument("--mo", help="the compiled catalogues, CODE.mo")
    parser.add_argument("--rounded", required=True)
    parser.add_argument("--source", action="append", default=[], metavar="NAME=FILE")
    parser.add_argument("--text", action="append", default=[], metavar="CODE=FILE")
    parser.add_argument("--stamp")
    args = parser.parse_args(argv[1:])
    logging.basicConfig(level=logging.ERROR)
    sources = dict(s.split("=", 1) for s in args.source)
    extra = {}
    for item in args.text:
        code, path = item.split("=", 1)
        with open(path, encoding="utf-8") as f:
            extra.setdefault(code, []).append((path, f.read()))

    def texts_of(code):
        out = [("the game's own marks", ALWAYS), ("its name in itself", own_name(code))]
        po = os.path.join(args.po, code + ".po")
        written = set()
        if os.path.exists(po):
            out.append((po, "".join(po_texts(po))))
            written = {i for _, i, _ in po_entries(po)}
        mo = os.path.join(args.mo, code + ".mo") if args.mo else None
        if mo and os.path.exists(mo):
            out.append((mo, "".join(mo_texts(mo, written))))
        return out + extra.get(code, [])

    try:
        rounded = TTFont(args.rounded).getBestCmap()
        for code in ROUNDED:
            check(code, os.path.basename(args.rounded), rounded, texts_of(code))
        for code, (source, index, latin, ext) in OWN_FONTS.items():
            if source not in sources:
                print(f"language_fonts: no --source {source}= (for {code})", file=sys.stderr)
                return 2
            path = sources[source]
            face = TTFont(path, fontNumber=index)
            name = face["name"].getDebugName(4) or os.path.basename(path)
            cmap = dict(face.getBestCmap())
            if latin:
                cmap.update(TTFont(sources["noto-sans"]).getBestCmap())
                name += " with Noto Sans's Latin"
            texts = texts_of(code)
            check(code, name, cmap, texts)
            latin_path = sources["noto-sans"] if latin else None
            make_font(path, index, latin_path, "".join(t for _, t in texts),
                      os.path.join(args.out, f"{code}.{ext}"))
            make_font(path, index, latin_path, own_name(code),
                      os.path.join(args.out, "names", f"{code}.{ext}"))
    except MissingGlyph as e:
        print(f"language_fonts: {e}", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("cut\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
