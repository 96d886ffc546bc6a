/*
 * Writes the tint and the raised offset outright instead of adding to them, so marking the same
 * buttons on every frame does not build up.
 */
#include "frame/ChosenMark.h"

namespace qa {

void markChosen(Object* button, bool chosen, float lift)
{
    if (!button) return;
    if (button->sprite) button->sprite->color = chosen ? kChosenColour : kNotChosenColour;
    button->motionOffset.y = chosen ? lift : 0;
}

void markChosenOf(const std::vector<Object*>& set, std::size_t chosen, float lift)
{
    for (std::size_t i = 0; i < set.size(); ++i) markChosen(set[i], i == chosen, lift);
}

}  // namespace qa
