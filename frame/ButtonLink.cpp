#include "frame/ButtonLink.h"

#include "frame/Animate.h"
#include "frame/ParentsGate.h"
#include "platform/BuildSettings.h"
#include "platform/UrlText.h"

namespace qa {

namespace {

void resolve(std::string& text) { text = expandBuildSetting(text).value_or(text); }

// An empty address is a fault when written in the scene; a build setting left empty is the
// build's choice, and the button then hides itself.
void checkSetting(ContentCheck& check, const char* field, const std::string& text)
{
    auto value = expandBuildSetting(text);
    if (!value) check.fail(std::string(field) + " names no build setting: " + text);
    else if (text.empty()) check.fail(std::string(field) + " is empty");
}

// A button whose address this build leaves out is not shown: it would lead nowhere.
void hideWhenUnset(Script& script, const std::string& address)
{
    if (!address.empty()) return;
    script.gameObject().setActive(false);
    script.engine().log(script.gameObject().name + " is not shown: this build sets no address for it");
}

// Only an adult opens it: the parents' gate asks first.
void open(Engine& engine, const std::string& url)
{
    if (hasHiddenCharacters(url)) {
        engine.log("refused a link holding control or writing-direction characters");
        return;
    }
    ParentsGate::ask(engine, url, [&engine, url] {
        if (Links* links = engine.platform().links) links->openUrl(url);
    });
}

// Bounce with the click at its first step, the click again (the same frame, heard once), wait
// the click's length, then act.
void linkClickThen(Script& script, std::function<void()> act)
{
    Engine& e = script.engine();
    Object* self = &script.gameObject();
    script.startCoroutine(PressBounce(e, self, [&e, self] { e.play(*self); }));
    script.startCoroutine(PlaySoundThen(script, nullptr, std::nullopt, std::move(act)));
}

}  // namespace

void ButtonLink::awake()
{
    resolve(url);
    hideWhenUnset(*this, url);
}

void ButtonLink::onPressed()
{
    linkClickThen(*this, [this, address = url] { open(engine(), address); });
}

void ButtonLink::checkContent(ContentCheck& check) const
{
    checkSetting(check, "url", url);
    ParentsGate::checkScreenHasGate(check);
}

void ButtonEmail::awake()
{
    resolve(email);
    resolve(subject);
    hideWhenUnset(*this, email);
}

std::optional<std::string> ButtonEmail::mailLink(const std::string& email, const std::string& subject)
{
    if (!isPlainMailAddress(email) || hasHiddenCharacters(subject)) return std::nullopt;
    return "mailto:" + email + "?subject=" + percentEncoded(subject);
}

void ButtonEmail::onPressed()
{
    // The subject is read when the click has played, the address at the press.
    linkClickThen(*this, [this, address = email] {
        if (auto link = mailLink(address, subject)) open(engine(), *link);
        else engine().log("refused a mail link: the address must be a plain address and the subject plain text");
    });
}

void ButtonEmail::checkContent(ContentCheck& check) const
{
    checkSetting(check, "email", email);
    if (!expandBuildSetting(subject)) check.fail("subject names no build setting: " + subject);
    else if (auto e = expandBuildSetting(email); e && !e->empty() && !mailLink(*e, *expandBuildSetting(subject)))
        check.fail("email must be a plain address and subject plain text");
    ParentsGate::checkScreenHasGate(check);
}

}  // namespace qa
