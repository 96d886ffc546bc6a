/*
 * Keeps one banner handle and one interstitial handle for the whole app and passes the operations
 * on them to the platform's ad service. Each operation fetches the service first and does nothing
 * when ads are off or the platform has none. Showing and hiding also need a nonzero handle, so a
 * request has to come before them.
 */
#include "external/Admob.h"

namespace qa {

namespace {

// The advertising service, or none when the build carries no ads.
Ads* service(Engine& engine) { return Admob::settings.ads ? engine.platform().ads : nullptr; }

}  // namespace

void Admob::resetAppValues()
{
    bannerView = 0;
    interstitial = 0;
    settings = buildSettings();
}

void Admob::start()
{
    RequestBanner(engine());
    RequestInterstitial(engine());
}

AdRequest Admob::adRequest() { return AdRequest{.childDirected = true}; }

void Admob::RequestBanner(Engine& engine)
{
    Ads* ads = service(engine);
    if (!ads) return;
    if (bannerView) ads->destroyBanner(bannerView);
    bannerView = ads->createBanner(settings.bannerUnitId);
    ads->loadBanner(bannerView, adRequest());
}

void Admob::RequestInterstitial(Engine& engine)
{
    Ads* ads = service(engine);
    if (!ads) return;
    if (interstitial) ads->destroyInterstitial(interstitial);
    interstitial = ads->createInterstitial(settings.interstitialUnitId);
    ads->loadInterstitial(interstitial, adRequest());
}

void Admob::hideBanner(Engine& engine)
{
    Ads* ads = service(engine);
    if (ads && bannerView) ads->hideBanner(bannerView);
}

void Admob::showBanner(Engine& engine)
{
    Ads* ads = service(engine);
    if (ads && bannerView) ads->showBanner(bannerView);
}

void Admob::ShowInterstitial(Engine& engine)
{
    Ads* ads = service(engine);
    if (!ads || !interstitial) return;
    // An ad still loading is not waited for: the call logs and returns, and the handle stays for a
    // later try.
    if (ads->isLoaded(interstitial)) ads->showInterstitial(interstitial);
    else engine.log("Interstitial is not ready yet.");
}

void AdmobController::start()
{
    if (!Admob::settings.ads) return;
    Engine& e = engine();
    // Requests run first because the steps below test the handles they set.
    if (requestBanner) Admob::RequestBanner(e);
    if (requestInterstitial) Admob::RequestInterstitial(e);
    // With showBanner clear, even a banner requested just above is hidden.
    if (showBanner) {
        if (Admob::bannerView) Admob::showBanner(e);
    } else if (Admob::bannerView) {
        Admob::hideBanner(e);
    }
    if (showInterstitial && Admob::interstitial) Admob::ShowInterstitial(e);
}

void AdmobController::onDestroy()
{
    if (Admob::settings.ads) engine().log("Quit");
}

}  // namespace qa
