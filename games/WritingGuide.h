// Guided writing on the drawing pad: over the faint guide letter it shows where each stroke
// starts (a dot and its number), the way it goes (a line and an arrow at its end), from the
// stroke file that a teacher can correct; a clear button, crayons to choose the ink, and a cheer
// once the child's ink covers most of the guide.
#pragma once

#include "engine/Engine.h"
#include "platform/JsonText.h"

#include <string>
#include <vector>

namespace qa {

class Drawing;

// How much of a guide letter the ink covers: the letter's shape as sample points in world
// units; a sample counts as covered once an ink segment passes within `reach` of it.
class GuideCoverage {
public:
    void setShape(std::vector<Vec2> samples, float reach);
    void clearInk();
    void addSegment(Vec2 a, Vec2 b);
    float fraction() const { return samples_.empty() ? 0 : float(hit_) / float(samples_.size()); }
    bool hasInk() const { return hit_ > 0 || inked_; }

private:
    std::vector<Vec2> samples_;
    std::vector<char> covered_;
    float reach_ = 0;
    int hit_ = 0;
    bool inked_ = false;
};

class WritingGuide : public Script {
public:
    struct Crayon {
        std::string name;          // the crayon object
        std::vector<float> color;  // the ink it gives: red, green, blue from 0 to 1
        void fields(Fields& f) { f("name", name); f("color", color); }
    };

    // Editor fields
    ObjectRef guide;           // the faint guide letter (the writing screen's letter sprite)
    ObjectRef pad;             // the object with the Drawing script
    std::string strokesFile;   // JSON: per letter id, its strokes as points on the guide picture
    ObjectRef pathTemplate;    // hidden line strip: the look of the stroke lines and arrows
    ObjectRef startTemplate;   // hidden sprite: the start dot
    ObjectRef numberTemplate;  // hidden text: the stroke's number
    std::string clearButton = "button_clear";
    std::vector<Crayon> crayons;
    Clip audioCheer;
    ObjectRef star;            // shown with the cheer
    float coverageToCheer = 0.85f;  // the share of the guide the ink must cover

    // Working state
    std::string letter;  // id of the letter shown
    GuideCoverage coverage;
    bool cheered = false;

    void fields(Fields& f) override;
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    // The letter id a guide picture stands for: "menulis/05_5_ja.png" -> "5_ja".
    static std::string letterOf(const std::string& sprite);

private:
    struct Stroke {
        std::vector<Vec2> points;
    };
    std::vector<Stroke> strokesOf(const std::string& id) const;  // logs a letter whose points leave its picture
    static bool onPicture(const nlohmann::json& point);  // [x, y], both from 0 to 1
    static std::string offPicture(const std::string& id);
    void showLetter(const std::string& id);
    void measureShape();
    void followInk(Drawing& drawing);
    void pickCrayon(Object& crayon);
    Vec3 onGuide(Vec2 p) const;  // a point of the guide picture (0..1 from its left and top) in the world
    template <class Make>
    void addArrow(Make& make, const std::vector<Vec2>& curve) const;
    // Where stroke k's number stands: beside its start dot, clear of the others.
    static void checkStrokes(ContentCheck& check, const std::string& picture, const std::string& id,
                             const nlohmann::json& strokes);
    static Vec3 numberPlace(const std::vector<Vec3>& starts, const std::vector<Vec3>& placed, std::size_t k);
    Sequence cheer();

    std::vector<Object*> marks_;           // the start dots, numbers, lines and arrows shown
    std::vector<std::size_t> followed_;    // ink vertices already measured, per stroke
    Drawing* drawing_ = nullptr;
    std::string shapeOf_;                  // the guide picture the coverage shape was taken from
};

}  // namespace qa
