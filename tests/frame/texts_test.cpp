// The texts a child or a parent reads: one catalogue per language (assets/texts/*.po), every text
// in each, found by the key the code and the generators name it by, whole sentences with places
// for their values, never joined from pieces.
#include "frame/LanguageSetting.h"
#include "frame/Texts.h"
#include "platform/FileAssets.h"
#include "platform/TextCatalogue.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace qa;
using qa::test::Harness;
namespace fs = std::filesystem;

namespace {

// The app languages that catalogueFaults demands a catalogue for. They must match what a
// catalogue's X-Qalamora-Language header says; another language also changes the count of 2
// expected of the shipped catalogues.
const std::vector<std::string> kLanguages = {LanguageSetting::kIndonesia, LanguageSetting::kEnglish};

std::string head(const char* code, const char* language, const char* plural = "nplurals=2; plural=(n != 1);")
{
    return std::string("msgid \"\"\nmsgstr \"\"\n\"Language: ") + code + "\\n\"\n\"Plural-Forms: " + plural +
           "\\n\"\n\"X-Qalamora-Language: " + language + "\\n\"\n\n";
}

// For catalogues that must parse: a refusal ends the test case and shows the reader's reason.
TextCatalogue read(const std::string& po)
{
    std::string why;
    auto c = readCatalogue(po, why);
    INFO(why);
    REQUIRE(c);
    // Text read from a string has no file name, so one is made from the language code; the
    // expected faults begin with it, as in "texts/en.po: has no text".
    c->file = "texts/" + c->code + ".po";
    return *c;
}

std::vector<TextCatalogue> shipped()
{
    FileAssets assets(qa::test::shippedAssets());
    std::vector<std::string> faults;
    auto catalogues = readCatalogues(assets, faults);
    // CHECK, not REQUIRE: the catalogues that could be read are still returned, and the callers
    // test whether there are enough of them.
    CHECK(faults.empty());
    return catalogues;
}

// A file that cannot be opened gives an empty string and no error, which is one reason the source
// scans below also demand a least number of finds.
std::string fileText(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The project folder, taken as the parent of the asset folder. The macro must not end in a slash,
// or parent_path would only strip the slash and give the asset folder itself.
fs::path root() { return fs::path(QALAMORA_ASSET_DIR).parent_path(); }

// The app's own sources (not the tests): the screens' code and the generators.
std::vector<fs::path> sources(const std::vector<std::string>& folders, const std::set<std::string>& extensions)
{
    std::vector<fs::path> out;
    // A folder that does not exist makes the iterator throw, so a renamed source folder fails the
    // test instead of dropping out of the scan. Extensions are compared with their dot, and the
    // order of the files is not fixed.
    for (const auto& folder : folders)
        for (const auto& e : fs::recursive_directory_iterator(root() / folder))
            if (e.is_regular_file() && extensions.count(e.path().extension().string())) out.push_back(e.path());
    return out;
}

}  // namespace

TEST_CASE("the shipped catalogues hold every text in both languages, with the same places, none a piece of a sentence")
{
    const auto catalogues = shipped();
    REQUIRE(catalogues.size() == 2);
    // FAIL_CHECK reports each fault and goes on, so one run lists them all.
    for (const auto& f : catalogueFaults(catalogues, kLanguages)) FAIL_CHECK(f);
    // Two nearly empty catalogues would agree with each other too; this floor rules that out.
    for (const TextCatalogue& c : catalogues) CHECK(c.texts.size() > 100);
}

TEST_CASE("the completeness check finds a text missing from one catalogue, other places, a piece, a missing form")
{
    // The Indonesian header declares one plural form and the English two, so the number of forms
    // has to be checked against each catalogue's own header.
    const std::string id = head("id", "Indonesia", "nplurals=1; plural=0;"), en = head("en", "English");
    const std::string idWhole = id + "msgid \"result.right\"\nmsgstr \"Jawaban Benar: {count}\"\n\n"
                                     "msgid \"voice.imported\"\nmsgid_plural \"voice.imported\"\nmsgstr[0] \"Diimpor {count} rekaman.\"\n";
    const std::string enWhole = en + "msgid \"result.right\"\nmsgstr \"Correct Answer: {count}\"\n\n"
                                     "msgid \"voice.imported\"\nmsgid_plural \"voice.imported\"\n"
                                     "msgstr[0] \"Imported {count} recording.\"\nmsgstr[1] \"Imported {count} recordings.\"\n";
    // `fault` is a part of the message expected, or null where the pair must give no fault at all.
    struct Case { const char* name; std::string id, en; const char* fault; };
    // Each case after the first changes one side of the whole pair. A change may cause more than
    // the named fault: the piece "Jawaban Benar: " has also lost its {count}, and the last case
    // lacks voice.imported. In that last case both catalogues claim Indonesia, which leaves none
    // for English.
    const Case cases[] = {
        {"both whole", idWhole, enWhole, nullptr},
        {"a text the English lacks", idWhole + "\nmsgid \"result.try_again\"\nmsgstr \"Ayo, coba lagi!\"\n", enWhole,
         "texts/en.po: has no text 'result.try_again'"},
        {"another place", idWhole, en + "msgid \"result.right\"\nmsgstr \"Correct Answer: {n}\"\n\nmsgid \"voice.imported\"\n"
                                        "msgid_plural \"voice.imported\"\nmsgstr[0] \"Imported {count} recording.\"\n"
                                        "msgstr[1] \"Imported {count} recordings.\"\n",
         "'result.right' has other places for values"},
        {"a piece of a sentence", id + "msgid \"result.right\"\nmsgstr \"Jawaban Benar: \"\n\nmsgid \"voice.imported\"\n"
                                       "msgid_plural \"voice.imported\"\nmsgstr[0] \"Diimpor {count} rekaman.\"\n",
         enWhole, "begins or ends with a space"},
        {"one English form short", idWhole, en + "msgid \"result.right\"\nmsgstr \"Correct Answer: {count}\"\n\n"
                                                 "msgid \"voice.imported\"\nmsgid_plural \"voice.imported\"\n"
                                                 "msgstr[0] \"Imported {count} recordings.\"\n",
         "'voice.imported' has 1 forms, the language counts with 2"},
        {"the same language twice", idWhole, head("en", "Indonesia") + "msgid \"result.right\"\nmsgstr \"x {count}\"\n",
         "catalogues serve the app language \"English\", not one"},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        // Both texts must parse before they are compared, so a typing slip in a case stops at read
        // and is not taken for a fault found by the check.
        const auto faults = catalogueFaults({read(c.id), read(c.en)}, kLanguages);
        if (!c.fault) CHECK(faults.empty());
        else CHECK(std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }));
    }
}

TEST_CASE("a catalogue reads as PO editors write it: escapes, strings over lines, plurals, and a guess or a blank is no text")
{
    // gate.wait begins with an empty string and goes on over two more lines; the reader has to
    // join all three and turn the written \n and \" into a line break and quotes.
    const TextCatalogue c = read(head("en", "English") +
                                 "# a translator's comment\n#. where it is shown\n#: frame/ParentsGate.cpp\n"
                                 "msgid \"gate.wait\"\nmsgstr \"\"\n\"For parents only\\n\"\n\"Please wait a \\\"moment\\\"...\"\n\n"
                                 "#, fuzzy\nmsgid \"gate.guess\"\nmsgstr \"Perhaps\"\n\n"
                                 "msgid \"gate.blank\"\nmsgstr \"\"\n\n"
                                 "msgid \"n.apples\"\nmsgid_plural \"n.apples\"\nmsgstr[0] \"{count} apple\"\nmsgstr[1] \"{count} apples\"\n");
    CHECK(c.language == "English");
    CHECK(c.code == "en");
    CHECK(c.plurals == 2);
    REQUIRE(c.find("gate.wait"));
    CHECK(c.find("gate.wait")->front() == "For parents only\nPlease wait a \"moment\"...");
    // An entry marked fuzzy is a translator's guess and must be as absent as the blank one below,
    // so neither can reach the screen as a finished text.
    CHECK_FALSE(c.find("gate.guess"));
    CHECK_FALSE(c.find("gate.blank"));
    REQUIRE(c.find("n.apples"));
    CHECK(c.counted.count("n.apples"));
    // The header's rule is n != 1, and its truth value is the index of the form: 1 gives form 0,
    // while 0 and 7 give form 1.
    CHECK(c.pluralForm(1) == 0);
    CHECK(c.pluralForm(0) == 1);
    CHECK(c.pluralForm(7) == 1);
    // The same place may occur more than once, and each occurrence is filled.
    CHECK(fillText("{count} apples, {who} {count}", {{"count", "3"}, {"who", "Ali"}}) == "3 apples, Ali 3");
    // A place without a value stays as written, braces included, instead of turning into a gap.
    CHECK(fillText("{missing} stays", {}) == "{missing} stays");

    struct Bad { const char* name; std::string po; const char* why; };
    const Bad bad[] = {
        {"no header", "msgid \"a.b\"\nmsgstr \"x\"\n", "no header"},
        {"a key twice", head("en", "English") + "msgid \"a.b\"\nmsgstr \"x\"\n\nmsgid \"a.b\"\nmsgstr \"y\"\n", "line 10: key 'a.b' given twice"},
        {"an unclosed string", head("en", "English") + "msgid \"a.b\"\nmsgstr \"x\n", "line 8: a string that is not quoted whole"},
        {"a string after nothing", head("en", "English") + "\"stray\"\n", "a string that follows no keyword"},
        {"an unknown escape", head("en", "English") + "msgid \"a.b\"\nmsgstr \"\\q\"\n", "not quoted whole"},
        {"a context", head("en", "English") + "msgctxt \"menu\"\nmsgid \"a.b\"\nmsgstr \"x\"\n", "msgctxt"},
        {"a rule that does not parse", head("en", "English", "nplurals=2; plural=(n != ;"), "Plural-Forms does not parse"},
    };
    for (const Bad& b : bad) {
        CAPTURE(std::string(b.name));
        // Declared anew for each case, so a reason left by an earlier one cannot satisfy the
        // check.
        std::string why;
        CHECK_FALSE(readCatalogue(b.po, why));
        CHECK(why.find(b.why) != std::string::npos);
    }
}

TEST_CASE("plural rules pick the form a language wants for each count, and a hostile rule is refused")
{
    // Arabic's six forms, as catalogues give them.
    const char* arabic = "n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5";
    struct Case { long n; long form; };
    // The counts sit at the edges of the rule. 103 % 100 is 3, inside 3 to 10, so form 3; 11 and
    // 99 are past 10, so form 4; 100 % 100 is 0, which fits neither range and falls through to
    // form 5.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 3}, Case{103, 3}, Case{11, 4}, Case{99, 4}, Case{100, 5}}) {
        CAPTURE(c.n);
        CHECK(evaluatePluralRule(arabic, c.n) == c.form);
    }
    // A comparison yields 0 or 1, which is used directly as the form's index.
    CHECK(evaluatePluralRule("(n != 1)", 1) == 0);
    CHECK(evaluatePluralRule("!(n == 1)", 2) == 1);
    // A remainder by zero has to come back as no result; computed in C++ it would be undefined
    // behaviour.
    CHECK(evaluatePluralRule("n % 0", 3) == std::nullopt);
    CHECK(evaluatePluralRule("n +", 3) == std::nullopt);
    // The brackets balance, so it is the depth that must be refused: a parser that calls itself
    // for each bracket would go 100,000 calls deep and could exhaust the stack.
    CHECK(evaluatePluralRule(std::string(100000, '(') + "n" + std::string(100000, ')'), 3) == std::nullopt);
}

TEST_CASE("a text is looked up in the app language, an unknown language reads English, a missing text its key once")
{
    Harness h;
    // The language is a shared static, read at each lookup: assigning it is enough to switch the
    // texts below, with no new screen or engine.
    LanguageSetting::language = "Indonesia";
    CHECK(text(*h.engine, "result.right", {{"count", "20"}}) == "Jawaban Benar: 20");
    CHECK(countedText(*h.engine, "voice.imported", 1) == "Diimpor 1 rekaman.");
    LanguageSetting::language = "English";
    CHECK(text(*h.engine, "result.wrong", {{"count", "3"}}) == "Wrong Answer  : 3");
    CHECK(countedText(*h.engine, "voice.imported", 1) == "Imported 1 recording.");
    CHECK(countedText(*h.engine, "voice.imported", 2) == "Imported 2 recordings.");
    LanguageSetting::language = "Klingon";  // a stored preference may hold anything
    CHECK(text(*h.engine, "letters.tap_a_letter") == "Tap a letter");
    CHECK(text(*h.engine, "no.such_text") == "no.such_text");
    // Asked a second time on purpose: the count at the end expects a single line on stderr for
    // both lookups.
    CHECK(text(*h.engine, "no.such_text") == "no.such_text");
    const auto said = h.trace.details("stderr");
    CHECK(std::count_if(said.begin(), said.end(), [](const std::string& l) { return l.find("no.such_text") != std::string::npos; }) == 1);
}

TEST_CASE("every text the code and the generators name by its key is in the catalogues")
{
    const auto catalogues = shipped();
    REQUIRE_FALSE(catalogues.empty());
    std::set<std::string> families;  // the first part of every key: "result", "voice", ...
    // The part before the first dot: "result.right" gives "result". The first catalogue is enough,
    // since another test holds the two to the same keys.
    for (const auto& [key, forms] : catalogues.front().texts) families.insert(key.substr(0, key.find('.')));
    std::string alternatives;
    // Joined with "|" for the pattern below, which takes a quoted string for a key only when its
    // first part is one of these families. Other dotted strings in the sources are left alone.
    for (const auto& f : families) alternatives += (alternatives.empty() ? "" : "|") + f;
    // (a file name such as "menu.py" is none)
    const std::regex key("\"((?:" + alternatives + ")\\.(?!(?:py|json|png|ogg|txt|cpp|h|po)\")[a-z0-9_]*[a-z0-9])\"");
    int named = 0;
    // The generators in tools name keys too, hence the Python files. The tests are left out,
    // because they name keys that are missing on purpose.
    for (const fs::path& file : sources({"frame", "learning", "quiz", "games", "external", "app", "tools"}, {".cpp", ".h", ".py"})) {
        const std::string src = fileText(file);
        for (auto m = std::sregex_iterator(src.begin(), src.end(), key); m != std::sregex_iterator(); ++m) {
            ++named;
            // Group 1 is the key without its quotes. It is looked up in each catalogue, and the
            // message names both the source file and the catalogue that lacks it.
            for (const TextCatalogue& c : catalogues)
                CHECK_MESSAGE(c.find((*m)[1].str()), (file.string() + " names '" + (*m)[1].str() + "', which " + c.file + " lacks"));
        }
    }
    // If the pattern stopped matching, the loop would check nothing and still pass; this floor
    // makes that fail.
    CHECK(named > 80);
}

namespace {

// The screens' code as the child's texts come from it: no comments, no character literals, no
// content checks (their faults are for the developer), split into statements.
std::vector<std::string> screenStatements(const fs::path& file)
{
    std::string src = std::regex_replace(fileText(file), std::regex(R"(//[^\n]*)"), "");
    // Character literals go before braces are counted and statements split: '{' would upset the
    // depth, ';' would end a statement early and '"' would open a string. The 0 keeps an operand
    // in their place, so a "+" beside one still has two sides.
    src = std::regex_replace(src, std::regex(R"('(?:[^'\\]|\\.)')"), "0");
    // Each round erases the name it found, so the search ends once no definition is left.
    for (std::size_t at; (at = src.find("::checkContent(")) != std::string::npos;) {
        std::size_t close = src.find('{', at);
        // Walks from the opening brace to the one that closes it: in "{ a { b } }" the depth goes
        // 1, 2, 1, 0, and the walk stops at that 0. Inner blocks therefore do not end the body
        // early.
        for (int depth = 0; close < src.size(); ++close)
            if (src[close] == '{') ++depth;
            else if (src[close] == '}' && --depth == 0) break;
        // The + 1 takes the closing brace along.
        src.erase(at, close + 1 - at);
    }
    std::vector<std::string> out;
    std::stringstream in(src);
    // A piece reaches from one semicolon to the next, so it may also carry braces or a function's
    // head. Runs of white space become one space, so an expression written over several lines is
    // searched and reported as one.
    for (std::string statement; std::getline(in, statement, ';');) out.push_back(std::regex_replace(statement, std::regex(R"(\s+)"), " "));
    return out;
}

// A quoted piece of a sentence: words that begin or end with a space or an opening bracket (a
// tab is the trace's and the record's, not the child's).
bool isPiece(const std::string& quoted)
{
    // Expects the literal with both its quotes and takes them off.
    const std::string body = quoted.substr(1, quoted.size() - 2);
    // The tab is looked for as it stands in source code, a backslash and a t. Two letters in a row
    // are required, so ", " is no piece; this also turns away an empty body before front() and
    // back() are called below. "Score: " is a piece, "Listen." is not.
    if (body.find("\\t") != std::string::npos || !std::regex_search(body, std::regex("[A-Za-z]{2}"))) return false;
    return body.front() == ' ' || body.back() == ' ' || body.back() == '(';
}

}  // namespace

TEST_CASE("no screen joins a sentence from pieces: what it shows is one catalogue text, its places filled")
{
    // A piece of a sentence beside a "+", or a looked-up text with more added to it. Lines for
    // the developer (the log, the trace, a content fault) are not the child's.
    const std::regex literal(R"("(?:[^"\\]|\\.)*")");
    // Two shapes: a lookup followed by "+", and a "+" followed by a lookup. The brackets may hold
    // anything but a semicolon, so nested calls in the arguments do not hide the "+" after them.
    const std::regex lookupJoined(R"(\b(text|countedText)\s*\([^;]*\)\s*\+|\+\s*(qa::)?(text|countedText)\s*\()");
    const std::regex developers(R"(\blog\(|trace\(\)|developerLog|throw\b|\bfail\()");
    int statements = 0;
    for (const fs::path& file : sources({"frame", "learning", "quiz", "games", "external"}, {".cpp"}))
        for (const std::string& statement : screenStatements(file)) {
            // Skips the whole statement, before it is counted, if any part of it speaks to the
            // developer.
            if (std::regex_search(statement, developers)) continue;
            ++statements;
            for (auto m = std::sregex_iterator(statement.begin(), statement.end(), literal); m != std::sregex_iterator(); ++m) {
                if (!isPiece(m->str())) continue;
                std::string before = statement.substr(0, std::size_t(m->position()));
                std::string after = statement.substr(std::size_t(m->position() + m->length()));
                // Brackets and spaces are dropped so that the "+" shows: in a + ("Score: ") the
                // text before the literal becomes "a +". If nothing else is left, npos + 1 wraps
                // to 0 and the string is empty.
                before = before.substr(0, before.find_last_not_of(" ()") + 1);
                // With nothing but spaces and brackets left, find_first_not_of gives npos; the min
                // turns that into the string's length, as substr would throw on a start past the
                // end.
                after = after.substr(std::min(after.size(), after.find_first_not_of(" )")));
                const bool joined = (!before.empty() && before.back() == '+') || (!after.empty() && after.front() == '+');
                CHECK_MESSAGE(!joined, (file.string() + ": a sentence joined from pieces:" + statement));
            }
            // Outside the loop over literals, because a lookup can be joined to a variable with no
            // quoted text in the statement.
            CHECK_MESSAGE(!std::regex_search(statement, lookupJoined), (file.string() + ": a text with more joined to it:" + statement));
        }
    // As with the keys above, a floor against passing on an empty scan, for instance when the
    // splitting or the erasing swallows too much.
    CHECK(statements > 1000);
}
