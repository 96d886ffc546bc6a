/*
 * Turns the command line into an Options value and holds the help text. The arguments are read
 * once from left to right; each value is checked as it is met, and rules that span options or
 * apply to finished texts are checked after the loop. The first problem stops parsing with a
 * one-line message, so a caller gets either a complete set of options or none. Nothing is opened
 * or started here.
 */
#include "app/lib/App.h"

#include "learn/CalendarDay.h"

#include <charconv>
#include <cstdlib>

namespace qa {

// This text is kept apart from the parser below, so an option added to one must be added to the
// other.
const char* usageText()
{
    return "Usage: qalamora [options]\n"
           "  --scene NAME        start on screen NAME instead of the splash\n"
           "  --size WxH          window size in pixels (default 1280x800)\n"
           "  --fullscreen        full-screen window\n"
           "  --headless          no window: simulated time, silent audio\n"
           "  --frames N          end after N frames\n"
           "  --seconds S         end after S seconds (simulated when headless or scripted)\n"
           "  --seed N            repeatable random draws\n"
           "  --script FILE       feed input from FILE, one command a line\n"
           "  --trace             print every observable effect on standard output\n"
           "  --trace-places      also trace where each object that takes taps is on the screen\n"
           "  --screenshot PATH   write a PNG of the screen at the end of the run\n"
           "  --monkey N          N frames of random input on every screen reached\n"
           "  --check-content     check every scene and what it refers to, then exit\n"
           "  --list-screens      for each screen: its scene file, generator, scripts with their sources, assets\n"
           "  --locale CODE       use CODE as the system language (e.g. en, in, ar)\n"
           "  --prefs FILE        keep preferences in FILE\n"
           "  --assets DIR        read the assets from DIR\n"
           "  --microphone FILE   hear the WAV file FILE in place of the microphone (tests)\n"
           "  --export-voice PATH write the kept recordings as a voice pack (a folder, or PATH.zip), then exit\n"
           "  --voice-by NAME     who recorded them, for the voice pack's manifest\n"
           "  --voice-licence TEXT  the licence the recorder gives them, for the manifest\n"
           "  --import-voice PATH keep the recordings of a voice pack (a folder or a .zip), then exit\n"
           "  --today YYYY-MM-DD  take that date as today (for tests of practice across days)\n"
           "  --help, --version\n";
}

namespace {

// Succeeds only if the whole text is one number, so "12a" and an empty text fail. Whole numbers
// too large for T fail as well, and so does a minus sign when T is unsigned. `out` may be changed
// even on failure, which is why callers parse into a local first.
template <class T> bool number(const std::string& s, T& out)
{
    if (s.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = T(std::strtod(s.c_str(), &end));
        // strtod also accepts "inf" and "nan"; the finite check turns them away.
        return end == s.c_str() + s.size() && std::isfinite(out);
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}

}  // namespace

// When an option is repeated, the later value replaces the earlier one.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so `--scene --headless` names a screen
        // "--headless". Moving `i` on keeps the loop from reading the value as an option; `a`
        // still refers to the option's own name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
            out = args[++i];
            return true;
        };
        std::string v;
        // Flags are only recorded here, and --help does not stop the parsing: a bad option after
        // it is still an error.
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--trace") o.trace = true;
        else if (a == "--trace-places") o.tracePlaces = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--list-screens") o.listScreens = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; if (o.scene.empty()) { error = "--scene needs a screen name"; return std::nullopt; } }
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--locale") { if (!value(o.locale)) return std::nullopt; }
        else if (a == "--prefs") { if (!value(o.prefsFile)) return std::nullopt; }
        else if (a == "--assets") { if (!value(o.assets)) return std::nullopt; }
        else if (a == "--microphone") { if (!value(o.microphone)) return std::nullopt; }
        else if (a == "--import-voice") { if (!value(o.importVoice)) return std::nullopt; }
        else if (a == "--export-voice") { if (!value(o.exportVoice)) return std::nullopt; }
        else if (a == "--voice-by") { if (!value(o.voiceBy)) return std::nullopt; }
        else if (a == "--voice-licence") { if (!value(o.voiceLicence)) return std::nullopt; }
        else if (a == "--today") {
            if (!value(o.today)) return std::nullopt;
            // The date is checked now so that a bad one is reported as a command-line error, but
            // it is stored as text.
            if (!dayOfDate(o.today)) { error = "--today wants a date YYYY-MM-DD, not '" + o.today + "'"; return std::nullopt; }
        }
        else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            int w = 0, h = 0;
            // Splits at the first x: "1280x800" gives 1280 and 800, while "800x600x2" fails
            // because "600x2" is not a number. The range tests come last, once both sides have
            // been parsed.
            if (x == std::string::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384) {
                error = "--size wants WxH with each side from 64 to 16384, not '" + v + "'";
                return std::nullopt;
            }
            // Both sides can be in range and the area still too big: 16384x1024 is exactly the
            // limit of 16,777,216 pixels, and 16384x1025 is over it.
            if (long(w) * h > kMaxScreenPixels) {
                error = "--size " + v + " is too large: at most " + std::to_string(kMaxScreenPixels) +
                        " pixels (4096x4096), the frame is drawn off-screen at that size";
                return std::nullopt;
            }
            o.size = {w, h};
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            // Limits reads a negative count as no limit, so one is refused here. 0 is valid and
            // differs from leaving the option out: the run ends before its first engine frame.
            if (!number(v, n) || n < 0) { error = "--frames wants a whole number from 0, not '" + v + "'"; return std::nullopt; }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!number(v, s) || s < 0 || s > 1e6) { error = "--seconds wants a number of seconds, not '" + v + "'"; return std::nullopt; }
            o.seconds = s;
        } else if (a == "--seed") {
            unsigned s = 0;
            if (!value(v)) return std::nullopt;
            // Any value that fits an unsigned is accepted, 0 included; the optional keeps a seed
            // of 0 apart from no seed.
            if (!number(v, s)) { error = "--seed wants a whole number from 0, not '" + v + "'"; return std::nullopt; }
            o.seed = s;
        } else if (a == "--monkey") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!number(v, n) || n < 0) { error = "--monkey wants a number of frames, not '" + v + "'"; return std::nullopt; }
            o.monkey = n;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop, so one test covers both texts wherever they stood on the command
    // line. Texts that were not given are empty and pass.
    for (auto [name, text] : {std::pair{"--voice-by", &o.voiceBy}, std::pair{"--voice-licence", &o.voiceLicence}}) {
        // Shown to whoever imports the pack: plain text of one line.
        bool plain = text->size() <= 200;
        // Refuses control characters, tabs and line breaks among them. The unsigned type matters:
        // bytes from 0x80 up, as in UTF-8 letters, could be negative as plain char and would fail
        // the test. The limit counts bytes, so accented letters use up more of the 200.
        for (unsigned char c : *text) plain = plain && c >= 0x20 && c != 0x7f;
        if (!plain) { error = std::string(name) + " wants one line of text of at most 200 bytes"; return std::nullopt; }
    }
    // Each of the two is a whole run that ends in an exit, so they cannot be combined.
    if (!o.importVoice.empty() && !o.exportVoice.empty()) { error = "--import-voice and --export-voice go one at a time"; return std::nullopt; }
    return o;
}

}  // namespace qa
