#include "platform/JsonText.h"

namespace qa {

namespace {

// The deepest nesting of arrays and objects, counted outside strings; stops past `limit`.
// Returns the offset where the limit was passed, or npos.
std::size_t tooDeepAt(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error, int maxNesting)
{
    if (auto at = tooDeepAt(text, maxNesting); at != std::string_view::npos) {
        error = "nested deeper than " + std::to_string(maxNesting) + " levels at byte " + std::to_string(at + 1);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace qa
