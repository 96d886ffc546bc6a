#include "frame/ButtonLink.h"

#include "frame/Animate.h"
#include "platform/BuildSettings.h"

namespace qa {

namespace {

void resolve(std::string& text) { text = expandBuildSetting(text).value_or(text); }

void checkSetting(ContentCheck& check, const char* field, const std::string& text)
{
    auto value = expandBuildSetting(text);
    if (!value) check.fail(std::string(field) + " names no build setting: " + text);
    else if (value->empty()) check.fail(std::string(field) + " is empty");
}

void open(Engine& engine, const std::string& url)
{
    if (Links* links = engine.platform().links) links->openUrl(url);
}

// Bounce with the click at its first step, the click again (the same frame, heard once), wait
// the click's length, then act.
Sequence clickThen(Script& script, Object* button, std::function<void()> act)
{
    Engine& e = script.engine();
    Object* self = &script.gameObject();
    script.startCoroutine(Animate(e, button, 0.1f, 0.15f, [&e, self] { e.play(*self); }));
    return PlaySoundThen(script, nullptr, std::nullopt, std::move(act));
}

}  // namespace

void ButtonLink::awake() { resolve(url); }

void ButtonLink::onMouseOver()
{
    if (engine().input().mouseDown) startCoroutine(playSoundThenLoadURL(url, &gameObject()));
}

Sequence ButtonLink::playSoundThenLoadURL(std::string address, Object* button)
{
    return clickThen(*this, button, [this, address] { open(engine(), address); });
}

void ButtonLink::checkContent(ContentCheck& check) const { checkSetting(check, "url", url); }

void ButtonEmail::awake()
{
    resolve(email);
    resolve(subject);
}

void ButtonEmail::onMouseOver()
{
    if (engine().input().mouseDown) startCoroutine(playSoundThenSendMail(email, &gameObject()));
}

std::string ButtonEmail::mailLink(const std::string& email, const std::string& subject)
{
    return "mailto:" + email + "?subject=" + subject;
}

Sequence ButtonEmail::playSoundThenSendMail(std::string address, Object* button)
{
    // The subject is read when the click has played, the address at the press.
    return clickThen(*this, button, [this, address] { open(engine(), mailLink(address, subject)); });
}

void ButtonEmail::checkContent(ContentCheck& check) const
{
    checkSetting(check, "email", email);
    if (!expandBuildSetting(subject)) check.fail("subject names no build setting: " + subject);
}

}  // namespace qa
