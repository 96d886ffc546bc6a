#include "frame/ChildRecord.h"

#include "platform/JsonText.h"

#include <algorithm>

namespace qa {

using nlohmann::json;

namespace {

constexpr const char* kApp = "qalamora record";
constexpr int kVersion = 1;

long bounded(long n) { return std::clamp(n, 0L, ChildRecord::kMaxCount); }

// A count from the file: a whole number, bounded; anything else counts as none.
long countOf(const json& j, const char* key)
{
    if (!j.is_object() || !j.contains(key)) return 0;
    const json& v = j.at(key);
    if (v.is_number_integer()) return bounded(long(std::clamp<std::int64_t>(v.get<std::int64_t>(), 0, ChildRecord::kMaxCount)));
    if (v.is_number_unsigned()) return bounded(long(std::min<std::uint64_t>(v.get<std::uint64_t>(), ChildRecord::kMaxCount)));
    return 0;
}

// A text from the file, cut to at most maxLength bytes where a character begins: a cut inside a
// character would leave text the record could never be written with again.
std::string textOf(const json& j, const char* key, std::size_t maxLength = 40)
{
    if (!j.is_object() || !j.contains(key) || !j.at(key).is_string()) return {};
    std::string s = j.at(key).get<std::string>();
    if (s.size() <= maxLength) return s;
    std::size_t cut = maxLength;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut);
}

json playedJson(const ChildRecord::Played& p)
{
    return {{"screen", p.screen}, {"right", p.right}, {"wrong", p.wrong}, {"total", p.total}, {"stars", p.stars},
            {"date", p.date}};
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

const std::array<ChildRecord::Letter, ChildRecord::kLetters> ChildRecord::kLetterTable = {{
    {"1_alif", "ا"}, {"2_ba", "ب"}, {"3_ta", "ت"}, {"4_tsa", "ث"},
    {"5_ja", "ج"}, {"6_kha", "ح"}, {"7_kho", "خ"}, {"8_dal", "د"},
    {"9_dzal", "ذ"}, {"10_ro", "ر"}, {"11_za", "ز"}, {"12_sin", "س"},
    {"13_syin", "ش"}, {"14_sho", "ص"}, {"15_dlo", "ض"}, {"16_tho", "ط"},
    {"17_dzo", "ظ"}, {"18_ain", "ع"}, {"19_ghoin", "غ"}, {"20_fa", "ف"},
    {"21_qof", "ق"}, {"22_kaf", "ك"}, {"23_lam", "ل"}, {"24_mim", "م"},
    {"25_nun", "ن"}, {"26_wau", "و"}, {"27_ha", "ه"}, {"30_ya", "ي"},
}};

int ChildRecord::letterIndex(std::string_view letterId)
{
    for (int i = 0; i < kLetters; ++i)
        if (letterId == kLetterTable[std::size_t(i)].id) return i;
    return -1;
}

bool ChildRecord::empty() const
{
    bool anyLetter = std::any_of(letters.begin(), letters.end(), [](const Tally& t) {
        return t.heard || t.right || t.wrong || t.written;
    });
    return !anyLetter && quizzes.empty() && games.empty() && earlier.quizzes == 0 && earlier.games == 0;
}

std::vector<int> ChildRecord::toPractise(std::size_t n) const
{
    std::vector<int> out;
    for (int i = 0; i < kLetters; ++i)
        if (letters[std::size_t(i)].wrong > 0) out.push_back(i);
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        const Tally &x = letters[std::size_t(a)], &y = letters[std::size_t(b)];
        if (x.wrong != y.wrong) return x.wrong > y.wrong;
        return x.wrong - x.right > y.wrong - y.right;
    });
    if (out.size() > n) out.resize(n);
    return out;
}

std::string ChildRecord::dump() const
{
    json letterCounts = json::object();
    for (int i = 0; i < kLetters; ++i) {
        const Tally& t = letters[std::size_t(i)];
        if (t.heard || t.right || t.wrong || t.written)
            letterCounts[kLetterTable[std::size_t(i)].id] = {
                {"heard", t.heard}, {"right", t.right}, {"wrong", t.wrong}, {"written", t.written}};
    }
    json q = json::array(), g = json::array();
    for (const Played& p : quizzes) q.push_back(playedJson(p));
    for (const Played& p : games) g.push_back(playedJson(p));
    json doc = {{"app", kApp},
                {"version", kVersion},
                {"letters", letterCounts},
                {"quizzes", q},
                {"games", g},
                {"earlier",
                 {{"quizzes", earlier.quizzes}, {"quizRight", earlier.quizRight}, {"quizWrong", earlier.quizWrong},
                  {"games", earlier.games}, {"gameScore", earlier.gameScore}}}};
    return doc.dump(1) + "\n";
}

std::optional<ChildRecord> ChildRecord::parse(std::string_view text)
{
    std::string error;
    auto doc = parseJson(text, error);
    if (!doc || !doc->is_object() || textOf(*doc, "app") != kApp) return std::nullopt;
    ChildRecord r;
    if (doc->contains("letters") && doc->at("letters").is_object())
        for (const auto& [id, counts] : doc->at("letters").items()) {
            int i = letterIndex(id);
            if (i < 0) continue;
            Tally& t = r.letters[std::size_t(i)];
            t.heard = countOf(counts, "heard");
            t.right = countOf(counts, "right");
            t.wrong = countOf(counts, "wrong");
            t.written = countOf(counts, "written");
        }
    for (auto [key, quiz] : {std::pair{"quizzes", true}, std::pair{"games", false}})
        if (doc->contains(key) && doc->at(key).is_array())
            for (const json& p : doc->at(key))
                if (p.is_object()) r.add(quiz ? r.quizzes : r.games, playedOf(p), quiz);
    if (doc->contains("earlier")) {
        const json& e = doc->at("earlier");
        r.earlier.quizzes = bounded(r.earlier.quizzes + countOf(e, "quizzes"));
        r.earlier.quizRight = bounded(r.earlier.quizRight + countOf(e, "quizRight"));
        r.earlier.quizWrong = bounded(r.earlier.quizWrong + countOf(e, "quizWrong"));
        r.earlier.games = bounded(r.earlier.games + countOf(e, "games"));
        r.earlier.gameScore = bounded(r.earlier.gameScore + countOf(e, "gameScore"));
    }
    return r;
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
            earlier.gameScore = bounded(earlier.gameScore + old.right);
        }
        list.pop_front();
    }
}

ChildRecord ChildRecord::load(Engine& engine)
{
    RecordFile* file = engine.platform().record;
    if (!file) return {};
    std::string why;
    auto text = file->read(why);
    if (!text && why.empty()) return {};  // nothing stored yet
    if (text)
        if (auto record = parse(*text)) return *record;
    file->setAside();
    engine.log("the record in " + file->where() + " is " + (why.empty() ? "damaged or not this app's" : why) +
               "; it is set aside and a new one begins");
    return {};
}

void ChildRecord::change(Engine& engine, const std::function<void(ChildRecord&)>& edit)
{
    RecordFile* file = engine.platform().record;
    if (!file) return;
    ChildRecord record = load(engine);
    edit(record);
    if (!file->write(record.dump())) engine.log("could not save the record to " + file->where());
}

void ChildRecord::heard(Engine& engine, std::string_view letterId)
{
    int i = letterIndex(letterId);
    if (i < 0) return;
    engine.trace().add("record", "heard\t" + std::string(letterId));
    change(engine, [i](ChildRecord& r) { r.letters[std::size_t(i)].heard = bounded(r.letters[std::size_t(i)].heard + 1); });
}

void ChildRecord::answered(Engine& engine, std::string_view letterId, bool right)
{
    int i = letterIndex(letterId);
    if (i < 0) return;
    engine.trace().add("record", std::string(right ? "right\t" : "wrong\t") + std::string(letterId));
    change(engine, [i, right](ChildRecord& r) {
        Tally& t = r.letters[std::size_t(i)];
        long& n = right ? t.right : t.wrong;
        n = bounded(n + 1);
    });
}

void ChildRecord::written(Engine& engine, std::string_view letterId)
{
    int i = letterIndex(letterId);
    if (i < 0) return;
    engine.trace().add("record", "written\t" + std::string(letterId));
    change(engine, [i](ChildRecord& r) { r.letters[std::size_t(i)].written = bounded(r.letters[std::size_t(i)].written + 1); });
}

void ChildRecord::quizFinished(Engine& engine, const std::string& screen, int right, int wrong, int total, int stars)
{
    Played p{screen, bounded(right), bounded(wrong), bounded(total), std::clamp(stars, 0, 3),
             engine.platform().clock ? engine.platform().clock->today() : ""};
    engine.trace().add("record", "quiz\t" + screen + "\t" + std::to_string(right) + "\t" + std::to_string(wrong) + "\t" +
                                     std::to_string(p.stars));
    change(engine, [&p](ChildRecord& r) { r.add(r.quizzes, p, true); });
}

void ChildRecord::gameFinished(Engine& engine, const std::string& screen, int score, int stars)
{
    Played p{screen, bounded(score), 0, 0, std::clamp(stars, 0, 3),
             engine.platform().clock ? engine.platform().clock->today() : ""};
    engine.trace().add("record", "game\t" + screen + "\t" + std::to_string(score) + "\t" + std::to_string(p.stars));
    change(engine, [&p](ChildRecord& r) { r.add(r.games, p, false); });
}

void ChildRecord::clear(Engine& engine)
{
    RecordFile* file = engine.platform().record;
    if (!file) return;
    engine.trace().add("record", "cleared");
    if (!file->write(ChildRecord{}.dump())) engine.log("could not save the record to " + file->where());
}

}  // namespace qa
