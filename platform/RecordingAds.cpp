/*
 * Keeps a table of pretended ads by handle and writes the calls made on them to the trace. An ad
 * enters the table when created, is stamped with the clock when loaded and leaves when destroyed.
 * Whether it is filled is worked out from that stamp each time it is asked, so no timer runs.
 */
#include "platform/RecordingAds.h"

namespace qa {

AdHandle RecordingAds::create(const std::string& unit, bool banner, const char* call)
{
    AdHandle id = next_++;
    ads_[id] = {unit, banner, std::nullopt, false};
    // The entry has to be in the table by now, since record() looks up the unit there.
    record(call, id);
    return id;
}

void RecordingAds::load(AdHandle ad, const AdRequest& request, const char* call)
{
    record(call, ad, request.childDirected ? "child-directed" : nullptr);
    if (auto it = ads_.find(ad); it != ads_.end()) it->second.loadedAt = clock_.now();
}

void RecordingAds::showBanner(AdHandle banner)
{
    record("showBanner", banner);
    if (auto it = ads_.find(banner); it != ads_.end()) it->second.hidden = false;
}

void RecordingAds::hideBanner(AdHandle banner)
{
    record("hideBanner", banner);
    if (auto it = ads_.find(banner); it != ads_.end()) it->second.hidden = true;
}

void RecordingAds::destroy(AdHandle ad, const char* call)
{
    // Recorded before the erase; afterwards the line would show "?" for the unit.
    record(call, ad);
    ads_.erase(ad);
}

bool RecordingAds::isLoaded(AdHandle interstitial)
{
    record("isLoaded", interstitial);
    auto it = ads_.find(interstitial);
    return it != ads_.end() && filled(it->second);
}

bool RecordingAds::filled(const Ad& ad)
{
    // With fillAfter 2, an ad loaded at 10 s is filled from 12 s on; loading it again restarts the
    // wait.
    return fillAfter && ad.loadedAt && clock_.now() >= *ad.loadedAt + *fillAfter;
}

int RecordingAds::bannerHeight()
{
    for (auto& [id, ad] : ads_)
        if (ad.banner && !ad.hidden && filled(ad)) return bannerPixels;
    return 0;
}

int RecordingAds::liveBanners() const
{
    int n = 0;
    for (auto& [id, ad] : ads_) n += ad.banner;
    return n;
}

void RecordingAds::record(const char* call, AdHandle ad, const char* extra)
{
    auto it = ads_.find(ad);
    std::string line = std::string(call) + "\t" + (it == ads_.end() ? std::string("?") : it->second.unit);
    if (extra) line += std::string("\t") + extra;
    trace_.add("ad", std::move(line));
}

}  // namespace qa
