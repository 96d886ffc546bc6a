// Clip lengths read from the files' headers: exact on whole files, sound on cut or damaged ones.
#include "platform/ClipLength.h"

#include <doctest/doctest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace qa;

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    REQUIRE(in);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

void tag(std::vector<std::uint8_t>& b, const char* four)
{
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(four[i]));
}

struct Wav {
    std::uint32_t rate = 22050;
    std::uint16_t channels = 1, bits = 16;
    std::uint32_t frames = 0;
    std::uint32_t claimedData = 0;  // 0: the true size
    bool oddChunkFirst = false;
};

std::vector<std::uint8_t> wav(const Wav& w)
{
    std::vector<std::uint8_t> b;
    tag(b, "RIFF");
    put32(b, 0);
    tag(b, "WAVE");
    if (w.oddChunkFirst) {  // a 3-byte chunk and its pad byte
        tag(b, "LIST");
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    std::uint16_t block = std::uint16_t(w.channels * w.bits / 8);
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, w.channels);
    put32(b, w.rate);
    put32(b, w.rate * block);
    put16(b, block);
    put16(b, w.bits);
    tag(b, "data");
    std::uint32_t bytes = w.frames * block;
    put32(b, w.claimedData ? w.claimedData : bytes);
    b.resize(b.size() + bytes, 0);
    return b;
}

}  // namespace

TEST_CASE("Ogg Vorbis clips last as many samples as their last page says")
{
    // Sample counts of the fixtures at 22050 Hz.
    for (auto [name, samples] : {std::pair{"click.ogg", 2205}, {"click_long.ogg", 11025}, {"word.ogg", 27562}}) {
        CAPTURE(name);
        auto s = clipSeconds(fileBytes(std::string(QALAMORA_TEST_DATA) + "/assets/audio/" + name));
        REQUIRE(s);
        CHECK(*s == doctest::Approx(samples / 22050.0).epsilon(1e-12));
    }
    auto fromFile = clipFileSeconds(std::string(QALAMORA_TEST_DATA) + "/assets/audio/word.ogg");
    REQUIRE(fromFile);
    CHECK(*fromFile == doctest::Approx(27562 / 22050.0).epsilon(1e-12));
}

TEST_CASE("A cut or damaged Ogg file lasts up to its last whole page, and never reads past its end")
{
    // The music has many pages; a cut one loses only its last.
    auto whole = fileBytes(std::string(QALAMORA_ASSET_DIR) + "/audio/ui/music.ogg");
    double full = *clipSeconds(whole);

    auto cut = whole;
    cut.resize(cut.size() - 10);  // the last page loses its end
    auto s = clipSeconds(cut);
    REQUIRE(s);
    CHECK(*s < full);
    CHECK(*s > 0);

    auto damaged = whole;
    damaged[damaged.size() - 5] ^= 0x55;  // the last page fails its checksum
    auto d = clipSeconds(damaged);
    REQUIRE(d);
    CHECK(*d == *s);

    // A clip whose only page of sound is lost has no length, like one that holds no sound.
    auto word = fileBytes(std::string(QALAMORA_TEST_DATA) + "/assets/audio/word.ogg");
    word.resize(word.size() - 10);
    CHECK_FALSE(clipSeconds(word));

    for (std::size_t keep : {std::size_t(0), std::size_t(4), std::size_t(27), std::size_t(40)}) {
        CAPTURE(keep);
        CHECK_FALSE(clipSeconds(std::span(whole.data(), keep)));
    }
}

TEST_CASE("WAV clips: frames of the data chunk over the sample rate")
{
    struct Case { const char* what; Wav w; double seconds; };
    const Case cases[] = {
        {"mono 16-bit", {22050, 1, 16, 11025}, 0.5},
        {"stereo 24-bit", {48000, 2, 24, 60000}, 1.25},
        {"an odd-sized chunk before the format", {8000, 1, 8, 4000, 0, true}, 0.5},
        {"a data size larger than the file", {8000, 1, 16, 800, 0xFFFFFFFFu}, 0.1},
    };
    for (const auto& c : cases) {
        CAPTURE(c.what);
        auto s = clipSeconds(wav(c.w));
        REQUIRE(s);
        CHECK(*s == doctest::Approx(c.seconds));
    }
    CHECK_FALSE(clipSeconds(wav({22050, 1, 16, 0})));  // no samples
    auto noFormat = wav({22050, 1, 16, 100});
    std::memcpy(noFormat.data() + 12, "junk", 4);
    CHECK_FALSE(clipSeconds(noFormat));
    std::vector<std::uint8_t> text(64, 'x');
    CHECK_FALSE(clipSeconds(text));
}
