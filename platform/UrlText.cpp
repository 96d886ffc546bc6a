/*
 * Checks and encodes text bound for links, byte by byte and without the C locale. One check
 * decodes UTF-8 to find unseen characters, one judges the shape of a mail address, and the encoder
 * escapes what a URL component cannot carry as it is. They are independent: none calls another.
 */
#include "platform/UrlText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace qa {

namespace {

bool letterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool hiddenCodePoint(std::uint32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x61C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool hasHiddenCharacters(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length; 0 marks a stray continuation byte or one that starts no
        // sequence.
        std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > text.size()) return true;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // E2 80 AE thus grows from 0x2 to 0x80 to 0x202E, which is refused below.
        std::uint32_t c = len == 1 ? b : b & (0x7Fu >> len);
        for (std::size_t k = 1; k < len; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return true;
            c = c << 6 | (next & 0x3Fu);
        }
        // Overlong forms would hide a control behind a longer spelling.
        if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF))) return true;
        if (hiddenCodePoint(c)) return true;
        i += len;
    }
    return false;
}

bool isPlainMailAddress(std::string_view address)
{
    std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size() || address.find('@', at + 1) != std::string_view::npos)
        return false;
    // The local part in the letters of an unquoted address, less those a mail link reads.
    for (char c : address.substr(0, at))
        if (!letterOrDigit(c) && !std::strchr("!$'*+-/=^_`{|}~.", c)) return false;
    std::string_view domain = address.substr(at + 1);
    // front() and back() need a non-empty domain, which the test on `at` above has ensured.
    if (domain.front() == '.' || domain.back() == '.' || domain.front() == '-') return false;
    for (char c : domain)
        if (!letterOrDigit(c) && c != '-' && c != '.') return false;
    return true;
}

std::string percentEncoded(std::string_view text)
{
    std::string out;
    // Unsigned, so that byte C3 prints as "%C3"; a negative char would widen to eight digits and
    // not fit in `hex`.
    for (unsigned char c : text) {
        if (letterOrDigit(char(c)) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace qa
