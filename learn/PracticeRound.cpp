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
    std::vector<int> chosen, confident;
    auto take = [&](const std::vector<int>& from, std::size_t n) {
        for (int l : from) {
            if (n == 0) break;
            if (contains(chosen, l) || contains(confident, l)) continue;
            chosen.push_back(l);
            --n;
        }
    };
    auto lettersWhere = [&](auto keep) {
        std::vector<int> out;
        for (int l = 0; l < kHijaiyahLetters; ++l)
            if (keep(l)) out.push_back(l);
        return out;
    };

    std::vector<int> missed = lettersWhere([&](int l) { return m.missedLastTime(l) && m.dueOn(l, today); });
    std::stable_sort(missed.begin(), missed.end(), [&](int a, int b) {
        if (L[a].due != L[b].due) return L[a].due < L[b].due;
        return L[a].wrong > L[b].wrong;
    });
    const std::size_t firstMissed = std::min<std::size_t>(missed.size(), kQuestions);

    std::vector<int> fresh = lettersWhere([&](int l) { return !m.met(l); });
    std::size_t quota = 0;
    if (m.rounds < kRoundsToMeetAll) {
        std::size_t roundsLeft = std::size_t(kRoundsToMeetAll - m.rounds);
        quota = (fresh.size() + roundsLeft - 1) / roundsLeft;
    }
    const std::size_t size = std::max<std::size_t>(kQuestions, firstMissed + quota);
    take(missed, firstMissed);
    take(fresh, quota);

    std::vector<int> known = lettersWhere([&](int l) { return m.wellKnown(l, today); });
    std::stable_sort(known.begin(), known.end(), [&](int a, int b) { return L[a].lastAsked < L[b].lastAsked; });
    std::size_t room = size - std::min(size, chosen.size());
    std::size_t confidence = std::min({known.size(), std::size_t(kConfidence), room > 4 ? std::size_t(2) : room > 0 ? std::size_t(1) : std::size_t(0)});

    std::vector<int> due = lettersWhere([&](int l) { return m.dueOn(l, today); });
    std::stable_sort(due.begin(), due.end(), [&](int a, int b) {
        if (trouble(L[a]) != trouble(L[b])) return trouble(L[a]) > trouble(L[b]);
        if (L[a].due != L[b].due) return L[a].due < L[b].due;
        return L[a].daysRight > L[b].daysRight;  // the nearest to a longer interval
    });
    take(due, room - confidence);
    for (int l : known)
        if (confident.size() < confidence && !contains(chosen, l)) confident.push_back(l);

    std::vector<int> later = lettersWhere([&](int l) { return m.met(l); });
    std::stable_sort(later.begin(), later.end(), [&](int a, int b) { return L[a].due < L[b].due; });
    std::size_t left = size - std::min(size, chosen.size() + confident.size());
    take(fresh, left);
    left = size - std::min(size, chosen.size() + confident.size());
    take(later, left);

    draw.shuffle(chosen);
    if (!confident.empty()) chosen.insert(chosen.begin(), confident[0]);
    if (confident.size() > 1) chosen.push_back(confident[1]);
    return chosen;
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
