// UIFXManager: the screen transition that covers the screen while the game goes from an
// end-of-run screen back to the menus, and the level-completed flourish.
//
// CutTo(delay) blocks the menus at once (the UI manager's IsCutTo), then (0.2 s later with delay)
// runs the cover's forward half and broadcasts StartCutTo; the screens behind change 1 s after
// that, while the cover is closed. The cover's slide-in ends by running CutTo2Back, its slide-out.
// Everything runs on unscaled time, so a transition finishes even with the game's clock stopped.
//
// BuildCover (used by the template) makes the cover, the bubbles and the level-completed group as
// children of the manager's object.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "game/core/singleton.h"

namespace engine {
class GameObject;
class TweenAlpha;
class TweenPosition;
class TweenRotation;
class TweenScale;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace engine

namespace game {

// Bubbles rising over the transition cover: a small fixed set of circle sprites moved on
// unscaled time. Play starts them from the bottom, Stop lets the risen ones fade, Clear hides all.
class UIBubbles : public engine::Component {
  public:
    static constexpr int kCount = 18;

    void Play();
    void Stop();
    void Clear();
    [[nodiscard]] bool IsPlaying() const { return mPlaying; }
    // Bubbles on screen now.
    [[nodiscard]] int VisibleCount() const;

    void Awake() override;
    void Update() override;

  private:
    struct Bubble {
        engine::Ref<engine::UISprite> sprite;
        glm::vec2 position{0.0f};
        float speed = 0.0f;
        float size = 0.0f;
        float phase = 0.0f;
        bool alive = false;
    };
    void Launch(Bubble& b, float startY);

    std::array<Bubble, kCount> mBubbles;
    bool mPlaying = false;
    bool mFading = false;
    float mFade = 1.0f;
};

class UIFXManager : public SingletonScene<UIFXManager> {
  public:
    // How long after CutTo(true) the cover starts.
    static constexpr float kCutToDelay = 0.2f;
    static constexpr float kCutToVolume = 0.6f;

    // Makes the cover, its tweens, the bubbles and the level-completed group under root (which
    // carries the manager), sized for the reference screen.
    static void BuildCover(engine::GameObject& root);

    void CutTo(bool delay);
    void CutTo2();
    void CutTo2Back();
    void CutTo1();
    void ShowCompleteInfo();
    // The scene the game goes to: the level scene in Level mode, else the endless one.
    [[nodiscard]] int GetNextSceneID() const;

    [[nodiscard]] bool IsCutTo() const { return isCutTo; }
    [[nodiscard]] float CutToTimer() const { return cutToTimer; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // --- Template values ---
    std::vector<engine::Ref<engine::GameObject>> psssLevelPSGO;
    engine::Ref<UIBubbles> bubbleFX;
    engine::Ref<engine::GameObject> LineRoot, LineGO;
    engine::Ref<engine::GameObject> CutToLeft, CutToRight;
    engine::Ref<engine::TweenPosition> cutToLeftTween, cutToRightTween;
    std::vector<engine::Ref<engine::UITexture>> leftLineTex, rightLineTex;
    std::vector<glm::vec4> leftCutToLineColor, rightCutToLineColor;
    std::vector<engine::Ref<engine::TweenAlpha>> alphaTweener;
    std::vector<engine::Ref<engine::TweenScale>> scaleTweener;
    std::vector<engine::Ref<engine::TweenRotation>> rotateTweener;
    float duration = 0.5f;
    engine::Ref<engine::GameObject> CompleteInfoGO;
    std::vector<engine::Ref<engine::UILabel>> levelCompleteLabels;
    engine::Ref<engine::TweenAlpha> cutTo2Alpha, cutTo2AlphaBack;
    engine::Ref<engine::TweenPosition> cutTo2Position, cutTo2PositionBack;
    engine::Ref<engine::UITexture> cutToBG;

  protected:
    void OnAwake() override;

  private:
    static void BuildCoverParts(engine::GameObject& root);
    // The parts BuildCoverParts makes, in their order.
    static void BuildSlidingCover(engine::GameObject& root, UIFXManager* fx);
    static void BuildSweepingLines(engine::GameObject& root, UIFXManager* fx);
    static void BuildCompleteInfo(engine::GameObject& root, UIFXManager* fx);
    void OnPassLevel();
    void OnPassLevelAnimFinish();
    void BeginCover();
    void EndCutTo();

    bool isCutTo = false;
    float cutToTimer = 0.0f;
    float mDelayLeft = -1.0f;  // seconds until a delayed cover starts; negative when none waits
};

}  // namespace game
