#pragma once
// Instruments: each call adds one note to a buffer, starting at `start` seconds and ringing
// out on its own (frames past the end of the buffer are dropped).
#include <initializer_list>

#include "buffer.h"
#include "rng.h"

namespace sfx {

// One sine mode of a struck body: frequency ratio to the fundamental, level, decay constant.
struct Partial {
    double ratio, amp, decay;
};

// A struck, ringing voice built from sine modes, each starting softly over `attack` seconds.
void addModal(Buffer& out, double start, double hz, double amp, double pan,
              std::initializer_list<Partial> partials, double attack = 0.003);

// Tuned wooden bar, soft mallet: warm and round.
void addMarimba(Buffer& out, double start, double hz, double amp, double pan = 0);
// Steel comb tine: sweet, long, a little glassy.
void addMusicBox(Buffer& out, double start, double hz, double amp, double pan = 0);
// Small metal bar: bright and twinkly, for chimes and sparkles.
void addGlock(Buffer& out, double start, double hz, double amp, double pan = 0);
// A thin glass wall: high, pure and short.
void addGlassPing(Buffer& out, double start, double hz, double amp, double pan = 0);

// A warm sustained chord tone that swells in and out over `length` seconds.
void addPad(Buffer& out, Rng& rng, double start, double length, double hz, double amp,
            double pan = 0);
// A round plucked bass note held for `length` seconds.
void addBass(Buffer& out, double start, double length, double hz, double amp);

// A bubble: a sine whose pitch glides from hz0 to hz1 while it fades.
void addBubble(Buffer& out, double start, double length, double hz0, double hz1, double amp,
               double pan = 0);
// A short burst of band-passed noise (shaker grains, taps, crunch).
void addNoiseBurst(Buffer& out, Rng& rng, double start, double length, double centreHz, double q,
                   double amp, double pan = 0);

// A sung vowel: a soft buzz with vibrato through three formant resonances, its pitch gliding
// from hz0 to hz1.
struct Formants {
    double f1, f2, f3;
};
void addVowel(Buffer& out, double start, double length, double hz0, double hz1, double amp,
              Formants formants, double pan = 0);

}  // namespace sfx
