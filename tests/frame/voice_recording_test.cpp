// "rekam suara": a parent records alif in three taps with the microphone hearing a file, as a
// device would, and from then on alif speaks in that voice wherever the app's alif spoke; clear
// brings the app's own back. No microphone, a refused one, silence and a long take each say so.
#include "frame/LanguageSetting.h"
#include "platform/ClipLength.h"
#include "platform/OggVorbis.h"
#include "platform/VoiceClips.h"
#include "platform/WavFile.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <cmath>
#include <fstream>

using namespace qa;
using qa::test::Harness;
using qa::test::TempFolder;

namespace {

constexpr int kRate = 22050;

// `before` s of silence, `seconds` of a 440 Hz tone, `after` s of silence, as a WAV file.
std::filesystem::path toneFile(const TempFolder& dir, double before, double seconds, double after)
{
    Sound s{kRate, {}};
    for (int i = 0; i < int((before + seconds + after) * kRate); ++i) {
        double t = double(i) / kRate - before;
        s.samples.push_back(t >= 0 && t < seconds ? float(0.3 * std::sin(2 * 3.14159265358979 * 440 * t)) : 0.f);
    }
    auto bytes = wavBytes(s);
    auto path = dir / "microphone.wav";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// Records for as long as `seconds`, as a parent does: record, speak, record again.
void record(Harness& h, double seconds)
{
    h.tap("voice_record");
    h.wait(seconds);
    h.tap("voice_record");
}

std::string status(Harness& h) { return h.get("voice_status").text->text; }

// The clip that speaks when alif is tapped on the letter page.
std::string alifOnLetterPage(Harness& h)
{
    h.openIn("huruf");
    h.tap("1_alif");
    return h.clips().back();
}

// A microphone the user will not allow: it asks, then is refused.
struct RefusedMicrophone : Microphone {
    void start() override { asked = 2; }
    void stop() override {}
    State state() override { return asked > 0 && --asked == 0 ? State::refused : asked > 0 ? State::asking : State::refused; }
    int rate() const override { return kRate; }
    std::vector<float> take() override { return {}; }
    int asked = 0;
};

}  // namespace

TEST_CASE("a parent records alif in three taps: trimmed, kept, and from then on alif speaks in that voice everywhere")
{
    TempFolder dir;
    Harness h;
    h.voices.setFolder(dir / "voice");
    h.hearFile(toneFile(dir, 0.8, 1.0, 1.2));  // a second of tone, silence around it
    h.openIn("orang tua");
    h.tap("button_parents_voice");
    h.waitFor("rekam suara");
    h.frame();
    CHECK(h.get("voice_group").text->text == "Alif");  // alif first

    record(h, 3.2);
    CHECK(status(h) == "Dengarkan, lalu ketuk Simpan.");
    h.tap("voice_play");  // what was heard, before it is kept
    CHECK(h.clips().back() == VoiceAssets::kTake);
    h.tap("voice_keep");
    CHECK(status(h) == "Disimpan: suara Anda diputar di seluruh aplikasi.");
    CHECK(h.get("voice_item_0_kept").active);

    // Kept in the data folder, trimmed to the tone with a little around it, at the app's loudness.
    const auto kept = dir / "voice" / "1_alif.ogg";
    REQUIRE(std::filesystem::is_regular_file(kept));
    auto seconds = clipFileSeconds(kept);
    REQUIRE(seconds);
    CHECK(std::abs(*seconds - 1.0) <= 0.2);
    auto bytes = std::ifstream(kept, std::ios::binary);
    std::vector<std::uint8_t> ogg((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
    std::string why;
    auto sound = decodeVorbis(ogg, 10, why);
    REQUIRE(sound);
    CHECK(rmsDb(sound->samples) == doctest::Approx(kVoiceLoudnessDb).epsilon(0.05));

    // The letter page plays it, for as long as it lasts; so does every other screen's copy of alif.
    CHECK(alifOnLetterPage(h) == "voice/1_alif.ogg");
    CHECK(h.engine->clipLength("audio/hijaiyah/1_alif.ogg") == doctest::Approx(*seconds));
    CHECK(h.platform.assets->playedAs("Sound/Hijaiyah/01_1_alif.ogg") == "voice/1_alif.ogg");
    CHECK(h.platform.assets->playedAs("audio/hijaiyah/2_ba.ogg") == "audio/hijaiyah/2_ba.ogg");

    // Clear: the app's own alif again.
    h.openIn("rekam suara");
    h.tap("voice_clear");
    CHECK(status(h) == "Suara aplikasi dipakai lagi.");
    CHECK_FALSE(std::filesystem::exists(kept));
    CHECK_FALSE(h.engine->findIncludingInactive("voice_item_0_kept")->active);
    CHECK(alifOnLetterPage(h) == "audio/hijaiyah/1_alif.ogg");
}

TEST_CASE("a syllable and a praise are recorded in their own place: ba with fathah, the first English praise")
{
    TempFolder dir;
    Harness h;
    h.voices.setFolder(dir / "voice");
    h.hearFile(toneFile(dir, 0.3, 0.6, 0.5));
    h.openIn("rekam suara");
    h.tap("voice_next");  // ba
    h.tap("voice_item_1");  // with fathah
    CHECK(h.get("voice_saying").text->text == "بَ");
    record(h, 1.6);
    h.tap("voice_keep");
    CHECK(h.voices.keptIds() == std::vector<std::string>{"2_ba.fatkha"});
    CHECK(h.platform.assets->playedAs("audio/harakat/fatkha/02_ba.ogg") == "voice/2_ba.fatkha.ogg");
    CHECK(h.platform.assets->playedAs("audio/Fatkha/02_ba.ogg") == "voice/2_ba.fatkha.ogg");
    CHECK(h.platform.assets->playedAs("audio/hijaiyah/2_ba.ogg") == "audio/hijaiyah/2_ba.ogg");

    h.tap("voice_prev");
    h.tap("voice_prev");  // round to the last group: the English praise
    CHECK(h.get("voice_group").text->text == "Pujian (Bahasa Inggris)");
    CHECK(h.get("voice_saying").text->text == "Great job!");
    CHECK_FALSE(h.engine->findIncludingInactive("voice_item_6")->active);  // five praises and "try again"
    record(h, 1.6);
    h.tap("voice_keep");
    CHECK(h.platform.assets->playedAs("audio/ui/praise_en_1.ogg") == "voice/praise_en_1.ogg");
}

TEST_CASE("what stands in the way of a recording is said on the screen, in the app's language")
{
    struct Case {
        const char* story;
        const char* language;
        std::function<void(Harness&, TempFolder&)> setUp;
        double seconds;  // recorded for, 0: the record button alone
        const char* said;
    };
    static RefusedMicrophone refused;
    const Case cases[] = {
        {"no microphone", "Indonesia", [](Harness&, TempFolder&) {}, 0, "Tidak ada mikrofon."},
        {"no microphone, in English", "English", [](Harness&, TempFolder&) {}, 0, "No microphone was found."},
        {"a microphone file that is no WAV", "Indonesia",
         [](Harness& h, TempFolder& d) { std::ofstream(d / "x.wav") << "not sound"; h.hearFile(d / "x.wav"); }, 0, "Tidak ada mikrofon."},
        {"the user refuses the microphone", "English",
         [](Harness& h, TempFolder&) {
             h.platform.microphone = &refused;
             h.engine = std::make_unique<Engine>(h.platform, h.registry);
         },
         0.5, "The microphone was not allowed."},
        {"only silence is heard", "Indonesia", [](Harness& h, TempFolder& d) { h.hearFile(toneFile(d, 3, 0, 0)); }, 2,
         "Tidak terdengar suara. Coba lagi."},
        {"keep before anything was recorded", "English", [](Harness& h, TempFolder& d) { h.hearFile(toneFile(d, 0, 1, 0)); }, -1,
         "Record first, then Keep."},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.story));
        TempFolder dir;
        Harness h;
        h.voices.setFolder(dir / "voice");
        c.setUp(h, dir);
        h.openIn("rekam suara", c.language);
        if (c.seconds > 0) record(h, c.seconds);
        else if (c.seconds == 0) h.tap("voice_record");
        else h.tap("voice_keep");
        if (c.seconds > 0 && std::string(c.story).find("refuses") != std::string::npos) {
            // the page asked first, and the record button is a record button again
            CHECK(h.texts("voice_status").size() >= 2);
        }
        CHECK(status(h) == c.said);
        CHECK(h.voices.keptIds().empty());
    }
}

TEST_CASE("a recording stops by itself at ten seconds, and what is kept is cut there")
{
    TempFolder dir;
    Harness h;
    h.voices.setFolder(dir / "voice");
    h.hearFile(toneFile(dir, 0, 14, 0));
    h.openIn("rekam suara", "English");
    h.tap("voice_record");
    h.wait(9.5);
    CHECK(h.get("voice_record_label").text->text == "Stop");
    h.wait(1);
    CHECK(h.get("voice_record_label").text->text == "Record");
    CHECK(status(h) == "Cut at 10 seconds. Listen, then Keep.");
    h.tap("voice_keep");
    auto seconds = clipFileSeconds(dir / "voice" / "1_alif.ogg");
    REQUIRE(seconds);
    CHECK(*seconds <= 10.0);
    CHECK(*seconds > 9.9);
}

TEST_CASE("kept letters speak on every screen that names a letter: the quiz's question, practice, the letter cards")
{
    TempFolder dir;
    Harness h;
    h.voices.setFolder(dir / "voice");
    Sound tone{kRate, std::vector<float>(std::size_t(kRate / 2), 0.f)};
    for (std::size_t i = 0; i < tone.samples.size(); ++i) tone.samples[i] = float(0.3 * std::sin(2 * 3.14159265358979 * 440 * double(i) / kRate));
    auto ogg = encodeVorbis(tone, "letter");
    REQUIRE(ogg);
    std::string why;
    for (const auto& g : h.voices.catalogue().groups())
        if (!g.arabic.empty()) REQUIRE(h.voices.keep(g.clips.front()->id, *ogg, why));  // every letter's name

    auto shipped = [](const std::vector<std::string>& clips) {
        return std::count_if(clips.begin(), clips.end(), [](const std::string& c) { return c.starts_with("audio/hijaiyah/") || c.starts_with("Sound/Hijaiyah/"); });
    };
    auto kept = [](const std::vector<std::string>& clips) {
        return std::count_if(clips.begin(), clips.end(), [](const std::string& c) { return c.starts_with("voice/"); });
    };
    for (const char* screen : {"kuis huruf", "latihan", "detail hijaiyah"}) {
        CAPTURE(std::string(screen));
        h.trace.clear();
        h.openIn(screen);
        h.wait(1);
        if (std::string(screen) == "detail hijaiyah") h.tap("suara");
        h.wait(1);
        CHECK(kept(h.clips()) >= 1);
        CHECK(shipped(h.clips()) == 0);
    }
}

namespace {

// The page's files, as a test holds them: a pack ready to be picked, what was offered.
struct TestPackFiles : PackFiles {
    explicit TestPackFiles(std::filesystem::path dir) : dir(std::move(dir)) {}
    void pick() override { asked = true; }
    std::optional<std::string> picked() override
    {
        if (!asked || pack.empty()) return std::nullopt;
        asked = false;
        return pack.string();
    }
    std::string scratch() override { return (dir / "out.zip").string(); }
    void offer(const std::string& path, const std::string& name) override { offered.emplace_back(path, name); }
    std::filesystem::path dir, pack;
    bool asked = false;
    std::vector<std::pair<std::string, std::string>> offered;
};

}  // namespace

TEST_CASE("in a page, a voice pack comes from the person's files and the kept recordings go to them")
{
    TempFolder dir;
    {
        Harness desktop;
        desktop.openIn("rekam suara");
        CHECK_FALSE(desktop.engine->findIncludingInactive("voice_import")->active);  // the command line moves packs there
    }
    TestPackFiles files(dir.path());
    Harness h;
    h.voices.setFolder(dir / "teacher");
    h.platform.packFiles = &files;
    h.engine = std::make_unique<Engine>(h.platform, h.registry);
    h.openIn("rekam suara", "English");
    h.tap("voice_export");
    CHECK(status(h) == "There is no recording to share yet.");
    CHECK(files.offered.empty());

    Sound tone{kRate, std::vector<float>(std::size_t(kRate), 0.f)};
    for (std::size_t i = 0; i < tone.samples.size(); ++i) tone.samples[i] = float(0.3 * std::sin(2 * 3.14159265358979 * 440 * double(i) / kRate));
    auto ogg = encodeVorbis(tone, "alif");
    std::string why;
    REQUIRE(h.voices.keep("1_alif", *ogg, why));
    h.tap("voice_export");
    CHECK(status(h) == "Voice pack saved: 1 recording.");
    REQUIRE(files.offered.size() == 1);
    CHECK(files.offered[0] == std::pair<std::string, std::string>{files.scratch(), "qalamora-voice.zip"});

    // On another device: that pack, with a broken clip added beside it.
    Harness pupil;
    TestPackFiles theirs(dir.path());
    pupil.voices.setFolder(dir / "pupil");
    pupil.platform.packFiles = &theirs;
    pupil.engine = std::make_unique<Engine>(pupil.platform, pupil.registry);
    pupil.openIn("rekam suara", "English");
    pupil.tap("voice_import");
    CHECK(theirs.asked);
    pupil.frames(3);  // the person is still choosing
    CHECK(pupil.voices.keptIds().empty());
    theirs.pack = files.scratch();
    pupil.frame();
    CHECK(status(pupil) == "Imported 1 recording.");
    CHECK(pupil.voices.keptIds() == std::vector<std::string>{"1_alif"});
    CHECK(pupil.get("voice_item_0_kept").active);

    std::ofstream(dir / "broken.zip") << "PK not a zip";
    theirs.pack = dir / "broken.zip";
    pupil.tap("voice_import");
    pupil.frame();
    CHECK(status(pupil) == "That voice pack could not be read.");
}
