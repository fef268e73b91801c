/*
 * Switches a renderer between power and normal materials for one slot, a list of slots or two
 * slots; with no renderer set, the calls do nothing.
 */
#include "game/snake/change_expedite_show.h"

namespace game {

void ChangeExpediteShow::ShowExpedite() {
    if (auto* r = render.Get()) r->SetSharedMaterial(expediteMaterial);
}

void ChangeExpediteShow::ShowNormal() {
    if (auto* r = render.Get()) r->SetSharedMaterial(normalMaterial);
}

void ChangeExpediteShowList::ShowExpedite() {
    auto* r = render.Get();
    if (!r) return;
    for (std::size_t i = 0; i < r->MaterialCount(); ++i) r->SetSharedMaterial(i, expediteMaterial);
}

void ChangeExpediteShowList::ShowNormal() {
    auto* r = render.Get();
    if (!r) return;
    // Runs over the list, not the renderer's slots, so normalMaterials needs one entry per slot:
    // with three slots and two entries, slot 2 keeps the power's material.
    for (std::size_t i = 0; i < normalMaterials.size(); ++i) r->SetSharedMaterial(i, normalMaterials[i]);
}

void ChangeExpediteShowTwo::ShowExpedite() {
    auto* r = render.Get();
    if (!r) return;
    r->SetSharedMaterial(0, expediteMaterial);
    r->SetSharedMaterial(1, expediteMaterial_2);
}

void ChangeExpediteShowTwo::ShowNormal() {
    auto* r = render.Get();
    if (!r) return;
    r->SetSharedMaterial(0, normalMaterial);
    r->SetSharedMaterial(1, normalMaterial_2);
}

}  // namespace game
