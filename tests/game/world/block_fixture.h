// A snake scene with the block and effect pools, digits and registries a run has.
#pragma once

#include <vector>

#include "engine/physics/collision.h"
#include "game/core/spawnable_manager.h"
#include "game/fx/fx_creators.h"
#include "game/fx/fx_manager.h"
#include "game/world/block_creator.h"
#include "game/world/food_templates.h"
#include "game/world/number.h"
#include "game/world/number_creator.h"
#include "game/world/number_manager.h"
#include "tests/game/snake/snake_fixture.h"

namespace test {

// The block and effect pools, digits and registries of a run, added to a scene.
struct BlockWorld {
    // The food, block and effect templates are registered before any manager or creator component
    // is added, so whatever those components look up while being added already finds them.
    explicit BlockWorld(engine::Scene& scene) {
        game::RegisterFoodTemplates();
        game::RegisterBlockTemplates();
        game::RegisterFXTemplates();
        // The five managers share one object, while each creator below gets an object of its own.
        auto* managers = scene.CreateObject("WorldManagers");
        spawnables = managers->AddComponent<game::SpawnableManager>();
        managers->AddComponent<game::NumberManager>();
        blockManager = managers->AddComponent<game::BlockManager>();
        fxManager = managers->AddComponent<game::FXManager>();
        modelManager = managers->AddComponent<game::BaseFXModelManager>();
        numbers = scene.CreateObject("NumberCreator")->AddComponent<game::NumberCreator>();
        deathBlocks = scene.CreateObject("DeathBlockCreator")->AddComponent<game::DeathBlockCreator>();
        collidedFX =
            scene.CreateObject("BlockCollidedFXCreator")->AddComponent<game::BlockCollidedFXCreator>();
        hitFX = scene.CreateObject("BlockHitFXCreator")->AddComponent<game::BlockHitFXCreator>();
        breakFX =
            scene.CreateObject("BlockLayerBreakFXCreator")->AddComponent<game::BlockLayerBreakFXCreator>();
        lightFX = scene.CreateObject("BlockLayerBreakLightFXCreator")
                      ->AddComponent<game::BlockLayerBreakLightFXCreator>();
        cubes = scene.CreateObject("CubeFXModelCreator")->AddComponent<game::CubeFXModelCreator>();
        machineBreaks =
            scene.CreateObject("MachineBreakFXCreator")->AddComponent<game::MachineBreakFXCreator>();
    }

    // These pointers are borrowed: the constructor fills them from AddComponent and nothing here
    // deletes them, so use them only while the scene's objects exist.
    game::SpawnableManager* spawnables = nullptr;
    game::BlockManager* blockManager = nullptr;
    game::FXManager* fxManager = nullptr;
    game::BaseFXModelManager* modelManager = nullptr;
    game::NumberCreator* numbers = nullptr;
    game::DeathBlockCreator* deathBlocks = nullptr;
    game::BlockCollidedFXCreator* collidedFX = nullptr;
    game::BlockHitFXCreator* hitFX = nullptr;
    game::BlockLayerBreakFXCreator* breakFX = nullptr;
    game::BlockLayerBreakLightFXCreator* lightFX = nullptr;
    game::CubeFXModelCreator* cubes = nullptr;
    game::MachineBreakFXCreator* machineBreaks = nullptr;
};

class BlockSceneTest : public SnakeSceneTest, protected BlockWorld {
  protected:
    // Bases are built in the order they are listed, so SnakeSceneTest has already run its
    // constructor when scene is dereferenced here. Swapping the two bases would read scene before
    // it is initialised.
    BlockSceneTest() : BlockWorld(*scene) {}

    // Live effects of one kind, found in the effect registry.
    template <class T>
    int LiveFX(const engine::Component& creator) const {
        int n = 0;
        for (const auto& ref : fxManager->FXList()) {
            const game::BaseFX* fx = ref.Get();
            // An effect counts only if its reference still resolves, it is not back in its pool,
            // it is a T or derives from T, and its pool is this very creator. With T as BaseFX the
            // cast accepts every kind, so the pool comparison alone tells one creator's effects
            // from another's.
            if (fx && !fx->IsDestroyInPool() && dynamic_cast<const T*>(fx) && fx->GetPool() == &creator) ++n;
        }
        return n;
    }

    // A contact reported to the block, as the physics step reports it.
    static void Touch(game::Block& block, engine::GameObject& other, const glm::vec3& normal) {
        // The contact sits at the block's own position, so the normal is what tests vary: {0, 0,
        // 1} is a frontal hit, {0.8, 0, 0.5} a scrape along the side.
        const engine::ContactPoint cp{block.GetTransform().Position(), normal, -0.01f};
        engine::Collision c;
        c.gameObject = &other;
        // The span views the local cp without copying it, so the contact is valid only until Touch
        // returns.
        c.contacts = std::span<const engine::ContactPoint>(&cp, 1);
        block.OnCollisionEnter(c);
    }
};

}  // namespace test
