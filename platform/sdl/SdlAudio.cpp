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

SdlAudio::SdlAudio(Assets& assets, Clock& clock, bool enabled) : assets_(assets), silent_(assets, clock)
{
    if (!enabled || current) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "qalamora: no sound (%s)\n", SDL_GetError());
        return;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 && Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "qalamora: no sound (%s)\n", Mix_GetError());
        return;
    }
    open_ = true;
    channels_ = std::min(Mix_AllocateChannels(32), VoiceBook::kMaxChannels);
    current = this;
    currentBook = &book_;
    Mix_ChannelFinished(&SdlAudio::channelDone);
}

SdlAudio::~SdlAudio()
{
    if (open_) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        current = nullptr;
        currentBook = nullptr;
    }
    if (subsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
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
        it->second.chunk = Mix_LoadWAV(assets_.filePath(clip).c_str());
        if (!it->second.chunk) std::fprintf(stderr, "qalamora: cannot load clip %s: %s\n", clip.c_str(), Mix_GetError());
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
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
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
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

VoiceId SdlAudio::play(const std::string& clip, float volume)
{
    if (!open_) return silent_.play(clip, volume);
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    // Pick the free channel ourselves so its volume is set before the first sample plays.
    int channel = -1;
    for (int ch = 0; ch < channels_; ++ch)
        if (!Mix_Playing(ch)) { channel = ch; break; }
    if (channel < 0) return 0;
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    VoiceId id = book_.start(channel);
    if (Mix_PlayChannel(channel, c, 0) < 0) {
        book_.finished(channel);
        return 0;
    }
    return id;
}

void SdlAudio::stop(VoiceId voice)
{
    if (!open_) return silent_.stop(voice);
    if (auto ch = book_.channel(voice)) Mix_HaltChannel(*ch);  // the hook marks it finished
}

bool SdlAudio::isPlaying(VoiceId voice)
{
    if (!open_) return silent_.isPlaying(voice);
    auto ch = book_.channel(voice);
    return ch && Mix_Playing(*ch);
}

void SdlAudio::setVolume(VoiceId voice, float volume)
{
    if (!open_) return silent_.setVolume(voice, volume);
    if (auto ch = book_.channel(voice)) Mix_Volume(*ch, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudio::tick(double)
{
    if (open_) book_.compact();
}

}  // namespace qa::sdl
