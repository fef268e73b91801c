/*
 * Builds the widgets that the screens are made of, and holds the few steps they share at run time.
 * The builders stack up: a plain child object comes first, sprites and labels sit on it, and
 * buttons, bars, cards and hints are put together from those. Callers get raw pointers to
 * components that live on scene objects, with positions local to the parent. The run-time helpers
 * look up their managers on each call and skip whatever is absent.
 */
#include "game/ui/views/view_kit.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_root.h"
#include "game/audio/audio_manager.h"
#include "game/data/game_statistics.h"
#include "game/host/ads_controller.h"
#include "game/host/run_flow.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/view_host.h"

namespace game::ViewKit {

engine::UIWidget* Screen(engine::GameObject& root, bool blocksTouches) {
    auto* w = root.AddComponent<engine::UIWidget>();
    w->StretchTo();
    w->SetRaycastTarget(blocksTouches);
    return w;
}

engine::GameObject* Node(engine::GameObject& parent, std::string_view name, glm::vec2 pos) {
    // The parent is given at creation, so the position set next is local to it.
    engine::GameObject* o = parent.GetScene().CreateObject(std::string(name), &parent.GetTransform());
    o->GetTransform().SetLocalPosition({pos.x, pos.y, 0.0f});
    return o;
}

engine::UISprite* Sprite(engine::GameObject& parent, std::string_view sprite, glm::vec2 pos, glm::vec2 size,
                         glm::vec4 colour, engine::UISprite::Type type, int depth) {
    // The object is named after its sprite, so siblings can share a name, as the two pills of a
    // drag track do; a lookup by name would be ambiguous.
    auto* s = Node(parent, sprite, pos)->AddComponent<engine::UISprite>();
    s->SetSpriteName(sprite);
    s->SetSize(size);
    s->SetColor(colour);
    s->SetType(type);
    s->SetDepth(depth);
    return s;
}

engine::UILabel* Label(engine::GameObject& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                       float fontSize, glm::vec4 colour, bool outline, int depth) {
    auto* l = Node(parent, "Label", pos)->AddComponent<engine::UILabel>();
    l->SetText(text);
    l->SetSize(size);
    l->SetFontSize(fontSize);
    l->SetFontStyle(engine::UIFontStyle::Bold);
    // Text too long for its box is made smaller, so size is a limit and fontSize the largest the
    // text gets.
    l->SetOverflow(engine::UILabel::Overflow::Shrink);
    l->SetColor(colour);
    l->SetDepth(depth);
    // Big numbers get a thicker outline, or they read as hollow over the white track.
    if (outline) {
        // The 4% share takes over from the minimum of 3 above a font size of 75: size 60 still
        // gets 3, size 100 gets 4.
        l->SetEffect(engine::UILabel::Effect::Outline, glm::vec4(kInk.r, kInk.g, kInk.b, 0.85f),
                     std::max(3.0f, fontSize * 0.04f));
    }
    return l;
}

engine::UIButton* Button(engine::GameObject& parent, std::string_view name, glm::vec2 pos, glm::vec2 size,
                         glm::vec4 colour, std::string_view icon, std::string_view caption, float fontSize) {
    engine::GameObject* o = Node(parent, name, pos);
    auto* b = o->AddComponent<engine::UIButton>();
    b->SetSpriteName("button");
    b->SetType(engine::UISprite::Type::Sliced);
    b->SetSize(size);
    b->SetColor(colour);
    b->SetDepth(1);
    // The icon follows the button's height up to a cap: 110 high gives 63.8, and from about 125
    // high it stays at 72.
    const float iconSize = std::min(size.y * 0.58f, 72.0f);
    if (!icon.empty()) {
        // With a caption, the icon's left side stands 22 units in from the button's. For a 236 x
        // 110 button that is -118 + 22 + 31.9, so its centre is at about -64.
        const float x = caption.empty() ? 0.0f : -size.x * 0.5f + 22.0f + iconSize * 0.5f;
        Sprite(*o, icon, {x, 4.0f}, glm::vec2(iconSize), kWhite, engine::UISprite::Type::Simple, 2);
    }
    if (!caption.empty()) {
        // The space taken by the icon shifts the caption right by half and narrows it by the
        // whole. On the 236 x 110 button left is 79.8, so the caption is 124.2 wide around 39.9:
        // 10 units after the icon and 16 before the right side.
        const float left = icon.empty() ? 0.0f : iconSize + 16.0f;
        engine::UILabel* l = Label(*o, caption, {left * 0.5f, 4.0f}, {size.x - left - 32.0f, fontSize * 1.3f},
                                   fontSize, kWhite, false, 2);
        l->SetEffect(engine::UILabel::Effect::Shadow, glm::vec4(0, 0, 0, 0.25f), 3.0f);
    }
    return b;
}

engine::UIButton* RoundButton(engine::GameObject& parent, std::string_view name, glm::vec2 pos,
                              float diameter, glm::vec4 colour, std::string_view icon) {
    engine::GameObject* o = Node(parent, name, pos);
    auto* b = o->AddComponent<engine::UIButton>();
    b->SetSpriteName("circle");
    b->SetSize(glm::vec2(diameter));
    b->SetColor(colour);
    b->SetDepth(1);
    // Lets a finger land slightly outside the drawn circle, which matters for small buttons.
    b->SetHitPadding(12.0f);
    Sprite(*o, "ring", {0, 0}, glm::vec2(diameter), glm::vec4(1, 1, 1, 0.55f), engine::UISprite::Type::Simple,
           2);
    Sprite(*o, icon, {0, 0}, glm::vec2(diameter * 0.56f), kWhite, engine::UISprite::Type::Simple, 3);
    return b;
}

engine::UIProgressBar* Bar(engine::GameObject& parent, std::string_view name, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 fillColour, engine::UISprite** fillOut) {
    engine::GameObject* o = Node(parent, name, pos);
    auto* bar = o->AddComponent<engine::UIProgressBar>();
    bar->SetSize(size);
    bar->SetDepth(1);
    // A white rim round a dark sunk track: the bar's extent reads over the bright track and over
    // dark machines alike, even while it is empty.
    const glm::vec2 track = size - glm::vec2(2.0f * kBarRim);
    // The rim and the track share depth 1, so the rim has to be created first to lie underneath.
    // The border scale follows the height (46 high gives about 0.72), so the rounded ends keep
    // their proportions on thin and thick bars.
    Sprite(*o, "pill", {0, 0}, size, kWhite, engine::UISprite::Type::Sliced, 1)
        ->SetBorderScale(size.y / 64.0f);
    Sprite(*o, "bar_bg", {0, 0}, track, kTrack, engine::UISprite::Type::Sliced, 1)
        ->SetBorderScale(track.y / 64.0f);
    // Leaves 2 units of track visible around the fill. A 280 x 30 bar has a 272 x 22 track and a
    // 268 x 18 fill.
    const glm::vec2 fillSize = track - glm::vec2(4.0f);
    engine::UISprite* fill = Sprite(*o, "bar_fill", {-fillSize.x * 0.5f, 0}, fillSize, fillColour,
                                    engine::UISprite::Type::Sliced, 2);
    // With the pivot on the left and the position at minus half the width, the full fill spans the
    // track evenly and a smaller value shortens it from the right.
    fill->SetPivot({0.0f, 0.5f});
    fill->SetBorderScale(fillSize.y / 64.0f);
    bar->SetFill(fill);
    // A new bar is empty until its owner sets a value.
    bar->SetValue(0.0f);
    if (fillOut) *fillOut = fill;
    return bar;
}

engine::UISprite* Card(engine::GameObject& parent, std::string_view name, glm::vec2 pos, glm::vec2 size,
                       glm::vec4 colour) {
    engine::GameObject* o = Node(parent, name, pos);
    // The shadow is 60 units larger than the card and 10 lower, so 30 show at the sides, 20 above
    // and 40 below. Depth 0 puts it behind the card although it is the card's child.
    auto* shadow = Sprite(*o, "shadow", {0, -10}, size + glm::vec2(60.0f), glm::vec4(1, 1, 1, 0.8f),
                          engine::UISprite::Type::Sliced, 0);
    (void)shadow;
    auto* card = o->AddComponent<engine::UISprite>();
    card->SetSpriteName("panel");
    card->SetType(engine::UISprite::Type::Sliced);
    card->SetSize(size);
    card->SetColor(colour);
    card->SetDepth(1);
    card->SetRaycastTarget(true);  // taps on the card do not reach the track
    return card;
}

void DragTrack(engine::GameObject& parent, glm::vec2 pos, float width, float height, float arrowSize) {
    // Ink under white, like the outlined captions: white alone vanishes over the white track.
    const glm::vec4 rim{kInk.x, kInk.y, kInk.z, 0.85f};
    constexpr float kOutline = 1.32f;  // the ink arrow behind, as a share of the white one
    Sprite(parent, "pill", pos, {width, height}, glm::vec4(kInk.x, kInk.y, kInk.z, 0.42f),
           engine::UISprite::Type::Sliced, 0)
        ->SetBorderScale(height / 64.0f);
    // The light pill is 8 units smaller each way, leaving a 4-unit ink rim. Both pills are at
    // depth 0, so the ink one comes first.
    const float inner = height - 8.0f;
    Sprite(parent, "pill", pos, {width - 8.0f, inner}, glm::vec4(1, 1, 1, 0.35f),
           engine::UISprite::Type::Sliced, 0)
        ->SetBorderScale(inner / 64.0f);
    for (int side = -1; side <= 1; side += 2) {
        const char* name = side < 0 ? "arrow_left" : "arrow_right";
        // For a width of 480 and arrows of 46, the centres are 267.6 from the middle, so each
        // white arrow starts 4.6 units past the pill's end.
        const glm::vec2 at =
            pos + glm::vec2(static_cast<float>(side) * (width * 0.5f + arrowSize * 0.6f), 0.0f);
        Sprite(parent, name, at, glm::vec2(arrowSize * kOutline), rim, engine::UISprite::Type::Simple, 1);
        Sprite(parent, name, at, glm::vec2(arrowSize), kWhite, engine::UISprite::Type::Simple, 2);
    }
}

engine::UIProgressBar* StartHint(engine::GameObject& parent) {
    // The hand hangs below its fingertip on the track; at this height it clears the chain's length
    // label on phones from 9:16 to 9:21 and on 3:4 tablets.
    constexpr float kTrackY = 214.0f;
    constexpr float kWidth = 480.0f;  // the arrows stay behind the tutorial's welcome card
    engine::GameObject* h = Node(parent, "Hint");
    Label(*h, "HOLD & DRAG TO PLAY", {0, kTrackY + 44.0f}, {600, 46}, 38);
    DragTrack(*h, {0, kTrackY}, kWidth, 24, 46);
    // This bar has no fill or background of its own; it serves as a rail that carries the hand as
    // its value changes. Whoever holds the returned bar drives the sweep.
    auto* track = Node(*h, "HandTween", {0, kTrackY})->AddComponent<engine::UIProgressBar>();
    track->SetSize({kWidth, 40});
    auto* hand =
        Sprite(track->GetGameObject(), "hand", {0, 0}, {80, 100}, kWhite, engine::UISprite::Type::Simple, 3);
    // The pivot is near the top of the sprite, so 92 of its 100 units hang below the rail.
    hand->SetPivot({0.45f, 0.92f});
    track->SetThumb(hand);
    track->SetValue(0.5f);
    return track;
}

void PinTop(engine::UIWidget& w, float fromTop) {
    // Y points up, so a distance from the top is negative. The widget's x is read at the time of
    // the call, so set it before pinning.
    w.AnchorTo(engine::UIAnchor::Mode::Centre, engine::UIAnchor::Mode::Max, {w.LocalPosition().x, -fromTop});
}

void PinBottom(engine::UIWidget& w, float fromBottom) {
    w.AnchorTo(engine::UIAnchor::Mode::Centre, engine::UIAnchor::Mode::Min,
               {w.LocalPosition().x, fromBottom});
}

void ThemeProgressSprite(engine::UISprite* sprite) {
    UIManager* ui = UIManager::Instance();
    // Without a sprite or a UI manager the call does nothing.
    if (!sprite || !ui) return;
    const std::string_view name = ui->ProgressSpriteName(ViewHost::Current().CurrentSceneID());
    if (!name.empty()) sprite->SetSpriteName(name);
}

void LeaveEndScreen() {
    UIManager* ui = UIManager::Instance();
    Ads::AdsController* ads = Ads::AdsController::Instance();
    GameStatistics* stats = GameStatistics::Instance();
    // Missing statistics count as no rating request being due.
    const bool rate = stats && stats->RateUsCanAppear();
    if (rate) {
        if (ui) ui->NeedShowRateUsPage = true;
    } else if (ads) {
        ads->PlayInterstitial();
    }
    // Read after PlayInterstitial, because the flag tells whether an ad is now showing.
    const bool interstitial = ads && ads->IsPlayIntersitial;
    // A due rating request goes on at once even if the flag is set, since no ad was started on
    // that path. With no ads controller the transition also runs immediately.
    if (!interstitial || rate) {
        if (RunFlow* flow = RunFlow::Current()) flow->StartTransition(0.0f);
        if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
    }
}

void StartTouchArea::OnEnable() {
    engine::Gestures::OnTouchStart(this, &StartTouchArea::TouchStarted);
}

void StartTouchArea::OnDisable() {
    // Must name the same object and method as OnEnable, so that a disabled area no longer hears
    // touches.
    engine::Gestures::RemoveTouchStart(this, &StartTouchArea::TouchStarted);
}

void StartTouchArea::TouchStarted(const engine::GestureTouch& t) {
    engine::UIRoot* root = Root();
    if (!root || !IsActiveAndEnabled()) return;
    // The touch arrives in pixels and the rectangle is in root units, so it is converted before
    // the test.
    if (!RootRect().Contains(root->PixelToRoot(t.position))) return;
    mOnPress.Invoke(GetGameObject(), true);
}

}  // namespace game::ViewKit
