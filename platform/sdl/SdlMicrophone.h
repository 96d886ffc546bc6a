// qa::Microphone on SDL's capture device: opened when hearing starts and closed when it stops,
// so the system shows the microphone in use only while a parent records. In the browser the
// same device is the page's microphone, which the browser asks the user for.
#pragma once

#include "platform/Platform.h"

#include <cstdint>

namespace qa::sdl {

class SdlMicrophone : public Microphone {
public:
    static constexpr int kRate = 22050;  // the rate of the app's own clips; SDL converts to it

    explicit SdlMicrophone(Trace& trace) : trace_(trace) {}
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    void start() override;
    void stop() override;
    State state() override { return state_; }
    int rate() const override { return kRate; }
    std::vector<float> take() override;

private:
    void drain();  // what the device has heard, onto heard_
    Trace& trace_;
    State state_ = State::off;
    bool subsystem_ = false;
    std::uint32_t device_ = 0;
    std::vector<float> heard_;
};

}  // namespace qa::sdl
