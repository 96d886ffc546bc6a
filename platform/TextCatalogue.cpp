/*
 * Reads PO texts into catalogues, evaluates their plural rules, compares catalogues with one
 * another and fills the places in their texts. readCatalogues hands each listed file to
 * readCatalogue, which first gathers raw entries line by line and then turns them into header
 * fields, keys and forms. Rule parses and computes a plural expression in one pass: reading a
 * header runs it once as a trial, and pluralForm runs it again for each count. catalogueFaults
 * comes after reading, since it needs the whole set to judge each catalogue against the others.
 */
#include "platform/TextCatalogue.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qa {

namespace {

// ---------------------------------------------------------------- Plural-Forms rules

// A rule is a C expression over n: ?:, ||, &&, == !=, < <= > >=, + -, * / %, !, parentheses.
class Rule {
public:
    Rule(std::string_view text, long n) : s_(text), n_(n) {}

    // Succeeds only when the expression uses up the whole text, so "n 1" is refused although "n"
    // alone parses. With n = 21, "n%10==1 && n%100!=11 ? 0 : 1" computes 1 && 1 and gives 0; with
    // n = 11 the second test is 0 and the result is 1.
    std::optional<long> all()
    {
        std::optional<long> v = conditional();
        skip();
        if (!v || at_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    // A view, so the rule's text must outlive this object. at_ is not wound back after a run, so
    // one Rule serves one evaluation.
    std::string_view s_;
    std::size_t at_ = 0;
    long n_;
    int depth_ = 0;

    void skip()
    {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // Moves past `op` only on a match; otherwise just spaces are skipped, so callers can try one
    // operator after another at the same place.
    bool take(std::string_view op)
    {
        skip();
        if (s_.substr(at_, op.size()) != op) return false;
        // "<" is not the start of "<=", "=" never stands alone, "!" not the start of "!=".
        if (op.size() == 1 && at_ + 1 < s_.size() && s_[at_ + 1] == '=' && std::string_view("<>!=").find(op[0]) != std::string_view::npos)
            return false;
        if ((op == "|" || op == "&") && at_ + 1 < s_.size() && s_[at_ + 1] == op[0]) return false;
        at_ += op.size();
        return true;
    }
    // The loosest level of the grammar. Each level calls the next tighter one down to unary(),
    // which comes back here for parentheses. Both branches are computed whichever is chosen, so a
    // zero divisor in the branch not taken still fails the rule: "n == 0 ? 0 : 10 % n" gives
    // nothing for n = 0.
    std::optional<long> conditional()
    {
        // Early returns leave depth_ raised, which does no harm because a failure at one level
        // fails the whole evaluation.
        if (++depth_ > 64) return std::nullopt;  // a hostile rule cannot recurse without end
        std::optional<long> c = orOf();
        if (c && take("?")) {
            std::optional<long> a = conditional();
            if (!a || !take(":")) return std::nullopt;
            // Recursing here makes a chain group to the right: in "n==1 ? 0 : n==2 ? 1 : 2" the
            // last branch is the whole second choice, so n = 2 gives 1.
            std::optional<long> b = conditional();
            if (!b) return std::nullopt;
            c = *c ? *a : *b;
        }
        --depth_;
        return c;
    }
    std::optional<long> orOf()
    {
        std::optional<long> a = andOf();
        while (a && take("||")) {
            // The right side is parsed even when the left already decides the result; otherwise
            // at_ would stay in front of it and the rest could not be read.
            std::optional<long> b = andOf();
            if (!b) return std::nullopt;
            a = (*a || *b) ? 1 : 0;
        }
        return a;
    }
    std::optional<long> andOf()
    {
        std::optional<long> a = equality();
        while (a && take("&&")) {
            std::optional<long> b = equality();
            if (!b) return std::nullopt;
            a = (*a && *b) ? 1 : 0;
        }
        return a;
    }
    std::optional<long> equality()
    {
        std::optional<long> a = relation();
        while (a) {
            bool eq = take("=="), ne = !eq && take("!=");
            if (!eq && !ne) break;
            std::optional<long> b = relation();
            if (!b) return std::nullopt;
            // For "==" the comparison must come out true and for "!=" false, so comparing it with
            // `eq` serves both operators.
            a = ((*a == *b) == eq) ? 1 : 0;
        }
        return a;
    }
    std::optional<long> relation()
    {
        std::optional<long> a = sum();
        // Looping groups to the left as C does: "3 > 2 > 1" becomes 1 > 1, which is 0.
        while (a) {
            int op = take("<=") ? 1 : take(">=") ? 2 : take("<") ? 3 : take(">") ? 4 : 0;
            if (!op) break;
            std::optional<long> b = sum();
            if (!b) return std::nullopt;
            a = (op == 1 ? *a <= *b : op == 2 ? *a >= *b : op == 3 ? *a < *b : *a > *b) ? 1 : 0;
        }
        return a;
    }
    std::optional<long> sum()
    {
        std::optional<long> a = product();
        // Left to right again: "10 - 3 - 2" is 7, then 5. Recursing for the right side would give
        // 9.
        while (a) {
            bool plus = take("+"), minus = !plus && take("-");
            if (!plus && !minus) break;
            std::optional<long> b = product();
            if (!b) return std::nullopt;
            a = plus ? *a + *b : *a - *b;
        }
        return a;
    }
    std::optional<long> product()
    {
        std::optional<long> a = unary();
        while (a) {
            int op = take("*") ? 1 : take("/") ? 2 : take("%") ? 3 : 0;
            if (!op) break;
            std::optional<long> b = unary();
            // A zero divisor makes the rule fail instead of reaching the division, which would be
            // undefined; a factor of zero is fine.
            if (!b || (op != 1 && *b == 0)) return std::nullopt;
            a = op == 1 ? *a * *b : op == 2 ? *a / *b : *a % *b;
        }
        return a;
    }
    std::optional<long> unary()
    {
        if (take("!")) {
            std::optional<long> a = unary();
            return a ? std::optional<long>(*a ? 0 : 1) : std::nullopt;
        }
        if (take("(")) {
            std::optional<long> a = conditional();
            return a && take(")") ? a : std::nullopt;
        }
        skip();
        if (at_ < s_.size() && s_[at_] == 'n') {
            ++at_;
            return n_;
        }
        long v = 0;
        auto [end, ec] = std::from_chars(s_.data() + at_, s_.data() + s_.size(), v);
        // from_chars accepts a leading minus, but the grammar has no signed numbers, so a negative
        // result is refused. Digits too large for a long arrive here as an error too.
        if (ec != std::errc() || v < 0) return std::nullopt;
        at_ = std::size_t(end - s_.data());
        return v;
    }
};

// ---------------------------------------------------------------- PO files

struct Entry {
    std::string id, idPlural;
    std::map<int, std::string> forms;  // msgstr is form 0
    // hasId tells the header, whose id is empty, from an entry that has not begun.
    bool hasId = false, fuzzy = false;
    int line = 0;
};

// A quoted PO string at the start of `s`, unescaped; nothing when it is not one.
std::optional<std::string> quoted(std::string_view s)
{
    if (s.size() < 2 || s.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            // Only spaces may follow the closing quote, so `"a" b` is refused as a whole rather
            // than cut to "a".
            for (std::size_t j = i + 1; j < s.size(); ++j)
                if (!std::isspace(static_cast<unsigned char>(s[j]))) return std::nullopt;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character; a backslash at the very end has none.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return std::nullopt;
        }
    }
    // The text ended before a closing quote.
    return std::nullopt;
}

// The result points into the caller's characters and is valid only as long as they are.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The value of `field` in a PO header ("Language: id\n..."), or "".
std::string headerField(const std::string& header, std::string_view field)
{
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find('\n', at);
        if (end == std::string::npos) end = header.size();
        std::string_view line(header.data() + at, end - at);
        // The colon must follow the name at once, so "Language" does not match a "Language-Team:"
        // line. The size test comes first to keep the index in range.
        if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == ':')
            return std::string(trimmed(line.substr(field.size() + 1)));
        at = end + 1;
    }
    return {};
}

// Changes the catalogue only after every check has passed. "nplurals=2; plural=n != 1;" stores 2
// and "n != 1", which gives form 0 for one and form 1 for five.
bool readPluralForms(const std::string& value, TextCatalogue& c)
{
    if (value.empty()) return true;  // one form
    // The second search starts after the nine characters of "nplurals=", so the rule has to come
    // after the count.
    std::size_t n = value.find("nplurals="), p = value.find("plural=", n == std::string::npos ? 0 : n + 9);
    if (n == std::string::npos || p == std::string::npos) return false;
    int count = 0;
    auto [end, ec] = std::from_chars(value.data() + n + 9, value.data() + value.size(), count);
    // At most six forms, in step with readCatalogue, which accepts the numbers 0 to 5.
    if (ec != std::errc() || count < 1 || count > 6) return false;
    std::string rule(trimmed(std::string_view(value).substr(p + 7)));
    if (!rule.empty() && rule.back() == ';') rule.pop_back();
    // A trial with n = 1 finds rules that do not parse. It does not prove the rule for other
    // counts, so pluralForm still checks each result.
    if (!evaluatePluralRule(rule, 1)) return false;
    c.plurals = count;
    c.pluralRule = rule;
    return true;
}

}  // namespace

std::optional<long> evaluatePluralRule(std::string_view rule, long n) { return Rule(rule, n).all(); }

// The pointer leads into `texts` and holds only while that entry exists. An unknown key gives
// null, which catalogueFaults uses to report a missing text.
const std::vector<std::string>* TextCatalogue::find(std::string_view key) const
{
    auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

int TextCatalogue::pluralForm(long n) const
{
    // A rule that fails for this n, or gives a number outside the forms, falls back to form 0.
    std::optional<long> form = evaluatePluralRule(pluralRule, n);
    return form && *form >= 0 && *form < plurals ? int(*form) : 0;
}

std::optional<TextCatalogue> readCatalogue(std::string_view po, std::string& why)
{
    std::vector<Entry> entries;
    Entry current;
    std::string* last = nullptr;  // the string a continuation line adds to
    // Kept outside `current` because the "#, fuzzy" line comes before its msgid, when the previous
    // entry may still be open; finish() leaves it alone.
    bool fuzzyNext = false;
    int lineNo = 0;
    // Reads lineNo when called, so the second pass sets lineNo to an entry's own line before
    // checking it.
    auto fail = [&](const std::string& what) {
        why = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    // `last` points into `current`, so it must be cleared here, or a stray continuation line would
    // be added to the wrong entry.
    auto finish = [&] {
        if (current.hasId) entries.push_back(std::move(current));
        current = Entry{};
        last = nullptr;
    };
    std::size_t at = 0;
    // "<=" lets an empty input or one ending in a line break yield a last empty line; `at` then
    // passes the size and the loop ends.
    while (at <= po.size()) {
        std::size_t end = po.find('\n', at);
        if (end == std::string_view::npos) end = po.size();
        std::string_view line = trimmed(po.substr(at, end - at));
        at = end + 1;
        ++lineNo;
        if (line.empty()) {
            finish();
            continue;
        }
        if (line[0] == '#') {
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) fuzzyNext = true;
            continue;
        }
        if (line[0] == '"') {
            std::optional<std::string> more = quoted(line);
            if (!more || !last) return fail("a string that follows no keyword");
            *last += *more;
            continue;
        }
        std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return fail("a keyword without its string");
        std::string_view word = line.substr(0, space);
        std::optional<std::string> value = quoted(trimmed(line.substr(space)));
        if (!value) return fail("a string that is not quoted whole");
        // A msgid while another entry is open closes that one, so entries need no blank line
        // between them.
        if (word == "msgctxt" || (word == "msgid" && current.hasId)) {
            if (word == "msgctxt") return fail("msgctxt: a text is named by its key alone");
            finish();
        }
        if (word == "msgid") {
            current.hasId = true;
            current.fuzzy = fuzzyNext;
            fuzzyNext = false;
            current.line = lineNo;
            current.id = *value;
            last = &current.id;
        } else if (!current.hasId) {
            return fail("'" + std::string(word) + "' before its msgid");
        } else if (word == "msgid_plural") {
            current.idPlural = *value;
            last = &current.idPlural;
        } else if (word == "msgstr" || (word.substr(0, 7) == "msgstr[" && word.back() == ']')) {
            int form = 0;
            if (word != "msgstr") {
                // The digits must fill the brackets exactly: "msgstr[1]" is form 1, while
                // "msgstr[]" and "msgstr[1x]" are refused.
                auto [e, ec] = std::from_chars(word.data() + 7, word.data() + word.size() - 1, form);
                if (ec != std::errc() || e != word.data() + word.size() - 1 || form < 0 || form > 5) return fail("a bad plural form");
            }
            // A plain msgstr is form 0, so it also clashes with "msgstr[0]".
            if (current.forms.count(form)) return fail("form " + std::to_string(form) + " given twice");
            current.forms[form] = *value;
            // Map elements stay where they are when others are added, so this pointer remains good
            // for continuation lines.
            last = &current.forms[form];
        } else {
            return fail("unknown keyword '" + std::string(word) + "'");
        }
    }
    finish();

    TextCatalogue c;
    bool headerSeen = false;
    for (Entry& e : entries) {
        lineNo = e.line;
        // Tested before the fuzzy mark, so a header marked fuzzy still counts.
        if (e.id.empty()) {
            if (headerSeen) return fail("a second header");
            headerSeen = true;
            // A header without msgstr gets an empty string here, which leaves its fields empty and
            // the plural defaults in place.
            const std::string& header = e.forms[0];
            c.language = headerField(header, "X-Qalamora-Language");
            c.code = headerField(header, "Language");
            if (!readPluralForms(headerField(header, "Plural-Forms"), c)) return fail("Plural-Forms does not parse");
            continue;
        }
        if (e.fuzzy) continue;  // a translator's guess, not yet a text
        if (c.texts.count(e.id)) return fail("key '" + e.id + "' given twice");
        std::vector<std::string> forms;
        // Collects forms from 0 until the first gap. Forms 0 and 2 give one collected against two
        // present, which the next check refuses.
        for (int f = 0; e.forms.count(f); ++f) forms.push_back(e.forms[f]);
        if (forms.size() != e.forms.size()) return fail("key '" + e.id + "': its plural forms skip one");
        // Also true for an entry with no msgstr at all. A text with at least one filled form is
        // kept, empty forms included.
        if (std::all_of(forms.begin(), forms.end(), [](const std::string& s) { return s.empty(); })) continue;  // not translated
        if (!e.idPlural.empty()) c.counted.insert(e.id);
        c.texts[e.id] = std::move(forms);
    }
    if (!headerSeen) {
        lineNo = 1;
        return fail("no header (msgid \"\")");
    }
    return c;
}

std::vector<TextCatalogue> readCatalogues(Assets& assets, std::vector<std::string>& faults)
{
    static const std::string kPo[] = {".po"};
    std::vector<TextCatalogue> out;
    for (const std::string& file : assets.list("texts", kPo)) {
        // This reason stands when the file gives no text; when parsing fails, readCatalogue
        // replaces it. Either way the other files are still read.
        std::string why = "cannot be read";
        std::optional<std::string> po = assets.readText(file);
        std::optional<TextCatalogue> c = po ? readCatalogue(*po, why) : std::nullopt;
        if (!c) {
            faults.push_back(file + ": " + why);
            continue;
        }
        c->file = file;
        out.push_back(std::move(*c));
    }
    return out;
}

std::vector<std::string> catalogueFaults(const std::vector<TextCatalogue>& catalogues, const std::vector<std::string>& languages)
{
    std::vector<std::string> faults;
    for (const std::string& language : languages) {
        int serving = int(std::count_if(catalogues.begin(), catalogues.end(), [&](const TextCatalogue& c) { return c.language == language; }));
        if (serving != 1)
            faults.push_back("texts: " + std::to_string(serving) + " catalogues serve the app language \"" + language + "\", not one");
    }
    // The union of all keys, so a key missing from one catalogue is found whichever other
    // catalogue has it.
    std::set<std::string, std::less<>> keys;
    for (const TextCatalogue& c : catalogues)
        for (const auto& [key, forms] : c.texts) keys.insert(key);
    for (const TextCatalogue& c : catalogues) {
        if (c.language.empty()) faults.push_back(c.file + ": its header names no app language (X-Qalamora-Language)");
        for (const std::string& key : keys) {
            const std::vector<std::string>* forms = c.find(key);
            if (!forms) {
                faults.push_back(c.file + ": has no text '" + key + "'");
                continue;
            }
            // A counting text needs as many forms as its own language has, so the number may
            // differ between catalogues.
            const bool counts = c.counted.count(key) > 0;
            if (counts && int(forms->size()) != c.plurals)
                faults.push_back(c.file + ": '" + key + "' has " + std::to_string(forms->size()) + " forms, the language counts with " +
                                 std::to_string(c.plurals));
            if (!counts && forms->size() != 1) faults.push_back(c.file + ": '" + key + "' has plural forms but counts nothing");
            for (const std::string& text : *forms) {
                if (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) ||
                                      std::isspace(static_cast<unsigned char>(text.back()))))
                    faults.push_back(c.file + ": '" + key + "' begins or ends with a space, as a piece of a sentence does");
                // Each form is compared with the first form of the same key elsewhere, since the
                // forms of two languages need not pair up.
                for (const TextCatalogue& other : catalogues) {
                    const std::vector<std::string>* theirs = other.find(key);
                    if (&other == &c || !theirs || theirs->empty()) continue;
                    std::vector<std::string> mine = placesIn(text), yours = placesIn(theirs->front());
                    // Sorted because another language may put its places in another order: "{a} of
                    // {b}" agrees with "{b}: {a}".
                    std::sort(mine.begin(), mine.end());
                    std::sort(yours.begin(), yours.end());
                    if (mine != yours)
                        faults.push_back(c.file + ": '" + key + "' has other places for values than in " + other.file);
                    if (counts != (other.counted.count(key) > 0))
                        faults.push_back(c.file + ": '" + key + "' counts in one catalogue and not in " + other.file);
                }
            }
        }
    }
    // Checks inside the loop over forms can give the same line once per form; sorting brings equal
    // lines together so that unique can drop them.
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

// Values go straight to the output and are not searched again, so braces inside a value stay as
// text. With {"count", "3"}, "Benar: {count}" becomes "Benar: 3".
std::string fillText(std::string_view pattern, const TextArgs& args)
{
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        std::size_t open = pattern.find('{', at), close = open == std::string_view::npos ? open : pattern.find('}', open);
        // An opening brace that is never closed is ordinary text; the append after the loop copies
        // it with the rest.
        if (close == std::string_view::npos) break;
        out.append(pattern.substr(at, open - at));
        std::string_view name = pattern.substr(open + 1, close - open - 1);
        const std::string* value = nullptr;
        // No early exit, so the last value wins when a name is given twice.
        for (const auto& [place, v] : args)
            if (place == name) value = &v;
        if (value) out += *value;
        else out.append(pattern.substr(open, close - open + 1));
        at = close + 1;
    }
    out.append(pattern.substr(std::min(at, pattern.size())));
    return out;
}

// Finds places by the same brace search as fillText, so the names compared between catalogues are
// those that get filled. "{a} {b} {a}" gives a, then b.
std::vector<std::string> placesIn(std::string_view pattern)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = pattern.find('{', at)) != std::string_view::npos) {
        std::size_t close = pattern.find('}', at);
        if (close == std::string_view::npos) break;
        std::string name(pattern.substr(at + 1, close - at - 1));
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        at = close + 1;
    }
    return out;
}

}  // namespace qa
