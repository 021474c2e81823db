"""The copyright file covers whatever fonts are installed, and refuses one whose terms it cannot
name:  python3 write_copyright_test.py FONT_OFL FONT_OTHER"""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
ofl_font, other_font = sys.argv[1:3]


def write(fonts):
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "fonts")
        os.makedirs(folder)
        for name, source in fonts.items():
            os.symlink(source, os.path.join(folder, name))
        out = os.path.join(tmp, "doc", "copyright")
        run = subprocess.run([sys.executable, os.path.join(here, "write_copyright.py"), here,
                              folder, out], capture_output=True, text=True)
        text = open(out, encoding="utf-8").read() if os.path.exists(out) else ""
        return run.returncode, run.stderr, text


failures = []


def expect(ok, what):
    if not ok:
        failures.append(what)


# Two OFL fonts, one of them added under a name of its own: each gets its paragraph, with the
# holders the font names, and the licence's text comes once.
status, err, text = write({"A-Bold.otf": ofl_font, "Added-Regular.otf": ofl_font})
expect(status == 0, f"two OFL fonts refused: {err}")
for name in ("A-Bold.otf", "Added-Regular.otf"):
    expect(f"Files: usr/share/juicemaker/fonts/{name}\nCopyright: " in text, f"{name} not covered")
expect(text.count("\nLicense: OFL-1.1\n ") == 1, "the OFL's text is not there once")
expect("License: Expat\n Permission" in text, "the game's own licence is missing")

# No fonts: no OFL paragraph either (DEP-5 keeps no unused licence).
status, err, text = write({})
expect(status == 0 and "OFL-1.1" not in text, "an OFL paragraph without fonts")

# A font under other terms stops the install, naming it.
status, err, text = write({"A-Bold.otf": ofl_font, "Other.ttf": other_font})
expect(status != 0 and "Other.ttf" in err and "SIL Open Font License" in err,
       f"a non-OFL font passed: status {status}, {err}")

# A font cut with the subsetter's defaults loses its licence's names: the install stops and
# says how to keep them.
with tempfile.TemporaryDirectory() as cut:
    subset = os.path.join(cut, "Cut.otf")
    subprocess.run([sys.executable, "-m", "fontTools.subset", ofl_font, "--text=abc",
                    f"--output-file={subset}"], check=True)
    status, err, text = write({"Cut.otf": subset})
    expect(status != 0 and "Cut.otf" in err and "--name-IDs" in err,
           f"a font without its licence passed: status {status}, {err}")

for f in failures:
    print(f"write_copyright: {f}", file=sys.stderr)
sys.exit(1 if failures else 0)
