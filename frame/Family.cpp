#include "frame/Family.h"

#include <algorithm>

namespace qa {

const std::array<const char*, 6> Family::kPictures = {"kucing", "kelinci", "beruang", "burung_hantu", "anak_ayam", "ikan"};

// Tints of the white disc behind a child's picture: sky blue, pink, green and orange, apart
// enough to tell at a glance, light enough for the faces on them.
const std::array<Color, Family::kMaxChildren> Family::kColours = {{
    {0.55f, 0.78f, 1.0f, 1}, {1.0f, 0.68f, 0.82f, 1}, {0.58f, 0.86f, 0.52f, 1}, {1.0f, 0.78f, 0.42f, 1},
}};

bool Family::isPicture(const std::string& picture)
{
    return std::find(kPictures.begin(), kPictures.end(), picture) != kPictures.end();
}

bool Family::pictureFree(const std::vector<Child>& children, const std::string& picture, int except)
{
    for (std::size_t i = 0; i < children.size(); ++i)
        if (int(i) != except && children[i].picture == picture) return false;
    return isPicture(picture);
}

std::vector<Family::Child> Family::children(Engine&) { return household_.children; }

int Family::active(Engine&) { return household_.active; }

void Family::choose(Engine& engine, int child)
{
    if (child < 0 || child >= int(household_.children.size()) || child == household_.active) return;
    household_.active = child;
    engine.trace().add("record", "child\t" + std::to_string(child) + "\t" + household_.children[std::size_t(child)].picture);
}

bool Family::add(Engine& engine, const std::string& picture)
{
    auto& h = household_;
    if (int(h.children.size()) >= kMaxChildren || !pictureFree(h.children, picture)) return false;
    int colour = 0;
    while (std::any_of(h.children.begin(), h.children.end(), [&](const Child& c) { return c.colour == colour; })) ++colour;
    h.children.push_back({picture, colour});
    h.practice.emplace_back();
    engine.trace().add("record", "added\t" + std::to_string(h.children.size() - 1) + "\t" + picture);
    return true;
}

bool Family::changePicture(Engine& engine, int child, const std::string& picture)
{
    auto& h = household_;
    if (child < 0 || child >= int(h.children.size()) || !pictureFree(h.children, picture, child)) return false;
    h.children[std::size_t(child)].picture = picture;
    engine.trace().add("record", "picture\t" + std::to_string(child) + "\t" + picture);
    return true;
}

void Family::remove(Engine& engine, int child)
{
    auto& h = household_;
    if (h.children.size() <= 1 || child < 0 || child >= int(h.children.size())) return;
    h.children.erase(h.children.begin() + child);
    h.practice.erase(h.practice.begin() + child);
    if (h.active > child || h.active >= int(h.children.size())) h.active = std::max(0, h.active - 1);
    engine.trace().add("record", "removed\t" + std::to_string(child));
}

LetterMastery Family::mastery(Engine&, int child)
{
    const auto& h = household_;
    return child >= 0 && child < int(h.practice.size()) ? h.practice[std::size_t(child)] : LetterMastery{};
}

}  // namespace qa
