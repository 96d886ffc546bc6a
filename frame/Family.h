// The children who use this device: up to four, each with a picture of their own (an animal's
// face, from a short list: no typing), a colour and their own record, one of them the child
// playing now. The parents' corner adds them, changes their pictures and removes them; the main
// menu shows the child playing now, and switches, once there is more than one. A family of one
// child sees none of it. All of it is kept in the record (frame/ChildRecord.h, FamilyRecord);
// children are given here by their places, as the screens show them.
#pragma once

#include "engine/Engine.h"
#include "frame/ChildRecord.h"

#include <array>
#include <string>
#include <vector>

namespace qa {

struct Family {
    static constexpr int kMaxChildren = FamilyRecord::kMaxChildren;
    // The pictures, as the art generator draws them: sprites/ui/avatar_NAME.png.
    static const std::array<const char*, 6> kPictures;
    static const std::array<Color, kMaxChildren> kColours;

    struct Child {
        std::string picture;
        int colour = 0;
        friend bool operator==(const Child&, const Child&) = default;
    };

    static std::vector<Child> children(Engine& engine);  // never empty: the first child is there from the start
    static int active(Engine& engine);                   // the place of the child playing
    static void choose(Engine& engine, int child);
    // A new child with `picture` (one of kPictures no other child has) and the first colour no
    // other child has; false when there are four already or the picture is taken.
    static bool add(Engine& engine, const std::string& picture);
    static bool changePicture(Engine& engine, int child, const std::string& picture);
    // Removes a child and its record; the last child stays.
    static void remove(Engine& engine, int child);
    static const ChildRecord& record(Engine& engine, int child);
    static LetterMastery mastery(Engine& engine, int child) { return record(engine, child).practice; }

    static std::string sprite(const std::string& picture) { return "sprites/ui/avatar_" + picture + ".png"; }
    static bool isPicture(const std::string& picture);
    static bool pictureFree(const std::vector<Child>& children, const std::string& picture, int except = -1);
};

}  // namespace qa
