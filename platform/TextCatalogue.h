// A catalogue of the app's texts in one language: a gettext PO file whose msgid is the text's
// key ("result.right") and whose msgstr is the text ("Jawaban Benar: {count}"). Places for
// values are named in braces; a text that counts something has one form per plural of its
// language (msgid_plural, msgstr[N], the header's Plural-Forms). The header also says which app
// language the catalogue serves (X-Qalamora-Language: "Indonesia", "English").
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qa {

// The values for a text's places: {"count", "3"} fills "{count}".
using TextArgs = std::vector<std::pair<std::string_view, std::string>>;

struct TextCatalogue {
    std::string language;  // the app language it serves (X-Qalamora-Language)
    std::string code;      // its language code (Language: "id")
    int plurals = 1;       // forms of a counting text (Plural-Forms: nplurals)
    std::string pluralRule = "0";  // which form a count takes (Plural-Forms: plural), over n
    std::map<std::string, std::vector<std::string>, std::less<>> texts;  // key: its forms
    std::set<std::string, std::less<>> counted;  // the keys of texts that count (msgid_plural)
    std::string file;  // where it was read from

    const std::vector<std::string>* find(std::string_view key) const;
    // Which form a count `n` takes, from 0 to plurals - 1.
    int pluralForm(long n) const;
};

// The catalogue in `po`; nothing, with `why` (line and fault), when it is not one.
std::optional<TextCatalogue> readCatalogue(std::string_view po, std::string& why);

class Assets;

// Every catalogue of the store (texts/*.po), each that cannot be read left out with a fault.
std::vector<TextCatalogue> readCatalogues(Assets& assets, std::vector<std::string>& faults);
// What makes a set of catalogues incomplete: a key one has and another lacks, a text whose
// places differ from the same text's in another language, a counting text without one form per
// plural, a text that begins or ends with a space (a piece of a sentence), an app language served
// by none or by two, none serving `languages`.
std::vector<std::string> catalogueFaults(const std::vector<TextCatalogue>& catalogues,
                                         const std::vector<std::string>& languages);

// `pattern` with each "{name}" replaced by its value; a place without a value stays as it is.
std::string fillText(std::string_view pattern, const TextArgs& args);
// The names of the places in `pattern`, in order, each once.
std::vector<std::string> placesIn(std::string_view pattern);

// Evaluates a Plural-Forms rule (C's operators over the count n); nothing when it does not parse.
std::optional<long> evaluatePluralRule(std::string_view rule, long n);

}  // namespace qa
