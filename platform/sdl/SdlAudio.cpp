#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/SdlLibraries.h"

#include "base/DeveloperLog.h"
#include "platform/ClipLength.h"
#include "platform/Files.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qa::sdl {

namespace {

// stb_vorbis takes all its memory for a clip from a buffer of ours, never from malloc: a clip
// whose headers ask for more is refused rather than decoded, and nothing it does with its
// memory on a damaged file (it has leaked and freed wrongly on some) reaches the heap. The
// shipped clips need at most 172 KB.
constexpr std::size_t kVorbisBytes = 1u << 20;

stb_vorbis* openVorbis(const std::string& file, std::vector<char>& arena)
{
    if (!vorbisFileCommentsSound(file)) {
        developerLog("refused clip " + file + ": its comment header does not hold together");
        return nullptr;
    }
    arena.resize(kVorbisBytes);
    stb_vorbis_alloc alloc{arena.data(), int(arena.size())};
    int error = 0;
    return stb_vorbis_open_filename(file.c_str(), &error, &alloc);
}


}  // namespace

// A piece of music being played: its file read as it goes, and turned into the device's format.
// Music recorded at the device's rate in one or two channels (all of the app's) is read
// straight from the decoder's samples; anything else goes through a converter.
struct SdlAudio::Music : Mixer::Stream {
    std::vector<char> arena;  // the decoder's memory, kept until it is closed
    stb_vorbis* file = nullptr;
    SDL_AudioStream* convert = nullptr;  // only when the music is not at the device's rate
    int channels = 0;
    std::vector<float> decoded;
    std::size_t at = 0;  // frames of `decoded` already played (direct reading)
    std::size_t frames = 0;  // frames in `decoded`
    std::vector<float> ready;
    ~Music() override
    {
        if (convert) SDL_FreeAudioStream(convert);
        if (file) stb_vorbis_close(file);
    }
    // The next piece of the file, looping at its end; false when it gives nothing at all.
    bool decodeNext()
    {
        decoded.resize(std::size_t(1024 * channels));
        for (int tries = 0; tries < 2; ++tries) {
            int got = stb_vorbis_get_samples_float_interleaved(file, channels, decoded.data(), int(decoded.size()));
            if (got > 0) {
                frames = std::size_t(got);
                at = 0;
                return true;
            }
            stb_vorbis_seek_start(file);
        }
        return false;
    }
    // Adds `count` samples of the device's stereo stream to `out`, looping at the end.
    void render(float* out, std::size_t count) override
    {
        if (!convert) return mixDirect(out, count);
        std::size_t bytes = count * sizeof(float);
        int guard = 0;
        while (std::size_t(SDL_AudioStreamAvailable(convert)) < bytes && guard++ < 64) {
            if (!decodeNext()) break;
            SDL_AudioStreamPut(convert, decoded.data(), int(frames * std::size_t(channels) * sizeof(float)));
        }
        ready.resize(count);
        int got = std::max(0, SDL_AudioStreamGet(convert, ready.data(), int(bytes)));
        for (std::size_t i = 0, n = std::size_t(got) / sizeof(float); i < n; ++i) out[i] += ready[i];
    }
    void mixDirect(float* out, std::size_t count)
    {
        for (std::size_t i = 0; i + 1 < count;) {
            if (at >= frames && !decodeNext()) return;
            std::size_t n = std::min(frames - at, (count - i) / 2);
            const float* in = decoded.data() + at * std::size_t(channels);
            if (channels == 1)
                for (std::size_t k = 0; k < n; ++k, i += 2) out[i] += in[k], out[i + 1] += in[k];
            else
                for (std::size_t k = 0; k < 2 * n; ++k, ++i) out[i] += in[k];
            at += n;
        }
    }
};

SdlAudio::SdlAudio(Assets& assets, Clock& clock, bool enabled) : assets_(assets), enabled_(enabled), silent_(assets, clock) {}

void SdlAudio::open()
{
    if (tried_) return;
    tried_ = true;
    if (!enabled_) return;
    shared_ = new Device;
    shared_->owner = this;
#if defined(__EMSCRIPTEN__)
    openDevice(*shared_);  // a browser page has no threads; its device opens at once
    opened();
#else
    opening_ = true;
    opener_ = std::thread([d = shared_] {
        openDevice(*d);
        SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread is not one of SDL's
    });
#endif
}

void SdlAudio::openDevice(Device& d)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        d.error = SDL_GetError();
        d.state = -1;
        return;
    }
    // Every clip and the music are recorded at 22050 Hz or less: a faster device would only
    // resample and mix twice the samples for nothing. 1024 frames are about 46 ms of sound, the
    // latency of the common 2048-frame buffer at 44.1 kHz; on a still screen the device's thread,
    // which decodes and mixes the music, then wakes half as often as with 512 frames and takes
    // about a quarter less CPU. It opens paused: the main thread starts it.
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::mix;
    want.userdata = &d;
    d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (d.id == 0) {
        d.error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.state = -1;
        return;
    }
    d.rate = have.freq;
    d.state = 1;
}

void SdlAudio::opened()
{
    if (opener_.joinable()) opener_.join();
    opening_ = false;
    if (shared_->state == 1) {
        subsystem_ = true;
        device_ = shared_->id;
        rate_ = shared_->rate;
        mixer_.setRate(rate_);
        open_ = true;
        SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    } else {
        developerLog("no sound (" + shared_->error + ")");
    }
    startEarly();  // on the device, or simulated when there is none
}

void SdlAudio::waitUntilOpen()
{
    if (opening_) opened();
}

void SdlAudio::pause(bool paused)
{
    paused_ = paused;
    silent_.pause(paused);
    if (open_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// A clip the asset store cannot read (missing, empty, not a sound, no regular file, claiming too
// long) is passed over without a word: the screen that names it said so once when it opened.
bool SdlAudio::readable(const std::string& clip) { return assets_.exists(clip) && assets_.clipLength(clip).has_value(); }

VoiceId SdlAudio::early(const std::string& clip, float volume, bool music)
{
    if (!readable(clip)) return 0;
    if (music) std::erase_if(early_, [](const Early& e) { return e.music; });  // one piece at a time
    VoiceId id = nextEarly_++;
    early_.push_back({id, clip, std::clamp(volume, 0.f, 1.f), music});
    return id;
}

SdlAudio::Early* SdlAudio::findEarly(VoiceId voice)
{
    auto it = std::find_if(early_.begin(), early_.end(), [voice](const Early& e) { return e.id == voice; });
    return it == early_.end() ? nullptr : &*it;
}

void SdlAudio::startEarly()
{
    for (const Early& e : std::exchange(early_, {}))
        startedAs_[e.id] = e.music ? stream(e.clip, e.volume) : play(e.clip, e.volume);
}

VoiceId SdlAudio::current(VoiceId voice) const
{
    auto it = startedAs_.find(voice);
    return it == startedAs_.end() ? voice : it->second;
}

SdlAudio::~SdlAudio()
{
    if (!shared_) return;
    if (leaveToProcessEnd_) {
        // Left to the process's end, silent: a device still opening is never started, and an
        // open one calls back into nothing of this object.
        if (opener_.joinable()) opener_.detach();
        if (device_) {
            SDL_LockAudioDevice(device_);
            shared_->owner = nullptr;
            SDL_UnlockAudioDevice(device_);
            SDL_PauseAudioDevice(device_, 1);
        }
        shared_->owner = nullptr;
        sdl::leaveToProcessEnd();
        return;  // shared_ stays with the device and its thread
    }
    if (opener_.joinable()) opener_.join();
    if (shared_->state == 1 && !device_) {  // opened, but never taken up
        device_ = shared_->id;
        subsystem_ = true;
    }
    if (device_) SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
    mixer_.setMusic(nullptr);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete shared_;
}

void SdlAudio::mix(void* device, std::uint8_t* stream, int bytes)
{
    SdlAudio* owner = static_cast<Device*>(device)->owner;
    if (!owner) {
        std::memset(stream, 0, std::size_t(bytes));
        return;
    }
    owner->mixer_.mix(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float));
}

namespace {

constexpr int kPieceFrames = 4096;

// Takes what the converter has ready onto the end of `out`.
bool drain(SDL_AudioStream* s, std::vector<std::int16_t>& out)
{
    int ready = SDL_AudioStreamAvailable(s);
    if (ready <= 0) return ready == 0;
    std::size_t at = out.size();
    out.resize(at + std::size_t(ready) / sizeof(std::int16_t));
    int got = SDL_AudioStreamGet(s, out.data() + at, ready);
    out.resize(at + std::size_t(std::max(0, got)) / sizeof(std::int16_t));
    return got >= 0;
}

// Puts `bytes` of the converter's input in and takes its output, a piece at a time: converted
// whole, a clip of a few seconds would pass through buffers several times its final size.
bool convert(SDL_AudioStream* s, const Uint8* pcm, std::size_t bytes, std::size_t piece, std::vector<std::int16_t>& out)
{
    for (std::size_t at = 0; at < bytes; at += piece)
        if (SDL_AudioStreamPut(s, pcm + at, int(std::min(piece, bytes - at))) != 0 || !drain(s, out)) return false;
    return true;
}

}  // namespace

std::optional<Mixer::Samples> decodeClip(const std::string& file, int deviceRate)
{
    // Read at the file's rate a piece at a time, and converted to the device's 16-bit format
    // on the way: the clip is held whole only once, as it is played.
    Mixer::Samples out;
    SDL_AudioStream* s = nullptr;
    bool ok = false;
    if (!isRegularFile(file)) return std::nullopt;  // never a FIFO or a device, which could hold the load
    if (file.ends_with(".wav")) {
        SDL_AudioSpec spec{};
        Uint8* pcm = nullptr;
        Uint32 pcmBytes = 0;
        if (!SDL_LoadWAV(file.c_str(), &spec, &pcm, &pcmBytes)) return std::nullopt;
        s = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, deviceRate);
        std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * std::max<std::size_t>(1, spec.channels);
        ok = s && convert(s, pcm, pcmBytes, kPieceFrames * frameBytes, out);
        SDL_FreeWAV(pcm);
    } else {
        std::vector<char> arena;
        stb_vorbis* v = openVorbis(file, arena);
        if (!v) return std::nullopt;
        stb_vorbis_info info = stb_vorbis_get_info(v);
        int channels = info.channels, rate = int(info.sample_rate);
        s = channels > 0 && rate > 0 ? SDL_NewAudioStream(AUDIO_F32SYS, Uint8(channels), rate, AUDIO_S16SYS, 2, deviceRate) : nullptr;
        if (s) {
            // Memory reserved for a clip whatever its pages claim.
            double frames = std::min(double(stb_vorbis_stream_length_in_samples(v)) / double(rate), kMaxClipSeconds) * double(deviceRate);
            out.reserve(std::size_t(frames + 1) * 2 + 2 * kPieceFrames);
            // Samples as floats, which SDL clamps into 16 bits: stb_vorbis's own 16-bit path
            // overflows on the out-of-range values a damaged clip decodes to.
            std::vector<float> piece(std::size_t(kPieceFrames * channels));
            ok = true;
            while (ok) {
                int got = stb_vorbis_get_samples_float_interleaved(v, channels, piece.data(), int(piece.size()));
                if (got <= 0) break;
                ok = convert(s, reinterpret_cast<const Uint8*>(piece.data()), std::size_t(got * channels) * sizeof(float), piece.size() * sizeof(float), out);
            }
        }
        stb_vorbis_close(v);
    }
    ok = ok && SDL_AudioStreamFlush(s) == 0 && drain(s, out);
    if (s) SDL_FreeAudioStream(s);
    if (!ok || out.empty()) return std::nullopt;
    return out;
}

const SdlAudio::Samples* SdlAudio::samples(const std::string& clip)
{
    if (auto known = mixer_.cached(clip)) return *known;  // a clip that failed is not tried again: one log line is enough
    std::optional<Samples> decoded;
    if (readable(clip)) {
        decoded = decodeClip(assets_.filePath(clip), rate_);
        if (!decoded) developerLog("cannot load clip " + clip);
    }
    SDL_LockAudioDevice(device_);  // keeping it may free clips the callback has finished with
    const Samples* s = mixer_.keep(clip, std::move(decoded));
    SDL_UnlockAudioDevice(device_);
    return s;
}

VoiceId SdlAudio::play(const std::string& clip, float volume)
{
    if (waitingForDevice()) return early(clip, volume, false);
    if (!open_) return silent_.play(clip, volume);
    const Samples* s = samples(clip);
    if (!s) return 0;
    SDL_LockAudioDevice(device_);
    VoiceId id = mixer_.play(*s, volume);
    SDL_UnlockAudioDevice(device_);
    return id;
}

VoiceId SdlAudio::stream(const std::string& clip, float volume)
{
    if (waitingForDevice()) return early(clip, volume, true);
    if (!open_) return silent_.stream(clip, volume);
    if (!readable(clip)) return 0;
    auto music = std::make_unique<Music>();
    music->file = openVorbis(assets_.filePath(clip), music->arena);
    if (!music->file) {
        developerLog("cannot open music " + clip);
        return 0;
    }
    stb_vorbis_info info = stb_vorbis_get_info(music->file);
    music->channels = info.channels;
    bool direct = int(info.sample_rate) == rate_ && (info.channels == 1 || info.channels == 2);
    if (!direct) {
        music->convert = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(info.channels), int(info.sample_rate), AUDIO_F32SYS, 2, rate_);
        if (!music->convert) return 0;
    }
    SDL_LockAudioDevice(device_);
    mixer_.setMusic(std::move(music), volume);  // one piece at a time: the last one ends
    SDL_UnlockAudioDevice(device_);
    musicVoice_ = nextMusic_++;
    if (nextMusic_ == 0) nextMusic_ = kMusicIds;
    return musicVoice_;
}

void SdlAudio::stopMusic()
{
    mixer_.setMusic(nullptr);
    musicVoice_ = 0;
}

void SdlAudio::stop(VoiceId voice)
{
    if (Early* e = findEarly(voice)) {
        early_.erase(early_.begin() + (e - early_.data()));
        return;
    }
    voice = current(voice);
    if (open_ && voice && voice == musicVoice_) {
        SDL_LockAudioDevice(device_);
        stopMusic();
        SDL_UnlockAudioDevice(device_);
        return;
    }
    if (!open_) return silent_.stop(voice);
    SDL_LockAudioDevice(device_);
    mixer_.stop(voice);
    SDL_UnlockAudioDevice(device_);
}

bool SdlAudio::isPlaying(VoiceId voice)
{
    if (findEarly(voice)) return true;  // it starts with the device
    voice = current(voice);
    if (open_ && voice && voice == musicVoice_) return true;
    if (!open_) return silent_.isPlaying(voice);
    return mixer_.isPlaying(voice);
}

void SdlAudio::setVolume(VoiceId voice, float volume)
{
    if (Early* e = findEarly(voice)) {
        e->volume = std::clamp(volume, 0.f, 1.f);
        return;
    }
    voice = current(voice);
    if (open_ && voice && voice == musicVoice_) {
        SDL_LockAudioDevice(device_);
        mixer_.setMusicVolume(volume);
        SDL_UnlockAudioDevice(device_);
        return;
    }
    if (!open_) return silent_.setVolume(voice, volume);
    SDL_LockAudioDevice(device_);
    mixer_.setVolume(voice, volume);
    SDL_UnlockAudioDevice(device_);
}

double SdlAudio::untilVoiceEnds()
{
    if (!open_) return silent_.untilVoiceEnds();
    SDL_LockAudioDevice(device_);
    double until = mixer_.untilVoiceEnds(rate_);
    SDL_UnlockAudioDevice(device_);
    return until;
}

void SdlAudio::forget(const std::string& clip)
{
    if (!open_) return;
    SDL_LockAudioDevice(device_);
    mixer_.forget(clip);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::tick(double)
{
    if (opening_ && shared_->state != 0) opened();
    if (open_) mixer_.compact();
}

}  // namespace qa::sdl
