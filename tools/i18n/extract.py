#!/usr/bin/env python3
"""Makes po/juicemaker.pot, the template every language's catalogue is made from.

It holds every text a person reads: the code's own words (marked tr("...") or trNoop("..."),
found by xgettext), the texts of the scene files (after their templates are filled in, as the
game's loader fills them), the web page's loading and message texts, the home-screen manifest's
names, the desktop launcher's entry and the privacy policy, one entry per heading, paragraph and
list item.

    extract.py            write po/juicemaker.pot
    extract.py --check    say what differs, and fail, if the committed template is not what the
                          sources give
"""

import argparse
import difflib
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEMPLATE = ROOT / "po" / "juicemaker.pot"
CODE_FOLDERS = ["app", "game", "platform"]
SCENES = ROOT / "content" / "scenes"
PAGE = ROOT / "web" / "index.html"
MANIFEST = ROOT / "web" / "pwa" / "manifest.webmanifest"
LAUNCHER = ROOT / "packaging" / "juicemaker.desktop"
PRIVACY = ROOT / "content" / "privacy.html"


class Texts:
    """Entries in the order first met, each with where it was met and a note for translators."""

    def __init__(self):
        self.entries = {}

    def add(self, text, where, note=None, context=None):
        if not text.strip():
            return
        entry = self.entries.setdefault((context, text), {"where": [], "notes": []})
        if where not in entry["where"]:
            entry["where"].append(where)
        if note and note not in entry["notes"]:
            entry["notes"].append(note)


# --- scene files -----------------------------------------------------------------------------


def merge(base, over):
    for key, value in over.items():
        if key == "components" and isinstance(base.get(key), list) and isinstance(value, list):
            base[key] = base[key] + value
        elif isinstance(base.get(key), dict) and isinstance(value, dict):
            base[key] = merge(dict(base[key]), value)
        else:
            base[key] = value
    return base


def substitute(value, variables):
    if isinstance(value, str):
        for name, text in variables.items():
            value = value.replace("${" + name + "}", text)
        return value
    if isinstance(value, list):
        return [substitute(v, variables) for v in value]
    if isinstance(value, dict):
        return {k: substitute(v, variables) for k, v in value.items()}
    return value


def expand(entry, templates):
    """One object entry with its template and variables filled in, as the game's loader does."""
    if not isinstance(entry, dict):
        return entry
    entry = dict(entry)
    from_template = "use" in entry
    if from_template:
        base = expand(json.loads(json.dumps(templates[entry.pop("use")])), templates)
        entry = merge(base, entry)
    variables = entry.pop("vars", {})
    if from_template or variables:
        if isinstance(entry.get("name"), str):
            variables = {**variables, "name": entry["name"]}
        children = entry.pop("children", None)
        entry = substitute(entry, variables)
        if children is not None:
            entry["children"] = children
    if isinstance(entry.get("children"), list):
        entry["children"] = [expand(c, templates) for c in entry["children"]]
    return entry


def scene_texts(texts):
    for path in sorted(SCENES.glob("*.json")):
        scene = json.loads(path.read_text(encoding="utf-8"))
        templates = scene.get("templates", {})
        where = path.relative_to(ROOT).as_posix()
        open_ = [(expand(o, templates), "") for o in scene.get("objects", [])]
        while open_:
            obj, parent = open_.pop(0)
            name = parent + "/" + str(obj.get("name", "?"))
            texts_here = []
            if isinstance(obj.get("text"), dict):
                texts_here.append(obj["text"].get("text", ""))
            for c in obj.get("components", []):
                if isinstance(c, dict) and c.get("type") == "Text":
                    texts_here.append(c.get("text", ""))
            for text in texts_here:
                if "${" in text:
                    sys.exit(f"{where}{name}: a text still holds a template variable: {text!r}")
                texts.add(text, where, f"scene {scene.get('scene', path.stem)}, object {name[1:]}")
            open_[0:0] = [(c, name) for c in obj.get("children", [])]


# --- web pages -------------------------------------------------------------------------------


class PageTexts(html.parser.HTMLParser):
    """The text a page shows: each run of words outside scripts and styles."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.skipping = 0
        self.found = []

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.skipping += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style"):
            self.skipping -= 1

    def handle_data(self, data):
        words = " ".join(data.split())
        if words and not self.skipping:
            self.found.append(words)


BLOCKS = {"title", "h1", "h2", "h3", "p", "li", "footer"}


class PolicyBlocks(html.parser.HTMLParser):
    """Each heading, paragraph and list item of the policy, inline markup kept as written, so
    that a translation can keep its <code> names and its <strong> words."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.open = []  # (tag, pieces) of the blocks being read
        self.found = []

    def handle_starttag(self, tag, attrs):
        if tag in BLOCKS:
            self.open.append((tag, []))
        elif self.open:
            self.open[-1][1].append(self.get_starttag_text())

    def handle_endtag(self, tag):
        if self.open and tag == self.open[-1][0]:
            block, pieces = self.open.pop()
            text = " ".join("".join(pieces).split())
            if text:
                self.found.append((block, text))
        elif self.open:
            self.open[-1][1].append(f"</{tag}>")

    def handle_data(self, data):
        if self.open:
            self.open[-1][1].append(data)

    def handle_entityref(self, name):
        self.handle_data(f"&{name};")

    def handle_charref(self, name):
        self.handle_data(f"&#{name};")


def page_texts(texts):
    where = PAGE.relative_to(ROOT).as_posix()
    page = PageTexts()
    page.feed(PAGE.read_text(encoding="utf-8"))
    for text in page.found:
        texts.add(text, where, "the web page shown while the game loads or cannot start")

    where = MANIFEST.relative_to(ROOT).as_posix()
    manifest = json.loads(MANIFEST.read_text(encoding="utf-8"))
    for key in ("name", "short_name", "description"):
        note = "the home-screen entry's " + key.replace("_", " ")
        if key == "short_name":
            note += ", shown under the icon: at most 12 letters"
        texts.add(manifest[key], where, note)

    where = LAUNCHER.relative_to(ROOT).as_posix()
    section = None
    for line in LAUNCHER.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            section = line
        elif section == "[Desktop Entry]" and "=" in line:
            key, value = line.split("=", 1)
            if key in ("Name", "GenericName", "Comment"):
                texts.add(value, where, f"the desktop's launcher entry, its {key}")
            elif key == "Keywords":
                texts.add(value, where, "the desktop's launcher entry, words to find it by: "
                          "keep the semicolons between them and at the end")

    where = PRIVACY.relative_to(ROOT).as_posix()
    policy = PolicyBlocks()
    policy.feed(PRIVACY.read_text(encoding="utf-8"))
    for block, text in policy.found:
        texts.add(text, where, f"privacy policy, {block}: keep the HTML marks and the "
                  "<code> names as they are")


# --- the template ----------------------------------------------------------------------------


def po_string(text):
    escaped = (text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
               .replace("\n", "\\n"))
    parts = re.split(r"(?<=\\n)", escaped)
    if len(parts) == 1:
        return f'"{escaped}"'
    return '""\n' + "\n".join(f'"{p}"' for p in parts if p)


def other_texts_po(texts):
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for (context, text), entry in texts.entries.items():
        out += [f"#. {note}" for note in entry["notes"]]
        out.append("#: " + " ".join(entry["where"]))
        if context:
            out.append(f"msgctxt {po_string(context)}")
        out.append(f"msgid {po_string(text)}")
        out.append('msgstr ""')
        out.append("")
    return "\n".join(out)


def code_files():
    files = []
    for folder in CODE_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                files.append(path.relative_to(ROOT).as_posix())
    return files


def make_template():
    texts = Texts()
    scene_texts(texts)
    page_texts(texts)
    with tempfile.TemporaryDirectory() as tmp:
        others = Path(tmp) / "others.pot"
        others.write_text(other_texts_po(texts), encoding="utf-8")
        made = Path(tmp) / "juicemaker.pot"
        listed = Path(tmp) / "files"
        listed.write_text("\n".join(code_files()) + "\n", encoding="utf-8")
        run = subprocess.run(
            ["xgettext", "--from-code=UTF-8", "--language=C++", "--keyword", "--keyword=tr",
             "--keyword=trNoop", "--add-comments=Translators:", "--add-location=file",
             "--package-name=juicemaker", "--msgid-bugs-address=", "--files-from", str(listed),
             "--output", str(made)],
            cwd=ROOT, stderr=subprocess.PIPE, text=True)
        # The game has no address for reports of wrong English; xgettext warns of that each time.
        complaints = [line for line in run.stderr.splitlines(True)
                      if not re.search(r"msgid-bugs-address|MSGID_BUGS_ADDRESS|Makevars", line)]
        sys.stderr.writelines(complaints)
        if run.returncode:
            sys.exit(f"xgettext failed ({run.returncode})")
        # The code's texts first, then the others, each once.
        merged = Path(tmp) / "merged.pot"
        subprocess.run(["msgcat", "--use-first", "--add-location=file", "--output-file",
                        str(merged), str(made), str(others)], cwd=ROOT, check=True)
        text = merged.read_text(encoding="utf-8")
    # The creation date would make every run differ.
    text = re.sub(r'^"POT-Creation-Date: .*\\n"\n', "", text, flags=re.M)
    heading = ("# The words of Juice Maker, English, as its sources give them.\n"
               "# Made by tools/i18n/extract.py: change the sources, not this file.\n")
    return heading + text[text.index("#, fuzzy"):]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail if the committed template is not what the sources give")
    args = parser.parse_args()
    made = make_template()
    if not args.check:
        TEMPLATE.parent.mkdir(exist_ok=True)
        TEMPLATE.write_text(made, encoding="utf-8")
        return 0
    committed = TEMPLATE.read_text(encoding="utf-8") if TEMPLATE.exists() else ""
    if committed == made:
        return 0
    sys.stdout.writelines(difflib.unified_diff(
        committed.splitlines(True), made.splitlines(True), "po/juicemaker.pot (committed)",
        "po/juicemaker.pot (from the sources)"))
    print("\nThe template is not what the sources give: run tools/i18n/extract.py and commit "
          "po/juicemaker.pot (then bring the po/*.po files up to it).", file=sys.stderr)
    return 1


if __name__ == "__main__":
    os.environ.setdefault("LC_ALL", "C.UTF-8")
    sys.exit(main())
