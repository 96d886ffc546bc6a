// A loaded screen: its objects in creation order, and the loader that builds it from a scene file.
#pragma once

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Object.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qa {

class Assets;
class ScriptRegistry;

class Scene {
public:
    std::vector<std::unique_ptr<Object>> objects;
    // What each scene-file object was made from: its own entry, without its children.
    std::vector<std::pair<Object*, nlohmann::json>> sources;
    Camera camera;
    FieldRefs refs;  // what the scene's scripts refer to

    Object* find(const std::string& name, bool includeInactive = false) const;
    const nlohmann::json* sourceOf(const Object* object) const;
};

// Builds a Scene in two passes: every object and script first, then references by name.
// Every problem is a SceneError whose message names the file, the object, the script and the field.
class SceneLoader {
public:
    // A `thorough` loader also decodes every picture it names (the content checker); screens
    // opened in the app read only the pictures' headers. Either way a picture or clip that
    // cannot be read is left out, and said so in skipped().
    SceneLoader(Assets& assets, const ScriptRegistry& registry, bool thorough = false)
        : assets_(assets), registry_(registry), thorough_(thorough) {}

    std::unique_ptr<Scene> load(const std::string& sceneName);
    std::unique_ptr<Scene> parse(const std::string& file, const std::string& text);
    // One object (and its children) from its scene-file entry.
    Object* build(Scene& scene, const nlohmann::json& entry, Object* parent, const std::string& where);
    // A new object from what `original` was made of, with copies of its children; nullptr when
    // `original` was not made from a scene entry.
    Object* copy(Scene& scene, const Object& original, Object* parent, const std::string& where);

    static constexpr int kMaxChildDepth = 24;      // levels of "children" inside "children"
    static constexpr std::size_t kMaxObjects = 20000;  // objects a scene may make (templates multiply)

    static std::string scenePath(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }

    // What the loads so far left out (pictures and clips that cannot be read), one line each.
    const std::vector<std::string>& skipped() const { return skipped_; }

private:
    Object* build(Scene& scene, const nlohmann::json& entry, Object* parent, const std::string& where, int depth);
    Object* copyTree(Scene& scene, const Object& original, Object* parent, const std::string& where);
    Object& buildOne(Scene& scene, const nlohmann::json& entry, Object* parent, const std::string& where);
    // Reads one component of an object entry from its value in the entry.
    using ComponentReader = void (SceneLoader::*)(Object& o, const nlohmann::json& value, const std::string& where);
    struct ComponentForm {
        const char* key;
        ComponentReader read;
    };
    static const std::vector<ComponentForm>& components();
    void readComponents(Object& o, const nlohmann::json& j, const std::string& where);
    void readSprite(Object& o, const nlohmann::json& s, const std::string& where);
    void readCollider(Object& o, const nlohmann::json& c, const std::string& where);
    void readAudio(Object& o, const nlohmann::json& a, const std::string& where);
    void readText(Object& o, const nlohmann::json& t, const std::string& where);
    void readSlider(Object& o, const nlohmann::json& sl, const std::string& where);
    void readLine(Object& o, const nlohmann::json& l, const std::string& where);
    void readTag(Object& o, const nlohmann::json& tag, const std::string& where);
    void readButton(Object& o, const nlohmann::json& b, const std::string& where);
    void readGrid(Object& o, const nlohmann::json& g, const std::string& where);
    void readCanvasGroup(Object& o, const nlohmann::json& c, const std::string& where);
    void readScripts(Scene& scene, Object& o, const nlohmann::json& j, const std::string& where);
    nlohmann::json expand(const nlohmann::json& entry, const std::string& where) const;
    bool clipUsable(const std::string& clip) const;
    bool imageUsable(const std::string& image) const;
    void skipImage(const std::string& where, const std::string& image);
    void skipClip(const std::string& where, const std::string& clip);

    Assets& assets_;
    const ScriptRegistry& registry_;
    bool thorough_;
    nlohmann::json templates_;
    FieldRefs* refs_ = nullptr;  // where the fields being read put their references (default: the scene's)
    std::vector<std::string> skipped_;
    std::set<std::string> reported_;  // the assets skipped_ has a line for
};

// The sprite images scene `scene` shows when it opens, each once, in file order (only those that
// exist; objects far outside the view are left out). Read from its file without building it.
std::vector<std::string> sceneImages(Assets& assets, const std::string& scene);

}  // namespace qa
