// The parents' view of each child's letters, the screen "anak" of the parents' corner: the
// children's pictures along the top (a tap shows that child), buttons to add a child, to give
// the child shown another picture (from a short list, no typing) and to remove it with its
// record (behind the parents' gate); and for the child shown, the 28 letters right to left, each
// tinted by how it stands (new, practising, mastered) over the day it is next due, in the app
// language.
#pragma once

#include "engine/Engine.h"
#include "learn/LetterMastery.h"

#include <string>

namespace qa {

class ParentsChildren : public Script {
public:
    // The child the parents look at in the corner; -1 (or a child no longer there): the one playing.
    static inline int shownChild = -1;
    static int shown(Engine& engine);
    static void resetAppValues() { shownChild = -1; }

    enum class Choosing { none, add, change };

    void start() override;
    void update() override;  // shows it again when the app language changes
    void show();
    void select(int child);
    void openPictures(Choosing why);
    void pictureChosen(const std::string& picture);
    void closePictures();
    void removeShown();  // after the parents' gate
    void checkContent(ContentCheck& check) const override;

    // Texts of the view, in the app language.
    static std::string standingName(Engine& engine, LetterMastery::Standing s);
    static std::string dueText(Engine& engine, const LetterMastery& m, int letter, int today);
    static Color colourOf(LetterMastery::Standing s);

private:
    std::string shownIn_;
    Choosing choosing_ = Choosing::none;
};

}  // namespace qa
