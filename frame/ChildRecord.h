// What the child did, kept on the device only, for the parents' corner: per letter how often it
// was heard, answered right and wrong in the letter quiz, and written to the cheer; the last
// quizzes finished (right, wrong, stars, date) and the last games (score, stars, date). Older
// quizzes and games fold into totals, so the file stays a few kilobytes.
//
// It is written at the moments the screens already have: a letter's clip played, an answer's
// sound, the result hand-off, the cheer on the writing pad. Each note reads the file, adds to it
// and writes it whole through a new file renamed over the old one. A file that is damaged, too
// big or not a record of this app is set aside once (with a log line) and a new record starts;
// the language preference lives in its own file and is never touched.
#pragma once

#include "engine/Engine.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qa {

struct ChildRecord {
    static constexpr int kLetters = 28;
    static constexpr std::size_t kKeep = 8;        // quizzes and games kept one by one
    static constexpr long kMaxCount = 1000000000;  // counts stop here

    // The 28 letters in their order: letter id (as the letter pages name them) and the letter
    // (frame/LetterNames.h names them).
    struct Letter { const char* id; const char* arabic; };
    static const std::array<Letter, kLetters> kLetterTable;
    static int letterIndex(std::string_view letterId);  // -1 for an id that is none of the 28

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

    // Notes, each read, added to and written at once.
    static void heard(Engine& engine, std::string_view letterId);
    static void answered(Engine& engine, std::string_view letterId, bool right);
    static void written(Engine& engine, std::string_view letterId);
    static void quizFinished(Engine& engine, const std::string& screen, int right, int wrong, int total, int stars);
    static void gameFinished(Engine& engine, const std::string& screen, int score, int stars);

    // The stored record (a new one when there is none, or what was there had to be set aside).
    static ChildRecord load(Engine& engine);
    static void clear(Engine& engine);

private:
    static void change(Engine& engine, const std::function<void(ChildRecord&)>& edit);
    void add(std::deque<Played>& list, Played played, bool quiz);
};

}  // namespace qa
