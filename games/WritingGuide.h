// Guided writing on the drawing pad: over the faint guide letter it shows where each stroke
// starts (a dot and its number), the way it goes (a line and an arrow at its end), from the
// stroke file that a teacher can correct; a clear button and crayons to choose the ink. Each
// stroke the child lifts is checked against the guide's next one (games/StrokeCheck.h): a stroke
// that does not fit fades away and the guide replays the one the letter wants, slowly after a
// second miss; once every stroke is written, in order and each its way, the cheer and one to
// three stars (first try, after help, after the slow guide).
#pragma once

#include "engine/Engine.h"
#include "games/StrokeCheck.h"
#include "games/StrokeHelp.h"
#include "platform/JsonText.h"

#include <string>
#include <vector>

namespace qa {

class Drawing;

class WritingGuide : public Script {
public:
    struct Crayon {
        std::string name;          // the crayon object
        std::vector<float> color;  // the ink it gives: red, green, blue from 0 to 1
        void fields(Fields& f) { f("name", name); f("color", color); }
    };
    // A clip in both app languages.
    struct Spoken {
        Clip indo, english;
        void fields(Fields& f) { f("indo", indo); f("english", english); }
    };

    // Editor fields
    ObjectRef guide;           // the faint guide letter (the writing screen's letter sprite)
    ObjectRef pad;             // the object with the Drawing script
    ObjectRef board;           // the writing board: strokes begun off it are not writing
    std::string strokesFile;   // JSON: per letter id, its strokes as points on the guide picture
    ObjectRef pathTemplate;    // hidden line strip: the look of the stroke lines and arrows
    ObjectRef startTemplate;   // hidden sprite: the start dot
    ObjectRef penTemplate;     // hidden sprite: the dot that runs ahead of a replayed stroke
    ObjectRef numberTemplate;  // hidden text: the stroke's number
    std::string clearButton = "button_clear";
    std::vector<Crayon> crayons;
    Clip audioCheer;
    ObjectRef star;                 // the big star shown with the cheer
    std::vector<ObjectRef> padStars;  // the letter's stars on the pad, first to third
    Sprite starOn, starOff;
    Spoken startHere;   // said when the guide replays a line: "mulai dari sini"
    Spoken dotHere;     // ... a dot
    Spoken slowly;      // ... when it draws a stroke slowly
    float replaySeconds = 1.4f;  // a stroke replayed
    float slowSeconds = 4.0f;    // and drawn slowly, after two misses on it
    float settleSeconds = 1.2f;  // after the last stroke, before the star: another stroke may follow

    // Working state
    std::string letter;       // id of the letter shown
    LetterCheck check;        // of the strokes kept on the pad
    std::vector<int> misses;  // per guide stroke, since the letter was last written or shown
    bool helped = false;      // a replay (or a faded stroke) came before the letter was written
    bool slowShown = false;   // a stroke was drawn slowly
    bool cheered = false;     // the letter is written: the cheer and the stars came
    int stars = 0;            // the stars the letter earned (0 until written)

    void fields(Fields& f) override;
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    // The letter id a guide picture stands for: "menulis/05_5_ja.png" -> "5_ja".
    static std::string letterOf(const std::string& sprite);
    // The letter's strokes as the checker takes them (pad pixels from the guide's middle).
    const std::vector<StrokePoints>& guideOnPad() const { return onPad_; }
    // A point of the world in pad pixels, as guideOnPad() has them.
    Vec2 padPoint(Vec3 world) const;

private:
    std::vector<StrokePoints> strokesOf(const std::string& id) const;  // logs a letter whose points leave its picture
    void showLetter(const std::string& id);
    void followInk(Drawing& drawing);
    void judge(Drawing& drawing, Object* stroke);
    void missed(Drawing& drawing, Object* stroke, const StrokeResult& result);
    void resetAttempt(bool freshStart);
    bool onBoard(Vec3 world) const;
    void pickCrayon(Object& crayon);
    Vec3 onGuide(Vec2 p) const;  // a point of the guide picture (0..1 from its left and top) in the world
    std::vector<Vec3> arrowOf(const std::vector<Vec2>& curve) const;
    // Where stroke k's number stands: beside its start dot, clear of the others.
    static void checkStrokes(ContentCheck& check, const std::string& picture, const std::string& id,
                             const nlohmann::json& strokes);
    static Vec3 numberPlace(const std::vector<Vec3>& starts, const std::vector<Vec3>& placed, std::size_t k);
    void say(const Spoken& clip);
    void showStars(int count);
    Sequence settle(unsigned attempt);
    Sequence cheer();

    std::vector<Object*> marks_;         // the start dots, numbers, lines and arrows shown
    std::vector<GuideStroke> strokes_;   // the letter's strokes as the marks show them
    std::vector<StrokePoints> onPad_;
    std::vector<Object*> seen_;          // pad strokes already judged (or let go: begun off the board)
    std::vector<Object*> kept_;          // those that write the letter, in order
    Drawing* drawing_ = nullptr;
    unsigned shown_ = 0;                 // counts the letters shown: a replay of an earlier one ends
    unsigned replays_ = 0;               // counts the replays: an earlier one ends
    unsigned attempts_ = 0;              // counts changes of the strokes kept: an earlier settling ends
};

}  // namespace qa
