/*
 * Keeps the A/B group and its letter in static state, filled from the platform on the first query.
 * Init belongs before ChangeABType, because a first query after the switch would set the group
 * from the platform again.
 */
#include "game/host/ab_test.h"

#include "game/host/platform.h"

namespace game {

ABType ABTest::CurABType() {
    if (!hasInit) Init();
    return curType;
}

std::string ABTest::CurABTestPrefix() {
    if (!hasInit) Init();
    return abTestPostfix;
}

void ABTest::Init() {
    if (hasInit) return;
    SetType(Platform::GetABType() ? ABType::B : ABType::A);
    hasInit = true;
}

void ABTest::ChangeABType() {
    SetType(curType == ABType::A ? ABType::B : ABType::A);
}

void ABTest::ResetStatics() {
    hasInit = false;
    curType = ABType::A;
    abTestPostfix.clear();
}

// The one place that sets a group, so type and letter stay in step.
void ABTest::SetType(ABType type) {
    curType = type;
    abTestPostfix = std::string(curType != ABType::A ? "B" : "A");
}

}  // namespace game
