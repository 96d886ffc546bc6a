// The hint a game screen shows once each visit: a hand that taps two cards, or that drags a
// letter from its slot to the box. A visit starts when the child comes to the game from
// anywhere else (its menu, mostly) and goes on through replays: a game opened again from its own
// result screen, or from itself, shows no hint when that visit has had it. Play goes on underneath; the child's first press
// ends the hint at once. It only draws: nothing is turned, moved, counted or heard.
#pragma once

#include "engine/Engine.h"

namespace qa {

class GameHint : public Script {
public:
    enum class Kind { cards, drag };

    // Editor fields
    Kind kind = Kind::cards;
    std::string first;      // the card tapped first, or the piece dragged
    std::string second;     // the card tapped second, or the box it is dragged to
    ObjectRef ghost;        // drag: shows the piece on its way (takes no taps)
    float delay = 0.6f;     // seconds after the screen opens
    std::vector<std::string> sameVisitFrom;  // screens a replay comes back from (the result screen)

    // App-wide: the game screen whose visit has had its hint ("" for none).
    static inline std::string shownIn;
    static void resetAppValues() { shownIn.clear(); }

    void fields(Fields& f) override;
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    bool showing() const { return running_; }
    // Whether the screen opening now begins a visit of its own (and so shows the hint).
    bool visitBegins() const;

private:
    Sequence play();
    void stop();
    void handAt(Vec3 target);
    Sequence glide(Vec3 from, Vec3 to, float time, Object* carried = nullptr);
    Sequence tapOn(Object* target);

    bool running_ = false;
    Object* hopping_ = nullptr;  // a card the hand is tapping
};

}  // namespace qa
