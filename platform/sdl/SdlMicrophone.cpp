/*
 * Records sound by letting SDL queue what the capture device hears, then moving that queue into a
 * buffer whenever samples are taken or the device stops.
 */
#include "platform/sdl/SdlMicrophone.h"

#include <SDL.h>

namespace qa::sdl {

SdlMicrophone::~SdlMicrophone()
{
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMicrophone::start()
{
    if (device_) return;
    // Started once and kept across stops, so the destructor's single quit balances it.
    if (!subsystem_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace_.add("log", std::string("no microphone: ") + SDL_GetError());
        state_ = State::none;
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // what it hears is queued, and taken once a frame
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (!device_) {
        trace_.add("log", std::string("no microphone: ") + SDL_GetError());
        state_ = State::none;
        return;
    }
    heard_.clear();
    // SDL opens devices paused; nothing is queued until this call.
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::on;
}

void SdlMicrophone::drain()
{
    if (!device_) return;
    float piece[2048];
    // One call moves at most 1024 pieces of 2048 samples, about 95 seconds at 22050 Hz.
    for (int guard = 0; guard < 1024; ++guard) {
        Uint32 got = SDL_DequeueAudio(device_, piece, sizeof piece);
        if (got == 0) break;
        heard_.insert(heard_.end(), piece, piece + got / sizeof(float));
    }
}

void SdlMicrophone::stop()
{
    if (!device_) return;
    // Closing discards the device's queue, so its last samples are moved first and take() can
    // still return them.
    drain();
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    state_ = State::off;
}

std::vector<float> SdlMicrophone::take()
{
    drain();
    std::vector<float> out;
    out.swap(heard_);
    return out;
}

}  // namespace qa::sdl
