// The images a scene file names for its sprites, found without parsing the scene: a hint for
// decoding them ahead, where a miss only means the image is decoded when it is first drawn.
#include "app/lib/App.h"

#include <algorithm>
#include <cctype>

namespace qa {

std::vector<std::string> sceneImages(Assets& assets, const std::string& scene)
{
    std::vector<std::string> images;
    auto text = assets.readText(SceneLoader::scenePath(scene));
    if (!text) return images;
    const std::string key = "\"image\"";
    for (std::size_t at = text->find(key); at != std::string::npos; at = text->find(key, at)) {
        at += key.size();
        while (at < text->size() && (std::isspace(static_cast<unsigned char>((*text)[at])) || (*text)[at] == ':')) ++at;
        if (at >= text->size() || (*text)[at] != '"') continue;
        std::size_t end = text->find('"', at + 1);
        if (end == std::string::npos) break;
        std::string path = text->substr(at + 1, end - at - 1);
        at = end + 1;
        if (path.empty() || path.find('\\') != std::string::npos) continue;
        if (std::find(images.begin(), images.end(), path) == images.end() && assets.exists(path)) images.push_back(path);
    }
    return images;
}

}  // namespace qa
