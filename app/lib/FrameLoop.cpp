#include "app/lib/FrameLoop.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace qa {

namespace {

bool saveShot(Renderer& renderer, const std::string& path)
{
    if (renderer.screenshot(path)) return true;
    std::fprintf(stderr, "qalamora: could not write screenshot %s\n", path.c_str());
    return false;
}

// The next frame's input from the script. kGoOn to go on; otherwise the run ends with that
// exit status (3 for a script error, 0 when the script is over and no time limit was given).
int scriptedInput(const Options& o, std::optional<InputPlayer>& player, Engine& engine, InputState& input,
                  std::string& shot)
{
    std::string error;
    if (player->next(engine, input, error, shot)) return kGoOn;
    if (!error.empty()) {
        std::fprintf(stderr, "qalamora: %s\n", error.c_str());
        return 3;
    }
    // Empties the optional that step() tests, so later frames no longer ask the script. The input
    // is cleared because next() has already overwritten it with the player's last state.
    player.reset();
    input = {};
    return o.frames || o.seconds ? kGoOn : 0;
}

}  // namespace

int FrameLoop::step()
{
    Platform& p = engine_.platform();
    const long frame = frame_++;
    if (limits_.reached(frame, p.clock->now())) return finish();
    if (monkey_ && frame >= *o_.monkey) return finish();
    if (engine_.quitting()) {
        if (!monkey_) return finish();
        engine_.clearQuit();  // keep exploring after the exit button
        engine_.loadScene("main menu");
    }
    if (!host_.poll(input_)) return finish();
    std::string shot;
    if (player_) {
        if (int status = scriptedInput(o_, player_, engine_, input_, shot); status != kGoOn)
            return status != 0 ? status : finish();
    } else if (monkey_) {
        monkey_->next(engine_, input_);
    }
    engine_.frame(input_);
    if (places_) places_->frame(engine_);
    if (!shot.empty() && !saveShot(*p.renderer, shot)) return 1;
    if (monkey_ && engine_.sceneName() != visited_.back()) visited_.push_back(engine_.sceneName());
    host_.endFrame();
    return kGoOn;
}

void PlaceTrace::frame(Engine& engine)
{
    // A new screen is built while the old one still stands, so it never has the old one's address.
    const Scene* scene = engine.scene();
    if (scene != scene_) {
        scene_ = scene;
        placed_.clear();
    }
    if (!scene) return;
    std::map<std::string, std::string> now;
    std::set<std::string> named;  // the names whose first shown object has been seen
    for (const auto& o : scene->objects) {
        if (!o->activeInHierarchy() || !named.insert(o->name).second) continue;
        if (!o->collider || !o->collider->enabled) continue;
        Vec2 at = engine.tapPoint(*o);
        now[o->name] = std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y));
    }
    for (const auto& [name, at] : now)
        if (auto it = placed_.find(name); it == placed_.end() || it->second != at) engine.trace().add("at", name + "\t" + at);
    for (const auto& [name, at] : placed_)
        if (!now.count(name)) engine.trace().add("at", name + "\t");
    placed_ = std::move(now);
}

int FrameLoop::finish()
{
    if (!o_.screenshot.empty() && !saveShot(*engine_.platform().renderer, o_.screenshot)) return 1;
    if (monkey_) {
        std::set<std::string> unique(visited_.begin(), visited_.end());
        std::printf("monkey: %d frames, %zu screen changes, %zu screens:", *o_.monkey, visited_.size() - 1,
                    unique.size());
        for (const auto& s : unique) std::printf(" [%s]", s.c_str());
        std::printf("\n");
    }
    return 0;
}

int runFrames(const Options& o, Engine& engine, FrameHost& host, Limits limits, std::optional<InputPlayer>& player,
              std::optional<Monkey>& monkey)
{
    FrameLoop loop(o, engine, host, limits, player, monkey);
    int status;
    while ((status = loop.step()) == kGoOn) {}
    return status;
}

}  // namespace qa
