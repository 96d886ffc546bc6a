// Clip lengths read from the files' headers: exact on whole files, sound on cut or damaged ones.
#include "platform/ClipLength.h"

#include <doctest/doctest.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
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

// Bytes of the first Ogg page (header, segment table and body).
std::size_t firstPageBytes(const std::vector<std::uint8_t>& b)
{
    std::size_t size = 27 + b[26];
    for (std::size_t i = 0; i < b[26]; ++i) size += b[27 + i];
    return size;
}

std::uint32_t le32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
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

TEST_CASE("every shipped clip lasts, to the sample, as long as the decoder that plays it decodes")
{
    // The length the app times its steps by comes from the pages; the sound comes from
    // stb_vorbis. The two must agree, or a sequence would end before or after its clip.
    std::vector<std::filesystem::path> clips;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QALAMORA_ASSET_DIR))
        if (e.path().extension() == ".ogg") clips.push_back(e.path());
    std::sort(clips.begin(), clips.end());
    REQUIRE(clips.size() > 500);
    std::vector<short> piece(4096 * 2);
    int disagree = 0;
    for (const auto& clip : clips) {
        CAPTURE(clip.string());
        int error = 0;
        stb_vorbis* v = stb_vorbis_open_filename(clip.c_str(), &error, nullptr);
        REQUIRE(v);
        stb_vorbis_info info = stb_vorbis_get_info(v);
        long decoded = 0;
        for (int got; (got = stb_vorbis_get_samples_short_interleaved(v, info.channels, piece.data(), int(piece.size()))) > 0;)
            decoded += got;
        stb_vorbis_close(v);
        auto seconds = clipFileSeconds(clip);
        REQUIRE(seconds);
        CHECK(vorbisFileCommentsSound(clip));  // or the mixer would refuse it
        long fromPages = std::lround(*seconds * info.sample_rate);
        if (fromPages != decoded) ++disagree;
        CHECK(fromPages == decoded);
    }
    CHECK(disagree == 0);
}

TEST_CASE("A comment header whose lengths run past its end is refused before the decoder sees it")
{
    // Ogg's page checksum, to damage a page and keep it a valid page.
    auto crc = [](const std::vector<std::uint8_t>& b, std::size_t at, std::size_t size) {
        std::uint32_t c = 0;
        for (std::size_t i = 0; i < size; ++i) {
            c ^= std::uint32_t(i >= 22 && i < 26 ? 0 : b[at + i]) << 24;
            for (int k = 0; k < 8; ++k) c = c & 0x80000000u ? (c << 1) ^ 0x04c11db7u : c << 1;
        }
        return c;
    };
    const auto word = fileBytes(std::string(QALAMORA_TEST_DATA) + "/assets/audio/word.ogg");
    REQUIRE(vorbisCommentsSound(word));
    const std::size_t second = firstPageBytes(word);
    const std::size_t segments = word[second + 26];
    std::size_t pageSize = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) pageSize += word[second + 27 + i];
    const std::size_t packet = second + 27 + segments;  // the comment header starts the page
    REQUIRE(word[packet] == 3);
    struct Case { const char* what; std::size_t offset; std::uint32_t value; };
    const std::uint32_t vendor = le32At(word, packet + 7);
    const Case cases[] = {
        {"a vendor text of 4 GB", 7, 0xFFFFFFFFu},
        {"a vendor text one byte past the packet", 7, std::uint32_t(pageSize)},
        {"a billion comments", 11 + vendor, 1000000000u},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        auto bad = word;
        for (int k = 0; k < 4; ++k) bad[packet + c.offset + std::size_t(k)] = std::uint8_t(c.value >> (8 * k));
        std::uint32_t sum = crc(bad, second, pageSize);
        for (int k = 0; k < 4; ++k) bad[second + 22 + std::size_t(k)] = std::uint8_t(sum >> (8 * k));
        CHECK_FALSE(vorbisCommentsSound(bad));
        CHECK(clipSeconds(bad));  // the pages still hold together
    }
    CHECK_FALSE(vorbisCommentsSound(std::span(word.data(), second + 30)));  // cut inside the header
}
