// The texts a child or a parent reads, in the app language, by their keys: one lookup for every
// screen. The texts live in the catalogues, one gettext PO file per language under
// assets/texts/ (platform/TextCatalogue.h); a screen names a text by its key and hands it the
// values for its places, and never joins a sentence from pieces. A text missing from the app
// language's catalogue is taken from the English one; one missing from both shows its key, and
// says so once in the developer log.
#pragma once

#include "engine/Engine.h"
#include "platform/TextCatalogue.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qa {

// The text `key` in the app language, its places filled from `args`.
std::string text(Engine& engine, std::string_view key, const TextArgs& args = {});
// A text that counts: the form for `count` in the app language, its place {count} filled with
// `count` and the others from `args`.
std::string countedText(Engine& engine, std::string_view key, long count, TextArgs args = {});

// The catalogues of the run, read from the engine's assets once, on first use.
class TextBook : public Keeper {
public:
    explicit TextBook(Engine& engine);
    const std::vector<TextCatalogue>& catalogues() const { return catalogues_; }
    // The catalogue that serves `language`, else the English one (the app reads any language it
    // does not know as English); null when there is none.
    const TextCatalogue* catalogueFor(const std::string& language) const;
    std::string lookup(const std::string& language, std::string_view key, long count, bool counts, const TextArgs& args);

private:
    void read();
    Engine& engine_;
    std::vector<TextCatalogue> catalogues_;
    std::set<std::string, std::less<>> toldMissing_;
};

}  // namespace qa
