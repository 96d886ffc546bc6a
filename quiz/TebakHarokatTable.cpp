// Written by tools/gen_tables.py from tools/data/harakat_quiz.json: edit that and run it.
#include "quiz/TebakHarokat.h"

namespace qa {

// Holds the harakat quiz's readings and answer keys in two parallel tables, which TebakHarokat's
// constructor hands to TableQuiz.
static_assert(TableQuiz::kRows == 20, "the quiz's data and its table have as many rows");

// choiceOfRow lower-cases the reading to get the choice's sprite name, "Yukabbiru" giving
// "yukabbiru", so a changed reading needs a matching picture.
const TebakHarokat::Table TebakHarokat::kListSoal = {{
    {"Ta", "a"}, {"Syi", "b"}, {"Kha", "a"}, {"Ru", "b"}, {"Ja", "a"}, {"Fu", "b"}, {"Ni", "c"},
    {"Ya", "d"}, {"Mu", "d"}, {"Na", "a"}, {"Man", "d"}, {"Lun", "b"}, {"Qin", "c"}, {"Tsan", "b"},
    {"Dzin", "c"}, {"Ad", "a"}, {"Yukabbiru", "c"}, {"Awalam", "d"}, {"Yakuunu", "a"},
    {"Bashiiri", "c"},
}};

// Keys match kListSoal row for row; only readings differ, "Shee" for "Syi".
const TebakHarokat::Table TebakHarokat::kListSoalEnglish = {{
    {"Ta", "a"}, {"Shee", "b"}, {"Ha", "a"}, {"Roo", "b"}, {"Ja", "a"}, {"Foo", "b"}, {"Ni", "c"},
    {"Ya", "d"}, {"Moo", "d"}, {"Na", "a"}, {"Man", "d"}, {"Loon", "b"}, {"Qeen", "c"},
    {"Tsan", "b"}, {"Dzeen", "c"}, {"Ad", "a"}, {"Yookabbiroo", "c"}, {"Awalam", "d"},
    {"Yakoonoo", "a"}, {"Bashiiri", "c"},
}};

}  // namespace qa
