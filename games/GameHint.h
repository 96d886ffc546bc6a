// The hint a game screen shows once each visit: a hand that taps two cards, or that drags a
// letter from its slot to the box. A visit starts when the child comes to the game from
// anywhere else (its menu, mostly) and goes on through replays: a game opened again from its own
// result screen, or from itself, shows no hint when that visit has had it. Play goes on underneath; the child's first press
// ends the hint at once. It only draws: nothing is turned, moved, counted or heard.
//
// A drag hint may name one move per panel (`pairs`): it shows the move of the panel in view (the
// first pair whose piece and box are both shown) while its piece is not yet in its box, and
// with `again`, shows it again to a child who has not pressed anything for that many seconds.
#pragma once

#include "engine/Engine.h"

#include <optional>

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
    struct Move {
        std::string first, second;  // the piece and the box it goes into
        void fields(Fields& f) { f("first", first); f("second", second); }
    };
    std::vector<Move> pairs;  // drag: one move per panel, in place of first and second
    float again = 0;          // drag: seconds without a press before the hint shows again (0: never)
    std::vector<std::string> sameVisitFrom;  // screens a replay comes back from (the result screen)

    // App-wide: the game screen whose visit has had its hint ("" for none).
    static inline std::string shownIn;
    static void resetAppValues() { shownIn.clear(); }

    void fields(Fields& f) override;
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    bool showing() const { return running_; }
    // The move to show now: the pair of the panel in view whose piece is not in its box yet
    // (first and second when there are no pairs); nullopt when there is none.
    std::optional<Move> moveInView() const;
    // Whether the screen opening now begins a visit of its own (and so shows the hint).
    bool visitBegins() const;

private:
    Sequence play(float after);
    void stop();
    void handAt(Vec3 target);
    Sequence glide(Vec3 from, Vec3 to, float time, Object* carried = nullptr);
    Sequence tapOn(Object* target);

    bool running_ = false;
    Object* hopping_ = nullptr;  // a card the hand is tapping
    double still_ = 0;           // seconds since the last press, or the last hint
};

}  // namespace qa
