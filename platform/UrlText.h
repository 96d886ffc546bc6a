// What may go into an address the app hands to the system: no control or writing-direction
// characters anywhere (a U+202E can make "gpj.exe" read as "exe.jpg"), mail addresses that are
// plain addresses and nothing more, and texts percent-encoded where a URL carries them.
#pragma once

#include <string>
#include <string_view>

namespace qa {

// True when `text` holds a control character (C0, DEL, C1), a writing-direction control
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) or a byte that is not UTF-8.
bool hasHiddenCharacters(std::string_view text);

// One "@" between a non-empty local part and a domain of letters, digits, '-' and '.', with
// none of the characters a mail link gives a meaning to ('?', '&', '#', '%', ',', ';', spaces).
bool isPlainMailAddress(std::string_view address);

// Every byte but letters, digits and "-._~" as %XX: safe as a URL's query value or component.
std::string percentEncoded(std::string_view text);

}  // namespace qa
