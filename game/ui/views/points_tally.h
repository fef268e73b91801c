// PointsTally: the end screens' row of points: what the run just earned ("+37") beside the balance,
// both counting up from where they were over a short time, so the player sees the points arrive.
// A run's points are paid as the run ends, which can be just after its screen opened, so the row
// also follows OnGainPoint while it is shown. Texts are formatted into fixed buffers: no frame of
// the count-up allocates.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class PointsTally : public engine::Component {
  public:
    static constexpr float kCountUpSeconds = 0.8f;

    // A row centred at pos under parent: coin, gained points, balance, in ink; backed puts it on a
    // white pill (for a dimmed screen; on a card it needs none).
    static PointsTally* Build(engine::GameObject& parent, glm::vec2 pos, int depth, bool backed);

    // Restarts the count-up from what the labels show to the run's points and the balance now.
    void Refresh();
    [[nodiscard]] int ShownGain() const { return mShownGain; }
    [[nodiscard]] int ShownBalance() const { return mShownBalance; }
    [[nodiscard]] bool Counting() const { return mTime < kCountUpSeconds; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Ref<engine::UILabel> gainLabel;
    engine::Ref<engine::UILabel> balanceLabel;

  private:
    void OnGainPoint(int amount);
    void Show(int gain, int balance);

    int mFromGain = 0, mToGain = 0, mShownGain = -1;
    int mFromBalance = 0, mToBalance = 0, mShownBalance = -1;
    float mTime = kCountUpSeconds;
};

}  // namespace game
