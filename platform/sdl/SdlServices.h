// The system's language and the way out to the browser and the mail program.
#pragma once

#include "platform/Platform.h"

#include <string>

namespace qa::sdl {

// The language SDL reports, asked once at start and again when the system says it changed.
class SdlLocale : public Locale {
public:
    explicit SdlLocale(std::string override);
    std::string language() override { return code_; }
    void refresh();  // on SDL_LOCALECHANGED

private:
    std::string override_;
    std::string code_;
};

class SdlLinks : public Links {
public:
    explicit SdlLinks(Trace& trace) : trace_(trace) {}
    // Through SDL, which starts the system's opener directly, never through a shell.
    void openUrl(const std::string& url) override;
    // The desktop has no share sheet: the message goes on the clipboard, to paste where the
    // share page that was opened asks for it.
    void share(const std::string& subject, const std::string& title, const std::string& text,
               const std::string& imagePath) override;
    std::string persistentDataPath() override;

private:
    Trace& trace_;
    std::string dataPath_;
};

}  // namespace qa::sdl
