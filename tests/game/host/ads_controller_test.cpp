/*
 * Drives the advertisement controller from both ends: tests call its play and show methods as the
 * game would, then report the outcome through the callbacks on Platform. The host records outgoing
 * calls and gives scripted ready answers, flow counts what reaches the run, and KeyedEvents
 * returns the analytics. CurrentPlayAdsType joins the two halves: a play call sets it, a callback
 * acts only if it matches its own kind, and afterwards it is None again. The clock is pinned, so
 * pacing by time is exact.
 */
#include <gtest/gtest.h>

#include "tests/game/host/host_fixture.h"

namespace {

using game::Platform;
using game::Ads::AdsType;
namespace M = game::HostMethod;
using test::KeyedEvent;

// ClearCount comes after the clock is pinned, so the interstitial pacing starts at exactly
// 12:00:00 with no runs counted. The time since the last interstitial then equals the number given
// to PinSeconds.
class AdsControllerTest : public test::HostTest {
  protected:
    AdsControllerTest() : ads(MakeAds()) {
        engine::Clock::Pin(engine::DateTime{2026, 12, 22, 12, 0, 0});
        ads.ClearCount();
        bridge = Platform::Instance();
    }
    // Seconds past noon, split into minutes and seconds: 95 becomes 12:01:35. The hour is fixed,
    // so s must stay between 0 and 3599.
    static void PinSeconds(int s) { engine::Clock::Pin(engine::DateTime{2026, 12, 22, 12, s / 60, s % 60}); }

    game::Ads::AdsController& ads;
    Platform* bridge = nullptr;
};

struct SkipListener {
    void OnAdsVideoSkip() { ++skips; }
    int skips = 0;
};

TEST_F(AdsControllerTest, ASkippedVideoNeverRevivesAndAClosedOneRevivesOnce) {
    SkipListener listener;
    game::Messenger::AddListener<game::MsgType::OnAdsVideoSkip>(&listener, &SkipListener::OnAdsVideoSkip);
    bridge->VideoAdsSkippedCallBack("");  // no video asked for: no skip to tell
    EXPECT_EQ(listener.skips, 0);

    ads.PlayVideoAds();
    EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::RewardsAds);
    EXPECT_EQ(host.Count(M::ShowVideoAds), 1u);
    // The first skip sets the current type back to None. The repeated skip and the late close then
    // find no video playing, which leaves one skip told and no revive.
    bridge->VideoAdsSkippedCallBack("");
    bridge->VideoAdsSkippedCallBack("");
    bridge->VideoAdsClosedCallBack("");  // a late close of the skipped video
    EXPECT_EQ(flow.revives, 0);
    EXPECT_EQ(listener.skips, 1);

    ads.PlayVideoAds();
    // The first close revives and clears the type, so the second one has nothing left to act on.
    bridge->VideoAdsClosedCallBack("");
    bridge->VideoAdsClosedCallBack("");
    EXPECT_EQ(flow.revives, 1);
    EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::None);
    // Ads_Show is reported for each request, Ads_Show_Success only for the video that was watched
    // to its close. Two requests and one success are expected.
    EXPECT_EQ(KeyedEvents(), (std::vector<KeyedEvent>{{"Ads", "Ads_Show", "AwardVideo"},
                                                      {"Ads", "Ads_Show", "AwardVideo"},
                                                      {"Ads", "Ads_Show_Success", "AwardVideo"}}));
}

TEST_F(AdsControllerTest, ACallbackForAnotherAdvertisementOnlyResetsTheCurrentOne) {
    using Callback = void (*)(Platform&);
    const Callback videoClosed = [](Platform& p) { p.VideoAdsClosedCallBack("x"); };
    const Callback videoSkipped = [](Platform& p) { p.VideoAdsSkippedCallBack("x"); };
    const Callback interstitialClosed = [](Platform& p) { p.InterstitialClosedCallBack("x"); };
    struct Case {
        AdsType playing;
        Callback callback;
    };
    // Each row pairs the advertisement held to be playing with a callback that belongs to a
    // different kind, or to no running advertisement at all.
    const Case cases[] = {
        {AdsType::None, videoClosed},
        {AdsType::None, interstitialClosed},
        {AdsType::Intersitial, videoClosed},
        {AdsType::Intersitial, videoSkipped},
        {AdsType::RewardsAds, interstitialClosed},
        {AdsType::Banner, videoClosed},
    };
    for (const Case& c : cases) {
        // The state is set directly and not through a play method, so no call goes to the host and
        // the log can be checked for being empty at the end.
        ads.CurrentPlayAdsType = c.playing;
        // Raised beforehand to show that a callback of the wrong kind leaves it alone. Clearing it
        // is left to the close of a real interstitial.
        ads.IsPlayIntersitial = true;
        c.callback(*bridge);
        EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::None);
        EXPECT_TRUE(ads.IsPlayIntersitial);
    }
    EXPECT_EQ(flow.revives, 0);
    EXPECT_TRUE(flow.transitionDelays.empty());
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(AdsControllerTest, InterstitialIsPacedByEndedRunsAndWaitsForTheHostsClose) {
    // The host is ready from the start and the clock stands still, so the number of ended runs is
    // all that can hold the interstitial back.
    host.Answer(M::IsInterstitialAdsReady, true);
    game::Messenger::Broadcast<game::MsgType::OnGameOver>();
    ads.PlayInterstitial();
    game::Messenger::Broadcast<game::MsgType::OnLevelOver>();
    ads.PlayInterstitial();
    EXPECT_FALSE(ads.IsPlayIntersitial);
    EXPECT_TRUE(KeyedEvents().empty());  // not due: no request reported

    // A disabled controller does not count runs.
    ads.GetGameObject().SetActive(false);
    game::Messenger::Broadcast<game::MsgType::OnGameOver>();
    ads.GetGameObject().SetActive(true);
    // Switching the controller off and on keeps the two runs counted before; the one that ended in
    // between is missing.
    EXPECT_EQ(ads.breakOffCount, 2);

    // The third counted run makes the interstitial due. Game, level and challenge endings all
    // count alike.
    game::Messenger::Broadcast<game::MsgType::OnChallengeOver>();
    ads.PlayInterstitial();
    EXPECT_TRUE(ads.IsPlayIntersitial);
    EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::Intersitial);
    EXPECT_EQ(host.Count(M::ShowAdsInterstitial), 1u);
    EXPECT_EQ(flow.interstitialInterfaces, 1);
    // Starting an interstitial restarts the pacing, so another one is not due straight away.
    EXPECT_EQ(ads.breakOffCount, 0);
    EXPECT_FALSE(ads.CanIntersitial());
    // The end screen must not move on while the advertisement is up. Only the close below starts
    // the transition, with a delay of 0.2.
    EXPECT_TRUE(flow.transitionDelays.empty());

    bridge->InterstitialClosedCallBack("");
    EXPECT_EQ(flow.transitionDelays, std::vector<float>{0.2f});
    EXPECT_FALSE(ads.IsPlayIntersitial);
    EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::None);
    EXPECT_EQ(KeyedEvents(), (std::vector<KeyedEvent>{{"Ads", "Ads_Show", "Interstitial"},
                                                      {"Ads", "Ads_Show_Success", "Interstitial"}}));
}

TEST_F(AdsControllerTest, InterstitialIsDueAfterMoreThanThirtySeconds) {
    host.Answer(M::IsInterstitialAdsReady, false);
    // No run ends in this test, so time alone decides. The limit itself is not enough: 30 seconds
    // are refused and 31 accepted.
    PinSeconds(30);
    EXPECT_FALSE(ads.CanIntersitial());
    PinSeconds(31);
    EXPECT_FLOAT_EQ(ads.GetTimeAfterLastIntersitial(), 31.0f);
    EXPECT_TRUE(ads.CanIntersitial());

    // Not ready: the request is reported, nothing starts and the pacing is not restarted.
    ads.PlayInterstitial();
    EXPECT_FALSE(ads.IsPlayIntersitial);
    EXPECT_EQ(host.Count(M::ShowAdsInterstitial), 0u);
    EXPECT_EQ(KeyedEvents(), (std::vector<KeyedEvent>{{"Ads", "Ads_Show", "Interstitial"}}));
    EXPECT_TRUE(ads.CanIntersitial());

    // A clock moved back leaves only the run count.
    engine::Clock::Pin(engine::DateTime{2026, 12, 22, 11, 0, 0});
    // One hour back from noon gives -3600 seconds, which can never pass the limit, and no runs
    // have been counted to make up for it.
    EXPECT_LT(ads.GetTimeAfterLastIntersitial(), 0.0f);
    EXPECT_FALSE(ads.CanIntersitial());
}

TEST_F(AdsControllerTest, BannerIsShownOnlyWhenReadyAndHiddenOnlyIfItWas) {
    host.Answer(M::BannerAdsReady, false);
    // The host is not ready, so the request is reported but no banner is shown, and the hide that
    // follows has nothing to take down.
    ads.ShowAdsBanner();
    ads.HideAdsBanner();
    EXPECT_FALSE(ads.hasBannerIn);
    EXPECT_EQ(host.Count(M::ShowAdsBanner), 0u);
    EXPECT_EQ(host.Count(M::HideAdsBanner), 0u);

    host.Answer(M::BannerAdsReady, true);
    ads.ShowAdsBanner();
    ads.HideAdsBanner();
    // Neither flag says that a banner is visible now: both are still set after the hide.
    EXPECT_TRUE(ads.hasBannerIn);
    EXPECT_TRUE(ads.isAdsBannerIn);  // stays set after hiding
    EXPECT_EQ(host.Count(M::ShowAdsBanner), 1u);
    EXPECT_EQ(host.Count(M::HideAdsBanner), 1u);
    EXPECT_EQ(KeyedEvents(), (std::vector<KeyedEvent>{{"Ads", "Ads_Show", "Banner"},
                                                      {"Ads", "Ads_Show", "Banner"},
                                                      {"Ads", "Ads_Show_Success", "Banner"}}));

    // Enabling again forgets the ready banner but not that one was shown.
    ads.GetGameObject().SetActive(false);
    ads.GetGameObject().SetActive(true);
    EXPECT_FALSE(ads.isAdsBannerIn);
    EXPECT_TRUE(ads.hasBannerIn);
}

TEST_F(AdsControllerTest, AdvertisingSwitchOffStartsNothing) {
    // Only HasAds differs from the usual flow, so the advertising switch is the one thing this
    // test changes.
    struct NoAds : test::CountingRunFlow {
        bool HasAds() const override { return false; }
    } noAds;
    game::RunFlow::Attach(&noAds);
    host.Answer(M::BannerAdsReady, true);
    host.Answer(M::IsInterstitialAdsReady, true);
    // Three ended runs make the interstitial due and the host reports itself ready, which leaves
    // the switch as the only reason for nothing to start.
    for (int i = 0; i < 3; ++i) ads.OnRunEnded();
    ads.ShowAdsBanner();
    ads.PlayVideoAds();
    ads.PlayInterstitial();
    EXPECT_EQ(host.Count(M::ShowAdsBanner) + host.Count(M::ShowVideoAds) + host.Count(M::ShowAdsInterstitial),
              0u);
    EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::None);
    EXPECT_FALSE(ads.IsPlayIntersitial);
    // noAds is a local, so the fixture's flow is attached again before it goes out of scope.
    game::RunFlow::Attach(&flow);
}

}  // namespace
