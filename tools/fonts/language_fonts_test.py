"""The font cutter against what it must refuse and what it must keep: a character no font of its
language has stops it, naming the character and the language; a text's characters end up in its
language's cut font; every cut keeps its source's copyright and licence, and cutting again gives
the same bytes.

    python3 language_fonts_test.py ROUNDED_FONT NAME=FILE...
"""
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))


def cut(rounded, sources, texts, out):
    with tempfile.TemporaryDirectory() as po:
        args = [sys.executable, os.path.join(HERE, "language_fonts.py"), "--out", out, "--po", po,
                "--rounded", rounded]
        for s in sources:
            args += ["--source", s]
        for code, path in texts.items():
            args += ["--text", f"{code}={path}"]
        return subprocess.run(args, capture_output=True, text=True)


def main(argv):
    rounded, sources = argv[1], argv[2:]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        def text(name, words):
            path = os.path.join(tmp, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(words)
            return path

        strawberry = cut(rounded, sources, {"ja": text("emoji.txt", "いちご🍓")}, os.path.join(tmp, "a"))
        if strawberry.returncode != 1 or "ja" not in strawberry.stderr or "U+1F353" not in strawberry.stderr:
            failures.append(f"a missing glyph: exit {strawberry.returncode}, said {strawberry.stderr!r}")
        rounded_gap = cut(rounded, sources, {"de": text("greek.txt", "Saft λ")}, os.path.join(tmp, "b"))
        if rounded_gap.returncode != 1 or "de" not in rounded_gap.stderr or "U+03BB" not in rounded_gap.stderr:
            failures.append(f"a letter the rounded font lacks: exit {rounded_gap.returncode}, said {rounded_gap.stderr!r}")

        # Isolate marks, which the Japanese font has no glyph for, need none.
        kept = cut(rounded, sources, {"ja": text("kanji.txt", "果汁\u2066Juice\u2069"),
                                      "ar": text("ar.txt", "عصير")},
                   os.path.join(tmp, "c"))
        if kept.returncode != 0:
            failures.append(f"a text its fonts have: exit {kept.returncode}, said {kept.stderr!r}")
        else:
            for font, words in (("ja.otf", "果汁"), ("ar.ttf", "عصير09")):
                cmap = TTFont(os.path.join(tmp, "c", font)).getBestCmap()
                missing = [c for c in words if ord(c) not in cmap]
                if missing:
                    failures.append(f"{font} lacks {missing}")
            again = cut(rounded, sources, {"ja": text("kanji.txt", "果汁"), "ar": text("ar.txt", "عصير")},
                        os.path.join(tmp, "d"))
            for font in ("ja.otf", "ar.ttf", "tr.ttf", "names/tr.ttf", "names/hi.ttf"):
                made = TTFont(os.path.join(tmp, "c", font))
                for name_id in (0, 13):
                    if not made["name"].getDebugName(name_id):
                        failures.append(f"{font} has lost its name entry {name_id}")
                with open(os.path.join(tmp, "c", font), "rb") as a, open(os.path.join(tmp, "d", font), "rb") as b:
                    if again.returncode != 0 or a.read() != b.read():
                        failures.append(f"{font} came out otherwise when cut again")
    for f in failures:
        print("language_fonts_test:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
