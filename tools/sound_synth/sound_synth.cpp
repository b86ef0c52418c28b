// Generates every sound clip of the game as a small WAV file in assets/sounds/, from recipes of
// simple notes, so the sounds can be tuned here and regenerated: `sound_synth assets/sounds`.
#include "tools/sound_synth/voice.h"
#include "tools/sound_synth/wav_writer.h"
#include "tools/tool_options.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace synth;

namespace {

struct Recipe {
    const char* name;
    double seconds;
    std::function<void(Voice&)> build;
    bool loops = false;
};

// Every clip is levelled to one loudness (its RMS level), peaks held below -0.5 dBFS.
constexpr double kLoudnessDb = -18.0;
constexpr double kPeak = 0.944;

// The music: twenty bars of four beats at 150 beats a minute, 32 s before it repeats.
constexpr int kMusicBars = 20;
constexpr double kBarSeconds = 1.6;
constexpr double kMusicSeconds = kMusicBars * kBarSeconds;

// A major chord's frequencies from a root, for fanfares and chimes.
double semitones(double root, int steps) { return root * std::pow(2.0, steps / 12.0); }

const std::vector<Recipe> recipes = {
    {"Hurdle", 0.45,
     [](Voice& v) { // a heavy thud and a crash
         v.add({Wave::Sine, 140, 45, 0.35, 0, 1.0, 0.002, 2});
         v.add({Wave::Noise, 1, 1, 0.4, 0, 0.6, 0.001, 3, 0, 0, 0.35});
     }},
    {"Food", 0.16,
     [](Voice& v) { // a bright pluck
         v.add({Wave::Triangle, 880, 1320, 0.14, 0, 0.9, 0.002, 2});
     }},
    {"EnemyEat", 0.3,
     [](Voice& v) { // two crunchy chomps
         v.add({Wave::Noise, 1, 1, 0.09, 0, 0.8, 0.001, 2, 0, 0, 0.6});
         v.add({Wave::Square, 220, 110, 0.09, 0, 0.5, 0.001, 2});
         v.add({Wave::Noise, 1, 1, 0.1, 0.14, 0.8, 0.001, 2, 0, 0, 0.5});
         v.add({Wave::Square, 200, 90, 0.1, 0.14, 0.5, 0.001, 2});
     }},
    {"CoinCollection", 0.6,
     [](Voice& v) { // a rising coin arpeggio
         for (int i = 0; i < 4; ++i)
             v.add({Wave::Square, semitones(988, i * 4), semitones(988, i * 4), 0.18, i * 0.09, 0.35, 0.002, 1.5});
     }},
    {"ButtonClick", 0.06,
     [](Voice& v) {
         v.add({Wave::Square, 1800, 1200, 0.04, 0, 0.6, 0.001, 3});
     }},
    {"Upgrade", 0.7,
     [](Voice& v) { // a sweep up into a major chord
         v.add({Wave::Saw, 220, 660, 0.3, 0, 0.4, 0.01, 1, 0, 0, 0.3});
         for (int step : {0, 4, 7, 12})
             v.add({Wave::Triangle, semitones(523, step), semitones(523, step), 0.4, 0.28, 0.35, 0.01, 1.2});
     }},
    {"HighLevel", 0.4,
     [](Voice& v) { // a warning buzz, falling
         v.add({Wave::Saw, 330, 180, 0.38, 0, 0.7, 0.005, 1, 18, 0.04, 0.5});
     }},
    {"Jump", 0.35,
     [](Voice& v) { // a springy boing
         v.add({Wave::Sine, 180, 720, 0.32, 0, 0.9, 0.004, 1.3, 14, 0.06});
     }},
    {"Booster", 0.6,
     [](Voice& v) { // a rising whoosh
         v.add({Wave::Noise, 1, 1, 0.55, 0, 0.5, 0.15, 1, 0, 0, 0.12});
         v.add({Wave::Saw, 110, 440, 0.55, 0, 0.35, 0.1, 1, 0, 0, 0.25});
     }},
    {"SpeedUpgrade", 0.4,
     [](Voice& v) { // a quick zip upward
         v.add({Wave::Square, 300, 1500, 0.25, 0, 0.45, 0.002, 1});
         v.add({Wave::Triangle, 1500, 1500, 0.15, 0.24, 0.4, 0.002, 2});
     }},
    {"EndPointEnemy", 0.3,
     [](Voice& v) {
         v.add({Wave::Square, 260, 200, 0.28, 0, 0.5, 0.003, 1.5});
     }},
    {"BossFight", 0.8,
     [](Voice& v) { // war drums
         for (int i = 0; i < 3; ++i) v.add({Wave::Sine, 90, 50, 0.22, i * 0.25, 1.0, 0.002, 2});
         v.add({Wave::Noise, 1, 1, 0.3, 0.5, 0.3, 0.001, 3, 0, 0, 0.3});
     }},
    {"GameComplete", 1.3,
     [](Voice& v) { // a little fanfare
         const int steps[] = {0, 4, 7, 12};
         for (int i = 0; i < 3; ++i)
             v.add({Wave::Square, semitones(523, steps[i]), semitones(523, steps[i]), 0.16, i * 0.14, 0.35, 0.005, 1});
         for (int step : steps)
             v.add({Wave::Triangle, semitones(523, step), semitones(523, step), 0.8, 0.45, 0.3, 0.01, 1.2, 5, 0.01});
     }},
    {"Gamefail", 1.2,
     [](Voice& v) { // a sad descending line
         const int steps[] = {0, -1, -2, -5};
         for (int i = 0; i < 4; ++i)
             v.add({Wave::Triangle, semitones(392, steps[i]), semitones(392, steps[i]) * (i == 3 ? 0.94 : 1.0),
                    i == 3 ? 0.6 : 0.22, i * 0.22, 0.6, 0.01, 1, i == 3 ? 6.0 : 0.0, 0.02});
     }},
    {"Progression", 0.6,
     [](Voice& v) { // a soft chime
         for (int step : {0, 7, 12})
             v.add({Wave::Sine, semitones(1047, step), semitones(1047, step), 0.55, step * 0.01, 0.4, 0.003, 1.6});
     }},
    {"InDoor", 0.7,
     [](Voice& v) { // a two-tone door bell
         v.add({Wave::Sine, 659, 659, 0.35, 0, 0.7, 0.003, 1.3});
         v.add({Wave::Sine, 523, 523, 0.4, 0.28, 0.7, 0.003, 1.3});
     }},
    {"NextButton", 0.12,
     [](Voice& v) {
         v.add({Wave::Triangle, 700, 1100, 0.1, 0, 0.7, 0.002, 2});
     }},
    {"HumanEat", 0.35,
     [](Voice& v) { // a gulp
         v.add({Wave::Sine, 500, 160, 0.2, 0, 0.9, 0.005, 1.2});
         v.add({Wave::Noise, 1, 1, 0.12, 0.18, 0.4, 0.002, 2, 0, 0, 0.2});
     }},
    {"BossEat", 0.6,
     [](Voice& v) { // a big, low chomp
         v.add({Wave::Noise, 1, 1, 0.25, 0, 0.8, 0.001, 1.5, 0, 0, 0.4});
         v.add({Wave::Saw, 160, 60, 0.5, 0, 0.7, 0.003, 1.5, 0, 0, 0.4});
     }},
    {"Placement", 0.7,
     [](Voice& v) { // ding ding
         v.add({Wave::Sine, 1319, 1319, 0.3, 0, 0.7, 0.002, 1.5});
         v.add({Wave::Sine, 1760, 1760, 0.4, 0.25, 0.7, 0.002, 1.5});
     }},
    {"Hurt", 0.3,
     [](Voice& v) { // a short pained buzz
         v.add({Wave::Square, 240, 140, 0.25, 0, 0.6, 0.002, 1, 30, 0.05, 0.6});
     }},
    {"Music", kMusicSeconds,
     [](Voice& v) { // a light groove in five phrases: bass, a held pad, a bouncing lead, off-beat ticks
         struct Chord {
             int root;
             bool minor;
         };
         const Chord I{0, false}, IV{5, false}, V{7, false}, vi{9, true};
         // The last phrase ends on V, which leads back into the I that opens the loop.
         const Chord song[kMusicBars] = {I, IV, V, I, vi, IV, I, V, I, IV, V, I, IV, V, vi, V, vi, IV, I, V};
         const int leads[3][8] = {{0, 1, 2, 1, 3, 2, 1, 0}, {2, 1, 0, 1, 2, 3, 4, 3}, {4, 3, 2, 3, 1, 2, 0, 1}};
         for (int bar = 0; bar < kMusicBars; ++bar) {
             const double start = bar * kBarSeconds;
             const Chord c = song[bar];
             const int third = c.minor ? 3 : 4;
             const int tones[5] = {0, third, 7, 12, 12 + third};
             const double beat = kBarSeconds / 4;
             for (int b = 0; b < 4; ++b) {
                 const int octave = (bar / 4) % 2 == 1 && b == 2 ? 12 : 0;
                 const double hz = semitones(110, c.root + octave);
                 v.add({Wave::Triangle, hz, hz, 0.35, start + b * beat, 0.55, 0.005, 1.5});
                 v.add({Wave::Noise, 1, 1, 0.05, start + b * beat + beat / 2, 0.12, 0.001, 3, 0, 0, 0.9});
             }
             // The pad is held a little past its bar, so the chords overlap and never leave a gap.
             for (int step : {12, 12 + third, 19}) {
                 const double hz = semitones(110, c.root + step);
                 v.add({Wave::Square, hz, hz, kBarSeconds + 0.15, start, 0.16, 0.05, 0.35, 0, 0, 0.2});
             }
             const int* lead = leads[(bar / 4) % 3];
             for (int i = 0; i < 8; ++i) {
                 const double hz = semitones(110, c.root + 24 + tones[lead[(i + bar) % 8] % 5]);
                 v.add({Wave::Triangle, hz, hz, 0.18, start + i * beat / 2, 0.22, 0.004, 1.8});
             }
         }
     },
     true},
};

} // namespace

int main(int argc, char** argv) {
    const tools::Arguments args =
        tools::parseArguments(argc, argv, {},
                              "usage: sound_synth [FOLDER]   write every clip of the game into "
                              "FOLDER (default assets/sounds)\n"
                              "  --help   this text\n");
    if (args.plain.size() > 1) {
        std::fprintf(stderr, "error: one folder at most, found %zu\n", args.plain.size());
        return 2;
    }
    const std::string folder = args.plain.empty() ? "assets/sounds" : args.plain.front();
    for (const Recipe& r : recipes) {
        Voice voice(r.seconds, r.loops);
        r.build(voice);
        voice.levelTo(kLoudnessDb, kPeak);
        const std::string file = folder + "/" + r.name + ".wav";
        if (!writeWav(file, voice.samples())) {
            std::fprintf(stderr, "error: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("wrote %zu clips to %s\n", recipes.size(), folder.c_str());
    return 0;
}
