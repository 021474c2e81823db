#!/usr/bin/env python3
"""Writes one language's home-screen manifest: the English one with its name, short name and
description from the language's catalogue, and the language and its direction named.

    translate_manifest.py manifest.webmanifest CODE.po CODE ltr|rtl OUT.webmanifest
"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_catalogue import read_po  # noqa: E402


def main():
    if len(sys.argv) != 6 or sys.argv[4] not in ("ltr", "rtl"):
        sys.exit(__doc__)
    source, po, code, direction, out = sys.argv[1:]
    manifest = json.loads(Path(source).read_text(encoding="utf-8"))
    catalogue = read_po(Path(po))
    for key in ("name", "short_name", "description"):
        entry = catalogue.get((None, manifest[key]))
        words = entry and entry["msgstr"].get(0)
        if words and not entry["fuzzy"]:
            manifest[key] = words
    manifest["lang"] = code
    manifest["dir"] = direction
    Path(out).parent.mkdir(parents=True, exist_ok=True)
    Path(out).write_text(json.dumps(manifest, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
