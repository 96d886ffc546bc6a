#include "engine/ScreenSwitcher.h"

#include "base/DeveloperLog.h"
#include "engine/Engine.h"
#include "engine/SceneDrawer.h"

#include <algorithm>
#include <utility>

namespace qa {

void ScreenSwitcher::load(const std::string& name)
{
    // The last load asked for in a frame wins; a different screen asked for before it is dropped.
    if (pendingLoad_ && *pendingLoad_ != name) engine_.log("screen '" + *pendingLoad_ + "' not opened: '" + name + "' was asked for after it");
    pendingLoad_ = name;
    if (engine_.scene() && name != expected_) prepare(name);  // the first screen's images are decoded as the window opens
}

void ScreenSwitcher::expect(const std::string& name)
{
    if (!shown_) {
        announced_ = name;
        return;
    }
    prepare(name);
}

void ScreenSwitcher::prepare(const std::string& name)
{
    Platform& platform = engine_.platform();
    announced_.reset();
    if (!platform.renderer || name.empty() || name == expected_ || !platform.assets->screenReady(name)) return;
    expected_ = name;
    platform.renderer->screenComing(sceneImages(*platform.assets, name));
    // Building a screen reads only its file: done in the next frame, during the click, it is
    // done neither in the click's own frame nor in the frame that opens the screen.
    ahead_.reset();
    aheadSkipped_.clear();
    buildAhead_ = true;
}

void ScreenSwitcher::frame()
{
    if (buildAhead_) buildAhead();
    if (announced_ && shown_) prepare(*std::exchange(announced_, std::nullopt));
}

void ScreenSwitcher::buildAhead()
{
    buildAhead_ = false;
    try {
        SceneLoader loader(*engine_.platform().assets, registry_);
        ahead_ = loader.load(expected_);
        aheadSkipped_ = loader.skipped();
    } catch (const SceneError&) {
        ahead_.reset();  // built again when it opens, which reports the fault
    }
    if (!ahead_) return;
    // Its texts as the file gives them (its scripts may change them when it opens), where its
    // camera shows them before any grid is laid out: the renderer may shape them meanwhile.
    Camera camera = ahead_->camera;
    camera.screen = engine_.screenSize();
    std::vector<TextDraw> texts;
    for (const auto& o : ahead_->objects)
        if (o->text && o->activeInHierarchy())
            if (auto d = SceneDrawer::textDraw(camera, *o)) texts.push_back(std::move(*d));
    engine_.platform().renderer->textsComing(texts);
}

std::optional<std::string> ScreenSwitcher::takeDue()
{
    // A screen whose files are still coming waits, and the current one goes on meanwhile (the
    // page shows how far the download is).
    if (!pendingLoad_ || !engine_.platform().assets->screenReady(*pendingLoad_)) return std::nullopt;
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    return name;
}

std::unique_ptr<Scene> ScreenSwitcher::build(const std::string& name)
{
    std::unique_ptr<Scene> next;
    if (ahead_ && name == expected_) {
        next = std::move(ahead_);
        for (const auto& line : aheadSkipped_) engine_.log(line);
    }
    expected_.clear();
    ahead_.reset();
    aheadSkipped_.clear();
    buildAhead_ = false;
    if (next) return next;
    try {
        SceneLoader loader(*engine_.platform().assets, registry_);
        next = loader.load(name);
        for (const auto& line : loader.skipped()) engine_.log(line);
    } catch (const SceneError& e) {
        engine_.log(e.what());
        developerLog(e.what());
        return nullptr;
    }
    return next;
}

void ScreenSwitcher::handOver(Scene& from, Scene& next)
{
    std::vector<Object*> kept;
    for (auto& up : from.objects) {
        if (!up || !up->keepAlive || up->parent()) continue;
        if (const Object* own = next.find(up->name, true); own && own->keepAlive) continue;
        kept.push_back(up.get());
        next.objects.push_back(std::move(up));
    }
    for (auto& [where, ref] : from.refs.objects)
        if (std::find(kept.begin(), kept.end(), ref->object) == kept.end()) ref->object = nullptr;
    std::erase_if(from.objects, [](const auto& o) { return !o; });
}

std::vector<std::string> ScreenSwitcher::spriteImages(const Scene& scene)
{
    std::vector<std::string> images;
    for (const auto& o : scene.objects)
        if (o->sprite && !o->sprite->sprite.empty() && std::find(images.begin(), images.end(), o->sprite->sprite) == images.end())
            images.push_back(o->sprite->sprite);
    return images;
}

void ScreenSwitcher::opened(const std::string& name)
{
    shown_ = false;
    announced_.reset();
    previousName_ = name_;
    name_ = name;
}

}  // namespace qa
