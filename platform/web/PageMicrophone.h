// The page's microphone and its files, through small bridges to the browser (browser build only):
// the microphone the browser asks the user for (getUserMedia), whose refusal the screen can
// tell apart from having none, and the voice packs picked from and handed to the user's files.
#pragma once

#include "platform/Platform.h"

namespace qa::page {

class PageMicrophone : public Microphone {
public:
    void start() override;
    void stop() override;
    State state() override;
    int rate() const override;
    std::vector<float> take() override;
};

class PagePackFiles : public PackFiles {
public:
    void pick() override;
    std::optional<std::string> picked() override;
    std::string scratch() override { return "/tmp/qalamora-voice.zip"; }
    void offer(const std::string& path, const std::string& name) override;
};

}  // namespace qa::page
