#!/usr/bin/env python3
"""The catalogue check finds each fault a translation can have, and passes a sound one."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_catalogue  # noqa: E402

HEADER = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
TEMPLATE = HEADER + """
msgid "Music"
msgstr ""

msgid "Tap {first}, {second}"
msgstr ""

msgid ""
"Try again in {seconds} s.\\n"
"Tap anywhere."
msgstr ""

msgid "<code>music</code>: whether <strong>music</strong> plays;"
msgstr ""

msgctxt "menu"
msgid "Play"
msgstr ""
"""


def problems(po_text):
    with tempfile.TemporaryDirectory() as tmp:
        template, po = Path(tmp) / "t.pot", Path(tmp) / "xx.po"
        template.write_text(TEMPLATE, encoding="utf-8")
        po.write_text(po_text, encoding="utf-8")
        return check_catalogue.problems("xx", check_catalogue.read_po(template),
                                        check_catalogue.read_po(po))


SOUND = HEADER + """
msgid "Music"
msgstr "Musik"

msgid "Tap {first}, {second}"
msgstr "Erst {second}, dann {first}"

msgid ""
"Try again in {seconds} s.\\n"
"Tap anywhere."
msgstr "Noch {seconds} s. Tippe irgendwo."

msgid "<code>music</code>: whether <strong>music</strong> plays;"
msgstr "<code>music</code>: ob <strong>Musik</strong> spielt;"

msgctxt "menu"
msgid "Play"
msgstr "Spielen"

#~ msgid "Gone"
#~ msgstr "Weg"
"""


class CheckCatalogue(unittest.TestCase):
    def test_a_sound_catalogue_passes(self):
        self.assertEqual(problems(SOUND), [])

    def test_each_fault_is_named_with_its_message(self):
        cases = [
            ("missing", SOUND.replace('msgid "Music"\nmsgstr "Musik"\n', ""),
             "xx: 'Music' is missing"),
            ("fuzzy", SOUND.replace('msgid "Music"', '#, fuzzy\nmsgid "Music"'),
             "xx: 'Music' is fuzzy"),
            ("empty", SOUND.replace('msgstr "Musik"', 'msgstr ""'),
             "xx: 'Music' is not translated"),
            ("a place dropped", SOUND.replace("dann {first}", "dann"),
             "xx: 'Tap {first}, {second}' has the places ['{second}'], the English "
             "['{first}', '{second}']"),
            ("a place renamed", SOUND.replace("{seconds} s. Tippe", "{sekunden} s. Tippe"),
             "has the places ['{sekunden}']"),
            ("a mark lost", SOUND.replace("<strong>Musik</strong>", "Musik"),
             "has the HTML marks ['</code>', '<code>']"),
            ("a stored name translated", SOUND.replace("<code>music</code>: ob",
                                                       "<code>Musik</code>: ob"),
             "names ['Musik'] in <code>, the English ['music']"),
            ("the context lost", SOUND.replace('msgctxt "menu"\n', ""),
             "xx: menu|'Play' is missing"),
            ("a number typed in", SOUND + '\nmsgctxt "number"\nmsgid "7"\nmsgstr "sieben"\n',
             "xx: number|'7' is made at build time from ICU"),
            ("no charset", SOUND.replace("charset=UTF-8", "charset=CHARSET"),
             "xx: the header does not say charset=UTF-8"),
        ]
        for name, po, says in cases:
            with self.subTest(name):
                found = problems(po)
                self.assertTrue(any(says in line for line in found), found)


if __name__ == "__main__":
    unittest.main()
