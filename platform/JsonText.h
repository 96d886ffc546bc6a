// JSON read from files the app does not control (scenes, preferences): every fault, a number too
// large, nesting too deep, is an error text, never an exception or a deep recursion.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace qa {

// Deeper than this is refused before parsing; the shipped scenes nest 8 levels.
constexpr int kMaxJsonNesting = 64;

// The document, or nullopt with `error` set to one line saying what is wrong and where.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error, int maxNesting = kMaxJsonNesting);

}  // namespace qa
