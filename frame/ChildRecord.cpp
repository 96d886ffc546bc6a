/*
 * Counts what the children hear, answer, write and play, and turns a family's records into JSON
 * text and back. An event such as heard or quizFinished becomes a small change function:
 * ChildRecord::note aims it at the child playing, then FamilyRecord::note traces it and hands it
 * to the RecordBook, the engine's keeper that load also reads from. Reading goes through parse and
 * fromJson, which bound the counts and repair ids, so a damaged entry costs only itself. A family
 * must hold at least one child, because playingChild falls back to the first.
 */
#include "frame/ChildRecord.h"

#include "frame/Family.h"
#include "frame/RecordBook.h"
#include "learn/CalendarDay.h"
#include "platform/JsonText.h"

#include <algorithm>

namespace qa {

using nlohmann::json;

namespace {

constexpr const char* kApp = "qalamora record";

// Counts stop at kMaxCount instead of overflowing: adding 1 to a full count leaves it full, and a
// negative number becomes 0.
long bounded(long n) { return std::clamp(n, 0L, ChildRecord::kMaxCount); }
constexpr int kMaxChildId = 1000000;  // ids stop here: a file of more children than that is not ours

// A count from the file: a whole number, bounded; anything else counts as none.
long countOf(const json& j, const char* key)
{
    if (!j.is_object() || !j.contains(key)) return 0;
    const json& v = j.at(key);
    // The clamp comes before the cast: long has only 32 bits on some platforms, where a large
    // 64-bit value would lose its upper bits.
    if (v.is_number_integer()) return bounded(long(std::clamp<std::int64_t>(v.get<std::int64_t>(), 0, ChildRecord::kMaxCount)));
    if (v.is_number_unsigned()) return bounded(long(std::min<std::uint64_t>(v.get<std::uint64_t>(), ChildRecord::kMaxCount)));
    // A number written with a decimal point, such as 3.0, is not an integer to the JSON library
    // and ends here too.
    return 0;
}

// A text from the file, cut to at most maxLength bytes where a character begins: a cut inside a
// character would leave text the record could never be written with again.
std::string textOf(const json& j, const char* key, std::size_t maxLength = 40)
{
    if (!j.is_object() || !j.contains(key) || !j.at(key).is_string()) return {};
    std::string s = j.at(key).get<std::string>();
    if (s.size() <= maxLength) return s;
    // s[cut] is the first byte dropped, so a continuation byte there means the cut splits a
    // character. With a limit of 40 and a two-byte character at bytes 39 and 40, cut moves back to
    // 39 and the whole character goes.
    std::size_t cut = maxLength;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut);
}

json playedJson(const ChildRecord::Played& p)
{
    return {{"screen", p.screen}, {"right", p.right}, {"wrong", p.wrong}, {"total", p.total}, {"stars", p.stars},
            {"date", p.date}};
}

// A day in the file: its date; nothing for a day that has not come (LetterMastery::kNever).
// Days past the last date a file can hold are kept as that date.
const int kLastDay = *dayOfDate("9999-12-31");

void putDay(json& j, const char* key, int day)
{
    // The key is left out for kNever, and dayOf turns a missing key back into kNever.
    if (day != LetterMastery::kNever) j[key] = dateOfDay(std::clamp(day, 0, kLastDay));
}

int dayOf(const json& j, const char* key)
{
    // The ten-byte limit keeps just the date at the front of a longer text; what dayOfDate cannot
    // read becomes kNever.
    return dayOfDate(textOf(j, key, 10)).value_or(LetterMastery::kNever);
}

json practiceJson(const LetterMastery& m)
{
    json letters = json::object(), confused = json::object();
    for (int i = 0; i < kHijaiyahLetters; ++i) {
        const LetterMastery::Letter& l = m.letters[std::size_t(i)];
        // A letter with box, right and wrong all 0 is left out, its days included, which keeps the
        // text short.
        if (l.box == 0 && l.right == 0 && l.wrong == 0) continue;
        json j = {{"box", l.box}, {"daysRight", l.daysRight}, {"right", l.right}, {"wrong", l.wrong}};
        // Box 0 has no due day in the file; practiceOf gives such a letter day 0 without looking
        // for one.
        if (l.box > 0) putDay(j, "due", l.due);
        putDay(j, "lastRight", l.lastRight);
        putDay(j, "lastMiss", l.lastMiss);
        putDay(j, "lastAsked", l.lastAsked);
        letters[kHijaiyah[std::size_t(i)].id] = j;
    }
    // The flat map of pairs becomes two levels, the letter asked and then the letter tapped, both
    // by id: a pair (a, t) counted 3 times is written as confused[a][t] = 3.
    for (const auto& [pair, n] : m.confusions)
        if (n > 0) confused[kHijaiyah[std::size_t(pair.first)].id][kHijaiyah[std::size_t(pair.second)].id] = n;
    return {{"rounds", m.rounds}, {"letters", letters}, {"confused", confused}};
}

// Starts from a fresh LetterMastery and fills in only what can be read, so an unknown letter id or
// a value of the wrong kind is passed over and the rest still loads.
LetterMastery practiceOf(const json& j)
{
    LetterMastery m;
    if (!j.is_object()) return m;
    m.rounds = countOf(j, "rounds");
    if (j.contains("letters") && j.at("letters").is_object())
        for (const auto& [id, v] : j.at("letters").items()) {
            const int i = hijaiyahIndex(id);
            if (i < 0 || !v.is_object()) continue;
            LetterMastery::Letter& l = m.letters[std::size_t(i)];
            // The caps are applied while the value is still a long, so the cast to int cannot cut
            // it and no letter lands in a box beyond the last.
            l.box = int(std::min(countOf(v, "box"), long(LetterMastery::kBoxes)));
            l.daysRight = int(std::min(countOf(v, "daysRight"), long(LetterMastery::kDaysRightToLeaveFirstBox)));
            l.right = countOf(v, "right");
            l.wrong = countOf(v, "wrong");
            l.due = l.box > 0 ? std::max(dayOf(v, "due"), 0) : 0;
            l.lastRight = dayOf(v, "lastRight");
            l.lastMiss = dayOf(v, "lastMiss");
            l.lastAsked = dayOf(v, "lastAsked");
        }
    if (j.contains("confused") && j.at("confused").is_object())
        for (const auto& [asked, taken] : j.at("confused").items()) {
            const int a = hijaiyahIndex(asked);
            if (a < 0 || !taken.is_object()) continue;
            for (const auto& [tapped, n] : taken.items()) {
                const int t = hijaiyahIndex(tapped);
                const long count = countOf(taken, tapped.c_str());
                // A letter cannot be confused with itself, and a count of 0 would only take up one
                // of the places kept.
                if (t >= 0 && t != a && count > 0) {
                    // At most kConfusionsKept tapped letters are kept for one asked letter. The
                    // map holds the pairs of all asked letters, so those starting with a are
                    // counted anew each time; the first ones met stay.
                    long kept = 0;
                    for (const auto& [pair, _] : m.confusions) kept += pair.first == a;
                    if (kept < LetterMastery::kConfusionsKept) m.confusions[{a, t}] = count;
                }
            }
        }
    return m;
}

ChildRecord::Played playedOf(const json& j)
{
    ChildRecord::Played p;
    p.screen = textOf(j, "screen");
    p.right = countOf(j, "right");
    p.wrong = countOf(j, "wrong");
    p.total = countOf(j, "total");
    p.stars = int(std::min(countOf(j, "stars"), 3L));
    p.date = textOf(j, "date", 10);
    return p;
}

}  // namespace

// Id, picture and colour do not count, so a child with a profile but no activity is empty. For the
// earlier results the two numbers of plays are enough, since add raises one of them with each
// entry it folds in.
bool ChildRecord::empty() const
{
    bool anyLetter = std::any_of(letters.begin(), letters.end(), [](const Tally& t) {
        return t.heard || t.right || t.wrong || t.written || t.stars;
    });
    return !anyLetter && quizzes.empty() && games.empty() && earlier.quizzes == 0 && earlier.games == 0 &&
           practice == LetterMastery{};
}

std::vector<int> ChildRecord::toPractise(std::size_t n) const
{
    std::vector<int> out;
    for (int i = 0; i < kLetters; ++i)
        if (letters[std::size_t(i)].wrong > 0) out.push_back(i);
    // Most wrong answers come first; among equals, the larger surplus of wrong over right. Wrong 5
    // and right 1 (surplus 4) goes before wrong 5 and right 4 (surplus 1), and both go before
    // wrong 3 and right 0. The stable sort leaves full ties in the order of the letter table.
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        const Tally &x = letters[std::size_t(a)], &y = letters[std::size_t(b)];
        if (x.wrong != y.wrong) return x.wrong > y.wrong;
        return x.wrong - x.right > y.wrong - y.right;
    });
    if (out.size() > n) out.resize(n);
    return out;
}

json ChildRecord::toJson() const
{
    json letterCounts = json::object();
    for (int i = 0; i < kLetters; ++i) {
        const Tally& t = letters[std::size_t(i)];
        // Letters never touched are left out; fromJson leaves a missing letter at its zero counts.
        if (t.heard || t.right || t.wrong || t.written || t.stars)
            letterCounts[kLetterTable[std::size_t(i)].id] = {
                {"heard", t.heard}, {"right", t.right}, {"wrong", t.wrong}, {"written", t.written}, {"stars", t.stars}};
    }
    json q = json::array(), g = json::array();
    for (const Played& p : quizzes) q.push_back(playedJson(p));
    for (const Played& p : games) g.push_back(playedJson(p));
    return {{"id", id},
            {"picture", picture},
            {"colour", colour},
            {"letters", letterCounts},
            {"quizzes", q},
            {"games", g},
            {"earlier",
             {{"quizzes", earlier.quizzes}, {"quizRight", earlier.quizRight}, {"quizWrong", earlier.quizWrong},
              {"games", earlier.games}, {"gameScore", earlier.gameScore}}},
            {"practice", practiceJson(practice)}};
}

ChildRecord ChildRecord::fromJson(const json& doc)
{
    ChildRecord r;
    if (doc.contains("letters") && doc.at("letters").is_object())
        for (const auto& [id, counts] : doc.at("letters").items()) {
            int i = letterIndex(id);
            if (i < 0) continue;
            Tally& t = r.letters[std::size_t(i)];
            t.heard = countOf(counts, "heard");
            t.right = countOf(counts, "right");
            t.wrong = countOf(counts, "wrong");
            t.written = countOf(counts, "written");
            t.stars = int(std::min(countOf(counts, "stars"), 3L));
        }
    // Entries go in through add, in file order, so a list longer than kKeep is shortened just as
    // it is during play, its oldest entries moving into the totals.
    for (auto [key, quiz] : {std::pair{"quizzes", true}, std::pair{"games", false}})
        if (doc.contains(key) && doc.at(key).is_array())
            for (const json& p : doc.at(key))
                if (p.is_object()) r.add(quiz ? r.quizzes : r.games, playedOf(p), quiz);
    // The totals are added to, not assigned, and only after the lists: folding may already have
    // put counts there. Two quizzes folded above and 7 in the file make 9.
    if (doc.contains("earlier")) {
        const json& e = doc.at("earlier");
        r.earlier.quizzes = bounded(r.earlier.quizzes + countOf(e, "quizzes"));
        r.earlier.quizRight = bounded(r.earlier.quizRight + countOf(e, "quizRight"));
        r.earlier.quizWrong = bounded(r.earlier.quizWrong + countOf(e, "quizWrong"));
        r.earlier.games = bounded(r.earlier.games + countOf(e, "games"));
        r.earlier.gameScore = bounded(r.earlier.gameScore + countOf(e, "gameScore"));
    }
    r.id = int(std::min(countOf(doc, "id"), long(kMaxChildId)));
    // A picture the family does not know leaves the new record's own value in place.
    if (std::string p = textOf(doc, "picture"); Family::isPicture(p)) r.picture = p;
    r.colour = int(std::min(countOf(doc, "colour"), long(FamilyRecord::kMaxChildren - 1)));
    if (doc.contains("practice")) r.practice = practiceOf(doc.at("practice"));
    return r;
}

// Wraps the record as a family of one, playing, so a single child's text has the same format as
// the family's and parse can read it back.
std::string ChildRecord::dump() const
{
    FamilyRecord f;
    f.children = {*this};
    f.playing = id;
    return f.dump();
}

std::optional<ChildRecord> ChildRecord::parse(std::string_view text)
{
    auto f = FamilyRecord::parse(text);
    if (!f) return std::nullopt;
    // Of a text with several children, only the one playing is returned.
    return f->playingChild();
}

// A new entry at the end; the oldest beyond the kept number fold into the totals.
void ChildRecord::add(std::deque<Played>& list, Played played, bool quiz)
{
    list.push_back(std::move(played));
    while (list.size() > kKeep) {
        const Played& old = list.front();
        if (quiz) {
            earlier.quizzes = bounded(earlier.quizzes + 1);
            earlier.quizRight = bounded(earlier.quizRight + old.right);
            earlier.quizWrong = bounded(earlier.quizWrong + old.wrong);
        } else {
            earlier.games = bounded(earlier.games + 1);
            // A game keeps its score in right, as gameFinished stores it.
            earlier.gameScore = bounded(earlier.gameScore + old.right);
        }
        list.pop_front();
    }
}

const ChildRecord& ChildRecord::load(Engine& engine) { return engine.keeper<RecordBook>().record().playingChild(); }

long ChildRecord::generation(Engine& engine) { return engine.keeper<RecordBook>().generation(); }

void ChildRecord::open(Engine& engine) { engine.keeper<RecordBook>(); }

// The id of the child playing is taken now and looked up again when the change runs, so the change
// reaches the child who earned it even if another plays by then, and does nothing if that child is
// gone. endsQuestion is passed on as the request to save.
void ChildRecord::note(Engine& engine, const std::string& traceLine, Change change, bool endsQuestion)
{
    const int child = FamilyRecord::load(engine).playing;
    FamilyRecord::note(engine, traceLine, [child, change = std::move(change)](FamilyRecord& f) {
        if (ChildRecord* r = f.byId(child)) change(*r);
    }, endsQuestion);
}

void ChildRecord::heard(Engine& engine, std::string_view letterId)
{
    int i = letterIndex(letterId);
    if (i < 0) return;
    // Hearing a letter does not ask for a save; its count waits for one asked for by a later note.
    note(engine, "heard\t" + std::string(letterId), [i](ChildRecord& r) {
        Tally& t = r.letters[std::size_t(i)];
        t.heard = bounded(t.heard + 1);
    }, false);
}

void ChildRecord::answered(Engine& engine, std::string_view letterId, bool right)
{
    // An id outside the letter table leaves both the record and the trace untouched.
    int i = letterIndex(letterId);
    if (i < 0) return;
    // A right answer ends the question; a wrong one leaves it open.
    note(engine, std::string(right ? "right\t" : "wrong\t") + std::string(letterId), [i, right](ChildRecord& r) {
        Tally& t = r.letters[std::size_t(i)];
        long& n = right ? t.right : t.wrong;
        n = bounded(n + 1);
    }, right);
}

void ChildRecord::written(Engine& engine, std::string_view letterId, int stars)
{
    int i = letterIndex(letterId);
    if (i < 0) return;
    // A finished letter earns at least one star. The tally keeps the best result, not the last: 3
    // stars and then 1 give written 2 and stars 3.
    stars = std::clamp(stars, 1, 3);
    note(engine, "written\t" + std::string(letterId) + "\t" + std::to_string(stars), [i, stars](ChildRecord& r) {
        Tally& t = r.letters[std::size_t(i)];
        t.written = bounded(t.written + 1);
        t.stars = std::max(t.stars, stars);
    }, true);
}

void ChildRecord::quizFinished(Engine& engine, const std::string& screen, int right, int wrong, int total, int stars)
{
    // The day is read here and not inside the change, so the entry bears the day the quiz ended.
    // Without a clock the date is empty.
    Played p{screen, bounded(right), bounded(wrong), bounded(total), std::clamp(stars, 0, 3),
             engine.platform().clock ? engine.platform().clock->today() : ""};
    note(engine,
         "quiz\t" + screen + "\t" + std::to_string(right) + "\t" + std::to_string(wrong) + "\t" + std::to_string(p.stars),
         [p](ChildRecord& r) { r.add(r.quizzes, p, true); }, true);
}

void ChildRecord::gameFinished(Engine& engine, const std::string& screen, int score, int stars)
{
    // The score takes the place of right, with wrong and total at 0; add and the earlier totals
    // count on that.
    Played p{screen, bounded(score), 0, 0, std::clamp(stars, 0, 3),
             engine.platform().clock ? engine.platform().clock->today() : ""};
    note(engine, "game\t" + screen + "\t" + std::to_string(score) + "\t" + std::to_string(p.stars),
         [p](ChildRecord& r) { r.add(r.games, p, false); }, true);
}

void ChildRecord::clear(Engine& engine, int id)
{
    // Clears by id, so it need not be the child playing. The record is replaced by a fresh one
    // that takes over only id, picture and colour, so a field added to ChildRecord is cleared too
    // unless it is carried over here.
    FamilyRecord::note(engine, "cleared", [id](FamilyRecord& f) {
        if (ChildRecord* r = f.byId(id)) {
            ChildRecord fresh;
            fresh.id = r->id;
            fresh.picture = r->picture;
            fresh.colour = r->colour;
            *r = std::move(fresh);
        }
    }, true);
}

// Gives the first child when playing names nobody; the list must not be empty.
ChildRecord& FamilyRecord::playingChild()
{
    ChildRecord* r = byId(playing);
    return r ? *r : children.front();
}

// The cast lets both versions share one lookup, which changes nothing in the record.
const ChildRecord& FamilyRecord::playingChild() const { return const_cast<FamilyRecord*>(this)->playingChild(); }

// The pointer leads into children, so it must not be kept across an add or remove, which can move
// or destroy the records.
ChildRecord* FamilyRecord::byId(int id)
{
    for (ChildRecord& c : children)
        if (c.id == id) return &c;
    return nullptr;
}

// exceptId leaves one child out of the comparison, so a child's own present picture counts as free
// for that child.
bool FamilyRecord::pictureFree(const std::string& picture, int exceptId) const
{
    return Family::isPicture(picture) && std::none_of(children.begin(), children.end(), [&](const ChildRecord& c) {
        return c.id != exceptId && c.picture == picture;
    });
}

bool FamilyRecord::add(const std::string& picture)
{
    if (int(children.size()) >= kMaxChildren || !pictureFree(picture)) return false;
    ChildRecord child;
    // The new id is one above the highest in use: 1, 2 and 4 give 5, and the gap at 3 stays open.
    for (const ChildRecord& c : children) child.id = std::max(child.id, c.id + 1);
    // Counts up from the fresh record's colour to the first that no child has: starting at 0 with
    // 0 and 2 taken, it stops at 1.
    while (std::any_of(children.begin(), children.end(), [&](const ChildRecord& c) { return c.colour == child.colour; }))
        ++child.colour;
    child.picture = picture;
    children.push_back(std::move(child));
    return true;
}

// The last child cannot be removed, which keeps the list from ever becoming empty here. If the
// child playing goes, the first one left plays.
void FamilyRecord::remove(int id)
{
    if (children.size() <= 1) return;
    std::erase_if(children, [id](const ChildRecord& c) { return c.id == id; });
    if (!byId(playing)) playing = children.front().id;
}

std::string FamilyRecord::dump() const
{
    json kids = json::array();
    for (const ChildRecord& c : children) kids.push_back(c.toJson());
    // The id comes from playingChild and not from the field, so the text names a child that is in
    // the list.
    json doc = {{"app", kApp}, {"version", kVersion}, {"playing", playingChild().id}, {"children", kids}};
    // Without spaces: four children's fullest records stay well within a record file's bound.
    return doc.dump() + "\n";
}

std::optional<FamilyRecord> FamilyRecord::parse(std::string_view text)
{
    std::string error;
    auto doc = parseJson(text, error);
    if (!doc || !doc->is_object() || textOf(*doc, "app") != kApp) return std::nullopt;
    FamilyRecord f;
    // A missing version reads as 0 and so counts as the old form, where the document itself is the
    // child. Its id is set to 1 so that playing can name it.
    if (countOf(*doc, "version") < 2) {  // one child's record, from before children had profiles
        f.children = {ChildRecord::fromJson(*doc)};
        f.children.front().id = 1;
        f.playing = 1;
        return f;
    }
    if (!doc->contains("children") || !doc->at("children").is_array()) return std::nullopt;
    f.children.clear();
    for (const json& c : doc->at("children")) {
        // Children beyond kMaxChildren are dropped, the later ones in the file first to go.
        if (!c.is_object() || int(f.children.size()) >= kMaxChildren) continue;
        ChildRecord child = ChildRecord::fromJson(c);
        // The first holder of an id keeps it, and later ones move above all ids read so far: 1, 1,
        // 2 become 1, 2, 3, the last because 2 is taken by then. This keeps byId unambiguous.
        if (child.id < 1 || f.byId(child.id)) {  // no id, or another child's: the next free one
            child.id = 1;
            for (const ChildRecord& other : f.children) child.id = std::max(child.id, other.id + 1);
        }
        f.children.push_back(std::move(child));
    }
    // A family without a readable child is refused, since playingChild and the next line need a
    // first one.
    if (f.children.empty()) return std::nullopt;
    // A missing playing id reads as 0, which no child has after the repair above, so the first
    // child plays.
    f.playing = f.byId(int(std::min(countOf(*doc, "playing"), long(kMaxChildId)))) ? int(countOf(*doc, "playing"))
                                                                                    : f.children.front().id;
    return f;
}

// The trace line is written at once, before the RecordBook gets the change, and whether or not the
// change finds its child.
void FamilyRecord::note(Engine& engine, const std::string& traceLine, Change change, bool save)
{
    engine.trace().add("record", traceLine);
    engine.keeper<RecordBook>().note(std::move(change), save);
}

const FamilyRecord& FamilyRecord::load(Engine& engine) { return engine.keeper<RecordBook>().record(); }

}  // namespace qa
