// The background music: a gentle 32-bar tune in C major at 100 beats a minute that plays
// under the whole game. Form A A' B A'': the A tune comes back three times, dressed a little
// more each time, and the last bar sits on G so that it leans back into the first.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "dsp.h"
#include "registry.h"
#include "rng.h"
#include "score.h"
#include "voices.h"

using namespace sfx;

namespace {

constexpr double kBeat = 60.0 / 100.0;
constexpr double kStep = kBeat / 2;  // the tune is written in eighth notes
constexpr int kBars = 32;
constexpr double kBar = 4 * kBeat;
constexpr double kLength = kBars * kBar;  // 76.8 s

// The tune, one bar per line, written an octave above where the marimba plays it.
constexpr std::string_view kTune =
    // A: bars 1-8
    "E5:2 G5:2 C6:3 B5:1 | A5:4 E5:4 | F5:2 A5:2 C6:2 A5:2 | G5:6 r:2 |"
    "E5:2 G5:2 C6:2 D6:2 | E6:3 D6:1 C6:2 A5:2 | D6:2 C6:2 B5:2 D6:2 | C6:6 r:2 |"
    // A': bars 9-16
    "G5:2 E5:2 G5:2 C6:2 | C6:2 B5:2 A5:4 | A5:2 C6:2 F6:3 E6:1 | D6:6 r:2 |"
    "E6:2 D6:2 C6:2 G5:2 | A5:3 B5:1 C6:2 E6:2 | D6:3 C6:1 B5:2 G5:2 | C6:6 r:2 |"
    // B: bars 17-24
    "C6:3 A5:1 F5:2 A5:2 | B5:3 G5:1 D5:2 G5:2 | E5:2 G5:2 B5:2 E6:2 | C6:6 r:2 |"
    "A5:2 C6:2 F6:2 C6:2 | D6:2 B5:2 G5:2 B5:2 | A5:2 F5:2 D6:3 C6:1 | B5:4 D6:2 r:2 |"
    // A'': bars 25-32, turning at the end toward the start
    "E5:2 G5:2 C6:3 B5:1 | A5:4 E5:4 | F5:2 A5:2 C6:2 A5:2 | G5:6 r:2 |"
    "E5:2 G5:2 C6:2 E6:2 | D6:2 C6:2 A5:2 C6:2 | F6:3 E6:1 D6:2 C6:2 | D6:4 B5:2 G5:2";

struct Chord {
    int root;  // pitch class
    bool minor;
    int beats;  // 4 or 2
};

// Two chords in a bar share it; every other bar has one.
std::vector<Chord> progression() {
    const Chord C{0, false, 4}, Am{9, true, 4}, F{5, false, 4}, G{7, false, 4}, Em{4, true, 4},
        Dm{2, true, 4};
    const Chord DmHalf{2, true, 2}, GHalf{7, false, 2};
    std::vector<Chord> a = {C, Am, F, G, C, Am, DmHalf, GHalf, C};
    std::vector<Chord> b = {F, G, Em, Am, F, G, Dm, G};
    std::vector<Chord> end = {C, Am, F, G, C, Am, F, G};
    std::vector<Chord> all;
    all.insert(all.end(), a.begin(), a.end());
    all.insert(all.end(), a.begin(), a.end());
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), end.begin(), end.end());
    return all;
}

// The chord's three notes, voiced close together between G3 and F#4 so the pad moves little.
std::array<int, 3> voicing(const Chord& c) {
    std::array<int, 3> notes = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
    for (int& n : notes) {
        n = 48 + (n % 12);
        if (n < 55) n += 12;
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The bass root between E2 and D#3: low enough to carry, high enough for small speakers to
// hint at through its harmonics.
int bassRoot(int pitchClass) {
    int n = 36 + pitchClass;
    if (n < 40) n += 12;
    return n;
}

int sectionOf(double t) {
    return static_cast<int>(t / (8 * kBar));
}  // 0 A, 1 A', 2 B, 3 A''

void playTune(Buffer& out, Rng& rng) {
    const auto notes = parseTune(kTune);
    for (const Note& n : notes) {
        if (n.midi < 0) continue;
        const double t = n.step * kStep + rng.range(-0.004, 0.004);
        const double length = n.steps * kStep;
        const int section = sectionOf(t);
        // Notes on the beat lean in a little, as a player's would.
        const bool onBeat = std::fmod(n.step, 2.0) < 0.01;
        const double amp = (onBeat ? 0.9 : 0.75) * rng.range(0.92, 1.0);
        addMarimba(out, t, noteHz(n.midi - 12), amp, 0.15);
        // A long note on a marimba is played as a soft roll, so it keeps singing.
        if (length >= 4 * kStep - 0.01)
            for (double r = 0.15; r < length - 0.2; r += 0.15)
                addMarimba(out, t + r, noteHz(n.midi - 12), amp * 0.28 * (1.0 - r / length), 0.15);
        // The music box joins for the second and last times through the A tune.
        if (section == 1 || section == 3) addMusicBox(out, t + 0.003, noteHz(n.midi), 0.4, -0.2);
        // In B it answers with a soft sixth above at phrase ends.
        if (section == 2 && length >= 4 * kStep - 0.01)
            addMusicBox(out, t + kStep, noteHz(n.midi + 9 - 12), 0.3, -0.35);
    }
}

void playHarmony(Buffer& out, Rng& rng) {
    double t = 0;
    for (const Chord& c : progression()) {
        const double length = c.beats * kBeat;
        const int section = sectionOf(t + 0.01);
        // Pad: a warm bed under everything.
        for (int n : voicing(c)) addPad(out, rng, t, length + 0.3, noteHz(n), 0.12, 0);
        // Bass: root on the first beat and fifth on the third; in B it walks in quarters.
        const int root = bassRoot(c.root);
        const int fifth = root + 7 > 51 ? root - 5 : root + 7;
        if (section == 2) {
            const int walk[] = {root, fifth, root + 12, fifth};
            for (int b = 0; b < c.beats; ++b)
                addBass(out, t + b * kBeat, kBeat * 0.9, noteHz(walk[b]), 0.36);
        } else {
            addBass(out, t, std::min(2.0, c.beats * 1.0) * kBeat * 0.95, noteHz(root), 0.4);
            if (c.beats == 4) addBass(out, t + 2 * kBeat, 2 * kBeat * 0.95, noteHz(fifth), 0.32);
        }
        // Broken chords in eighths from the second time through: root, fifth, tenth, fifth.
        if (section >= 1) {
            const auto v = voicing(c);
            const int pattern[] = {v[0], v[2], v[1] + 12, v[2]};
            for (int e = 0; e < 2 * c.beats; ++e) {
                const double amp = (e % 2 == 0 ? 0.2 : 0.15) * rng.range(0.9, 1.0);
                addMarimba(out, t + e * kStep + rng.range(-0.003, 0.003), noteHz(pattern[e % 4]),
                           amp, -0.45);
            }
        }
        t += length;
    }
}

void playRhythm(Buffer& out, Rng& rng) {
    // A shaker from the second time through, and a soft heartbeat kick in B and A''.
    for (int e = 8 * 8; e < kBars * 8; ++e) {
        const double t = e * kStep + rng.range(-0.003, 0.003);
        const double amp = (e % 2 == 1 ? 0.06 : 0.035) * rng.range(0.85, 1.0);
        addNoiseBurst(out, rng, t, 0.06, 6500.0, 1.2, amp, 0.35);
    }
    for (int b = 16 * 4; b < kBars * 4; b += 2) {
        const double t = b * kBeat;
        addBubble(out, t, 0.16, 95.0, 48.0, 0.35);
    }
}

// Marks every phrase end with one little bell: the fifth of the chord, high up.
void playBells(Buffer& out) {
    for (int bar = 3; bar < kBars; bar += 4) {
        const double t = bar * kBar + 3 * kBeat;
        addGlock(out, t, noteHz(bar == 31 ? 86 : 91), 0.18, 0.5);
    }
}

}  // namespace

SFX_SOUND(bgmusic, {.seconds = kLength,
                    .channels = 2,
                    .loop = true,
                    .tail = 4.0,
                    .rmsDb = -10.5,
                    .ceilingDb = -1.5,
                    .about = "gentle melodic background loop, 32 bars at 100 bpm"}) {
    Rng rng("bgmusic");
    playHarmony(out, rng);
    playTune(out, rng);
    playRhythm(out, rng);
    playBells(out);
    addRoom(out, 0.3, 0.7, 0.45);
}
