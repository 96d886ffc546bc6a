/*
 * Prints an index of the screens: the sources behind a scene, the tests that name it and the
 * assets it uses. What depends on the source tree is mostly gathered first, into maps keyed by
 * class or screen name; then the scenes are loaded one at a time and looked up in them. When no
 * checkout surrounds the assets, the maps stay empty and the listing shrinks to scenes, scripts,
 * assets and load faults. Source paths are kept relative to the root with forward slashes, because
 * they are compared as plain text. The check of shared object names stands apart, on a set its
 * caller collects.
 */
#include "app/lib/App.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "platform/JsonText.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace qa {

namespace fs = std::filesystem;

namespace {

// The source tree the assets came from, when they are those of a checkout: found from the
// assets' real folder, so a build folder's link to them (or any other) leads there too.
std::optional<fs::path> sourceRoot(Assets& assets)
{
    std::error_code ec;
    fs::path scenes = fs::canonical(assets.filePath("scenes"), ec);
    if (ec) return std::nullopt;
    // Two steps up from the real scenes folder: /src/assets/scenes gives /src. The two files
    // tested next tell a checkout from an installed copy that merely has the same folder depth.
    fs::path root = scenes.parent_path().parent_path();
    if (fs::exists(root / "engine" / "Engine.h", ec) && fs::exists(root / "tools" / "gen_scenes.py", ec)) return root;
    return std::nullopt;
}

// Script class -> the files that define it: its header and the source file of the same name.
std::map<std::string, std::vector<std::string>> scriptSources(const fs::path& root)
{
    std::map<std::string, std::vector<std::string>> out;
    // The match is line by line and anchored at the first column, so a class is found when its
    // name and the colon of its base list share one unindented line. Classes without a base,
    // forward declarations and nested classes are passed over.
    const std::regex declared(R"(^(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?\w)");
    for (const char* folder : {"frame", "learning", "quiz", "games", "external"}) {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, declared)) continue;
                // A header that declares several scripts adds its files under each of their names,
                // so the same path can appear for more than one class.
                auto& files = out[m[1]];
                files.push_back(fs::relative(entry.path(), root).generic_string());
                fs::path cpp = fs::path(entry.path()).replace_extension(".cpp");
                if (fs::exists(cpp)) files.push_back(fs::relative(cpp, root).generic_string());
            }
        }
    }
    return out;
}

// The helper files a script's sources include from the screen folders, and theirs in turn
// (PuzzleBoard, Animate, ...): what a newcomer must read besides the scripts themselves.
std::set<std::string> helpersOf(const fs::path& root, const std::vector<std::string>& files,
                                const std::set<std::string>& scriptFiles)
{
    const std::regex included(R"re(^#include\s+"((?:learn|frame|learning|quiz|games|external)/\w+\.h)")re");
    std::set<std::string> seen, out;
    std::vector<std::string> todo(files.begin(), files.end());
    while (!todo.empty()) {
        std::string file = todo.back();
        todo.pop_back();
        // Two files may include each other, and a header can be queued twice before it is read;
        // dropping files already seen is what ends the loop.
        if (!seen.insert(file).second) continue;
        std::ifstream in(root / file);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, included)) continue;
            std::string header = m[1];
            // Another script's header is neither listed nor followed, so the helpers of that
            // script do not leak into this one's list.
            if (scriptFiles.count(header) || seen.count(header)) continue;
            out.insert(header);
            todo.push_back(header);
            std::string cpp = fs::path(header).replace_extension(".cpp").generic_string();
            // The source file is queued beside its header because its own includes may lead to
            // further helpers.
            if (fs::exists(root / cpp)) {
                out.insert(cpp);
                todo.push_back(cpp);
            }
        }
    }
    return out;
}

// The test files under tests/ that name a screen, as a quoted text.
std::map<std::string, std::set<std::string>> testsNaming(const fs::path& root, const std::set<std::string>& screens)
{
    std::map<std::string, std::set<std::string>> out;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root / "tests", ec)) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".sh" && ext != ".py") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The quotes are part of the search text, so a screen called Menu is not found inside
        // "MenuGames". The text is matched anywhere in the file, comments included.
        for (const auto& screen : screens)
            if (text.find('"' + screen + '"') != std::string::npos)
                out[screen].insert(fs::relative(entry.path(), root).generic_string());
    }
    return out;
}

// Screen -> the module of tools/scenes/ that makes it, as tools/gen_scenes.py last wrote down.
std::map<std::string, std::string> generators(const fs::path& root)
{
    std::map<std::string, std::string> out;
    std::ifstream in(root / "tools" / "scenes" / "screens.txt");
    std::string line;
    // A line reads as screen, tab, module. Lines without a tab are skipped, a later line for the
    // same screen replaces the earlier one, and a missing file leaves the map empty.
    while (std::getline(in, line))
        if (auto tab = line.find('\t'); tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
    return out;
}

// '*' stands for any characters but '/', as in tools/asset_owners.json.
bool matchesPattern(std::string_view pattern, std::string_view path)
{
    if (pattern.empty()) return path.empty();
    if (pattern[0] != '*') return !path.empty() && path[0] == pattern[0] && matchesPattern(pattern.substr(1), path.substr(1));
    // Tries the rest of the pattern after the star has taken 0, 1, 2... characters. For "*.png" on
    // "ab.png" it fails at 0 and 1 and succeeds at 2, where ".png" meets ".png".
    for (std::size_t n = 0;; ++n) {
        if (matchesPattern(pattern.substr(1), path.substr(n))) return true;
        // Tested after the attempt, so the star may stop right before a '/' or at the end of the
        // path. The size check comes first and keeps path[n] within the view.
        if (n == path.size() || path[n] == '/') return false;
    }
}

// Who makes each asset, as tools/asset_owners.json says (tools/check_generated.py holds the
// generators to it): a path named whole wins over the patterns that match it.
class AssetOwners {
public:
    // A manifest that is missing or does not parse to an object leaves the list empty, and of()
    // then answers with an empty string for any path.
    explicit AssetOwners(const fs::path& root)
    {
        std::ifstream in(root / "tools" / "asset_owners.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), error;
        auto manifest = parseJson(text, error);
        if (!manifest || !manifest->is_object()) return;
        auto add = [&](const nlohmann::json& files, const std::string& owner) {
            if (files.is_array())
                for (const auto& f : files)
                    if (f.is_string()) entries_.push_back({f.get<std::string>(), owner});
        };
        if (auto g = manifest->find("generators"); g != manifest->end() && g->is_object())
            for (const auto& [name, gen] : g->items())
                if (gen.is_object() && gen.contains("files")) add(gen["files"], "tools/" + name + ".py");
        // The null default lets an entry with a missing or non-text source be skipped by the
        // is_string test; a text default would make value() throw on a source of another type.
        if (auto e = manifest->find("elsewhere"); e != manifest->end() && e->is_array())
            for (const auto& entry : *e)
                if (entry.is_object() && entry.contains("files") && entry.value("source", nlohmann::json()).is_string())
                    add(entry["files"], entry["source"].get<std::string>());
    }

    std::string of(const std::string& path) const
    {
        for (const auto& [pattern, owner] : entries_)
            if (pattern == path) return owner;
        // Among patterns the first entry in the list wins, and generators were added before the
        // entries made elsewhere.
        for (const auto& [pattern, owner] : entries_)
            if (pattern.find('*') != std::string::npos && matchesPattern(pattern, path)) return owner;
        return {};
    }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Joins what the objects hold directly with what the scene's reference lists name. The set drops
// repeats and sorts, which keeps the listing stable between runs.
std::set<std::string> assetsOf(const Scene& scene)
{
    std::set<std::string> out;
    for (const auto& o : scene.objects) {
        if (o->sprite && !o->sprite->sprite.empty()) out.insert(o->sprite->sprite);
        if (o->audio && !o->audio->clip.empty()) out.insert(o->audio->clip);
    }
    for (const auto& r : scene.refs.sprites) out.insert(r.value);
    for (const auto& r : scene.refs.clips) out.insert(r.value);
    return out;
}

}  // namespace

// Gives one message per shared name absent from the set, in the order of kShared; an empty result
// means all were found. The set has to cover all screens together, since a name need only occur on
// one.
std::vector<std::string> sharedNameFaults(const std::set<std::string>& objectNames)
{
    std::vector<std::string> faults;
    for (const char* name : names::kShared)
        if (!objectNames.count(name))
            faults.push_back(std::string("shared object name '") + name + "' (engine/ObjectNames.h) is on no screen");
    return faults;
}

// Returns the number of scenes that failed to load, which main turns into exit status 1 when it is
// not zero. A failed scene is reported in its place and the listing goes on with the next.
int listScreens(Assets& assets, const ScriptRegistry& registry, std::FILE* out)
{
    static const std::string kJson[] = {".json"};
    auto root = sourceRoot(assets);
    auto sources = root ? scriptSources(*root) : std::map<std::string, std::vector<std::string>>{};
    auto made = root ? generators(*root) : std::map<std::string, std::string>{};
    auto owners = root ? std::optional<AssetOwners>(*root) : std::nullopt;
    std::set<std::string> scriptFiles, screens;
    // A base that no scene names (PressButton) is a helper of the scripts built on it.
    for (const auto& [name, files] : sources)
        if (registry.has(name)) scriptFiles.insert(files.begin(), files.end());
    // Cuts "scenes/" (7 characters) and ".json" (5): "scenes/Menu.json" has 16, so 4 are kept from
    // position 7, "Menu". The names are collected before the main loop so that testsNaming reads
    // each test file once for all screens.
    for (const auto& file : assets.list("scenes", kJson)) screens.insert(file.substr(7, file.size() - 7 - 5));
    auto tests = root ? testsNaming(*root, screens) : std::map<std::string, std::set<std::string>>{};
    int faults = 0;
    for (const auto& file : assets.list("scenes", kJson)) {
        std::string name = file.substr(7, file.size() - 7 - 5);
        std::fprintf(out, "%s\n  scene: assets/%s\n", name.c_str(), file.c_str());
        if (auto g = made.find(name); g != made.end())
            std::fprintf(out, "  generator: tools/scenes/%s (run tools/gen_scenes.py)\n", g->second.c_str());
        std::unique_ptr<Scene> scene;
        try {
            scene = SceneLoader(assets, registry).load(name);
        } catch (const SceneError& e) {
            std::fprintf(out, "  fault: %s\n", e.what());
            ++faults;
            continue;
        }
        // A set, so a class attached to many objects is printed once, in alphabetical order.
        std::set<std::string> classes;
        for (const auto& o : scene->objects)
            for (const auto& s : o->scripts) classes.insert(s->className());
        std::vector<std::string> own;
        for (const auto& c : classes) {
            std::fprintf(out, "  script: %s", c.c_str());
            if (auto s = sources.find(c); s != sources.end())
                for (const auto& f : s->second) {
                    std::fprintf(out, " %s", f.c_str());
                    own.push_back(f);
                }
            std::fprintf(out, "\n");
        }
        if (root)
            for (const auto& h : helpersOf(*root, own, scriptFiles)) std::fprintf(out, "  helper: %s\n", h.c_str());
        if (auto t = tests.find(name); t != tests.end())
            for (const auto& f : t->second) std::fprintf(out, "  test: %s\n", f.c_str());
        for (const auto& a : assetsOf(*scene)) {
            std::string owner = owners ? owners->of(a) : std::string();
            // The temporary string behind c_str() lives until the whole fprintf call ends, so the
            // pointer is still valid while it is printed.
            std::fprintf(out, "  asset: assets/%s%s\n", a.c_str(), owner.empty() ? "" : (" (" + owner + ")").c_str());
        }
    }
    return faults;
}

}  // namespace qa
