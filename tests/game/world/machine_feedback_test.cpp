// What a ram gives back on the machine: its number pops for each point it loses, and a break
// leaves a stand-in that flashes white and squashes flat while the machine itself is already back
// in its pool. Both follow the device's quality.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/fx/machine_break_fx.h"
#include "tests/game/world/block_fixture.h"

namespace {

class MachineFeedbackTest : public test::BlockSceneTest {
  protected:
    MachineFeedbackTest() {
        game::Messenger::AddListener<game::MsgType::OnBlockBreak>(this, &MachineFeedbackTest::OnBreak);
    }

    // A running main snake and a machine of `value` straight ahead of its head.
    game::Snake* SnakeBeforeBlock(int length, int value) {
        game::Snake* s = MakeMainSnake(length);
        StartRun(*s);
        Step(2);
        block = deathBlocks->CreateDeathBlock(value);
        const glm::vec3 head = s->Position();
        block->GetTransform().SetPosition({head.x, 0.0f, head.z + 2.0f});
        blockAt = block->GetTransform().Position();
        return s;
    }

    // Steps until the block breaks or the snake dies (at most 10 s), counting the digits' pops: a
    // pop is a run of frames in which they grow.
    int RamCountingPops(game::Snake& s) {
        const engine::Transform& digits = block->ValuePosTransform->GetTransform();
        float last = digits.LocalScale().x;
        bool growing = false;
        int pops = 0;
        for (int f = 0; f < 600 && !block->IsDestroyInPool() && !s.IsDeath(); ++f) {
            Step(1);
            const float now = digits.LocalScale().x;
            maxScale = std::max(maxScale, now);
            if (now > last + 1e-4f && !growing) ++pops;
            growing = now > last + 1e-4f;
            last = now;
        }
        return pops;
    }

    // How far apart the two digits stand in the display's own space.
    float DigitGap() const {
        const auto& n = block->NumberList();
        return n.size() < 2 ? 0.0f
                            : n[1]->GetTransform().LocalPosition().x - n[0]->GetTransform().LocalPosition().x;
    }

    // The stand-in live in the effect registry, if any.
    game::MachineBreakFX* LiveBreak() const {
        for (const auto& ref : fxManager->FXList()) {
            if (auto* fx = dynamic_cast<game::MachineBreakFX*>(ref.Get()); fx && !fx->IsDestroyInPool())
                return fx;
        }
        return nullptr;
    }

    void OnBreak(game::Block*) {
        ++breaks;
        atBreak = LiveBreak();
    }

    static void SetQuality(game::Quality q) {
        game::QualityManager::hasInit = true;
        game::QualityManager::currentQuality = q;
    }

    game::DeathBlock* block = nullptr;
    glm::vec3 blockAt{0.0f};
    float maxScale = 0.0f;
    int breaks = 0;
    game::MachineBreakFX* atBreak = nullptr;
};

TEST_F(MachineFeedbackTest, TheNumberPopsOncePerLostPointAndSettlesAtItsSize) {
    game::Snake* s = SnakeBeforeBlock(3, 25);
    const engine::Transform& digits = block->ValuePosTransform->GetTransform();
    const glm::vec3 rest = digits.LocalScale();
    // Three hits: 25, 24, 23 and the snake is gone with the machine at 22.
    EXPECT_EQ(RamCountingPops(*s), 3);
    EXPECT_EQ(block->Value(), 22);
    EXPECT_GT(maxScale, rest.x * 1.15f);
    EXPECT_LT(maxScale, rest.x * 1.5f);
    Step(30);
    EXPECT_EQ(digits.LocalScale(), rest);
    EXPECT_FALSE(block->NumberPop().Popping());
}

// A number set while its digits pop is laid out at their rest size, not squeezed into the swell.
TEST_F(MachineFeedbackTest, ANumberSetMidPopKeepsItsSpacing) {
    game::Snake* s = SnakeBeforeBlock(20, 25);
    const engine::Transform& digits = block->ValuePosTransform->GetTransform();
    const glm::vec3 rest = digits.LocalScale();
    for (int f = 0; f < 600 && digits.LocalScale().x < rest.x * 1.1f; ++f) Step(1);
    ASSERT_TRUE(block->NumberPop().Popping());
    block->SetValue(block->Value());
    EXPECT_EQ(digits.LocalScale(), rest);
    const float gap = DigitGap();
    s->Destroy();
    Step(30);
    block->SetValue(block->Value());
    EXPECT_NEAR(DigitGap(), gap, 1e-4f);
}

TEST_F(MachineFeedbackTest, ABreakLeavesAStandInThatFlashesSquashesAndGoesBack) {
    game::Snake* s = SnakeBeforeBlock(10, 2);
    // What the machine shows in its last hit: its bottom layer, body and all.
    engine::MeshRenderer* layer = block->BlockLayers.front()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(layer, nullptr);
    const auto layerMesh = layer->GetMesh();
    const auto layerLook = layer->SharedMaterial();
    EXPECT_EQ(RamCountingPops(*s), 1);
    ASSERT_EQ(breaks, 1);
    EXPECT_TRUE(block->IsDestroyInPool()) << "the machine goes back in the frame it breaks";
    game::MachineBreakFX* fx = atBreak;
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetPool(), machineBreaks);
    EXPECT_NEAR(glm::length(fx->GetTransform().Position() - blockAt), 0.0f, 1e-4f);
    ASSERT_GT(fx->ShownParts(), 10u);
    ASSERT_LE(fx->ShownParts(), game::MachineBreakFX::kPartCount);
    bool hasLayer = false;
    for (std::size_t i = 0; i < fx->ShownParts(); ++i) {
        const engine::MeshRenderer* part = fx->parts[i].Get();
        EXPECT_TRUE(part->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(part->SharedMaterial(), fx->flashMaterial) << "part " << i;
        if (part->GetMesh() == layerMesh && fx->PartLook(i) == layerLook) {
            hasLayer = true;
            // At the layer's place, relative to the machine's foot.
            EXPECT_NEAR(part->GetTransform().LocalPosition().y,
                        layer->GetTransform().Position().y - blockAt.y, 0.02f);
        }
    }
    EXPECT_TRUE(hasLayer);
    EXPECT_FALSE(fx->parts[fx->ShownParts()]->GetGameObject().ActiveSelf());

    // White while it swells, then in its own colours, flatter each frame, until it is gone.
    float height = fx->GetTransform().LocalScale().y;
    int frames = 0;
    bool sawColours = false;
    while (!fx->IsDestroyInPool() && frames < 60) {
        Step(1);
        ++frames;
        if (fx->IsDestroyInPool()) break;
        const float y = fx->GetTransform().LocalScale().y;
        if (!fx->Flashing()) {
            sawColours = true;
            EXPECT_EQ(fx->parts[0]->SharedMaterial(), fx->PartLook(0));
            EXPECT_LT(y, height) << "frame " << frames;
            EXPECT_GT(fx->GetTransform().LocalScale().x, 1.0f);
        }
        height = y;
    }
    EXPECT_TRUE(sawColours);
    EXPECT_TRUE(fx->IsDestroyInPool());
    const float seconds = static_cast<float>(frames) / 60.0f;
    EXPECT_GE(seconds, 0.15f);
    EXPECT_LE(seconds, 0.26f);
    EXPECT_EQ(fx->ShownParts(), 0u);
    EXPECT_EQ(machineBreaks->LiveCount(), 0);
    // Handed out again, it makes nothing new.
    const std::size_t objects = scene->ObjectCount();
    EXPECT_EQ(machineBreaks->CreateMachineBreakFX(), fx);
    EXPECT_EQ(scene->ObjectCount(), objects);
}

// The machine a revive clears breaks the same way, where the camera sees it.
TEST_F(MachineFeedbackTest, TheMachineClearedForARevivePlaysItsBreak) {
    auto* eye = scene->CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->GetTransform().SetPosition({0.0f, 6.0f, -6.0f});
    eye->GetTransform().LookAt({0.0f, 0.0f, 2.0f});
    game::Snake* s = SnakeBeforeBlock(3, 5);
    RamCountingPops(*s);
    ASSERT_TRUE(s->IsDeath());
    ASSERT_EQ(LiveBreak(), nullptr);
    s->ContinueGame();
    EXPECT_TRUE(block->IsDestroyInPool());
    game::MachineBreakFX* fx = LiveBreak();
    ASSERT_NE(fx, nullptr);
    EXPECT_GT(fx->ShownParts(), 10u);
    EXPECT_NEAR(glm::length(fx->GetTransform().Position() - blockAt), 0.0f, 1e-4f);
}

TEST_F(MachineFeedbackTest, TheQualityLevelDecidesThePopAndTheFlash) {
    struct Case {
        game::Quality quality;
        bool pops, flashes;
    };
    for (const Case c : {Case{game::Quality::Worst, false, false}, Case{game::Quality::Low, true, false},
                         Case{game::Quality::Medium, true, true}, Case{game::Quality::High, true, true}}) {
        SCOPED_TRACE(game::QualityManager::QualityName(c.quality));
        SetQuality(c.quality);
        breaks = 0;
        atBreak = nullptr;
        game::Snake* s = SnakeBeforeBlock(10, 3);
        const int pops = RamCountingPops(*s);
        EXPECT_EQ(breaks, 1);
        EXPECT_EQ(pops, c.pops ? 2 : 0);
        EXPECT_EQ(atBreak != nullptr, c.flashes);
        s->Destroy();
        Step(30);
        EXPECT_EQ(LiveBreak(), nullptr);
    }
}

}  // namespace
