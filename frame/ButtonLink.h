// Buttons that leave the app: a web address, or the mail composer with an address and subject.
// Both bounce and click like every button; once the click has played the parents' gate asks,
// and an adult's answer opens the link. Their texts may name a build setting
// ("${QALAMORA_WEB_URL}"), which replaces them when the screen is created.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

#include <optional>
#include <string>

namespace qa {

class ButtonLink : public PressButton {
public:
    std::string url;

    void fields(Fields& f) override { f("url", url); }
    void awake() override;
    void checkContent(ContentCheck& check) const override;

protected:
    void onPressed() override;
};

class ButtonEmail : public PressButton {
public:
    std::string email;
    std::string subject;

    void fields(Fields& f) override { f("email", email); f("subject", subject); }
    void awake() override;
    void checkContent(ContentCheck& check) const override;

    // The link handed to the system: the address as it is, the subject percent-encoded (an
    // empty one still ends in "?subject="); none when the address is not a plain address or the
    // subject holds control or writing-direction characters.
    static std::optional<std::string> mailLink(const std::string& email, const std::string& subject);

protected:
    void onPressed() override;
};

}  // namespace qa
