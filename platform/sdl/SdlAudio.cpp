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
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;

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
        find(GetChunk, "Mix_GetChunk");
        find(Volume, "Mix_Volume");
        find(PlayChannelTimed, "Mix_PlayChannelTimed");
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
}

SdlAudio::~SdlAudio()
{
    if (open_) {
        mixer_->ChannelFinished(nullptr);
        mixer_->HaltChannel(-1);
        for (auto& [clip, c] : chunks_)
            if (c.chunk) mixer_->FreeChunk(c.chunk);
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
    auto [it, added] = chunks_.try_emplace(clip);
    it->second.used = ++plays_;
    if (!added) return it->second.chunk;
    if (assets_.exists(clip)) {
        it->second.chunk = mixer_->LoadWAV_RW(SDL_RWFromFile(assets_.filePath(clip).c_str(), "rb"), 1);
        if (!it->second.chunk) std::fprintf(stderr, "qalamora: cannot load clip %s: %s\n", clip.c_str(), SDL_GetError());
    }
    Mix_Chunk* c = it->second.chunk;
    if (!c) return nullptr;  // not tried again: one log line is enough
    chunkBytes_ += c->alen;
    trimChunks(c);
    return c;
}

bool SdlAudio::playing(const Mix_Chunk* c) const
{
    for (int ch = 0; ch < channels_; ++ch)
        if (mixer_->Playing(ch) && mixer_->GetChunk(ch) == c) return true;
    return false;
}

void SdlAudio::trimChunks(const Mix_Chunk* keep)
{
    while (chunkBytes_ > kMaxChunkBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
            if (it->second.chunk && it->second.chunk != keep && !playing(it->second.chunk) &&
                (oldest == chunks_.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == chunks_.end()) return;  // everything else is playing
        chunkBytes_ -= oldest->second.chunk->alen;
        mixer_->FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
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

void SdlAudio::stop(VoiceId voice)
{
    if (!open_) return silent_.stop(voice);
    if (auto ch = book_.channel(voice)) mixer_->HaltChannel(*ch);  // the hook marks it finished
}

bool SdlAudio::isPlaying(VoiceId voice)
{
    if (!open_) return silent_.isPlaying(voice);
    auto ch = book_.channel(voice);
    return ch && mixer_->Playing(*ch);
}

void SdlAudio::setVolume(VoiceId voice, float volume)
{
    if (!open_) return silent_.setVolume(voice, volume);
    if (auto ch = book_.channel(voice)) mixer_->Volume(*ch, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudio::tick(double)
{
    if (open_) book_.compact();
}

}  // namespace qa::sdl
