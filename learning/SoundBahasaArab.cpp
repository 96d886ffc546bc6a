/*
 * Speaks the word of the current page when the play button is released. update turns the page
 * browser's static page number into an entry of audioList and hands that clip to speakUnlessBusy,
 * a free function that works on the player of whichever script is passed in.
 */
#include "learning/SoundBahasaArab.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/Animate.h"
#include "learning/ButtonNextPrevHijaiyah.h"

namespace qa {

bool speakUnlessBusy(Script& script, Object* button, const Clip& clip, const Clip& defaultClip)
{
    Object& player = script.gameObject();
    // Tested before setClip, so a clip that is still sounding is not replaced.
    if (clip.empty() || script.engine().isPlaying(player)) return false;
    setClip(player, clip);
    script.startCoroutine(PlaySoundThenSetDefault(script, button, defaultClip));
    return true;
}

void SoundBahasaArab::update()
{
    Tap tap = engine().tapTest();
    if (!tap.hit || !tap.released || tap.hit->name != names::buttonSoundPlay) return;
    engine().log(tap.hit->name);
    // The browser's page number changes at the tap on next or previous, before its page
    // content follows, so a play tap in between already speaks the new page's word.
    const int entry = ButtonNextPrevHijaiyah::currentPage - 1;
    // With five clips, page 5 speaks entry 4, while page 0 and page 6 are ignored.
    if (entry < 0 || entry >= int(audioList.size())) return;
    speakUnlessBusy(*this, tap.hit, audioList[std::size_t(entry)], audioClipDefault);
}

// Fewer clips than the browser has pages is a failure; extra clips and empty entries pass.
void SoundBahasaArab::checkContent(ContentCheck& check) const
{
    if (!gameObject().audio) check.fail("its object has no audio player");
    if (!check.scene.find(names::buttonSoundPlay, true)) check.fail("the screen has no play button 'buttonSoundPlay'");
    for (const auto& o : check.scene.objects)
        for (const auto& s : o->scripts)
            if (auto* browser = dynamic_cast<const ButtonNextPrevHijaiyah*>(s.get());
                browser && int(audioList.size()) < browser->maximumPage)
                check.fail("audioList has " + std::to_string(audioList.size()) + " clips for " +
                           std::to_string(browser->maximumPage) + " pages");
}

}  // namespace qa
