/*
 * Paces and requests advertisements through Platform, and records requests and shows with
 * FlurryManager. Run-end messages raise breakOffCount while the controller is enabled;
 * PlayInterstitial weighs that count and the elapsed time, and restarts both once an interstitial
 * is requested from the platform. RunFlow can turn advertisements off.
 */
#include "game/host/ads_controller.h"

#include "game/core/messenger.h"
#include "game/host/flurry_manager.h"
#include "game/host/platform.h"
#include "game/host/run_flow.h"

namespace game::Ads {
namespace {

// With no current run flow, advertisements count as allowed.
bool HasAds() {
    const RunFlow* flow = RunFlow::Current();
    return !flow || flow->HasAds();
}

// Includes the day, so differences stay right across midnight. It needs double: day 20,000 is
// about 1.7e9 seconds, where neighbouring floats lie 128 apart.
double Seconds(const engine::DateTime& d) {
    return static_cast<double>(d.DayNumber()) * 86400.0 + d.hour * 3600.0 + d.minute * 60.0 + d.second;
}

}  // namespace

void AdsController::OnAwake() {
    ClearCount();
}

void AdsController::OnEnable() {
    isAdsBannerIn = false;
    Messenger::AddListener<MsgType::OnGameOver>(this, &AdsController::OnRunEnded);
    Messenger::AddListener<MsgType::OnChallengeOver>(this, &AdsController::OnRunEnded);
    Messenger::AddListener<MsgType::OnLevelOver>(this, &AdsController::OnRunEnded);
    // Enabling restarts the time pacing but keeps the count of finished runs.
    lastShowInterstitialTime = engine::Clock::Now();
}

void AdsController::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGameOver>(this, &AdsController::OnRunEnded);
    Messenger::RemoveListener<MsgType::OnChallengeOver>(this, &AdsController::OnRunEnded);
    Messenger::RemoveListener<MsgType::OnLevelOver>(this, &AdsController::OnRunEnded);
}

void AdsController::ShowAdsBanner() {
    FlurryManager::RecordFlurry(Event_Ads::Ads_Show, AdsEventValue::Banner);
    if (!Platform::IsBannerAdsReady()) return;
    // Set before the HasAds test, so a later HideAdsBanner still reaches the platform when
    // advertisements are off.
    isAdsBannerIn = true;
    if (!HasAds()) return;
    hasBannerIn = true;
    Platform::ShowAdsBanner();
    FlurryManager::RecordFlurry(Event_Ads::Ads_Show_Success, AdsEventValue::Banner);
}

void AdsController::HideAdsBanner() {
    if (isAdsBannerIn) Platform::HideAdsBanner();
}

void AdsController::PlayVideoAds() {
    FlurryManager::RecordFlurry(Event_Ads::Ads_Show, AdsEventValue::AwardVideo);
    if (!HasAds()) return;
    // Readiness is the caller's test: the revive is offered only while a video is ready.
    CurrentPlayAdsType = AdsType::RewardsAds;
    Platform::ShowVideoAds();
}

void AdsController::PlayInterstitial() {
    IsPlayIntersitial = false;
    if (!CanIntersitial()) return;
    FlurryManager::RecordFlurry(Event_Ads::Ads_Show, AdsEventValue::Interstitial);
    // Leaving here keeps the count and time, so the next offer passes the pacing test again and
    // can retry.
    if (!HasAds() || !Platform::IsInterstitialAdsReady()) return;
    if (RunFlow* flow = RunFlow::Current()) flow->EnterInterstitialInterface();
    IsPlayIntersitial = true;
    CurrentPlayAdsType = AdsType::Intersitial;
    Platform::ShowAdsInterstitial();
    ClearCount();
}

bool AdsController::IsBannerOK() const {
    return Platform::IsBannerAdsReady();
}
bool AdsController::IsVideoAdsOK() const {
    return Platform::IsVideoAdsReady();
}
bool AdsController::IsInterstitialAdsOK() const {
    return Platform::IsInterstitialAdsReady();
}

// Either condition is enough: a third finished run allows one after 5 s, and 31 s allow one with
// no run finished. Exactly 30 s does not.
bool AdsController::CanIntersitial() const {
    return breakOffCount >= breakOffCountThreshold ||
           GetTimeAfterLastIntersitial() > interstitialGameThreshold;
}

float AdsController::GetTimeAfterLastIntersitial() const {
    // Subtract in double first; only the small difference is narrowed to float.
    return static_cast<float>(Seconds(engine::Clock::Now()) - Seconds(lastShowInterstitialTime));
}

void AdsController::ClearCount() {
    breakOffCount = 0;
    lastShowInterstitialTime = engine::Clock::Now();
}

}  // namespace game::Ads
