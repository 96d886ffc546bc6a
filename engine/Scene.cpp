/*
 * Turns a scene file's JSON into objects with components and scripts, and makes further objects
 * later from the entries it kept. load reads the text and parse checks it; build then walks the
 * entries depth first, merging the template, making the object, reading its components and
 * scripts, and going on to its children. References between objects are only collected on the way,
 * through refs_, and resolved by name once the objects exist. copy repeats the object-making step
 * from the stored entries with a reference list of its own. A malformed entry ends the load with a
 * SceneError, while an unreadable picture or clip only adds a line to skipped_.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Script.h"
#include "platform/JsonText.h"
#include "platform/Platform.h"

#include <set>

namespace qa {

using nlohmann::json;

// Scans in creation order, so of several objects with the same name the earliest that qualifies
// wins.
Object* Scene::find(const std::string& name, bool includeInactive) const
{
    for (const auto& o : objects)
        if (o->name == name && (includeInactive || o->activeInHierarchy())) return o.get();
    return nullptr;
}

// The pointer leads into the `sources` vector: it holds only until the next entry is added there.
const json* Scene::sourceOf(const Object* object) const
{
    for (const auto& [o, j] : sources)
        if (o == object) return &j;
    return nullptr;
}

namespace {

// Marked noreturn so that readers with a result, such as readAlign, can end in a call to it
// without a return.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw SceneError(where + ": " + what); }

// Only the z of `fallback` is used, when the list has two numbers: a scale of [2, 3] read with
// fallback (1, 1, 1) gives (2, 3, 1).
Vec3 readVec(const json& j, Vec3 fallback, const std::string& where)
{
    if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(where, "expected [x, y] or [x, y, z]");
    for (const auto& v : j)
        if (!v.is_number()) fail(where, "expected numbers");
    return {readRealNumber(j[0], where), readRealNumber(j[1], where), j.size() == 3 ? readRealNumber(j[2], where) : fallback.z};
}

// Takes a third number too, and drops it.
Vec2 readVec2(const json& j, const std::string& where)
{
    Vec3 v = readVec(j, {}, where);
    return {v.x, v.y};
}

// Three numbers give an opaque colour, with alpha 1.
Color readColor(const json& j, const std::string& where)
{
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) fail(where, "expected [r, g, b] or [r, g, b, a]");
    for (const auto& v : j)
        if (!v.is_number()) fail(where, "expected numbers from 0 to 1");
    return {readRealNumber(j[0], where), readRealNumber(j[1], where), readRealNumber(j[2], where),
            j.size() == 4 ? readRealNumber(j[3], where) : 1.f};
}

// Refuses a misspelt key instead of letting its default apply unnoticed. The keys may be C strings
// or std::strings, as both compare with the JSON key.
template <class Keys> void allowOnlyOf(const json& j, const Keys& keys, const std::string& where)
{
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        for (const auto& k : keys) ok = ok || key == k;
        if (!ok) fail(where + ": '" + key + "'", "unknown key");
    }
}

// Braced lists of literals come here; the vector form below serves buildOne, whose list is put
// together at run time.
void allowOnly(const json& j, std::initializer_list<const char*> keys, const std::string& where) { allowOnlyOf(j, keys, where); }
void allowOnly(const json& j, const std::vector<std::string>& keys, const std::string& where) { allowOnlyOf(j, keys, where); }

// The fallback stands in only for a missing key. A key that is there with the wrong kind of value,
// null included, is an error and not a default.
template <class T> T get(const json& j, const char* key, T fallback, const std::string& where)
{
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    std::string w = where + ": '" + key + "'";
    // Numbers don't go through the library's own conversion, which would quietly cut 2.7 to 2 for
    // an int.
    if constexpr (std::is_same_v<T, int>) return readWholeNumber(*it, w);
    else if constexpr (std::is_same_v<T, float>) return readRealNumber(*it, w);
    else {
        // The library's exception doesn't know the place in the scene; it is turned into a
        // SceneError that names the object and key.
        try {
            return it->get<T>();
        } catch (const json::exception&) {
            fail(w, "has the wrong type");
        }
    }
}

// The match is exact, and an unknown word is an error, not a default. "center" and "left" mean the
// middle row.
TextAlign readAlign(const std::string& s, const std::string& where)
{
    if (s == "center") return TextAlign::MiddleCenter;
    if (s == "left") return TextAlign::MiddleLeft;
    if (s == "upperLeft") return TextAlign::UpperLeft;
    if (s == "upperCenter") return TextAlign::UpperCenter;
    fail(where, "alignment must be center, left, upperLeft or upperCenter");
}

FontFace readFace(const std::string& s, const std::string& where)
{
    if (s == "ui") return FontFace::Ui;
    if (s == "bold") return FontFace::UiBold;
    if (s == "arabic") return FontFace::Arabic;
    fail(where, "face must be ui, bold or arabic");
}

}  // namespace

// The scene "menu" is read from scenes/menu.json, and that path, not the scene name, opens the
// messages of parse.
std::unique_ptr<Scene> SceneLoader::load(const std::string& sceneName)
{
    std::string file = scenePath(sceneName);
    auto text = assets_.readText(file);
    if (!text) throw SceneError("scene '" + sceneName + "': no such screen (" + file + " is missing or not a readable file)");
    return parse(file, *text);
}

// Works on text alone, with `file` used just for messages. refs_ and templates_ must be set before
// the first build: readScripts writes through the one and expand reads the other.
std::unique_ptr<Scene> SceneLoader::parse(const std::string& file, const std::string& text)
{
    std::string error;
    auto parsed = parseJson(text, error);
    if (!parsed) fail(file, error);
    json doc = std::move(*parsed);
    if (!doc.is_object()) fail(file, "expected an object at the top");
    allowOnly(doc, {"camera", "templates", "objects"}, file);

    auto scene = std::make_unique<Scene>();
    // The Scene is on the heap, so this pointer stays right when the unique_ptr is handed to the
    // caller.
    refs_ = &scene->refs;
    // Replaced on each parse, so one file's templates can't be used by the next; a later call of
    // build sees those of the last file parsed.
    templates_ = doc.value("templates", json::object());
    if (auto cam = doc.find("camera"); cam != doc.end()) {
        std::string where = file + ": camera";
        allowOnly(*cam, {"position", "size", "fitWidth", "background"}, where);
        if (cam->contains("position")) scene->camera.position = readVec2(cam->at("position"), where);
        scene->camera.size = get<float>(*cam, "size", 5, where);
        // Written as a negated range so that a NaN, which fails both comparisons, would be refused
        // as well.
        if (!(scene->camera.size >= 0.01f && scene->camera.size <= 10000)) fail(where, "size must be from 0.01 to 10000");
        scene->camera.fitWidth = get<float>(*cam, "fitWidth", 0, where);
        if (!(scene->camera.fitWidth >= 0 && scene->camera.fitWidth <= 10000)) fail(where, "fitWidth must be from 0 to 10000");
        if (cam->contains("background")) scene->camera.background = readColor(cam->at("background"), where);
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) fail(file, "needs a list 'objects'");
    // A parent is made before its children, and siblings in file order; that is the creation order
    // which find relies on.
    for (const auto& entry : *objects) build(*scene, entry, nullptr, file);

    // Assets named in script fields are checked as the ones named by components are.
    for (auto& ref : scene->refs.clips)
        if (!clipUsable(ref.value)) skipClip(ref.where, ref.value);
    // Only the log gains a line here; unlike a sprite component's image, the name in ref.value is
    // not cleared.
    for (auto& ref : scene->refs.sprites)
        if (!imageUsable(ref.value)) skipImage(ref.where, ref.value);

    // Second pass: references between objects, by name.
    for (auto& [where, ref] : scene->refs.objects) {
        // Inactive objects count, since a script may well refer to something that starts hidden.
        ref->object = scene->find(ref->name, true);
        if (!ref->object) fail(where, "names object '" + ref->name + "', which the scene does not have");
        // Names may repeat as long as no script refers to them: two objects called "Coin" load,
        // but a field naming "Coin" fails, because either could be meant.
        int same = 0;
        for (const auto& o : scene->objects) same += o->name == ref->name;
        if (same > 1) fail(where, "names object '" + ref->name + "', which the scene has " + std::to_string(same) + " times");
    }
    return scene;
}

// A picture whose header reads but whose pixels don't decode passes here unless the loader is
// thorough.
bool SceneLoader::imageUsable(const std::string& image) const
{
    return thorough_ ? assets_.imageDecodes(image) : assets_.imageSize(image).has_value();
}

// One unreadable picture or clip costs only itself on a screen that opens, with one log line
// (at the first place that names it); the content check counts each a fault, and goes on to
// the rest of the screen.
void SceneLoader::skipImage(const std::string& where, const std::string& image)
{
    // insert tells whether the name is new. The set lives as long as the loader, so an asset
    // shared by several screens is reported at its first use only.
    if (!reported_.insert(image).second) return;
    skipped_.push_back(where + ": image '" + image + "' is missing or unreadable" + (thorough_ ? "" : "; drawn without it"));
}

void SceneLoader::skipClip(const std::string& where, const std::string& clip)
{
    // Shares reported_ with skipImage: a path named both as a picture and as a clip gets one line,
    // from whichever came first.
    if (!reported_.insert(clip).second) return;
    skipped_.push_back(where + ": clip '" + clip + "' is missing or unreadable" + (thorough_ ? "" : "; played without it"));
}

// Its headers are read (once a run): a clip that is empty, not Ogg Vorbis or WAV, no regular
// file, or claims more than kMaxClipSeconds is as good as missing.
bool SceneLoader::clipUsable(const std::string& clip) const { return assets_.clipLength(clip).has_value(); }

// Lays the entry over a copy of its template, one level deep: a key in the entry replaces the
// template's whole value. With a template sprite of {"image": "a.png", "order": 3} and an entry
// sprite of {"order": 5}, the result has order 5 and no image. A "use" inside the template itself
// is not followed; it stays in the result, and buildOne refuses it as an unknown key.
json SceneLoader::expand(const json& entry, const std::string& where) const
{
    if (!entry.is_object()) fail(where, "an object entry must be a JSON object");
    auto use = entry.find("use");
    if (use == entry.end()) return entry;
    // The string test must come first, as get would throw the library's own exception on another
    // type. If "templates" is not an object, contains is false and the message below is given.
    if (!use->is_string() || !templates_.contains(use->get<std::string>()))
        fail(where, "uses template " + use->dump() + ", which the scene does not define");
    json merged = templates_.at(use->get<std::string>());
    if (!merged.is_object()) fail(where, "template " + use->dump() + " must be a JSON object");
    for (const auto& [key, value] : entry.items())
        if (key != "use") merged[key] = value;
    return merged;
}

// The entry given here counts as depth 0, even when `parent` is itself nested.
Object* SceneLoader::build(Scene& scene, const json& rawEntry, Object* parent, const std::string& file)
{
    return build(scene, rawEntry, parent, file, 0);
}

// Children are expanded in their turn, so a template whose children use the same template would
// recurse without end. The object count and the depth limit are what stop it.
Object* SceneLoader::build(Scene& scene, const json& rawEntry, Object* parent, const std::string& file, int depth)
{
    json entry = expand(rawEntry, file);
    // Tested before the object is made: the 20000th still passes, and the next one fails.
    if (scene.objects.size() >= kMaxObjects)
        fail(file, "the scene makes more than " + std::to_string(kMaxObjects) + " objects");
    // The reference survives the growth of scene.objects while the children are built, because the
    // vector holds owning pointers and the objects themselves don't move.
    Object& o = buildOne(scene, entry, parent, file);
    if (auto children = entry.find("children"); children != entry.end()) {
        std::string where = file + ": object '" + o.name + "'";
        if (!children->is_array()) fail(where, "'children' must be a list");
        // An object at depth 24 may carry an empty list, but no child.
        if (!children->empty() && depth + 1 > kMaxChildDepth)
            fail(where, "children nested deeper than " + std::to_string(kMaxChildDepth) + " levels");
        for (const auto& child : *children) build(scene, child, &o, file, depth + 1);
    }
    // Has to wait until the children exist. Only direct children count, and an empty knob or fill
    // name means the slider has no such part.
    if (o.slider)
        for (const std::string* part : {&o.slider->knob, &o.slider->fill})
            if (!part->empty() && std::none_of(o.children().begin(), o.children().end(),
                                               [part](const Object* c) { return c->name == *part; }))
                fail(file + ": object '" + o.name + "': slider", "it has no child named '" + *part + "'");
    return &o;
}

// Returns nullptr before touching the scene if the original has no stored entry.
Object* SceneLoader::copy(Scene& scene, const Object& original, Object* parent, const std::string& file)
{
    if (!scene.sourceOf(&original)) return nullptr;
    // The copies' scripts refer to objects of the scene as it is now: their own reference pass.
    FieldRefs refs;
    // Sends the references of the new scripts to the local list, so the scene's own list, resolved
    // in parse, isn't mixed with them.
    refs_ = &refs;
    Object* made = copyTree(scene, original, parent, file);
    // find takes the first match and copies are appended last, so while the original is in the
    // scene, a name it shares with its copy leads to the original. A name that is gone gives a
    // null reference here, where parse would throw.
    for (auto& [where, ref] : refs.objects) ref->object = scene.find(ref->name, true);
    // The local list is about to go; with null, readScripts falls back to the scene's own list.
    refs_ = nullptr;
    return made;
}

// Calls buildOne directly, as the stored entry already has its template merged in. The copy starts
// from that entry, not from the original's present state: a position changed since loading is not
// carried over.
Object* SceneLoader::copyTree(Scene& scene, const Object& original, Object* parent, const std::string& file)
{
    const json* source = scene.sourceOf(&original);
    // For a child this leaves out the child and what is below it, while its siblings are still
    // copied.
    if (!source) return nullptr;
    // The source is the object's own entry; its children are copied from what it has now.
    json entry = *source;
    // Must be given the local `entry`, not *source: buildOne appends to scene.sources, which can
    // move the vector's storage and leave `source` dangling.
    Object& o = buildOne(scene, entry, parent, file);
    std::vector<const Object*> children(original.children().begin(), original.children().end());
    for (const Object* child : children) copyTree(scene, *child, &o, file);
    return &o;
}

// Makes one object without its children, for both build and copyTree. The entry must be expanded
// already, since "use" is not among the accepted keys.
Object& SceneLoader::buildOne(Scene& scene, const json& entry, Object* parent, const std::string& file)
{
    auto nameIt = entry.find("name");
    if (nameIt == entry.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        fail(file, "an object without a name");
    std::string name = nameIt->get<std::string>();
    std::string where = file + ": object '" + name + "'";
    // Put together once, on the first call, from the fixed keys and the component table.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k{"name", "active", "keepAlive", "position", "scale", "scripts", "children"};
        for (const ComponentForm& form : components()) k.push_back(form.key);
        return k;
    }();
    allowOnly(entry, keys, where);
    auto object = std::make_unique<Object>(name);
    Object& o = *object;
    o.setParent(parent);
    o.active = get<bool>(entry, "active", true, where);
    o.keepAlive = get<bool>(entry, "keepAlive", false, where);
    // The test for the key is needed: on a const json, operator[] with a missing key is undefined
    // behaviour.
    if (entry.contains("position")) o.localPosition = readVec(entry["position"], {}, where + ": position");
    if (entry.contains("scale")) o.localScale = readVec(entry["scale"], {1, 1, 1}, where + ": scale");
    readComponents(o, entry, where);
    // Ownership moves to the scene; `o` stays valid, as the object keeps its address.
    scene.objects.push_back(std::move(object));
    // What the object is made of, without its children: each child keeps its own entry.
    json own = json::object();
    for (const auto& [key, value] : entry.items())
        if (key != "children") own[key] = value;
    scene.sources.emplace_back(&o, std::move(own));
    readScripts(scene, o, entry, where);
    // An object that outlives its screen must not hold scripts, which refer into that screen.
    if (o.keepAlive && !o.scripts.empty())
        fail(where, "keepAlive objects move to the next screen, so they cannot have scripts");
    return o;
}

// The components an object entry may carry, in the order they are read: a collider may take
// its size from the sprite read before it.
const std::vector<SceneLoader::ComponentForm>& SceneLoader::components()
{
    // A new component needs a row here and its reader; buildOne's accepted keys and readComponents
    // both follow the table.
    static const std::vector<ComponentForm> forms{
        {"sprite", &SceneLoader::readSprite},   {"collider", &SceneLoader::readCollider},
        {"audio", &SceneLoader::readAudio},     {"text", &SceneLoader::readText},
        {"slider", &SceneLoader::readSlider},   {"line", &SceneLoader::readLine},
        {"tag", &SceneLoader::readTag},         {"button", &SceneLoader::readButton},
        {"grid", &SceneLoader::readGrid},       {"canvasGroup", &SceneLoader::readCanvasGroup},
    };
    return forms;
}

void SceneLoader::readComponents(Object& o, const json& j, const std::string& where)
{
    // Goes by the table and not by the entry's keys, which the JSON library keeps sorted:
    // "collider" would then come before the "sprite" it may need.
    for (const ComponentForm& form : components())
        if (auto it = j.find(form.key); it != j.end()) (this->*form.read)(o, *it, where);
}

void SceneLoader::readSprite(Object& o, const json& s, const std::string& where)
{
    std::string w = where + ": sprite";
    // A bare string is short for a record: "a.png" is read as {"image": "a.png"}, with defaults
    // for the rest.
    json spec = s.is_string() ? json{{"image", s}} : s;
    if (!spec.is_object()) fail(w, "expected an image path or a record");
    allowOnly(spec, {"image", "layer", "order", "color", "size", "enabled", "cover"}, w);
    SpriteRenderer r;
    r.sprite = get<std::string>(spec, "image", "", w);
    // An empty image name is allowed and not reported; the renderer is then made without a
    // picture.
    if (!r.sprite.empty() && !imageUsable(r.sprite)) {
        skipImage(w, r.sprite);
        r.sprite.clear();  // the object stays, drawn without its picture
    }
    r.layer = get<int>(spec, "layer", 0, w);
    r.order = get<int>(spec, "order", 0, w);
    r.enabled = get<bool>(spec, "enabled", true, w);
    r.cover = get<bool>(spec, "cover", false, w);
    if (spec.contains("color")) r.color = readColor(spec["color"], w);
    if (spec.contains("size")) r.size = readVec2(spec["size"], w);
    o.sprite = r;
}

void SceneLoader::readCollider(Object& o, const json& c, const std::string& where)
{
    std::string w = where + ": collider";
    Collider col;
    // The string goes in as "shape", so "circle" alone does not make a circle: it takes the sprite
    // branch below and is then refused by the shape check.
    json spec = c.is_string() ? json{{"shape", c}} : c;
    if (!spec.is_object()) fail(w, "expected \"sprite\" or a record");
    allowOnly(spec, {"shape", "box", "circle", "offset", "trigger", "enabled"}, w);
    // If both are given, the box wins and the circle is ignored.
    if (spec.contains("box")) col.size = readVec2(spec["box"], w);
    else if (spec.contains("circle")) { col.shape = ColliderShape::Circle; col.radius = get<float>(spec, "circle", 0, w); }
    else {
        // A sprite whose picture was skipped still counts, because readSprite sets the component
        // all the same.
        if (!o.sprite) fail(w, "takes its size from the sprite, but the object has none");
        col.fromSprite = true;
    }
    if (spec.contains("shape") && spec["shape"] != "sprite") fail(w, "shape must be \"sprite\" (or give box/circle)");
    if (spec.contains("offset")) col.offset = readVec2(spec["offset"], w);
    col.trigger = get<bool>(spec, "trigger", false, w);
    col.enabled = get<bool>(spec, "enabled", true, w);
    o.collider = col;
}

void SceneLoader::readAudio(Object& o, const json& a, const std::string& where)
{
    std::string w = where + ": audio";
    // A bare clip path gets volume 1 and no streaming.
    json spec = a.is_string() ? json{{"clip", a}} : a;
    if (!spec.is_object()) fail(w, "expected a clip path or a record");
    allowOnly(spec, {"clip", "volume", "stream"}, w);
    AudioSource src;
    src.clip = get<std::string>(spec, "clip", "", w);
    if (!src.clip.empty() && !clipUsable(src.clip)) {
        skipClip(w, src.clip);
        src.clip.clear();  // the source stays, silent
    }
    src.volume = get<float>(spec, "volume", 1, w);
    src.stream = get<bool>(spec, "stream", false, w);
    o.audio = src;
}

void SceneLoader::readText(Object& o, const json& t, const std::string& where)
{
    std::string w = where + ": text";
    if (!t.is_object()) fail(w, "expected a record");
    allowOnly(t, {"text", "size", "box", "color", "outline", "align", "face", "layer"}, w);
    TextLabel label;
    label.text = get<std::string>(t, "text", "", w);
    label.fontSize = get<float>(t, "size", 40, w);
    if (t.contains("box")) label.box = readVec2(t.at("box"), w);
    if (t.contains("color")) label.color = readColor(t.at("color"), w);
    if (t.contains("outline")) label.outline = readColor(t.at("outline"), w);
    // The default goes through the same reader as a word from the file, so it has to be one that
    // readAlign knows.
    label.align = readAlign(get<std::string>(t, "align", "center", w), w);
    label.face = readFace(get<std::string>(t, "face", "bold", w), w);
    // Without a "layer" a text gets 100, against 50 for a line and 0 for a sprite.
    label.layer = get<int>(t, "layer", 100, w);
    o.text = label;
}

void SceneLoader::readSlider(Object& o, const json& sl, const std::string& where)
{
    std::string w = where + ": slider";
    if (!sl.is_object()) fail(w, "expected a record");
    allowOnly(sl, {"value", "length", "knob", "fill", "interactable"}, w);
    Slider slider;
    slider.value = get<float>(sl, "value", 0, w);
    if (!(slider.value >= 0 && slider.value <= 1)) fail(w, "value must be from 0 to 1");
    slider.length = get<float>(sl, "length", 4, w);
    // A length of 0 is refused, though a value of 0 is fine.
    if (!(slider.length > 0 && slider.length <= 1000)) fail(w, "length must be above 0 and at most 1000");
    // The part names are only stored here; build checks them once the children are there.
    slider.knob = get<std::string>(sl, "knob", "", w);
    slider.fill = get<std::string>(sl, "fill", "", w);
    slider.interactable = get<bool>(sl, "interactable", true, w);
    o.slider = slider;
}

// Reads only how the line looks; a key for its points would be refused as unknown.
void SceneLoader::readLine(Object& o, const json& l, const std::string& where)
{
    std::string w = where + ": line";
    if (!l.is_object()) fail(w, "expected a record");
    allowOnly(l, {"width", "color", "layer"}, w);
    LineStrip line;
    line.width = get<float>(l, "width", 0.25f, w);
    if (l.contains("color")) line.color = readColor(l.at("color"), w);
    line.layer = get<int>(l, "layer", 50, w);
    o.line = line;
}

void SceneLoader::readButton(Object& o, const json& b, const std::string& where)
{
    std::string w = where + ": button";
    if (!b.is_object()) fail(w, "expected a record");
    allowOnly(b, {"interactable"}, w);
    o.button = Button{get<bool>(b, "interactable", true, w), {}};
}

void SceneLoader::readGrid(Object& o, const json& g, const std::string& where)
{
    std::string w = where + ": grid";
    if (!g.is_object()) fail(w, "expected a record");
    allowOnly(g, {"cellSize", "spacing", "constraint", "constraintCount"}, w);
    GridLayout grid;
    if (g.contains("cellSize")) grid.cellSize = readVec2(g.at("cellSize"), w);
    if (g.contains("spacing")) grid.spacing = readVec2(g.at("spacing"), w);
    std::string fixed = get<std::string>(g, "constraint", "rows", w);
    if (fixed != "rows" && fixed != "columns") fail(w, "constraint must be rows or columns");
    grid.constraint = fixed == "rows" ? GridLayout::Constraint::FixedRows : GridLayout::Constraint::FixedColumns;
    grid.constraintCount = get<int>(g, "constraintCount", 1, w);
    // Rules out a grid of no rows or columns, as well as negative counts.
    if (grid.constraintCount < 1 || grid.constraintCount > 100) fail(w, "constraintCount must be from 1 to 100");
    o.grid = grid;
}

void SceneLoader::readCanvasGroup(Object& o, const json& c, const std::string& where)
{
    std::string w = where + ": canvasGroup";
    if (!c.is_object()) fail(w, "expected a record");
    allowOnly(c, {"blocksRaycasts", "interactable"}, w);
    // Filled by position with two bools: if the members of CanvasGroup changed places, this would
    // still compile, with the two meanings swapped.
    o.canvasGroup = CanvasGroup{get<bool>(c, "blocksRaycasts", true, w), get<bool>(c, "interactable", true, w)};
}

void SceneLoader::readTag(Object& o, const json& tag, const std::string& where)
{
    if (!tag.is_string()) fail(where + ": 'tag'", "has the wrong type");
    o.tag = tag.get<std::string>();
}

// Adds the scripts in list order, and the same class may appear more than once. A script joins the
// object only after its fields were read without error.
void SceneLoader::readScripts(Scene& scene, Object& o, const json& j, const std::string& where)
{
    auto list = j.find("scripts");
    if (list == j.end()) return;
    if (!list->is_array()) fail(where, "'scripts' must be a list");
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string())
            fail(where, "a script entry needs a \"class\"");
        std::string cls = entry["class"].get<std::string>();
        std::string w = where + ": script '" + cls + "'";
        auto script = registry_.create(cls);
        if (!script) fail(w, "no script of that name");
        // refs_ is the local list during a copy and the scene's during a parse; when it is null,
        // the scene's list is used directly.
        Fields fields(entry, w, refs_ ? *refs_ : scene.refs);
        script->fields(fields);
        // "class" is excepted because the loader itself has used it, not the script.
        fields.rejectUnknown({"class"});
        // Set only after the fields are read, so a script's fields() must not count on its object.
        script->object_ = &o;
        o.scripts.push_back(std::move(script));
    }
}

}  // namespace qa
