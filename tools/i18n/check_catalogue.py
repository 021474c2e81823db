#!/usr/bin/env python3
"""Checks one language's catalogue against the template of the game's words.

    check_catalogue.py po/de.po po/juicemaker.pot

Fails, naming the language and each message, when a message of the template is missing, fuzzy
(a guess gettext's tools made, which msgfmt leaves out) or not translated; when a translation
drops or adds a {placeholder}; or when a privacy-policy translation loses an HTML mark or changes
a <code> name (the names of the stored values, which are the same in every language); or
when it holds words the build makes from ICU (the numbers, the language's name).
"""

import re
import sys
from pathlib import Path


def unquote(line):
    body = line.strip()
    if not (body.startswith('"') and body.endswith('"')):
        raise ValueError(f"expected a quoted string, found {line.strip()!r}")
    body = body[1:-1]
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)


def read_po(path):
    """Entries as {(context, msgid): {"msgstr": [...], "fuzzy": bool, "line": n}}."""
    entries = {}
    current = None
    field = None

    def finish():
        if current and "msgid" in current:
            key = (current.get("msgctxt"), current["msgid"])
            entries[key] = current

    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            finish()
            current, field = None, None
            continue
        if line.startswith("#~"):  # an obsolete entry, kept for translators only
            continue
        if current is None:
            current = {"fuzzy": False, "msgstr": {}, "line": number}
        if line.startswith("#,"):
            current["fuzzy"] = current["fuzzy"] or "fuzzy" in line
        elif line.startswith("#"):
            continue
        elif line.startswith('"'):
            if field is None:
                raise ValueError(f"{path}:{number}: a string continues nothing")
            if isinstance(field, int):
                current["msgstr"][field] += unquote(line)
            else:
                current[field] += unquote(line)
        else:
            keyword, _, rest = line.partition(" ")
            plural = re.fullmatch(r"msgstr\[(\d+)\]", keyword)
            if plural:
                field = int(plural.group(1))
                current["msgstr"][field] = unquote(rest)
            elif keyword == "msgstr":
                field = 0
                current["msgstr"][0] = unquote(rest)
            elif keyword in ("msgid", "msgctxt", "msgid_plural"):
                if keyword == "msgid" and "msgid" in current:
                    raise ValueError(f"{path}:{number}: a second msgid without a blank line")
                field = keyword
                current[keyword] = unquote(rest)
            else:
                raise ValueError(f"{path}:{number}: unknown line {line!r}")
    finish()
    return entries


# What icu_words adds to every compiled catalogue; a translation of its own would hide ICU's.
GENERATED = {"number", "language name"}
PLACEHOLDER = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}")
MARK = re.compile(r"</?[a-z]+[^>]*>")
CODE = re.compile(r"<code>(.*?)</code>")


def sorted_all(pattern, text):
    return sorted(pattern.findall(text))


def problems(language, template, catalogue):
    found = []
    for key, wanted in template.items():
        context, english = key
        if not english:
            continue
        shown = repr(english if len(english) < 70 else english[:67] + "...")
        if context:
            shown = f"{context}|{shown}"
        entry = catalogue.get(key)
        if entry is None:
            found.append(f"{language}: {shown} is missing")
            continue
        where = f"line {entry['line']}"
        if entry["fuzzy"]:
            found.append(f"{language}: {shown} is fuzzy ({where}): check it and drop the mark")
        forms = [entry["msgstr"][k] for k in sorted(entry["msgstr"])] or [""]
        if any(not form.strip() for form in forms):
            found.append(f"{language}: {shown} is not translated ({where})")
            continue
        for form in forms:
            if sorted_all(PLACEHOLDER, form) != sorted_all(PLACEHOLDER, english):
                found.append(f"{language}: {shown} has the places "
                             f"{sorted_all(PLACEHOLDER, form)}, the English "
                             f"{sorted_all(PLACEHOLDER, english)} ({where})")
            if sorted_all(MARK, form) != sorted_all(MARK, english):
                found.append(f"{language}: {shown} has the HTML marks {sorted_all(MARK, form)}, "
                             f"the English {sorted_all(MARK, english)} ({where})")
            elif sorted_all(CODE, form) != sorted_all(CODE, english):
                found.append(f"{language}: {shown} names {sorted_all(CODE, form)} in <code>, "
                             f"the English {sorted_all(CODE, english)} ({where})")
    for context, english in catalogue:
        if context in GENERATED:
            found.append(f"{language}: {context}|{english!r} is made at build time from ICU; "
                         "take it out of the catalogue")
    header = catalogue.get((None, ""), {}).get("msgstr", {}).get(0, "")
    if "charset=UTF-8" not in header:
        found.append(f"{language}: the header does not say charset=UTF-8")
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    po, pot = Path(sys.argv[1]), Path(sys.argv[2])
    language = po.stem
    try:
        found = problems(language, read_po(pot), read_po(po))
    except (OSError, ValueError) as e:
        found = [f"{language}: {e}"]
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
