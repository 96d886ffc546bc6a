#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace qa::sdl {

namespace {
SdlAudio* current = nullptr;  // SDL_mixer's "channel finished" hook takes no user data
VoiceBook* currentBook = nullptr;
}  // namespace

// The SDL_mixer calls the app makes, looked up in the library once it is opened.
struct SdlAudio::Mixer {
    void* library = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ChannelFinished) ChannelFinished = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;

    bool load()
    {
        library = SDL_LoadObject(QALAMORA_MIXER_LIBRARY);
        if (!library) return false;
        bool all = true;
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(library, name));
            all = all && fn;
        };
        find(Init, "Mix_Init");
        find(Quit, "Mix_Quit");
        find(OpenAudio, "Mix_OpenAudio");
        find(CloseAudio, "Mix_CloseAudio");
        find(AllocateChannels, "Mix_AllocateChannels");
        find(ChannelFinished, "Mix_ChannelFinished");
        find(HaltChannel, "Mix_HaltChannel");
        find(FreeChunk, "Mix_FreeChunk");
        find(LoadWAV_RW, "Mix_LoadWAV_RW");
        find(Playing, "Mix_Playing");
        find(Volume, "Mix_Volume");
        find(PlayChannelTimed, "Mix_PlayChannelTimed");
        find(LoadMUS, "Mix_LoadMUS");
        find(FreeMusic, "Mix_FreeMusic");
        find(PlayMusic, "Mix_PlayMusic");
        find(HaltMusic, "Mix_HaltMusic");
        find(PlayingMusic, "Mix_PlayingMusic");
        find(VolumeMusic, "Mix_VolumeMusic");
        return all;
    }
    ~Mixer()
    {
        if (library) SDL_UnloadObject(library);
    }
};

SdlAudio::SdlAudio(Assets& assets, Clock& clock, bool enabled) : assets_(assets), enabled_(enabled), silent_(assets, clock) {}

void SdlAudio::open()
{
    if (tried_) return;
    tried_ = true;
    if (!enabled_ || current) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "qalamora: no sound (%s)\n", SDL_GetError());
        return;
    }
    subsystem_ = true;
    mixer_ = std::make_unique<Mixer>();
    if (!mixer_->load()) {
        std::fprintf(stderr, "qalamora: no sound (%s)\n", SDL_GetError());
        mixer_.reset();
        return;
    }
    mixer_->Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (mixer_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 && mixer_->OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "qalamora: no sound (%s)\n", SDL_GetError());
        return;
    }
    open_ = true;
    channels_ = std::min(mixer_->AllocateChannels(32), VoiceBook::kMaxChannels);
    current = this;
    currentBook = &book_;
    mixer_->ChannelFinished(&SdlAudio::channelDone);
    if (musicVoice_) startMusic();
}

SdlAudio::~SdlAudio()
{
    if (open_) {
        mixer_->ChannelFinished(nullptr);
        mixer_->HaltChannel(-1);
        mixer_->HaltMusic();
        if (music_) mixer_->FreeMusic(music_);
        for (auto& [clip, c] : chunks_)
            if (c) mixer_->FreeChunk(c);
        mixer_->CloseAudio();
        current = nullptr;
        currentBook = nullptr;
    }
    if (mixer_) mixer_->Quit();
    mixer_.reset();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::channelDone(int channel)
{
    if (currentBook) currentBook->finished(channel);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip)
{
    auto [it, added] = chunks_.try_emplace(clip, nullptr);
    if (added && assets_.exists(clip)) {
        it->second = mixer_->LoadWAV_RW(SDL_RWFromFile(assets_.filePath(clip).c_str(), "rb"), 1);
        if (!it->second) std::fprintf(stderr, "qalamora: cannot load clip %s: %s\n", clip.c_str(), SDL_GetError());
    }
    return it->second;
}

VoiceId SdlAudio::play(const std::string& clip, float volume)
{
    open();  // a clip wanted before the first screen was shown opens the device at once
    if (!open_) return silent_.play(clip, volume);
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    // Pick the free channel ourselves so its volume is set before the first sample plays.
    int channel = -1;
    for (int ch = 0; ch < channels_; ++ch)
        if (!mixer_->Playing(ch)) { channel = ch; break; }
    if (channel < 0) return 0;
    mixer_->Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    VoiceId id = book_.start(channel);
    if (mixer_->PlayChannelTimed(channel, c, 0, -1) < 0) {
        book_.finished(channel);
        return 0;
    }
    return id;
}

namespace {
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

VoiceId SdlAudio::stream(const std::string& clip, float volume)
{
    if (tried_ && !open_) return silent_.stream(clip, volume);
    if (!assets_.exists(clip)) return 0;
    if (open_) mixer_->HaltMusic();
    musicClip_ = clip;
    musicVolume_ = volume;
    musicVoice_ = nextMusic_++;
    if (nextMusic_ == 0) nextMusic_ = kMusicIds;
    if (open_ && !startMusic()) musicVoice_ = 0;
    return musicVoice_;
}

bool SdlAudio::startMusic()
{
    if (music_) mixer_->FreeMusic(music_);
    music_ = mixer_->LoadMUS(assets_.filePath(musicClip_).c_str());
    if (!music_) {
        std::fprintf(stderr, "qalamora: cannot load music %s: %s\n", musicClip_.c_str(), SDL_GetError());
        return false;
    }
    mixer_->VolumeMusic(mixerVolume(musicVolume_));
    return mixer_->PlayMusic(music_, -1) == 0;
}

void SdlAudio::stop(VoiceId voice)
{
    if (voice && voice == musicVoice_) {
        if (open_) mixer_->HaltMusic();
        musicVoice_ = 0;
        return;
    }
    if (!open_) return silent_.stop(voice);
    if (auto ch = book_.channel(voice)) mixer_->HaltChannel(*ch);  // the hook marks it finished
}

bool SdlAudio::isPlaying(VoiceId voice)
{
    if (voice && voice == musicVoice_) return open_ ? mixer_->PlayingMusic() != 0 : !tried_;
    if (!open_) return silent_.isPlaying(voice);
    auto ch = book_.channel(voice);
    return ch && mixer_->Playing(*ch);
}

void SdlAudio::setVolume(VoiceId voice, float volume)
{
    if (voice && voice == musicVoice_) {
        musicVolume_ = volume;
        if (open_) mixer_->VolumeMusic(mixerVolume(volume));
        return;
    }
    if (!open_) return silent_.setVolume(voice, volume);
    if (auto ch = book_.channel(voice)) mixer_->Volume(*ch, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudio::tick(double)
{
    if (open_) book_.compact();
}

}  // namespace qa::sdl
