// A named scene object: transform, optional components and the scripts attached to it.
#pragma once

#include "base/Math.h"
#include "engine/Script.h"
#include "engine/Slider.h"
#include "engine/Ui.h"
#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qa {

class Script;
class Engine;

// Where screens park an object they hide but keep: far left of every camera's view.
inline constexpr Vec3 kOutOfView{-200, 0, 0};

struct SpriteRenderer {
    std::string sprite;  // asset path; empty draws nothing
    int layer = 0;       // sorting layer: higher draws on top
    int order = 0;       // order within the layer
    Color color{1, 1, 1, 1};
    Vec2 size;           // world units; zero means "from the image at the engine's pixels per unit"
    bool enabled = true;
    // A picture being turned away from (a card's flip): drawn in place of `sprite` while set,
    // so what the script shows stays the picture it set.
    std::string turningFrom;
    // A backdrop: drawn uniformly scaled, never below its own size, to cover the camera's whole
    // view, centred across and resting on the bottom edge, so the ground stays in sight.
    bool cover = false;
};

enum class ColliderShape { Box, Circle };

struct Collider {
    ColliderShape shape = ColliderShape::Box;
    Vec2 size;        // box size in local units (scaled by the object's scale)
    Vec2 offset;
    float radius = 0; // circle radius in local units
    bool trigger = false;
    bool enabled = true;
    bool fromSprite = false;  // size follows the sprite's size
};

// An object's audio player. Playing restarts the clip from the start.
struct AudioSource {
    std::string clip;  // asset path; empty means no clip
    float volume = 1;
    bool stream = false;  // music: streamed from its file and looped
    VoiceId voice = 0;
    double endsAt = 0;    // the engine time its clip ends, by the clip's length (not music)
};

// A text component of the interface layer, drawn at the object's position.
struct TextLabel {
    std::string text;
    float fontSize = 40;   // in 1280 x 800 reference pixels
    Vec2 box{400, 80};     // reference pixels, centred on the object
    Color color{0, 0, 0, 1};
    Color outline{0, 0, 0, 0};  // alpha 0: no outline
    TextAlign align = TextAlign::MiddleCenter;
    FontFace face = FontFace::UiBold;
    int layer = 100;
    std::string shown;  // last text reported to the trace
    // The next draw reports the text even when it has not changed (a question asked again).
    void traceAgain() { shown.clear(); }
};

// A polyline through world-space vertices, drawn thick with round joins.
struct LineStrip {
    std::vector<Vec3> vertices;
    float width = 0.25f;  // world units
    Color color{0.1f, 0.1f, 0.4f, 1};
    int layer = 50;
    std::uint64_t id = 0;  // given by the engine when first drawn; a copy gets its own
    void setVertexCount(int n) { vertices.resize(n < 0 ? 0 : std::size_t(n)); }
    int vertexCount() const { return int(vertices.size()); }
};

class Object {
public:
    explicit Object(std::string name) : name(std::move(name)) {}
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    bool active = true;
    bool keepAlive = false;
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 eulerAngles;  // rotation in degrees, for scripts that turn objects; sprites draw upright
    // Moves what is drawn of the object and its children, not the object: shakes and flights
    // that a layout placing the object every frame must not undo.
    Vec3 motionOffset;

    std::optional<SpriteRenderer> sprite;
    std::optional<Collider> collider;
    std::optional<AudioSource> audio;
    std::optional<TextLabel> text;
    std::optional<LineStrip> line;
    std::optional<Slider> slider;
    std::string tag;
    std::optional<Button> button;
    std::optional<GridLayout> grid;
    std::optional<CanvasGroup> canvasGroup;

    std::vector<std::unique_ptr<Script>> scripts;

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void setParent(Object* parent);
    void setParentKeepingWorldPosition(Object* parent);

    bool activeInHierarchy() const;
    void setActive(bool on) { active = on; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldScale() const;
    Vec3 drawnPosition() const;  // the world position plus the motion offsets of it and its parents

    template <class T> T* script() const
    {
        for (const auto& s : scripts)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    bool destroyed = false;  // marked during a frame, removed at its end

    // The bounce under way (a press, a guide mark's pulse): the scale it returns to, and which
    // bounce is the latest. Bounces that overlap share the scale from before the first of them,
    // so an object bounced fast never stays grown; only the latest moves it, and its end puts
    // the scale back.
    struct Bounce {
        Vec3 rest;
        unsigned latest = 0;
        bool running = false;

        // A new bounce of an object at `scale`: its number.
        unsigned begin(const Vec3& scale)
        {
            if (!running) rest = scale;
            running = true;
            return ++latest;
        }
        bool leads(unsigned mine) const { return latest == mine; }
        // Bounce `mine` ends: true when it was the latest still running, whose end restores `rest`.
        bool end(unsigned mine)
        {
            if (latest != mine || !running) return false;
            running = false;
            return true;
        }
    } bounce;

private:
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
};

}  // namespace qa
