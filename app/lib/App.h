// What main() needs: the script list, the command line, the headless run and the content check.
#pragma once

#include "engine/Engine.h"
#include "platform/InputSynth.h"
#include "platform/Platform.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qa {

void registerScripts(ScriptRegistry& registry);
void resetAppValues();  // every app-wide value back to its app-start value
// Boots on `scene` as a child reaches it from the menus: the app language is what the menu
// screens would have made it (the stored choice, else the system's language). False when the
// screen cannot be loaded.
bool bootAsReached(Engine& engine, const std::string& scene);

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool trace = false;
    bool tracePlaces = false;
    bool checkContent = false;
    bool listScreens = false;
    bool help = false;
    bool version = false;
    Size size{1280, 800};
    std::string scene = "splash";
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::optional<int> monkey;
    std::string script;
    std::string screenshot;
    std::string locale;     // overrides the system's language code
    std::string prefsFile;  // preferences file instead of the default one
    std::string assets;     // asset folder instead of the one found next to the program
    std::string microphone;   // a WAV file heard in place of the microphone
    std::string importVoice;  // a voice pack to import, then exit
    std::string exportVoice;  // where to export the kept recordings as a voice pack, then exit
    std::string voiceBy;      // who recorded them, for the pack's manifest
    std::string voiceLicence; // under what licence, as the recorder states it
    std::string today;      // "YYYY-MM-DD": the calendar day instead of the system's
};

// The largest screen, in pixels, a window or an off-screen frame may have (--size).
constexpr long kMaxScreenPixels = 4096L * 4096;

// Parses argv; on a bad option returns nullopt with `error` set to a one-line message.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usageText();

constexpr double kFrameTime = 1.0 / 60.0;

// One line of an input script, already parsed.
struct ScriptCommand {
    enum Kind { Wait, Frames, Tap, Press, Move, Release, Touch, KeyBack, KeyFocus, Screenshot, GatePass } kind = Wait;
    int line = 0;
    double number = 0;  // seconds or frames
    Vec2 point;
    TouchPhase phase = TouchPhase::Began;
    FocusKey focus = FocusKey::None;
    std::string text;  // object name or file path
};
std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text, std::string& error);

// Turns script commands into per-frame input. Drives any engine, headless or windowed.
class InputPlayer {
public:
    explicit InputPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    // Input for the next frame; false when the script is over. `error` is set for a bad tap.
    bool next(Engine& engine, InputState& input, std::string& error, std::string& screenshot);

private:
    bool step(Engine& engine, std::string& error, std::string& screenshot);
    bool startWait(const ScriptCommand& c);  // false for a wait of no frames
    bool tap(Engine& engine, const ScriptCommand& c, std::string& error);
    bool tapNamed(Engine& engine, const std::string& name, int line, std::string& error);
    bool answerGate(Engine& engine, std::string& error);

    std::vector<ScriptCommand> commands_;
    // `gate pass`: frames left to wait for the parents' gate to ask (-1: not waiting), then
    // the keys of its answer, tapped one after the other.
    int gateFramesLeft_ = -1;
    int gateLine_ = 0;
    std::vector<std::string> kGateKeys_;
    std::size_t pc_ = 0;
    int framesLeft_ = -1;    // frames still to wait for the current command
    bool tapReleasePending_ = false;
    InputSynth synth_;
};

// Random taps, drags, touches and back keys for `frames` frames on whatever screen is shown.
class Monkey {
public:
    explicit Monkey(unsigned seed) : rng_(seed) {}
    void next(Engine& engine, InputState& input);

private:
    void step(Engine& engine);

    InputSynth synth_;
    std::mt19937 rng_;
    int holdFrames_ = 0;
    bool touching_ = false;
    Vec2 at_;
};

// Loads every scene and checks what each refers to; prints the faults and returns their count.
int checkContent(Assets& assets, const ScriptRegistry& registry, std::FILE* out);
// For each screen: its scene file, its generator, the scripts it uses and their source files, and
// its assets (one block a screen). Returns the number of screens that could not be read.
int listScreens(Assets& assets, const ScriptRegistry& registry, std::FILE* out);
// The names of engine/ObjectNames.h that no object of `objectNames` bears.
std::vector<std::string> sharedNameFaults(const std::set<std::string>& objectNames);

}  // namespace qa
