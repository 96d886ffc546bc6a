/*
 * Cuts locale names down to a lower-case language code and takes the first environment variable
 * that names a language.
 */
#include "platform/SystemLocale.h"

#include <cctype>
#include <cstdlib>

namespace qa {

std::string languageCode(const std::string& locale)
{
    std::string code;
    for (char c : locale) {
        // "ar_EG.UTF-8" stops at the underscore and gives "ar".
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "id" || code == "in" || code == "ind") return "in";
    if (code == "eng") return "en";
    return code;
}

std::string EnvironmentLocale::language()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string code = languageCode(v);
        // "C.UTF-8" and "POSIX" stand for no language, so the next variable is tried.
        if (code != "c" && code != "posix") return code;
    }
    return "the system names no language";
}

}  // namespace qa
