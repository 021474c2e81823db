/*
 * Measures finished WAV files and turns each broken rule into a readable line of text. checkSound
 * reads one file, gathers its level, offset, step and edge figures in a single pass over the
 * samples, then compares them with the fixed limits and the recipe's target. checkAll applies it
 * to the registered recipes, whose files must already be on disk, since nothing here renders them.
 * selfTest applies it to tones it makes itself, some of them spoiled on purpose. Both return a
 * count of failures, so zero means success.
 */
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "wav.h"

namespace sfx {
namespace {

constexpr double kFull = 32768.0;
// The rules. A one-shot's peak must sit near its target (a mistake in the level would show
// here first); nothing may reach full scale; silence or a drift of the zero line is a fault;
// one-shots start and end at rest, and a loop's last sample must lead into its first like any
// other step does.
constexpr double kPeakTolerance = 0.5;    // dB around a one-shot's target
constexpr double kHottestDb = -1.0;       // nothing above this
constexpr double kQuietestRmsDb = -40.0;  // below this a sound counts as silent
constexpr double kRmsTolerance = 3.0;     // dB around a loop's RMS target
constexpr double kMaxDc = 0.001;          // -60 dBFS
constexpr double kMaxEdge = 0.003;        // first and last sample of a one-shot
// A steady sine that loops cleanly scores about 1.4, because it crosses the seam at its steepest
// slope. The 440.5 Hz case in selfTest, which drops from a crest to zero, scores about 22.
constexpr double kMaxSeam = 4.0;          // seam step over the RMS of all steps

// Both values travel as doubles, so the format needs floating conversions such as %.0f even for
// counts. With a single conversion b is ignored, and text past 159 characters is cut off.
std::string fmt(const char* f, double a, double b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, f, a, b);
    return text;
}

}  // namespace

// Problems pile up rather than stopping at the first, so one run can list several faults in the
// same sound. The two early returns are for files that leave nothing to measure.
CheckReport checkSound(const std::filesystem::path& file, const std::string& name,
                       const SoundTarget& target) {
    CheckReport r;
    r.name = name;
    WavFile wav;
    try {
        wav = readWav(file);
    } catch (const std::exception& e) {
        // An unreadable file becomes an ordinary failed report, so checkAll carries on with the
        // remaining sounds.
        r.problems.push_back(e.what());
        return r;
    }
    r.channels = wav.channels;
    r.seconds = static_cast<double>(wav.frames()) / std::max(1, wav.rate);
    if (wav.rate != kRate) r.problems.push_back(fmt("sample rate %.0f, expected 44100", wav.rate));
    if (wav.channels != target.channels)
        r.problems.push_back(fmt("%.0f channels, expected %.0f", wav.channels, target.channels));
    const std::size_t expected = frameAt(target.seconds);
    if (wav.frames() != expected)
        r.problems.push_back(fmt("%.0f frames, expected %.0f", static_cast<double>(wav.frames()),
                                 static_cast<double>(expected)));
    // A single frame would make the step average divide by zero, and an empty channel has no front
    // or back to read.
    if (wav.frames() < 2) {
        r.problems.push_back("no sound in the file");
        return r;
    }

    int fullScale = 0;
    double peak = 0, sumSq = 0, stepSq = 0, seam = 0, edge = 0;
    for (const auto& ch : wav.samples) {
        // Restarted for each channel, so an upward offset on the left cannot cancel a downward one
        // on the right.
        double sum = 0;
        for (std::size_t i = 0; i < ch.size(); ++i) {
            const double v = ch[i] / kFull;
            if (ch[i] >= 32767 || ch[i] <= -32767) ++fullScale;
            peak = std::max(peak, std::fabs(v));
            sum += v;
            sumSq += v * v;
            if (i > 0) stepSq += (v - ch[i - 1] / kFull) * (v - ch[i - 1] / kFull);
        }
        r.dc = std::max(r.dc, std::fabs(sum / static_cast<double>(ch.size())));
        seam = std::max(seam, std::fabs(ch.front() / kFull - ch.back() / kFull));
        edge = std::max({edge, std::fabs(ch.front() / kFull), std::fabs(ch.back() / kFull)});
    }
    const double count = static_cast<double>(wav.frames()) * wav.channels;
    // Pure silence comes out as -999 dB instead of minus infinity, and so falls under the silence
    // limit.
    r.peakDb = gainToDb(peak);
    r.rmsDb = gainToDb(std::sqrt(sumSq / count));
    // Each channel has one step fewer than it has frames: 22050 stereo frames give 44100 - 2
    // steps.
    const double typicalStep = std::sqrt(stepSq / (count - wav.channels));
    r.seamJump = typicalStep > 0 ? seam / typicalStep : 0;

    if (fullScale > 0) r.problems.push_back(fmt("%.0f samples at full scale (clipped)", fullScale));
    if (r.peakDb > kHottestDb) r.problems.push_back(fmt("peak %.2f dBFS is too hot", r.peakDb));
    if (r.rmsDb < kQuietestRmsDb) r.problems.push_back(fmt("silent: RMS %.1f dBFS", r.rmsDb));
    if (r.dc > kMaxDc) r.problems.push_back(fmt("DC offset %.5f of full scale", r.dc));
    if (target.loop) {
        // The second condition ignores seams of up to four sample units. In a very quiet loop the
        // typical step is so small that rounding alone could give a large ratio.
        if (r.seamJump > kMaxSeam && seam > 4.0 / kFull)
            r.problems.push_back(
                fmt("click at the loop seam: step %.1f times the typical one", r.seamJump));
        // A negative rmsDb means the loop is judged by loudness: with a target of -10.5, values
        // from -13.5 to -7.5 pass.
        if (target.rmsDb < 0 && std::fabs(r.rmsDb - target.rmsDb) > kRmsTolerance)
            r.problems.push_back(fmt("RMS %.1f dBFS, expected about %.1f", r.rmsDb, target.rmsDb));
    } else {
        if (edge > kMaxEdge) r.problems.push_back(fmt("click at an edge: sample %.4f", edge));
    }
    // Covers one-shots and loops without an RMS target; a loop judged by loudness may peak
    // wherever it likes below kHottestDb.
    if (!(target.loop && target.rmsDb < 0) && std::fabs(r.peakDb - target.peakDb) > kPeakTolerance)
        r.problems.push_back(fmt("peak %.2f dBFS, expected %.1f", r.peakDb, target.peakDb));
    return r;
}

int checkAll(const std::filesystem::path& dir) {
    int failed = 0;
    std::printf("%-10s %7s %3s %9s %9s %9s %6s  %s\n", "sound", "seconds", "ch", "peak dB",
                "rms dB", "dc", "seam", "result");
    for (const Recipe& recipe : recipes()) {
        const auto report = checkSound(dir / (recipe.name + ".wav"), recipe.name, recipe.target);
        std::printf("%-10s %7.3f %3d %9.2f %9.2f %9.6f %6s  %s\n", report.name.c_str(),
                    report.seconds, report.channels, report.peakDb, report.rmsDb, report.dc,
                    recipe.target.loop ? fmt("%.2f", report.seamJump).c_str() : "-",
                    report.ok() ? "ok" : "FAILED");
        for (const auto& p : report.problems)
            std::printf("    %s.wav: %s\n", recipe.name.c_str(), p.c_str());
        if (!report.ok()) ++failed;
    }
    std::printf("%zu passed, %d failed\n", recipes().size() - static_cast<std::size_t>(failed),
                failed);
    return failed;
}

int selfTest(const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    const SoundTarget oneShot{.seconds = 0.5, .channels = 1};
    const SoundTarget loop{.seconds = 0.5, .channels = 2, .loop = true};
    // A clean tone: 440 Hz for 0.5 s is 220 whole cycles, so it also loops without a seam.
    auto tone = [](const SoundTarget& target, bool soften, double hz = 440.0) {
        Buffer b(target.channels, frameAt(target.seconds));
        // Taken from the target, so an unspoiled tone meets the peak rule.
        const double level = dbToGain(target.peakDb);
        for (std::size_t i = 0; i < b.frames(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            double env = 1.0;
            // Half a sine wave brings both ends to rest, as a one-shot needs. Without it the last
            // sample sits at about 6% of the peak, enough for the edge case below.
            if (soften) env = std::sin(kPi * t / target.seconds);
            for (int c = 0; c < b.channels(); ++c)
                b.at(c, i) = static_cast<float>(level * env * std::sin(kTwoPi * hz * t));
        }
        return b;
    };
    struct Case {
        const char* what;
        SoundTarget target;
        std::function<Buffer()> make;
        // Matched against the wording in checkSound, so rewording a message there can make a case
        // miss.
        const char* expect;  // a word the problem must contain; nullptr: must pass
    };
    // The lambdas hold references to tone, oneShot and loop, so the cases must not outlive this
    // function.
    const std::vector<Case> cases = {
        {"clean one-shot", oneShot, [&] { return tone(oneShot, true); }, nullptr},
        {"clean loop", loop, [&] { return tone(loop, false); }, nullptr},
        {"clipped", oneShot,
         [&] {
             auto b = tone(oneShot, true);
             b.at(0, 1000) = 1.0f;
             return b;
         },
         "full scale"},
        {"too quiet", oneShot,
         [&] {
             auto b = tone(oneShot, true);
             // A factor of 0.001 is 60 dB down, well under the -40 dB limit.
             for (float& v : b.channel(0)) v *= 0.001f;
             return b;
         },
         "silent"},
        {"too short", oneShot,
         [&] {
             auto b = tone(oneShot, true);
             b.resize(b.frames() - 10);
             return b;
         },
         "frames"},
        {"mono for stereo", loop,
         [&] { return tone(SoundTarget{.seconds = 0.5, .loop = true}, false); }, "channels"},
        {"DC offset", oneShot,
         [&] {
             auto b = tone(oneShot, true);
             // Ten times kMaxDc. It also lifts both ends past kMaxEdge, so this case reports more
             // than one problem.
             for (float& v : b.channel(0)) v += 0.01f;
             return b;
         },
         "DC"},
        {"ends abruptly", oneShot, [&] { return tone(oneShot, false); }, "edge"},
        // 220.25 cycles: the loop ends at a crest and jumps back to zero.
        {"loop with a seam", loop, [&] { return tone(loop, false, 440.5); }, "seam"},
        {"level off target", oneShot,
         [&] {
             auto b = tone(oneShot, true);
             // Halving costs about 6 dB, far outside the 0.5 dB tolerance.
             for (float& v : b.channel(0)) v *= 0.5f;
             return b;
         },
         "expected"},
    };
    int missed = 0;
    for (const auto& c : cases) {
        const auto file = scratch / "selftest.wav";
        // Each case overwrites the same file, and going through disk exercises writing and reading
        // as well as the rules.
        writeWav(file, c.make());
        const auto report = checkSound(file, c.what, c.target);
        bool right = false;
        if (!c.expect) {
            right = report.ok();
        } else {
            // One matching problem is enough; others may accompany it, since one defect can break
            // several rules.
            for (const auto& p : report.problems)
                if (p.find(c.expect) != std::string::npos) right = true;
        }
        std::printf("%-4s %s", right ? "ok" : "MISS", c.what);
        for (const auto& p : report.problems) std::printf(" [%s]", p.c_str());
        std::printf("\n");
        if (!right) ++missed;
    }
    std::filesystem::remove(scratch / "selftest.wav");
    std::printf("%zu passed, %d failed\n", cases.size() - static_cast<std::size_t>(missed), missed);
    return missed;
}

}  // namespace sfx
