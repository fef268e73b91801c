#include "game/world/number_creator.h"

#include <algorithm>

#include "engine/render/material.h"
#include "game/core/game.h"

namespace game {

namespace {

// Digits glow a little so that they read on any ground and skin.
std::shared_ptr<engine::Material> DigitMaterial(const glm::vec3& colour) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit));
    m->SetColor(glm::vec4(colour, 1.0f));
    m->SetColor("_EmissionColor", glm::vec4(colour * 0.35f, 1.0f));
    m->SetFloat("_Gloss", 0.6f);
    m->SetFloat("_Rim", 0.3f);
    return m;
}

}  // namespace

void NumberCreator::OnAwake() {
    // Digits of one kind out at once: machines and food show values up to 40, so 1 to 4 lead (the
    // bot's first level has up to 11 of one digit, its 600 s runs up to 29 of a leading digit and
    // 8 of any other); Restock grows a digit between runs as the levels ask for more.
    mDefaultSize = 12;
    RestockMargin = 10;
    LoadPrefabSeries("Prefab/Sausage/" + PrefabName);
    for (int digit = 1; digit <= kLeadingDigits && digit < static_cast<int>(InstancePrefabList.size());
         ++digit)
        prefabDefaultSizes[digit] = 20;
    if (!normalNumberMaterial) normalNumberMaterial = DigitMaterial({1.0f, 1.0f, 1.0f});
    if (!awardNumberMaterial) awardNumberMaterial = DigitMaterial({1.0f, 0.85f, 0.2f});
    // Food digits stand over a pale track and the snake's dark label box: a hot orange reads on both.
    if (!foodNumberMaterial) foodNumberMaterial = DigitMaterial({1.0f, 0.36f, 0.08f});
}

void NumberCreator::Restock() {
    int leading = 0;
    for (int digit = 1; digit <= kLeadingDigits; ++digit) leading = std::max(leading, PeakInUse(digit));
    const bool full = Game::Instance().StartsAtFullDifficulty();
    if (full) leading = std::max(leading, FullDifficultyLeadingStock - RestockMargin);
    for (int k = 0; k < TypeCount(); ++k) {
        const bool isLeading = k >= 1 && k <= kLeadingDigits;
        const int floor = isLeading ? leading + RestockMargin : full ? FullDifficultyOtherStock : 0;
        RestockType(k, std::max(WantedStock(k), floor));
    }
}

Number* NumberCreator::Take(int num, std::shared_ptr<engine::Material> material) {
    Number* n = CreatePoolInstanceType(num);
    if (n) n->ChangeNumberMaterial(std::move(material));
    return n;
}

Number* NumberCreator::CreateNumber(int num, bool isAwardBlock) {
    return Take(num, isAwardBlock ? awardNumberMaterial : normalNumberMaterial);
}

Number* NumberCreator::CreateFoodNumber(int num) {
    return Take(num, foodNumberMaterial);
}

Number* NumberCreator::CreateNumberWithLevel(int num, int level) {
    if (levelNumberMaterial.empty()) return Take(num, normalNumberMaterial);
    const int last = static_cast<int>(levelNumberMaterial.size()) - 1;
    return Take(num, levelNumberMaterial[static_cast<std::size_t>(std::clamp(level, 0, last))]);
}

Number* NumberCreator::CreateNumberWithGradualLevel(int num, int level) {
    if (gradualLevelNumberMaterial.empty()) return Take(num, normalNumberMaterial);
    // Clamped to the level count and to the materials there are, so a short array cannot overrun.
    const int last = std::min(gradualLevelCount, static_cast<int>(gradualLevelNumberMaterial.size()) - 1);
    return Take(
        num, gradualLevelNumberMaterial[static_cast<std::size_t>(std::clamp(level, 0, std::max(0, last)))]);
}

}  // namespace game
