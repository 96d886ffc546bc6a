// What the child did, kept on the device only, for the parents' corner: per letter how often it
// was heard, answered right and wrong in the letter quiz, and written to the cheer; the last
// quizzes finished (right, wrong, stars, date) and the last games (score, stars, date). Older
// quizzes and games fold into totals, so the file stays a few kilobytes.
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

    bool empty() const;
    // Up to `n` letters answered wrong most often (ties: more wrong than right first, then
    // letter order); letters never answered wrong are left out.
    std::vector<int> toPractise(std::size_t n) const;

    std::string dump() const;
    // nullopt when the text is not a record of this app.
    static std::optional<ChildRecord> parse(std::string_view text);

    using Change = std::function<void(ChildRecord&)>;

    // Notes into this run's record.
    static void heard(Engine& engine, std::string_view letterId);
    static void answered(Engine& engine, std::string_view letterId, bool right);
    static void written(Engine& engine, std::string_view letterId);
    static void quizFinished(Engine& engine, const std::string& screen, int right, int wrong, int total, int stars);
    static void gameFinished(Engine& engine, const std::string& screen, int score, int stars);

    static void clear(Engine& engine);
    static void note(Engine& engine, const std::string& traceLine, Change change, bool endsQuestion);

    // This run's record: the stored one with this run's notes on top (a new one when nothing is
    // stored, or what was there is not a record).
    static const ChildRecord& load(Engine& engine);
    // Changes whenever load() may give what another copy of the app stored meanwhile.
    static long generation(Engine& engine);
    // Starts reading the stored record, so that it is at hand when first looked at (app start).
    static void open(Engine& engine);

private:
    void add(std::deque<Played>& list, Played played, bool quiz);
};

}  // namespace qa
