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
};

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
    {"Music", 6.4,
     [](Voice& v) { // a light looping groove: bass, chords, a bouncing lead
         const int bass[] = {0, 0, 5, 7};
         for (int bar = 0; bar < 4; ++bar) {
             const double start = bar * 1.6;
             for (int beat = 0; beat < 4; ++beat)
                 v.add({Wave::Triangle, semitones(110, bass[bar]), semitones(110, bass[bar]), 0.35, start + beat * 0.4,
                        0.55, 0.005, 1.5});
             for (int step : {12, 16, 19})
                 v.add({Wave::Square, semitones(110, bass[bar] + step), semitones(110, bass[bar] + step), 1.5, start,
                        0.08, 0.05, 0.8, 0, 0, 0.2});
             const int lead[] = {24, 28, 31, 28, 26, 24, 19, 24};
             for (int i = 0; i < 8; ++i)
                 v.add({Wave::Triangle, semitones(110, bass[bar] + lead[(i + bar) % 8]),
                        semitones(110, bass[bar] + lead[(i + bar) % 8]), 0.18, start + i * 0.2, 0.22, 0.004, 1.8});
         }
     }},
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
        Voice voice(r.seconds);
        r.build(voice);
        voice.normalise(0.85);
        const std::string file = folder + "/" + r.name + ".wav";
        if (!writeWav(file, voice.samples())) {
            std::fprintf(stderr, "error: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("wrote %zu clips to %s\n", recipes.size(), folder.c_str());
    return 0;
}
