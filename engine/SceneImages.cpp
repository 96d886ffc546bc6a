// The sprite images a scene shows when it opens, read from its file without building it: a hint
// for decoding them ahead, where a miss only means the image is decoded when it is first drawn.
// Objects placed well outside the camera's view (panels waiting to slide in) are left out.
#include "engine/Scene.h"
#include "platform/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace qa {

namespace {

struct Walk {
    Assets& assets;
    float halfHeight, halfWidth;
    std::vector<std::string> images;

    void objects(const nlohmann::json& list, float x, float y)
    {
        if (!list.is_array()) return;
        for (const auto& o : list) {
            if (!o.is_object() || (o.contains("active") && o["active"] == false)) continue;
            float ox = x, oy = y;
            if (auto p = o.find("position"); p != o.end() && p->is_array() && p->size() >= 2 && (*p)[0].is_number() &&
                                              (*p)[1].is_number()) {
                ox += (*p)[0].get<float>();
                oy += (*p)[1].get<float>();
            }
            // A generous margin: children may reach back into view, sprites are wide.
            bool inView = std::fabs(ox) <= 2 * halfWidth && std::fabs(oy) <= 2 * halfHeight;
            if (auto s = o.find("sprite"); s != o.end() && s->is_object())
                if (auto image = s->find("image"); image != s->end() && image->is_string()) {
                    // Loading the screen reads every picture's size: read here, ahead of it.
                    assets.imageSize(image->get<std::string>());
                    if (inView) add(image->get<std::string>());
                }
            if (!inView) continue;
            if (auto c = o.find("children"); c != o.end()) objects(*c, ox, oy);
        }
    }
    void add(const std::string& path)
    {
        if (std::find(images.begin(), images.end(), path) == images.end() && assets.exists(path)) images.push_back(path);
    }
};

}  // namespace

std::vector<std::string> sceneImages(Assets& assets, const std::string& scene)
{
    auto text = assets.readText(SceneLoader::scenePath(scene));
    if (!text) return {};
    // Read with the scene loader's bound on nesting: the walk below follows the file's own depth.
    std::string error;
    auto parsed = parseJson(*text, error);
    if (!parsed || !parsed->is_object()) return {};
    const nlohmann::json& json = *parsed;
    float halfHeight = 5;
    if (auto c = json.find("camera"); c != json.end() && c->is_object())
        if (auto size = c->find("size"); size != c->end() && size->is_number()) halfHeight = std::max(0.1f, size->get<float>());
    Walk walk{assets, halfHeight, halfHeight * 16 / 9, {}};
    if (auto objects = json.find("objects"); objects != json.end()) walk.objects(*objects, 0, 0);
    return walk.images;
}

}  // namespace qa
