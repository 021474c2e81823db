#pragma once
// Writing tunes as text: "E5:2 G5:2 C6:3 B5:1 r:2", each note a name with octave (C4 is middle
// C, sharps as C#4, flats as Bb3) and a length in steps (the recipe says how long a step is),
// "r" for a rest. A mistake in a tune stops the build with the offending token.
#include <string_view>
#include <vector>

namespace sfx {

struct Note {
    int midi;      // -1 for a rest
    double step;   // start, in steps from the beginning of the line
    double steps;  // length in steps
};

// The MIDI number of a note name such as "C4", "F#5" or "Bb3"; throws std::invalid_argument.
int midiOf(std::string_view name);

// The notes of one line of a tune; throws std::invalid_argument naming the bad token.
std::vector<Note> parseTune(std::string_view text);

// The total length of a line, in steps.
double tuneSteps(const std::vector<Note>& notes);

}  // namespace sfx
