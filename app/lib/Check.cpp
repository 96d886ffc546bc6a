#include "app/lib/App.h"

#include "engine/Scene.h"
#include "frame/LanguageSetting.h"
#include "platform/TextCatalogue.h"

#include <set>

namespace qa {

namespace {

// NAME@2x.png is NAME.png drawn at twice its width and height, for large windows: it must have
// its picture beside it and be exactly twice its size.
void doubleSizeFaults(Assets& assets, std::vector<std::string>& faults)
{
    for (const auto& file : assets.doubleSizeCopies()) {
        std::string picture = pictureOfDoubleSize(file);
        auto twice = assets.imageSize(file);
        if (!twice || !assets.imageDecodes(file)) {
            faults.push_back(file + ": cannot be read");
        } else if (!assets.exists(picture)) {
            faults.push_back(file + ": a double-size copy of " + picture + ", which does not exist");
        } else if (auto once = assets.imageSize(picture); once && (twice->w != 2 * once->w || twice->h != 2 * once->h)) {
            faults.push_back(file + ": " + std::to_string(twice->w) + "x" + std::to_string(twice->h) + ", not twice " + picture +
                             " (" + std::to_string(once->w) + "x" + std::to_string(once->h) + ")");
        }
    }
}

}  // namespace

int checkContent(Assets& assets, const ScriptRegistry& registry, std::FILE* out)
{
    static const std::string kJson[] = {".json"};
    std::vector<std::string> faults;
    auto files = assets.list("scenes", kJson);
    if (files.empty()) faults.push_back("scenes: no scene files found");
    std::set<std::string> names, objectNames;
    for (const auto& f : files) names.insert(f.substr(7, f.size() - 7 - 5));
    for (const auto& name : names) {
        std::unique_ptr<Scene> scene;
        SceneLoader loader(assets, registry, true);
        try {
            scene = loader.load(name);
        } catch (const SceneError& e) {
            faults.push_back(e.what());
            continue;
        }
        // Every picture and clip that cannot be read, and then the rest of the screen as it is.
        for (const auto& line : loader.skipped()) faults.push_back(line);
        std::string file = SceneLoader::scenePath(name);
        for (const auto& o : scene->objects) objectNames.insert(o->name);
        for (const auto& ref : scene->refs.scenes)
            if (!names.count(ref.value)) faults.push_back(ref.where + ": names screen '" + ref.value + "', which does not exist");
        for (const auto& o : scene->objects)
            for (const auto& s : o->scripts) {
                ContentCheck check{*scene, assets, file + ": object '" + o->name + "': script '" + s->className() + "'", faults};
                s->checkContent(check);
            }
    }
    if (!names.empty())
        for (auto& f : sharedNameFaults(objectNames)) faults.push_back(std::move(f));
    doubleSizeFaults(assets, faults);
    // The texts: every catalogue read, each with every text the others have, the two app
    // languages served.
    auto catalogues = readCatalogues(assets, faults);
    for (auto& f : catalogueFaults(catalogues, {LanguageSetting::kIndonesia, LanguageSetting::kEnglish})) faults.push_back(std::move(f));
    for (const auto& f : faults) std::fprintf(out, "%s\n", f.c_str());
    std::fprintf(out, faults.empty() ? "content: %zu scenes, all sound\n" : "content: %zu scenes, faults above\n", names.size());
    return int(faults.size());
}

}  // namespace qa
