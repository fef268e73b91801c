/*
 * Mirrors the desktop host's advertisement state in widgets. Create builds the whole tree once,
 * hidden parts included; from then on Update polls the host and Refresh touches only the widgets
 * whose state has changed, apart from the progress bar, which is set every frame while an
 * advertisement runs. The one call that goes back to the host to change something is Skip, from
 * the button or the keys. The host pointer has to be set before the first Refresh, which reads it
 * unchecked.
 */
#include "game/ui/desktop_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_widget.h"
#include "game/core/template_kit.h"
#include "game/host/desktop_host.h"

namespace game {

namespace {

// Labels start 640 units wide and 1.6 font sizes high, so a 30-unit font gets a 48-unit box;
// callers with less room set their own size afterwards.
engine::UILabel* Label(engine::GameObject& parent, const char* name, float size, glm::vec2 at,
                       glm::vec4 colour, bool bold) {
    engine::GameObject* o = Child(parent, name);
    auto* l = o->AddComponent<engine::UILabel>();
    l->SetFontSize(size);
    l->SetFontStyle(bold ? engine::UIFontStyle::Bold : engine::UIFontStyle::Regular);
    l->SetSize({640.0f, size * 1.6f});
    l->SetColor(colour);
    l->SetLocalPosition(at);
    return l;
}

}  // namespace

DesktopAdOverlay* DesktopAdOverlay::Create(engine::UIRoot& root, DesktopHost& host) {
    engine::GameObject* o = Child(root.GetGameObject(), "AdOverlay");
    o->AddComponent<engine::UIPanel>()->SetDepth(kPanelDepth);
    auto* overlay = o->AddComponent<DesktopAdOverlay>();
    overlay->mHost = &host;
    overlay->Build();
    // Forced, because the new nodes have not yet been matched to the host: with no advertisement
    // showing, this hides both the banner and the cover.
    overlay->Refresh(true);
    return overlay;
}

void DesktopAdOverlay::Build() {
    engine::GameObject& self = GetGameObject();

    // Banner: a strip along the bottom edge, like a phone's banner slot.
    engine::GameObject* banner = Child(self, "Banner");
    auto* strip = banner->AddComponent<engine::UISprite>();
    strip->SetSpriteName("white");
    strip->SetType(engine::UISprite::Type::Sliced);
    strip->SetColor({0.12f, 0.14f, 0.2f, 0.94f});
    strip->SetSize({720.0f, 108.0f});
    // Stretched across the width and held to the lower edge; with the pivot at the bottom centre,
    // the strip's 108 units of height rise from that edge.
    strip->SetAnchor([&] {
        engine::UIAnchor a;
        a.horizontal = engine::UIAnchor::Mode::Stretch;
        a.vertical = engine::UIAnchor::Mode::Min;
        return a;
    }());
    strip->SetPivot({0.5f, 0.0f});
    strip->SetRaycastTarget(true);
    engine::UILabel* tag =
        Label(*banner, "BannerTag", 22.0f, {-290.0f, 54.0f}, {1.0f, 0.8f, 0.25f, 1.0f}, true);
    tag->SetSize({100.0f, 40.0f});
    tag->SetText("AD");
    engine::UILabel* text =
        Label(*banner, "BannerText", 30.0f, {40.0f, 54.0f}, {1.0f, 1.0f, 1.0f, 0.92f}, false);
    text->SetText("Banner advertisement");
    mBanner = banner;

    // Full-screen cover for interstitials and rewarded videos.
    engine::GameObject* cover = Child(self, "AdCover");
    auto* shade = cover->AddComponent<engine::UISprite>();
    shade->SetSpriteName("white");
    shade->SetType(engine::UISprite::Type::Sliced);
    shade->SetColor({0.05f, 0.06f, 0.1f, 0.96f});
    // With no target widget the stretch is to the root's screen rectangle, so the shade covers the
    // whole screen.
    shade->StretchTo(nullptr);
    shade->SetRaycastTarget(true);  // the game under it gets no touches while an ad runs

    // Everything from here on hangs under the cover, so switching that one object shows or hides
    // it all.
    engine::GameObject* card = Child(*cover, "Card");
    auto* panel = card->AddComponent<engine::UISprite>();
    panel->SetSpriteName("panel");
    panel->SetType(engine::UISprite::Type::Sliced);
    panel->SetColor({0.2f, 0.23f, 0.33f, 1.0f});
    panel->SetSize({600.0f, 640.0f});
    card->GetTransform().SetLocalPosition({0.0f, 60.0f, 0.0f});

    mTitle = Label(*card, "AdTitle", 46.0f, {0.0f, 230.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    mHint = Label(*card, "AdHint", 28.0f, {0.0f, 160.0f}, {0.75f, 0.8f, 0.92f, 1.0f}, false);
    mHint->Reserve(40);  // the video's hint first shows at a revive, in play
    mCountdown = Label(*card, "AdCountdown", 150.0f, {0.0f, 10.0f}, {1.0f, 0.8f, 0.25f, 1.0f}, true);

    engine::GameObject* barBack = Child(*card, "AdBarBack");
    auto* back = barBack->AddComponent<engine::UISprite>();
    back->SetSpriteName("bar_bg");
    back->SetType(engine::UISprite::Type::Sliced);
    back->SetSize({480.0f, 36.0f});
    back->SetColor({0.1f, 0.12f, 0.18f, 1.0f});
    barBack->GetTransform().SetLocalPosition({0.0f, -120.0f, 0.0f});
    engine::GameObject* barFill = Child(*barBack, "AdBarFill");
    auto* fill = barFill->AddComponent<engine::UISprite>();
    fill->SetSpriteName("bar_fill");
    fill->SetType(engine::UISprite::Type::Filled);
    fill->SetFillDirection(engine::UISprite::FillDirection::Horizontal);
    // Leaves a rim of 4 units on each side of the trough: 480 - 472 and 36 - 28 are both 8.
    fill->SetSize({472.0f, 28.0f});
    fill->SetColor({1.0f, 0.62f, 0.23f, 1.0f});
    mProgress = fill;

    engine::GameObject* skip = Child(*card, "AdSkip");
    auto* button = skip->AddComponent<engine::UIButton>();
    button->SetSpriteName("button");
    button->SetSize({300.0f, 100.0f});
    button->SetColor({0.95f, 0.36f, 0.3f, 1.0f});
    skip->GetTransform().SetLocalPosition({0.0f, -230.0f, 0.0f});
    mSkipLabel = Label(*skip, "AdSkipLabel", 36.0f, {0.0f, 4.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    mSkipLabel->SetSize({280.0f, 60.0f});
    button->OnClick().Add([this](engine::UIButton&) {
        if (mHost) mHost->Skip();
    });
    mSkip = button;
    mCover = cover;
}

bool DesktopAdOverlay::CoverShown() const {
    return mCover && mCover->ActiveSelf();
}
bool DesktopAdOverlay::BannerShown() const {
    return mBanner && mBanner->ActiveSelf();
}

void DesktopAdOverlay::Update() {
    if (!mHost) return;
    if (mHost->ShowingAd() != DesktopHost::ShownAd::None &&
        (engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetKeyDown(engine::Key::Enter))) {
        mHost->Skip();
    }
    // Refresh follows the key test, so whatever Skip changes in the host shows in the same frame.
    Refresh(false);
}

void DesktopAdOverlay::Refresh(bool force) {
    const bool banner = mHost->BannerShown();
    if (mBanner && (force || mBanner->ActiveSelf() != banner)) mBanner->SetActive(banner);

    const auto kind = mHost->ShowingAd();
    const int k = static_cast<int>(kind);
    if (force || k != mShownKind) {
        mShownKind = k;
        // A running countdown does not reach -1, so the number is written afresh for the new
        // advertisement.
        mShownSeconds = -1;
        // The time left when the new kind is first seen is taken as the full length, which the
        // progress bar is measured against.
        mTotal = mHost->SecondsLeft();
        if (mCover) mCover->SetActive(kind != DesktopHost::ShownAd::None);
        const bool video = kind == DesktopHost::ShownAd::Video;
        if (mTitle) mTitle->SetText(video ? "Rewarded video" : "Advertisement");
        if (mHint)
            mHint->SetText(video ? "Watch to the end for your reward" : "The game goes on when it ends");
        if (mSkipLabel) mSkipLabel->SetText(video ? "SKIP" : "CLOSE");
    }
    if (kind == DesktopHost::ShownAd::None) return;
    const float left = mHost->SecondsLeft();
    // Rounded up: 4.2 s left reads 5, and 0 appears only once the time is gone.
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds != mShownSeconds && mCountdown) {
        mShownSeconds = seconds;
        mCountdown->SetText(std::to_string(seconds));
    }
    // With 5 s in total and 2 s left the bar stands at 1 - 2 / 5 = 0.6; a zero total is passed
    // over to avoid dividing by it.
    if (mProgress && mTotal > 0.0f) mProgress->SetFillAmount(1.0f - left / mTotal);
}

}  // namespace game
