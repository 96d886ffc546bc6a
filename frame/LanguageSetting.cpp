/*
 * Reads the app language anew on every update, after looking for a tap on one of the two language
 * buttons, and then brings pictures and button tints into line with it. A tap stores its choice
 * through a callback handed to PlaySoundThen, and later updates pick it up from the preferences.
 */
#include "frame/LanguageSetting.h"

#include "engine/ObjectNames.h"
#include "frame/Animate.h"
#include "frame/ChosenMark.h"

namespace qa {

std::string LanguageSetting::GetLanguage(Engine& engine)
{
    Locale* locale = engine.platform().locale;
    return locale ? locale->language() : "no locale service";
}

void LanguageSetting::update()
{
    Engine& e = engine();
    Tap tap = e.tapTest();
    if (tap.hit && tap.released) {
        const char* lang = tap.hit->name == names::lang_indo ? kIndonesia : tap.hit->name == names::lang_eng ? kEnglish : nullptr;
        if (lang) {
            e.play(gameObject());
            if (e.isPlaying(gameObject())) startCoroutine(playSoundThenChangeLanguage(lang, tap.hit));
        }
    }

    readLanguage(e);
    if (!spriteMultilanguages.empty()) changeSprites();
    showActiveLanguage();
}

void LanguageSetting::showActiveLanguage()
{
    // The button of the language in use stands out; the other one is greyed (not lifted: the
    // panel's buttons stand on a row of their own).
    Engine& e = engine();
    // The lookup runs once; a button that was not found stays null, which markChosen passes over.
    if (!buttonsLooked_) {
        indoButton_ = e.find(names::lang_indo);
        engButton_ = e.find(names::lang_eng);
        buttonsLooked_ = true;
    }
    markChosen(indoButton_, !isEnglish(), 0);
    markChosen(engButton_, isEnglish(), 0);
}

void LanguageSetting::readLanguage(Engine& e)
{
    auto stored = e.platform().prefs ? e.platform().prefs->get("language") : std::nullopt;
    if (!stored || stored->empty()) checkSystemLanguage(e);
    else language = *stored;
}

void LanguageSetting::checkSystemLanguage(Engine& e)
{
    // Any other code leaves the language as it is, Indonesian unless something has set it.
    if (GetLanguage(e) == "en") language = kEnglish;
    else if (GetLanguage(e) == "in") language = kIndonesia;
}

void LanguageSetting::changeSprites()
{
    bool indo = isIndonesian();
    // A stored text that is neither language leaves the pictures as they are.
    if (!indo && !isEnglish()) return;
    for (auto& entry : spriteMultilanguages) {
        Object* o = entry.spriteGameobject.object;
        if (!o || !o->sprite) continue;
        o->sprite->sprite = indo ? entry.spriteIndo.path : entry.spriteEng.path;
    }
}

Sequence LanguageSetting::playSoundThenChangeLanguage(std::string lang, Object* button)
{
    return PlaySoundThen(*this, button, std::nullopt, [this, lang] {
        language = lang;
        // Setting the variable alone would not last, because the next readLanguage overwrites it
        // with any stored text.
        engine().platform().prefs->set("language", lang);
    });
}

}  // namespace qa
