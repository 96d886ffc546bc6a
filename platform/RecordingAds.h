// The advertising backend of the desktop and the headless runs: it requests nothing over the
// network and writes one "ad" trace line per call, with the call, the unit id and, for a load
// whose request is directed at children, the word "child-directed".
#pragma once

#include "platform/Platform.h"

#include <map>
#include <optional>

namespace qa {

class RecordingAds : public Ads {
public:
    RecordingAds(Trace& trace, Clock& clock) : trace_(trace), clock_(clock) {}

    AdHandle createBanner(const std::string& unitId) override { return create(unitId, true, "createBanner"); }
    void loadBanner(AdHandle banner, const AdRequest& request) override { load(banner, request, "loadBanner"); }
    void showBanner(AdHandle banner) override;
    void hideBanner(AdHandle banner) override;
    void destroyBanner(AdHandle banner) override { destroy(banner, "destroyBanner"); }
    AdHandle createInterstitial(const std::string& unitId) override { return create(unitId, false, "createInterstitial"); }
    void loadInterstitial(AdHandle ad, const AdRequest& request) override { load(ad, request, "loadInterstitial"); }
    bool isLoaded(AdHandle interstitial) override;
    void showInterstitial(AdHandle interstitial) override { record("showInterstitial", interstitial); }
    void destroyInterstitial(AdHandle interstitial) override { destroy(interstitial, "destroyInterstitial"); }
    int bannerHeight() override;

    // Nothing is ever fetched, so by default no ad finishes loading. A test may pretend that
    // every loaded ad is filled this many seconds after its load call.
    std::optional<double> fillAfter;
    int bannerPixels = 50;
    int liveBanners() const;  // created and not yet destroyed

private:
    struct Ad {
        std::string unit;
        bool banner = false;
        std::optional<double> loadedAt;
        bool hidden = false;
    };
    AdHandle create(const std::string& unit, bool banner, const char* call);
    void load(AdHandle ad, const AdRequest& request, const char* call);
    void destroy(AdHandle ad, const char* call);
    void record(const char* call, AdHandle ad, const char* extra = nullptr);
    bool filled(const Ad& ad);

    Trace& trace_;
    Clock& clock_;
    AdHandle next_ = 1;
    std::map<AdHandle, Ad> ads_;
};

}  // namespace qa
