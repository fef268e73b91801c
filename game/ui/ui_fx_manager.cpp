/*
 * Runs the full-screen cover that hides a change of screens, and the level-completed label.
 * BuildCover makes the objects and tweens and leaves them at rest. CutTo raises the cut flags and,
 * at once or after a delay, BeginCover slides the sheet in and broadcasts StartCutTo; the end of
 * the slide-in calls CutTo2Back, which holds the sheet and slides it away. Separately, Update
 * counts cutToTimer down and EndCutTo clears the flags, so the timer has to match the tweens'
 * total time. Tweens, bubbles and timers ignore the time scale, so a stopped game clock cannot
 * hold up a transition.
 */
#include "game/ui/ui_fx_manager.h"

#include <spdlog/fmt/fmt.h>

#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_tweener.h"
#include "engine/widgets/ui_widget.h"
#include "game/audio/audio_manager.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/scene_manager.h"
#include "game/core/template_kit.h"
#include "game/modes/level_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// The cover sits above every view layer (their depths run 10 to 50).
constexpr int kCoverPanelDepth = 60;
// The cover's rest place, above the screen: far enough for the tallest phone.
constexpr float kCoverOffset = 2000.0f;
constexpr glm::vec4 kCoverColour{1.0f, 0.62f, 0.23f, 1.0f};
constexpr glm::vec4 kCoverShade{0.93f, 0.33f, 0.21f, 1.0f};

// A plain colour fill: the texture widget samples the middle of the atlas's white sprite.
void PaintWhite(engine::UITexture& t) {
    const engine::UIAtlas& atlas = engine::UIAtlas::Shared();
    const int i = atlas.FindSprite("white");
    if (i < 0) return;
    const engine::UISpriteInfo& s = atlas.Sprite(i);
    const glm::vec2 c = (s.uvMin + s.uvMax) * 0.5f;
    t.SetTexture(engine::kUIAtlasTexture);
    // Both corners are the same point, so the colour stays even whatever the widget's size.
    t.SetUVRect(c, c);
}

// Adds a tween that stays still until PlayForward. Every tween here is made through it, so the
// cover keeps step with the unscaled timer in Update.
template <class T>
T* MakeTween(engine::GameObject& o, float seconds, float delay, engine::Ease ease) {
    auto* t = o.AddComponent<T>();
    t->SetDuration(seconds);
    t->SetDelay(delay);
    t->SetEase(ease);
    t->SetIgnoreTimeScale(true);
    t->SetPlayOnEnable(false);
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bubbles
// ---------------------------------------------------------------------------------------------

void UIBubbles::Awake() {
    // The sprites are made once, fully transparent, and reused: Launch only rewrites a bubble's
    // numbers, and Update moves and shows its sprite.
    engine::GameObject& self = GetGameObject();
    for (Bubble& b : mBubbles) {
        engine::GameObject* o = Child(self, "Bubble");
        auto* s = o->AddComponent<engine::UISprite>();
        s->SetSpriteName("circle");
        s->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        b.sprite = s;
    }
}

// Gives a bubble a fresh random course from startY. At 500 to 1100 units a second, the way from
// -1100 to 1100 takes between 4.4 and 2 seconds.
void UIBubbles::Launch(Bubble& b, float startY) {
    const float halfW = 400.0f;
    b.position = {engine::Random::Range(-halfW, halfW), startY};
    b.size = engine::Random::Range(24.0f, 90.0f);
    b.speed = engine::Random::Range(500.0f, 1100.0f);
    // Up to a full turn in radians, so the bubbles do not sway in step.
    b.phase = engine::Random::Range(0.0f, 6.28f);
    b.alive = true;
}

// Resetting the fade lets a new cover start while the last one's bubbles are still fading.
void UIBubbles::Play() {
    mPlaying = true;
    mFading = false;
    mFade = 1.0f;
    // Inside the sheet (2400 units tall about the cover's centre), so none shows past its edges.
    for (Bubble& b : mBubbles) Launch(b, engine::Random::Range(-1100.0f, -500.0f));
}

// Only begins the fade-out; Update finishes it and then calls Clear.
void UIBubbles::Stop() {
    if (!mPlaying) return;
    mPlaying = false;
    mFading = true;
}

void UIBubbles::Clear() {
    mPlaying = false;
    mFading = false;
    for (Bubble& b : mBubbles) {
        b.alive = false;
        // Update skips dead bubbles, so their alpha has to be zeroed here.
        if (b.sprite) b.sprite->SetAlpha(0.0f);
    }
}

int UIBubbles::VisibleCount() const {
    int n = 0;
    for (const Bubble& b : mBubbles) n += b.alive ? 1 : 0;
    return n;
}

void UIBubbles::Update() {
    if (!mPlaying && !mFading) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    if (mFading) {
        // Full strength runs out in 1 / 2.5 = 0.4 seconds.
        mFade -= dt * 2.5f;
        if (mFade <= 0.0f) {
            Clear();
            return;
        }
    }
    for (Bubble& b : mBubbles) {
        if (!b.alive) continue;
        b.position.y += b.speed * dt;
        b.phase += dt * 3.0f;
        // The largest bubble reaches 45 units beyond its centre, so at this limit its top is at
        // 1145, still inside the sheet's edge at 1200.
        if (b.position.y > 1100.0f) {
            if (mPlaying) {
                Launch(b, -1100.0f);
            } else {
                b.alive = false;
            }
        }
        engine::UISprite* s = b.sprite.Get();
        if (!s) continue;
        s->SetLocalPosition({b.position.x + std::sin(b.phase) * 18.0f, b.position.y});
        s->SetSize({b.size, b.size});
        // A bubble that died just above gets its zero alpha here, as the next frame skips it.
        s->SetAlpha(b.alive ? 0.45f * mFade : 0.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Transition manager
// ---------------------------------------------------------------------------------------------

void UIFXManager::BuildCover(engine::GameObject& root) {
    // Tweeners must be told not to play on enable before they wake, also outside a template.
    engine::Scene& scene = root.GetScene();
    scene.BeginConstruction();
    BuildCoverParts(root);
    scene.EndConstruction();
}

// The manager is added before the parts, since each builder stores its widgets and tweens in the
// fields of fx.
void UIFXManager::BuildCoverParts(engine::GameObject& root) {
    root.AddComponent<engine::UIPanel>()->SetDepth(kCoverPanelDepth);
    auto* fx = root.AddComponent<UIFXManager>();

    BuildSlidingCover(root, fx);
    BuildSweepingLines(root, fx);
    BuildCompleteInfo(root, fx);
}

// The cover: a group that slides and fades, carrying its background and the bubbles.
void UIFXManager::BuildSlidingCover(engine::GameObject& root, UIFXManager* fx) {
    engine::GameObject* cover = Child(root, "CutTo2");
    auto* coverWidget = cover->AddComponent<engine::UIWidget>();
    coverWidget->SetSize({720.0f, 1280.0f});
    coverWidget->SetAlpha(0.0f);
    // The 2400-unit sheet ends 1200 below its own centre, so at rest its lower edge is 800 above
    // the screen's centre, clear of a 1280-unit screen, whose top is at 640.
    cover->GetTransform().SetLocalPosition({0.0f, kCoverOffset, 0.0f});

    engine::GameObject* bg = Child(*cover, "CutToBG");
    auto* bgTex = bg->AddComponent<engine::UITexture>();
    bgTex->SetSize({720.0f * 1.1f, 2400.0f});
    bgTex->SetColor(kCoverColour);
    PaintWhite(*bgTex);
    fx->cutToBG = bgTex;

    // A darker band at the leading and trailing edges, so the slide reads as a moving sheet.
    for (float y : {1080.0f, -1080.0f}) {
        // Each band is 240 tall about 1080, so it fills 960 to 1200 and ends flush with the sheet.
        engine::GameObject* band = Child(*cover, "CutToEdge");
        auto* s = band->AddComponent<engine::UISprite>();
        s->SetSpriteName("gradient_v");
        s->SetSize({720.0f * 1.15f, 240.0f});
        s->SetColor(kCoverShade);
        band->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
        if (y < 0.0f) band->GetTransform().SetLocalScale({1.0f, -1.0f, 1.0f});
    }

    engine::GameObject* bubbles = Child(*cover, "BubbleFX");
    fx->bubbleFX = bubbles->AddComponent<UIBubbles>();

    // All four tweens sit on the cover itself, so the background, edges and bubbles travel and
    // fade with it.
    auto* alphaIn = MakeTween<engine::TweenAlpha>(*cover, 0.25f, 0.0f, engine::Ease::OutQuad);
    alphaIn->SetRange(0.0f, 1.0f);
    auto* slideIn = MakeTween<engine::TweenPosition>(*cover, 0.45f, 0.0f, engine::Ease::OutQuad);
    slideIn->SetRange({0.0f, kCoverOffset}, {0.0f, 0.0f});
    // The cover holds closed for 0.75 s before sliding away, long enough for the screens behind it
    // to change 1 s after StartCutTo.
    auto* slideOut = MakeTween<engine::TweenPosition>(*cover, 0.45f, 0.75f, engine::Ease::InQuad);
    slideOut->SetRange({0.0f, 0.0f}, {0.0f, -kCoverOffset});
    // The fade-out ends together with the slide-out: 0.95 + 0.25 and 0.75 + 0.45 are both 1.2
    // seconds. Keep the sums equal, since CutTo2 times only the slide.
    auto* alphaOut = MakeTween<engine::TweenAlpha>(*cover, 0.25f, 0.95f, engine::Ease::InQuad);
    alphaOut->SetRange(1.0f, 0.0f);
    fx->cutTo2Alpha = alphaIn;
    fx->cutTo2Position = slideIn;
    fx->cutTo2PositionBack = slideOut;
    fx->cutTo2AlphaBack = alphaOut;
    // The callback holds a Ref and tests it, so a manager that is gone is skipped.
    engine::Ref<UIFXManager> self(fx);
    slideIn->OnFinished().Add([self](engine::UITweener&) {
        if (UIFXManager* m = self.Get()) m->CutTo2Back();
    });
}

// The alternative transition: two coloured halves sweeping across with their lines.
void UIFXManager::BuildSweepingLines(engine::GameObject& root, UIFXManager* fx) {
    engine::GameObject* lineRoot = Child(root, "LineRoot");
    fx->LineRoot = lineRoot;
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* half = Child(*lineRoot, side == 0 ? "CutToLeft" : "CutToRight");
        half->AddComponent<engine::UIWidget>()->SetSize({720.0f, 1400.0f});
        // Each half starts 1200 units out on its own side and crosses to the other, so the two
        // pass each other.
        const float from = side == 0 ? -1200.0f : 1200.0f;
        half->GetTransform().SetLocalPosition({from, 0.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* line = Child(*half, "Line");
            auto* tex = line->AddComponent<engine::UITexture>();
            tex->SetSize({720.0f, 110.0f});
            PaintWhite(*tex);
            // The left half's lines sit at 150, 300 and 450, the right half's at -450, -300 and
            // -150, so one set crosses above the centre and the other below.
            line->GetTransform().SetLocalPosition(
                {0.0f, (side == 0 ? 300.0f : -300.0f) + (i - 1) * 150.0f, 0.0f});
            line->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 12.0f});
            (side == 0 ? fx->leftLineTex : fx->rightLineTex).push_back(tex);
        }
        auto* sweep = MakeTween<engine::TweenPosition>(*half, 0.8f, 0.0f, engine::Ease::InOutQuad);
        sweep->SetRange({from, 0.0f}, {-from, 0.0f});
        if (side == 0) {
            fx->CutToLeft = half;
            fx->cutToLeftTween = sweep;
        } else {
            fx->CutToRight = half;
            fx->cutToRightTween = sweep;
        }
    }
    // CutTo1 picks from these by scene ID.
    fx->leftCutToLineColor = {
        {1.0f, 0.45f, 0.3f, 1.0f}, {0.3f, 0.75f, 1.0f, 1.0f}, {0.55f, 0.85f, 0.35f, 1.0f}};
    fx->rightCutToLineColor = {
        {1.0f, 0.85f, 0.3f, 1.0f}, {0.6f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.75f, 1.0f}};
}

// Level-completed group: a label that pops, turns and fades in.
void UIFXManager::BuildCompleteInfo(engine::GameObject& root, UIFXManager* fx) {
    engine::GameObject* info = Child(root, "CompleteInfo");
    info->AddComponent<engine::UIWidget>()->SetSize({600.0f, 300.0f});
    info->GetTransform().SetLocalPosition({0.0f, 220.0f, 0.0f});
    engine::GameObject* labelObject = Child(*info, "CompleteLabel");
    auto* label = labelObject->AddComponent<engine::UILabel>();
    label->SetFontStyle(engine::UIFontStyle::Bold);
    label->SetFontSize(84.0f);
    label->SetSize({640.0f, 260.0f});
    label->SetEffect(engine::UILabel::Effect::Outline, {0.55f, 0.18f, 0.05f, 1.0f}, 4.0f);
    fx->levelCompleteLabels.push_back(label);
    // OutBack overshoots full size before settling, which makes the pop.
    auto* pop = MakeTween<engine::TweenScale>(*info, 0.5f, 0.0f, engine::Ease::OutBack);
    pop->SetRange({0.3f, 0.3f}, {1.0f, 1.0f});
    auto* fade = MakeTween<engine::TweenAlpha>(*info, 0.5f, 0.0f, engine::Ease::OutQuad);
    fade->SetRange(0.0f, 1.0f);
    auto* turn = MakeTween<engine::TweenRotation>(*info, 0.5f, 0.0f, engine::Ease::OutQuad);
    turn->SetRange(-12.0f, 0.0f);
    fx->scaleTweener.push_back(pop);
    fx->alphaTweener.push_back(fade);
    fx->rotateTweener.push_back(turn);
    fx->CompleteInfoGO = info;
    info->SetActive(false);
}

// The shared duration replaces the 0.5 seconds given in BuildCompleteInfo, so a change to the
// numbers there has no effect once this has run.
void UIFXManager::OnAwake() {
    for (auto& t : alphaTweener) {
        if (t) t->SetDuration(duration);
    }
    for (auto& t : scaleTweener) {
        if (t) t->SetDuration(duration);
    }
    for (auto& t : rotateTweener) {
        if (t) t->SetDuration(duration);
    }
}

// Each listener added here needs its removal in OnDisable, or a disabled manager would still get
// the message.
void UIFXManager::OnEnable() {
    Messenger::AddListener<MsgType::OnPassLevel>(this, &UIFXManager::OnPassLevel);
    Messenger::AddListener<MsgType::OnPassLevelAnimFinish>(this, &UIFXManager::OnPassLevelAnimFinish);
}

void UIFXManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnPassLevel>(this, &UIFXManager::OnPassLevel);
    Messenger::RemoveListener<MsgType::OnPassLevelAnimFinish>(this, &UIFXManager::OnPassLevelAnimFinish);
}

// Fits the sheet to the real root; without a UIRoot above, it keeps its built size. The height
// grows only for a root taller than about 2180 units, since 2400 / 1.1 is 2181.8.
void UIFXManager::Start() {
    engine::UIRoot* root = GetGameObject().GetComponentInParent<engine::UIRoot>();
    if (!root) return;
    if (engine::UITexture* bg = cutToBG.Get()) {
        bg->SetWidth(root->Width() * 1.1f);
        // Taller than the screen too, so the sheet's edges stay off it while it rests closed.
        bg->SetHeight(std::max(bg->Height(), root->Height() * 1.1f));
    }
}

// Both flags go up before any delay and stay up until EndCutTo.
void UIFXManager::CutTo(bool delay) {
    if (UIManager* m = UIManager::Instance()) m->IsCutTo = true;
    isCutTo = true;
    if (delay) {
        // The menus are blocked from now; the cover's own timer starts with the cover.
        mDelayLeft = kCutToDelay;
        return;
    }
    // A negative value means that no wait is pending, so an immediate cut also cancels a delayed
    // one.
    mDelayLeft = -1.0f;
    BeginCover();
}

// The cover is started first, so its timer is already set when listeners get the message.
void UIFXManager::BeginCover() {
    CutTo2();
    Messenger::Broadcast<MsgType::StartCutTo>();
}

// Restarts the cover and sets the time until EndCutTo. The slide-out is only reset here; the
// finish of the slide-in starts it through CutTo2Back.
void UIFXManager::CutTo2() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) {
        audio->PlaySoundEffect(Audio::SoundType::Cutto, kCutToVolume);
    }
    // A second transition may arrive while the slide-out of the first runs: stop it first.
    if (cutTo2PositionBack) cutTo2PositionBack->ResetToBeginning();
    if (cutTo2AlphaBack) cutTo2AlphaBack->ResetToBeginning();
    if (cutTo2Alpha) {
        cutTo2Alpha->ResetToBeginning();
        cutTo2Alpha->PlayForward();
    }
    if (cutTo2Position) {
        cutTo2Position->ResetToBeginning();
        cutTo2Position->PlayForward();
    }
    if (bubbleFX) bubbleFX->Play();
    float in = cutTo2Position ? cutTo2Position->Duration() : 0.0f;
    // The slide-out's own delay is part of its run.
    float out = cutTo2PositionBack ? cutTo2PositionBack->Delay() + cutTo2PositionBack->Duration() : 0.0f;
    // With the tweens as built this is 0.45 + 0.75 + 0.45 = 1.65 seconds.
    cutToTimer = in + out;
}

// Both tweens are started now, and their own delays keep the sheet closed. The bubbles begin to
// fade at once, so they are gone before the sheet moves.
void UIFXManager::CutTo2Back() {
    if (cutTo2PositionBack) {
        cutTo2PositionBack->ResetToBeginning();
        cutTo2PositionBack->PlayForward();
    }
    if (cutTo2AlphaBack) {
        cutTo2AlphaBack->ResetToBeginning();
        cutTo2AlphaBack->PlayForward();
    }
    if (bubbleFX) bubbleFX->Stop();
}

// Starts the sweeping halves in the colours of the next scene. It sets the timer but not isCutTo,
// and Update counts the timer only while that flag is up.
void UIFXManager::CutTo1() {
    // A negative ID would turn huge in the cast below and pick the last colour, so it is raised to
    // 0. IDs past the end do take the last: 5 with three colours gives index 2.
    const int s = std::max(GetNextSceneID(), 0);
    auto colour = [s](const std::vector<glm::vec4>& colours) {
        return colours.empty() ? glm::vec4(1.0f)
                               : colours[std::min(static_cast<std::size_t>(s), colours.size() - 1)];
    };
    for (auto& t : leftLineTex) {
        if (t) t->SetColor(colour(leftCutToLineColor));
    }
    for (auto& t : rightLineTex) {
        if (t) t->SetColor(colour(rightCutToLineColor));
    }
    for (engine::TweenPosition* t : {cutToLeftTween.Get(), cutToRightTween.Get()}) {
        if (!t) continue;
        t->ResetToBeginning();
        t->PlayForward();
    }
    // One tween's duration is enough, as both halves are built with 0.8 seconds; the margin makes
    // it 1 second.
    cutToTimer = (cutToLeftTween ? cutToLeftTween->Duration() : 0.0f) + 0.2f;
}

void UIFXManager::ShowCompleteInfo() {
    // The level shown is one below the current one: 8 gives "Level 7".
    const int level = LevelManager::CurrentLevel() - 1;
    const std::string text = fmt::format("Level {}\nCompleted", level);
    for (auto& l : levelCompleteLabels) {
        if (l) l->SetText(text);
    }
    // The group rests inactive between uses, so it is switched on before its tweens restart.
    if (CompleteInfoGO) CompleteInfoGO->SetActive(true);
    auto restart = [](auto& list) {
        for (auto& t : list) {
            if (!t) continue;
            t->ResetToBeginning();
            t->PlayForward();
        }
    };
    restart(alphaTweener);
    restart(scaleTweener);
    restart(rotateTweener);
}

// Without a SceneManager the result is 0, which is the first colour in CutTo1.
int UIFXManager::GetNextSceneID() const {
    const SceneManager* scenes = SceneManager::Instance();
    if (!scenes) return 0;
    return Game::Instance().GetGameMode() == GameMode::Level ? scenes->LevelModeSceneID()
                                                             : scenes->EndlessModeSceneID;
}

// These objects stay active until OnPassLevelAnimFinish, which also hides the completed label.
void UIFXManager::OnPassLevel() {
    for (auto& o : psssLevelPSGO) {
        if (o) o->SetActive(true);
    }
}

void UIFXManager::OnPassLevelAnimFinish() {
    for (auto& o : psssLevelPSGO) {
        if (o) o->SetActive(false);
    }
    if (CompleteInfoGO) CompleteInfoGO->SetActive(false);
}

// Clears the bubbles outright instead of fading them, because Update stops counting once isCutTo
// is down.
void UIFXManager::EndCutTo() {
    isCutTo = false;
    if (bubbleFX) bubbleFX->Clear();
    if (UIManager* m = UIManager::Instance()) m->IsCutTo = false;
}

void UIFXManager::Update() {
    if (!isCutTo) return;
    // Unscaled: a transition must end even while the game's clock is stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    // While the delay runs, cutToTimer is left alone. The frame that starts the cover returns too,
    // so the cover's time is counted from the next frame.
    if (mDelayLeft >= 0.0f) {
        mDelayLeft -= dt;
        if (mDelayLeft <= 0.0f) {
            mDelayLeft = -1.0f;
            BeginCover();
        }
        return;
    }
    cutToTimer -= dt;
    if (cutToTimer <= 0.0f) EndCutTo();
}

}  // namespace game
