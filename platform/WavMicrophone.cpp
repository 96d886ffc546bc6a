/*
 * Plays a WAV file against the clock as if it were being recorded: take() works out how many
 * frames are due by now and hands out those not yet given.
 */
#include "platform/WavMicrophone.h"

#include "platform/Files.h"
#include "platform/WavFile.h"

namespace qa {

void WavMicrophone::start()
{
    if (!sound_) {
        std::string why;
        auto bytes = readRegularFile(file_, kMaxBytes, &why);
        if (bytes) sound_ = readWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), why);
        // After a failed read sound_ stays empty, so the next start tries the file again.
        if (!sound_) {
            trace_.add("log", "microphone " + file_.string() + ": " + why);
            state_ = State::none;
            return;
        }
    }
    state_ = State::on;
    startedAt_ = clock_.now();
    given_ = 0;
}

void WavMicrophone::stop()
{
    if (state_ != State::on) return;
    stoppedAt_ = clock_.now();
    state_ = State::off;
}

std::vector<float> WavMicrophone::take()
{
    if (!sound_) return {};
    double until = (state_ == State::on ? clock_.now() : stoppedAt_) - startedAt_;
    // A total since the start, so rounding does not add up: at 22050 Hz, takes at 0.5, 0.75 and 1
    // s give 11025, 5512 and 5513 frames.
    auto heard = std::size_t(std::max(0.0, until) * sound_->rate);
    std::vector<float> out;
    for (; given_ < heard; ++given_) out.push_back(given_ < sound_->samples.size() ? sound_->samples[given_] : 0.f);
    return out;
}

}  // namespace qa
