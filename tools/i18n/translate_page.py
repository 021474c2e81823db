#!/usr/bin/env python3
"""Writes one language's copy of a page of the game's own (the privacy policy): each heading,
paragraph and list item replaced by its translation from the language's catalogue, the page
marked with the language and its direction.

    translate_page.py PAGE.html CODE.po CODE ltr|rtl OUT.html

A block the catalogue does not translate stays English; the catalogue test says which.
"""

import html.parser
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_catalogue import read_po  # noqa: E402
from extract import BLOCKS  # noqa: E402


class BlockSpans(html.parser.HTMLParser):
    """Where each block's inside lies in the page, and its text as the extractor reads it."""

    def __init__(self, text):
        super().__init__(convert_charrefs=False)
        self.line_starts = [0]
        for i, c in enumerate(text):
            if c == "\n":
                self.line_starts.append(i + 1)
        self.open = []  # (tag, start of its inside, pieces)
        self.spans = []  # (start, end, text)
        self.html_tag = None  # (start, end) of the <html ...> tag

    def position(self):
        line, column = self.getpos()
        return self.line_starts[line - 1] + column

    def handle_starttag(self, tag, attrs):
        start = self.position()
        end = start + len(self.get_starttag_text())
        if tag == "html":
            self.html_tag = (start, end)
        if tag in BLOCKS:
            self.open.append((tag, end, []))
        elif self.open:
            self.open[-1][2].append(self.get_starttag_text())

    def handle_endtag(self, tag):
        if self.open and tag == self.open[-1][0]:
            _, start, pieces = self.open.pop()
            text = " ".join("".join(pieces).split())
            if text:
                self.spans.append((start, self.position(), text))
        elif self.open:
            self.open[-1][2].append(f"</{tag}>")

    def handle_data(self, data):
        if self.open:
            self.open[-1][2].append(data)

    def handle_entityref(self, name):
        self.handle_data(f"&{name};")

    def handle_charref(self, name):
        self.handle_data(f"&#{name};")


def translated(page, catalogue, code, direction):
    spans = BlockSpans(page)
    spans.feed(page)
    spans.close()
    out = page
    for start, end, text in sorted(spans.spans, reverse=True):
        entry = catalogue.get((None, text))
        words = entry and entry["msgstr"].get(0)
        if words and not entry["fuzzy"]:
            out = out[:start] + words + out[end:]
    if spans.html_tag is None:
        sys.exit("translate_page.py: the page has no <html> tag to mark with its language")
    start, end = spans.html_tag
    return out[:start] + f'<html lang="{code}" dir="{direction}">' + out[end:]


def main():
    if len(sys.argv) != 6 or sys.argv[4] not in ("ltr", "rtl"):
        sys.exit(__doc__)
    page, po, code, direction, out = sys.argv[1:]
    text = translated(Path(page).read_text(encoding="utf-8"), read_po(Path(po)), code, direction)
    Path(out).parent.mkdir(parents=True, exist_ok=True)
    Path(out).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
