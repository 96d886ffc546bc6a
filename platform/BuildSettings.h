// What the build decides rather than the code: whether the app carries advertising, the ad unit
// ids, and the addresses and mail texts that leave the app. Each is a CMake cache variable of the
// same name (see CMakeLists.txt); scene files refer to the texts as "${QALAMORA_WEB_URL}".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qa {

struct BuildSettings {
    bool ads = false;  // QALAMORA_ADS: off, every advertising call is a no-op
    std::string bannerUnitId;        // QALAMORA_AD_BANNER_UNIT
    std::string interstitialUnitId;  // QALAMORA_AD_INTERSTITIAL_UNIT
};

const BuildSettings& buildSettings();

// The text setting called `name` (QALAMORA_WEB_URL, QALAMORA_STORE_URL, QALAMORA_SHARE_URL, QALAMORA_FEEDBACK_EMAIL,
// QALAMORA_FEEDBACK_SUBJECT, and the two ad unit ids), or nullopt when there is none by that name.
std::optional<std::string> buildSetting(std::string_view name);

// Tests that follow links out of the app give their own addresses: from this call on, each
// setting named in `values` answers its value there instead of the build's, in this process
// only (the test runner calls it; the app never does, so a build's addresses are its own).
void overrideBuildSettings(std::vector<std::pair<std::string, std::string>> values);

// A scene text that is exactly "${NAME}" becomes the setting NAME (nullopt when unknown); any
// other text is returned as it is.
std::optional<std::string> expandBuildSetting(const std::string& text);

}  // namespace qa
