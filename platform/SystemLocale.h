// Language codes as the app compares them: Indonesian is "in" (the legacy code), whatever the
// system spells ("id", "id_ID", "in_ID.UTF-8"); other languages keep their two-letter code.
#pragma once

#include "platform/Platform.h"

#include <string>

namespace qa {

std::string languageCode(const std::string& systemLocale);

// The locale from the environment (LC_ALL, LC_MESSAGES, LANG), for machines without a better source.
class EnvironmentLocale : public Locale {
public:
    std::string language() override;
};

}  // namespace qa
