/*
 * Answers the screens' questions about the children, who are named here by place, and turns each
 * request into a change to the FamilyRecord. Reads go to this run's record. An edit is checked
 * against that record first, then given to FamilyRecord::note as a lambda holding an id or a
 * picture by value, since it may run again on a stored record where the places differ.
 */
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

// `except` is a place in `children`, not an id as in FamilyRecord::pictureFree; the default -1
// matches no place, so every child is compared. A name outside kPictures is not free even when no
// child has it.
bool Family::pictureFree(const std::vector<Child>& children, const std::string& picture, int except)
{
    for (std::size_t i = 0; i < children.size(); ++i)
        if (int(i) != except && children[i].picture == picture) return false;
    return isPicture(picture);
}

std::vector<Family::Child> Family::children(Engine& engine)
{
    std::vector<Child> out;
    for (const ChildRecord& c : FamilyRecord::load(engine).children) out.push_back({c.picture, c.colour});
    return out;
}

int Family::active(Engine& engine)
{
    const FamilyRecord& f = FamilyRecord::load(engine);
    for (std::size_t i = 0; i < f.children.size(); ++i)
        if (f.children[i].id == f.playing) return int(i);
    return 0;
}

// A place out of range gives the record of the child playing, so a caller always gets a record.
const ChildRecord& Family::record(Engine& engine, int child)
{
    const FamilyRecord& f = FamilyRecord::load(engine);
    return child >= 0 && child < int(f.children.size()) ? f.children[std::size_t(child)] : f.playingChild();
}

namespace {

// The id of the child at `place`; 0 when there is none.
int idAt(Engine& engine, int place)
{
    const FamilyRecord& f = FamilyRecord::load(engine);
    return place >= 0 && place < int(f.children.size()) ? f.children[std::size_t(place)].id : 0;
}

}  // namespace

void Family::choose(Engine& engine, int child)
{
    const int id = idAt(engine, child);
    if (!id || child == active(engine)) return;
    // The child may be gone from the record the change is replayed onto; then `playing` stays as
    // it was there.
    FamilyRecord::note(engine, "child\t" + std::to_string(child) + "\t" + record(engine, child).picture,
                       [id](FamilyRecord& f) { if (f.byId(id)) f.playing = id; }, true);
}

bool Family::add(Engine& engine, const std::string& picture)
{
    // Tried on a copy first, so a refusal leaves this run's record as it was and notes nothing.
    // The copy's new size also gives the place for the trace line: two children before, three
    // after, place 2.
    FamilyRecord check = FamilyRecord::load(engine);
    if (!check.add(picture)) return false;
    FamilyRecord::note(engine, "added\t" + std::to_string(check.children.size() - 1) + "\t" + picture,
                       [picture](FamilyRecord& f) { f.add(picture); }, true);
    return true;
}

bool Family::changePicture(Engine& engine, int child, const std::string& picture)
{
    const int id = idAt(engine, child);
    if (!id || !FamilyRecord::load(engine).pictureFree(picture, id)) return false;
    FamilyRecord::note(engine, "picture\t" + std::to_string(child) + "\t" + picture, [id, picture](FamilyRecord& f) {
        // Checked again inside the change, because in the stored record another child may have
        // taken the picture meanwhile. The child's own id is excepted, so its present picture
        // passes.
        if (ChildRecord* c = f.byId(id); c && f.pictureFree(picture, id)) c->picture = picture;
    }, true);
    return true;
}

void Family::remove(Engine& engine, int child)
{
    const int id = idAt(engine, child);
    if (!id || FamilyRecord::load(engine).children.size() <= 1) return;
    FamilyRecord::note(engine, "removed\t" + std::to_string(child), [id](FamilyRecord& f) { f.remove(id); }, true);
}

}  // namespace qa
