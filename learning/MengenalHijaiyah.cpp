/*
 * Ties each clip to the screen object of the same name and plays it when that object is tapped.
 * awake() derives the names from the clip paths, update() looks up the tapped object's name among
 * them, and checkContent() reports clips whose object is absent or has no collider. The script's
 * own object is the player, so while it sounds further taps start nothing.
 */
#include "learning/MengenalHijaiyah.h"

#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/Motion.h"

#include <filesystem>

namespace qa {

std::string MengenalHijaiyah::clipName(const Clip& clip) { return std::filesystem::path(clip.path).stem().string(); }

void MengenalHijaiyah::awake()
{
    // A list shorter than the clips grows to hold them all.
    if (audioList.size() < audioIndo.size()) audioList.resize(audioIndo.size());
    // Entries past the end of audioIndo keep the values they had, and update() still searches
    // them.
    for (std::size_t i = 0; i < audioIndo.size(); ++i) {
        audioList[i].name = clipName(audioIndo[i]);
        audioList[i].audio = audioIndo[i];
    }
}

void MengenalHijaiyah::update()
{
    Engine& e = engine();
    Tap tap = e.tapTest();
    if (!tap.hit || !tap.released) return;
    const std::string name = tap.hit->name;
    // A name with "button" anywhere in it is skipped, even if a clip bears it.
    if (name.find("button") != std::string::npos) return;
    for (const auto& entry : audioList) {
        if (entry.name != name) continue;
        e.log(name);
        // The tap is logged before this test, so the log also shows taps that started no sound.
        if (entry.audio.empty() || e.isPlaying(gameObject())) continue;
        setClip(gameObject(), entry.audio);
        startCoroutine(playSoundThenSetDefault());
        startCoroutine(GlowWhilePlaying(e, tap.hit, gameObject()));  // the speaking tile, marked
    }
}

Sequence MengenalHijaiyah::playSoundThenSetDefault()
{
    return PlaySoundThenSetDefault(*this, nullptr, audioClipDefault);
}

void MengenalHijaiyah::checkContent(ContentCheck& check) const
{
    for (const auto& clip : audioIndo) {
        const Object* o = check.scene.find(clipName(clip), true);
        if (!o) check.fail("clip '" + clip.path + "' names no object of the screen");
        else if (!o->collider) check.fail("object '" + o->name + "' cannot be tapped (no collider)");
    }
    if (!gameObject().audio) check.fail("its object has no audio player");
}

}  // namespace qa
