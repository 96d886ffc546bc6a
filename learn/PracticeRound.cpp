#include "learn/PracticeRound.h"

#include "learn/LookAlikes.h"

#include <algorithm>

namespace qa {

namespace {

// How much trouble a letter gives this child: its share of misses, smoothed so that a letter
// asked once is not judged by that one answer alone. A letter never missed gives none: the
// letters that have waited longest come first among them.
double trouble(const LetterMastery::Letter& s)
{
    return s.wrong == 0 ? 0 : double(s.wrong + 1) / double(s.right + s.wrong + 2);
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

template <class Keep> std::vector<int> lettersWhere(Keep keep)
{
    std::vector<int> out;
    for (int l = 0; l < kHijaiyahLetters; ++l)
        if (keep(l)) out.push_back(l);
    return out;
}

template <class Before> std::vector<int> sorted(std::vector<int> letters, Before before)
{
    std::stable_sort(letters.begin(), letters.end(), before);
    return letters;
}

// The letters missed the last time they were asked and due by today, the longest due first.
std::vector<int> missedLetters(const LetterMastery& m, int today)
{
    const auto& L = m.letters;
    return sorted(lettersWhere([&](int l) { return m.missedLastTime(l) && m.dueOn(l, today); }), [&](int a, int b) {
        if (L[a].due != L[b].due) return L[a].due < L[b].due;
        return L[a].wrong > L[b].wrong;
    });
}

// Due letters: the ones this child misses most first, then the longest due, then the nearest to
// a longer interval.
std::vector<int> dueLetters(const LetterMastery& m, int today)
{
    const auto& L = m.letters;
    return sorted(lettersWhere([&](int l) { return m.dueOn(l, today); }), [&](int a, int b) {
        if (trouble(L[a]) != trouble(L[b])) return trouble(L[a]) > trouble(L[b]);
        if (L[a].due != L[b].due) return L[a].due < L[b].due;
        return L[a].daysRight > L[b].daysRight;
    });
}

// How many new letters a round meets: enough that the first rounds meet all 28.
std::size_t freshQuota(const LetterMastery& m, std::size_t unmet)
{
    if (m.rounds >= PracticeRound::kRoundsToMeetAll) return 0;
    const std::size_t roundsLeft = std::size_t(PracticeRound::kRoundsToMeetAll - m.rounds);
    return (unmet + roundsLeft - 1) / roundsLeft;
}

// A round's letters as they are taken, in order of need: the body, and the well-known letters
// kept to open and close it.
struct Taking {
    std::size_t size = PracticeRound::kQuestions;
    std::vector<int> body, confident;

    std::size_t room() const { return size - std::min(size, body.size() + confident.size()); }
    void take(const std::vector<int>& from, std::size_t n)
    {
        for (int l : from) {
            if (n == 0) return;
            if (contains(body, l) || contains(confident, l)) continue;
            body.push_back(l);
            --n;
        }
    }
    void keepForConfidence(const std::vector<int>& known, std::size_t n)
    {
        for (int l : known)
            if (confident.size() < n && !contains(body, l)) confident.push_back(l);
    }
    // The body in random order, one well-known letter first and another last.
    std::vector<int> inAskingOrder(PracticeRound::Draw& draw)
    {
        draw.shuffle(body);
        if (!confident.empty()) body.insert(body.begin(), confident[0]);
        if (confident.size() > 1) body.push_back(confident[1]);
        return body;
    }
};

}  // namespace

PracticeRound::PracticeRound(const LetterMastery& mastery, int today, std::uint32_t seed) : draw_(seed)
{
    order_ = plan(mastery, today, draw_);
    comeback_.assign(order_.size(), false);
    planned_ = int(order_.size());
}

std::vector<int> PracticeRound::plan(const LetterMastery& m, int today, Draw& draw)
{
    const auto& L = m.letters;
    const std::vector<int> missed = missedLetters(m, today);
    const std::vector<int> fresh = lettersWhere([&](int l) { return !m.met(l); });
    const std::size_t firstMissed = std::min<std::size_t>(missed.size(), kQuestions);
    const std::size_t quota = freshQuota(m, fresh.size());

    Taking t;
    t.size = std::max<std::size_t>(kQuestions, firstMissed + quota);
    t.take(missed, firstMissed);
    t.take(fresh, quota);

    const std::vector<int> known = sorted(lettersWhere([&](int l) { return m.wellKnown(l, today); }),
                                          [&](int a, int b) { return L[a].lastAsked < L[b].lastAsked; });
    const std::size_t room = t.room();
    const std::size_t confidence = std::min({known.size(), std::size_t(kConfidence), room > 4 ? 2 : room > 0 ? 1 : std::size_t(0)});
    t.take(dueLetters(m, today), room - confidence);
    t.keepForConfidence(known, confidence);

    t.take(fresh, t.room());
    t.take(sorted(lettersWhere([&](int l) { return m.met(l); }), [&](int a, int b) { return L[a].due < L[b].due; }),
           t.room());
    return t.inAskingOrder(draw);
}

std::array<int, 4> PracticeRound::choicesFor(int letter, const LetterMastery& m, Draw& draw)
{
    auto byConfusion = [&](std::vector<int>& v) {
        std::stable_sort(v.begin(), v.end(), [&](int a, int b) { return m.confusedCount(letter, a) > m.confusedCount(letter, b); });
    };
    std::vector<int> alike = lookAlikes(letter);
    draw.shuffle(alike);
    byConfusion(alike);
    std::vector<int> own;
    for (int l : m.confusedWith(letter))
        if (!contains(alike, l)) own.push_back(l);
    std::vector<int> others;
    for (int l = 0; l < kHijaiyahLetters; ++l)
        if (l != letter && !contains(alike, l) && !contains(own, l)) others.push_back(l);
    draw.shuffle(others);

    std::vector<int> picks;
    const std::size_t alikeFirst = own.empty() ? 3 : 2;
    for (std::size_t i = 0; i < alike.size() && i < alikeFirst; ++i) picks.push_back(alike[i]);
    for (const auto* tier : {&own, &alike, &others})
        for (int l : *tier)
            if (picks.size() < 3 && !contains(picks, l)) picks.push_back(l);

    std::vector<int> all = {letter, picks[0], picks[1], picks[2]};
    draw.shuffle(all);
    return {all[0], all[1], all[2], all[3]};
}

PracticeRound::Question PracticeRound::next(const LetterMastery& mastery)
{
    Question q;
    q.letter = order_[std::size_t(next_)];
    q.comeback = comeback_[std::size_t(next_)];
    q.choices = choicesFor(q.letter, mastery, draw_);
    ++next_;
    return q;
}

void PracticeRound::missed()
{
    if (next_ == 0) return;
    int letter = order_[std::size_t(next_ - 1)];
    if (comebacks_[std::size_t(letter)] >= kComebacks) return;
    ++comebacks_[std::size_t(letter)];
    std::size_t at = std::min(order_.size(), std::size_t(next_ + kComebackGap));
    order_.insert(order_.begin() + std::ptrdiff_t(at), letter);
    comeback_.insert(comeback_.begin() + std::ptrdiff_t(at), true);
}

}  // namespace qa
