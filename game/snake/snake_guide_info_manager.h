// SnakeGuideInfoManager: the tutorial's hint objects that ride on the snake, four groups that the
// tutorial switches one at a time.
#pragma once

#include <vector>

#include "engine/scene/game_object.h"

namespace game {

class Snake;

class SnakeGuideInfoManager : public engine::Component {
  public:
    // Picks the group that LateUpdate positions. None and Move fall to its default case, so the
    // move hints are never pulled back and have no arrow.
    enum class Stage { None, Move, Length, PlayMethod, Block };

    void LateUpdate() override;

    void ShowMoveInfo();
    void ShowLengthInfo();
    void ShowPlayMethodInfo();
    void ShowBlockInfo();
    void CloseMoveInfo();
    void CloseLengthInfo();
    void ClosePlayMethodInfo();
    void CloseBlockInfo();
    void CloseAll();

    // Set by the tutorial while it runs; the pull-backs follow it.
    Stage currentStage = Stage::None;

    // Entries in these four lists may be empty; SetGroup and PullBack skip a reference that yields
    // null.
    std::vector<engine::Ref<engine::GameObject>> GuideMoveInfoGO;
    std::vector<engine::Ref<engine::GameObject>> GuideLengthInfoGO;
    std::vector<engine::Ref<engine::GameObject>> GuidePlayMethodInfoGO;
    std::vector<engine::Ref<engine::GameObject>> GuideBlockInfoGO;
    engine::Ref<engine::GameObject> GuideLengthInfoTrans;
    engine::Ref<engine::GameObject> GuidePlayMethodInfoTrans;
    // Greatest distance from world x = 0, to either side, that an object of the group may keep;
    // zero would pin it to the middle.
    float lengthGOXPosLimit = 1.0f;
    float playMethodGOXPosLimit = 0.5f;
    float blockGOXPosLimit = 0.5f;
    engine::Ref<engine::GameObject> lengthInfoArrowTrans;
    engine::Ref<engine::GameObject> playMethodArrowTrans;
    engine::Ref<engine::GameObject> blockInfoArrowTrans;
    // These count from the centre of the matching plate, not from world zero, and must not be
    // negative, since they form the two ends of a std::clamp.
    float lengthInfoArrowXPosLimit = 1.5f;
    float playMethodArrowXPosLimit = 1.5f;
    float blockInfoArrowXPosLimit = 1.5f;
    engine::Ref<engine::GameObject> lengthInfoBGTrans;
    engine::Ref<engine::GameObject> playMethodBGTrans;
    engine::Ref<engine::GameObject> blockInfoBGTrans;
    engine::Ref<game::Snake> snake;

  private:
    static void SetGroup(std::vector<engine::Ref<engine::GameObject>>& group, bool on);
    static void PullBack(std::vector<engine::Ref<engine::GameObject>>& group, float limit);
    static void PlaceArrow(engine::GameObject* arrow, engine::GameObject* bg, float x, float limit);
};

}  // namespace game
