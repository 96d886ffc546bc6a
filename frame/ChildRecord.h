// What the child did, kept on the device only, for the parents' corner: per letter how often it
// was heard, answered right and wrong in the letter quiz, and written to the cheer; the last
// quizzes finished (right, wrong, stars, date) and the last games (score, stars, date). Older
// quizzes and games fold into totals, so the file stays a few kilobytes. With it, the child's
// practice (each letter's box and the day it is next due, what it took for what) and who the
// child is (a picture and a colour, frame/Family.h).
//
// One file holds the record of every child on the device (FamilyRecord, below, version 2) and
// which of them is playing; each note goes to the record of the child playing when it is made. A
// file of the earlier version, of one child, is that child's record, the first child's.
//
// The screens note into it at the moments they already have: a letter's clip played, an answer's
// sound, the result hand-off, the cheer on the writing pad. The record has one owner for the run,
// frame/RecordBook.h, which keeps each note as a pending change and saves them at checkpoints,
// off the main thread, replayed onto the file as it is then. A file that is damaged, too big or
// not a record of this app is set aside under a numbered name (with a log line) and a new record
// starts; the language preference lives in its own file and is never touched.
//
// A new kind of note is a small, local change: a field (with its place in parse() and dump()),
// and a function below that calls note() with its trace line and its change, a lambda that holds
// what it needs by value and edits any ChildRecord given to it (it runs on this run's record and
// again on the stored one); `endsQuestion` when the note ends a question or a round, so that it
// is saved then rather than at the next screen.
#pragma once

#include "engine/Engine.h"
#include "learn/Hijaiyah.h"
#include "learn/LetterMastery.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qa {

struct ChildRecord {
    static constexpr int kLetters = kHijaiyahLetters;
    static constexpr std::size_t kKeep = 8;        // quizzes and games kept one by one
    static constexpr long kMaxCount = 1000000000;  // counts stop here

    // The 28 letters in their order: letter id (as the letter pages name them) and the letter
    // (frame/LetterNames.h names them).
    using Letter = HijaiyahLetter;
    static constexpr const std::array<Letter, kLetters>& kLetterTable = kHijaiyah;
    static int letterIndex(std::string_view letterId) { return hijaiyahIndex(letterId); }  // -1: none of the 28

    struct Tally {
        long heard = 0, right = 0, wrong = 0, written = 0;
        int stars = 0;  // the most stars it was written with: 3 on a first try, 2 after help, 1 after the slow guide
    };
    struct Played {
        std::string screen;  // the quiz or game
        long right = 0, wrong = 0, total = 0;  // a game's score is its right count
        int stars = 0;
        std::string date;
    };
    struct Totals {
        long quizzes = 0, quizRight = 0, quizWrong = 0, games = 0, gameScore = 0;
    };

    std::array<Tally, kLetters> letters{};
    std::deque<Played> quizzes;  // oldest first
    std::deque<Played> games;
    Totals earlier;              // what was folded out of the lists

    // Who the child is: a number no other child in the file has, its picture and colour.
    int id = 1;
    std::string picture = "kucing";
    int colour = 0;
    LetterMastery practice;

    bool empty() const;
    // Up to `n` letters answered wrong most often (ties: more wrong than right first, then
    // letter order); letters never answered wrong are left out.
    std::vector<int> toPractise(std::size_t n) const;

    // A record file that holds this child alone.
    std::string dump() const;
    // The record of the child playing, from a record file's text; nullopt when the text is not a
    // record of this app.
    static std::optional<ChildRecord> parse(std::string_view text);
    nlohmann::json toJson() const;
    static ChildRecord fromJson(const nlohmann::json& j);

    using Change = std::function<void(ChildRecord&)>;

    // Notes into this run's record.
    static void heard(Engine& engine, std::string_view letterId);
    static void answered(Engine& engine, std::string_view letterId, bool right);
    static void written(Engine& engine, std::string_view letterId, int stars);
    static void quizFinished(Engine& engine, const std::string& screen, int right, int wrong, int total, int stars);
    static void gameFinished(Engine& engine, const std::string& screen, int score, int stars);

    // Clears what child `id` did and practised (the child playing, without one); it stays who it is.
    static void clear(Engine& engine, int id);
    static void clear(Engine& engine) { clear(engine, load(engine).id); }
    // A note for the child playing now.
    static void note(Engine& engine, const std::string& traceLine, Change change, bool endsQuestion);

    // This run's record of the child playing: the stored one with this run's notes on top (a new
    // one when nothing is stored, or what was there is not a record).
    static const ChildRecord& load(Engine& engine);
    // Changes whenever load() may give what another copy of the app stored meanwhile.
    static long generation(Engine& engine);
    // Starts reading the stored record, so that it is at hand when first looked at (app start).
    static void open(Engine& engine);

private:
    void add(std::deque<Played>& list, Played played, bool quiz);
};

// The record file: every child's record and which child is playing. Children are known by their
// ids, never by their places, so a change replayed onto a file another copy of the app changed
// meanwhile still finds its child (or, once the child is removed, nothing).
struct FamilyRecord {
    static constexpr int kVersion = 2;
    static constexpr int kMaxChildren = 4;

    std::vector<ChildRecord> children = std::vector<ChildRecord>(1);  // never empty
    int playing = 1;  // the id of the child playing

    ChildRecord& playingChild();
    const ChildRecord& playingChild() const;
    ChildRecord* byId(int id);
    // A new child with `picture` and the first colour no child has; false when there are
    // kMaxChildren already or another child has the picture.
    bool add(const std::string& picture);
    void remove(int id);  // the last child stays
    bool pictureFree(const std::string& picture, int exceptId = 0) const;

    std::string dump() const;
    // nullopt when the text is not a record of this app; a record of the earlier version (one
    // child's, with no children in it) is the first child's.
    static std::optional<FamilyRecord> parse(std::string_view text);

    using Change = std::function<void(FamilyRecord&)>;
    // Notes into this run's record, as ChildRecord::note does, for changes to the children.
    static void note(Engine& engine, const std::string& traceLine, Change change, bool save);
    static const FamilyRecord& load(Engine& engine);
};

}  // namespace qa
