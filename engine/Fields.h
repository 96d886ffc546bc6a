// Editor fields of screen scripts, set by name from the scene file with type checks.
// A script lists its fields once:
//   void fields(Fields& f) override { f("delayTime", delayTime); f("nextLevel", nextLevel); }
// and every field type here knows how to read itself and what it refers to.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qa {

class Object;

// A screen name, checked against the shipped scenes.
struct SceneName {
    std::string value;
};

// An audio clip asset; empty means "not set".
struct Clip {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const Clip&, const Clip&) = default;
};

// A sprite asset; screens name their objects after their sprites' names (the file stem).
struct Sprite {
    std::string path;
    bool empty() const { return path.empty(); }
    std::string name() const;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Another object of the same scene, resolved by name after every object exists.
struct ObjectRef {
    std::string name;
    Object* object = nullptr;
    Object* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Numbers of the scene file, checked for what they must fit in. `where` names the field.
int readWholeNumber(const nlohmann::json& j, const std::string& where);  // whole and within int
float readRealNumber(const nlohmann::json& j, const std::string& where);  // finite and within float

// What a scene refers to, collected while its fields are read; the loader and the content
// checker resolve and verify these.
struct FieldRefs {
    struct Ref { std::string where; std::string value; };
    std::vector<Ref> scenes, clips, sprites;
    std::vector<std::pair<std::string, ObjectRef*>> objects;
};

template <class T>
concept Record = requires(T t, class Fields& f) { t.fields(f); };

class Fields {
public:
    Fields(const nlohmann::json& data, std::string where, FieldRefs& refs)
        : data_(data), where_(std::move(where)), refs_(refs) {}

    template <class T> void operator()(const char* name, T& value)
    {
        asked_.push_back(name);
        if (!data_.is_object()) return;
        auto it = data_.find(name);
        if (it == data_.end()) return;
        read(*it, value, where_ + ": field '" + name + "'");
    }

    // An enumeration written in the scene by its value names.
    template <class E>
    void choice(const char* name, E& value, std::initializer_list<std::pair<const char*, E>> names)
    {
        asked_.push_back(name);
        if (!data_.is_object() || !data_.contains(name)) return;
        const auto& j = data_.at(name);
        std::string where = where_ + ": field '" + name + "'";
        if (j.is_string())
            for (auto& [text, v] : names)
                if (j.get<std::string>() == text) { value = v; return; }
        if (j.is_number())
            for (auto& [text, v] : names)
                if (readWholeNumber(j, where) == int(v)) { value = v; return; }
        std::string options;
        for (auto& [text, v] : names) options += std::string(options.empty() ? "" : ", ") + text;
        fail(where, "expected one of " + options);
    }

    // Keys of the scene entry that no field took: a misspelt field name.
    void rejectUnknown(std::initializer_list<const char*> ignored) const;

private:
    [[noreturn]] static void fail(const std::string& where, const std::string& what)
    {
        throw SceneError(where + ": " + what);
    }

    void read(const nlohmann::json& j, int& v, const std::string& w) { v = readWholeNumber(j, w); }
    void read(const nlohmann::json& j, float& v, const std::string& w) { v = readRealNumber(j, w); }
    void read(const nlohmann::json& j, bool& v, const std::string& w)
    {
        if (!j.is_boolean()) fail(w, "expected true or false");
        v = j.get<bool>();
    }
    void read(const nlohmann::json& j, std::string& v, const std::string& w)
    {
        if (!j.is_string()) fail(w, "expected a text");
        v = j.get<std::string>();
    }
    void read(const nlohmann::json& j, SceneName& v, const std::string& w)
    {
        read(j, v.value, w);
        if (!v.value.empty()) refs_.scenes.push_back({w, v.value});
    }
    void read(const nlohmann::json& j, Clip& v, const std::string& w)
    {
        if (j.is_null()) { v.path.clear(); return; }
        read(j, v.path, w);
        if (!v.path.empty()) refs_.clips.push_back({w, v.path});
    }
    void read(const nlohmann::json& j, Sprite& v, const std::string& w)
    {
        if (j.is_null()) { v.path.clear(); return; }
        read(j, v.path, w);
        if (!v.path.empty()) refs_.sprites.push_back({w, v.path});
    }
    void read(const nlohmann::json& j, ObjectRef& v, const std::string& w)
    {
        if (j.is_null()) return;
        read(j, v.name, w);
        if (!v.name.empty()) refs_.objects.push_back({w, &v});
    }
    template <class T> void read(const nlohmann::json& j, std::vector<T>& v, const std::string& w)
    {
        if (!j.is_array()) fail(w, "expected a list");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) read(j[i], v[i], w + "[" + std::to_string(i) + "]");
    }
    template <Record T> void read(const nlohmann::json& j, T& v, const std::string& w)
    {
        if (!j.is_object()) fail(w, "expected a record");
        Fields inner(j, w, refs_);
        v.fields(inner);
        inner.rejectUnknown({});
    }

    const nlohmann::json& data_;
    std::string where_;
    FieldRefs& refs_;
    std::vector<std::string> asked_;
};

}  // namespace qa
