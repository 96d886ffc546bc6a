/*
 * Turns the QALAMORA_ macros into values that can be asked for at run time. buildSettings() gives
 * the advertising fields as a struct, while buildSetting() looks a text up by name, first among
 * the overrides and then in kTexts. expandBuildSetting() takes the name out of a scene text and
 * passes it to buildSetting(). Overrides reach only the lookup by name: an overridden ad unit id
 * leaves buildSettings() unchanged.
 */
#include "platform/BuildSettings.h"

#include <array>
#include <utility>

#ifndef QALAMORA_ADS
#define QALAMORA_ADS 0
#endif
#ifndef QALAMORA_AD_BANNER_UNIT
#define QALAMORA_AD_BANNER_UNIT ""
#endif
#ifndef QALAMORA_AD_INTERSTITIAL_UNIT
#define QALAMORA_AD_INTERSTITIAL_UNIT ""
#endif
#ifndef QALAMORA_WEB_URL
#define QALAMORA_WEB_URL ""
#endif
#ifndef QALAMORA_STORE_URL
#define QALAMORA_STORE_URL ""
#endif
#ifndef QALAMORA_SHARE_URL
#define QALAMORA_SHARE_URL ""
#endif
#ifndef QALAMORA_FEEDBACK_EMAIL
#define QALAMORA_FEEDBACK_EMAIL ""
#endif
#ifndef QALAMORA_FEEDBACK_SUBJECT
#define QALAMORA_FEEDBACK_SUBJECT ""
#endif

namespace qa {

namespace {

// The length is written out, so an eighth row needs 8 here or it does not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kTexts{{
    {"QALAMORA_WEB_URL", QALAMORA_WEB_URL},
    {"QALAMORA_STORE_URL", QALAMORA_STORE_URL},
    {"QALAMORA_SHARE_URL", QALAMORA_SHARE_URL},
    {"QALAMORA_FEEDBACK_EMAIL", QALAMORA_FEEDBACK_EMAIL},
    {"QALAMORA_FEEDBACK_SUBJECT", QALAMORA_FEEDBACK_SUBJECT},
    {"QALAMORA_AD_BANNER_UNIT", QALAMORA_AD_BANNER_UNIT},
    {"QALAMORA_AD_INTERSTITIAL_UNIT", QALAMORA_AD_INTERSTITIAL_UNIT},
}};

std::vector<std::pair<std::string, std::string>>& overrides()
{
    static std::vector<std::pair<std::string, std::string>> values;
    return values;
}

}  // namespace

// The new list replaces the former one whole, so a setting left out of a second call answers the
// build's text again.
void overrideBuildSettings(std::vector<std::pair<std::string, std::string>> values) { overrides() = std::move(values); }

const BuildSettings& buildSettings()
{
    static const BuildSettings settings{QALAMORA_ADS != 0, QALAMORA_AD_BANNER_UNIT, QALAMORA_AD_INTERSTITIAL_UNIT};
    return settings;
}

std::optional<std::string> buildSetting(std::string_view name)
{
    for (const auto& [key, value] : overrides())
        if (key == name) return value;
    for (const auto& [key, value] : kTexts)
        if (key == name) return std::string(value);
    return std::nullopt;
}

std::optional<std::string> expandBuildSetting(const std::string& text)
{
    if (text.size() < 3 || !text.starts_with("${") || !text.ends_with("}")) return text;
    // "${AB}" has 5 characters, so substr(2, 2) leaves "AB".
    return buildSetting(std::string_view(text).substr(2, text.size() - 3));
}

}  // namespace qa
