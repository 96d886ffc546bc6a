/*
 * Turns a text's key into the words a screen shows. Both free functions pass the current app
 * language to the TextBook at each call, and the book keeps all catalogues loaded, so a language
 * change shows from the next lookup.
 */
#include "frame/Texts.h"

#include "base/DeveloperLog.h"
#include "frame/LanguageSetting.h"

namespace qa {

TextBook::TextBook(Engine& engine) : engine_(engine) { read(); }

void TextBook::read()
{
    std::vector<std::string> faults;
    if (engine_.platform().assets) catalogues_ = readCatalogues(*engine_.platform().assets, faults);
    for (const std::string& f : faults) developerLog(f);
}

const TextCatalogue* TextBook::catalogueFor(const std::string& language) const
{
    const TextCatalogue* english = nullptr;
    for (const TextCatalogue& c : catalogues_) {
        if (c.language == language) return &c;
        // Only noted, not returned: the wanted language may still come later in the list.
        if (c.language == LanguageSetting::kEnglish) english = &c;
    }
    return english;
}

std::string TextBook::lookup(const std::string& language, std::string_view key, long count, bool counts, const TextArgs& args)
{
    if (catalogues_.empty()) read();  // a page's store may bring them after the first screen
    for (const TextCatalogue* c : {catalogueFor(language), catalogueFor(LanguageSetting::kEnglish)}) {
        const std::vector<std::string>* forms = c ? c->find(key) : nullptr;
        if (!forms || forms->empty()) continue;
        // The form follows the rule of the catalogue that has the key, so a fallback to English
        // counts the English way. An index past the end, such as 2 with two forms, or a negative
        // one, which the cast makes huge, takes the first form.
        const std::size_t form = counts ? std::size_t(c->pluralForm(count)) : 0;
        return fillText(form < forms->size() ? (*forms)[form] : forms->front(), args);
    }
    if (toldMissing_.insert(std::string(key)).second) developerLog("texts: no catalogue has the text '" + std::string(key) + "'");
    return std::string(key);
}

std::string text(Engine& engine, std::string_view key, const TextArgs& args)
{
    return engine.keeper<TextBook>().lookup(LanguageSetting::language, key, 0, false, args);
}

std::string countedText(Engine& engine, std::string_view key, long count, TextArgs args)
{
    args.emplace_back("count", std::to_string(count));
    return engine.keeper<TextBook>().lookup(LanguageSetting::language, key, count, true, args);
}

}  // namespace qa
