// AdsController: decides when the game asks the host for its three kinds of advertisement and
// remembers which one is playing, so the host's callbacks can be matched to it.
//
// Banners are asked for on menus and end screens and hidden when a run starts. Interstitials are
// offered when the player leaves an end screen, paced by finished runs (3) and by time since the
// last one (30 s of the local clock). The rewarded video revives a run once it is reported
// watched. Every request and success is reported to analytics; the host does the showing.
#pragma once

#include <cstdint>

#include "engine/scene/clock.h"
#include "game/core/singleton.h"

namespace game::Ads {

// The advertisement in progress.
enum class AdsType : std::int32_t { None, RewardsAds, Intersitial, Banner };

class AdsController : public SingletonScene<AdsController> {
  public:
    void ShowAdsBanner();
    // Hides the banner if one was ready when last asked for.
    void HideAdsBanner();
    // Starts the rewarded video; its outcome comes back through the host bridge.
    void PlayVideoAds();
    // Offers an interstitial; IsPlayIntersitial is set when one actually starts.
    void PlayInterstitial();

    [[nodiscard]] bool IsBannerOK() const;
    [[nodiscard]] bool IsVideoAdsOK() const;
    [[nodiscard]] bool IsInterstitialAdsOK() const;

    // Enough runs ended, or long enough since the last interstitial.
    [[nodiscard]] bool CanIntersitial() const;
    // Seconds of the local clock since the pacing last restarted; negative if the clock went back.
    [[nodiscard]] float GetTimeAfterLastIntersitial() const;
    // Restarts the pacing: no runs counted, time now.
    void ClearCount();

    // End of a run in any mode (game over, challenge over, level over), heard on the bus.
    void OnRunEnded() { ++breakOffCount; }

    void OnEnable() override;
    void OnDisable() override;

    bool hasBannerIn = false;
    bool isAdsBannerIn = false;
    float showAdsBannerTime = 18.0f;  // kept for the templates; nothing reads it
    float interstitialGameThreshold = 30.0f;
    engine::DateTime lastShowInterstitialTime;
    AdsType CurrentPlayAdsType = AdsType::None;
    bool IsPlayIntersitial = false;
    std::int32_t breakOffCountThreshold = 3;
    std::int32_t breakOffCount = 0;

  protected:
    void OnAwake() override;
};

}  // namespace game::Ads
