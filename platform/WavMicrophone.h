// The microphone's stand-in for tests and demonstrations (`--microphone FILE.wav`): the file's
// sound comes in as a device's would, as much of it as the clock says has passed since hearing
// began, and silence after its end.
#pragma once

#include "platform/Platform.h"
#include "platform/VoiceEdit.h"

#include <filesystem>
#include <optional>

namespace qa {

class WavMicrophone : public Microphone {
public:
    static constexpr std::size_t kMaxBytes = 64u << 20;  // a few minutes of CD sound; more is not a recording

    WavMicrophone(std::filesystem::path file, Clock& clock, Trace& trace) : file_(std::move(file)), clock_(clock), trace_(trace) {}
    void start() override;
    void stop() override;
    State state() override { return state_; }
    int rate() const override { return sound_ ? sound_->rate : 22050; }
    std::vector<float> take() override;

private:
    std::filesystem::path file_;
    Clock& clock_;
    Trace& trace_;
    std::optional<Sound> sound_;  // read at the first start
    State state_ = State::off;
    double startedAt_ = 0, stoppedAt_ = 0;
    std::size_t given_ = 0;  // frames handed out since hearing began
};

}  // namespace qa
