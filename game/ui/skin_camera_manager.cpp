#include "game/ui/skin_camera_manager.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/loader_work.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_canvas.h"
#include "game/skins/skin_manager.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_move_controller.h"

namespace game {

namespace {

// The preview looks down at the sausage from above and in front, so its face shows, and frames
// its whole length in the portrait picture; the sausage turns a little aside to show its shape.
constexpr glm::vec3 kCameraOffset{0.0f, 2.05f, 1.25f};
constexpr float kCameraPitch = 58.0f;  // degrees below the horizon
constexpr float kFieldOfView = 36.0f;
constexpr float kBodyYaw = 28.0f;                 // degrees
constexpr glm::vec3 kLookAt{0.1f, 0.12f, 0.05f};  // the sausage's middle, from its ground point

const engine::Template* BodyTemplate(int skinID) {
    if (const SnakeBodyCreator* creator = SnakeBodyCreator::Instance()) {
        int k = creator->PrefabIdOf(skinID);
        if (k < 0) k = 0;
        if (k < static_cast<int>(creator->InstancePrefabList.size())) return creator->InstancePrefabList[k];
    }
    const engine::Template* t =
        engine::Resources::Load("Prefab/Sausage/SnakeBody/Skin_" + std::to_string(skinID));
    return t ? t : engine::Resources::Load("Prefab/Sausage/SnakeBody/Skin_0");
}

}  // namespace

void SkinCameraManager::Start() {
    Init();
}

void SkinCameraManager::OnDestroyed() {
    for (const Preview& p : mPreviews) {
        if (p.textureId != engine::UITextureId{}) engine::UICanvas::UnregisterTexture(p.textureId);
    }
}

engine::GameObject* SkinCameraManager::MakeBody(int skinID, glm::vec3 at) {
    const engine::Template* t = BodyTemplate(skinID);
    if (!t) return nullptr;
    engine::GameObject* body = t->Instantiate(GetScene(), &GetTransform());
    if (!body) return nullptr;
    body->SetName("SkinPreview" + std::to_string(skinID));
    // A picture only: no steering, no physics, nothing that the chain or the pools would count.
    if (auto* move = body->GetComponent<SnakeBodyMoveController>()) GetScene().Destroy(move);
    if (auto* rb = body->GetComponent<engine::Rigidbody>()) GetScene().Destroy(rb);
    if (auto* col = body->GetComponent<engine::Collider>()) GetScene().Destroy(col);
    body->GetTransform().SetPosition(at);
    body->GetTransform().SetRotation(glm::quat(glm::vec3(0.0f, glm::radians(kBodyYaw), 0.0f)));
    // The head's face makes the sausage a character, as the chain's head is.
    SnakeBody* sb = body->GetComponent<SnakeBody>();
    engine::GameObject* model = sb ? sb->Model.Get() : nullptr;
    if (const engine::Template* head = engine::Resources::Load("Prefab/Sausage/SnakeBody/SnakeModel_Head");
        head && model) {
        head->Instantiate(GetScene(), &model->GetTransform());
    }
    const int layer = engine::Layers::NameToLayer("SnakeBody");
    if (layer >= 0) body->SetLayerRecursively(layer);
    // With the head on, the animators list their renderers inside the loader's work, not at
    // their first step.
    engine::Animator::FindRenderersUnder(*body);
    return body;
}

void SkinCameraManager::Init() {
    if (mIsInit) return;
    // Made with the skin menu's first opening, the previews are the loader's work too.
    engine::LoaderWork::Scope building;
    const SkinManager* skins = SkinManager::Instance();
    if (!skins || skins->skinItems.Empty()) return;
    const int layer = engine::Layers::NameToLayer("SnakeBody");
    mPreviews.reserve(skins->skinItems.Size());
    mIndex.Reserve(skins->skinItems.Size());
    int c = 0;
    for (const auto& [id, item] : skins->skinItems) {
        const glm::vec3 at = mStartPosition + static_cast<float>(c) * mPositionStep;
        ++c;
        if (!mIndex.Insert(id, mPreviews.size())) continue;
        Preview& p = mPreviews.emplace_back();
        p.skinID = id;
        p.body = MakeBody(id, at);

        engine::GameObject* cameraGO = GetScene().CreateObject("SkinCamera" + std::to_string(id));
        cameraGO->GetTransform().SetParent(&GetTransform(), false);
        cameraGO->GetTransform().SetPosition(at + kLookAt + kCameraOffset);
        cameraGO->GetTransform().SetRotation(
            glm::quat(glm::vec3(glm::radians(kCameraPitch), glm::radians(180.0f), 0.0f)));
        auto* camera = cameraGO->AddComponent<engine::Camera>();
        camera->depth = -2.0f;
        camera->fieldOfView = kFieldOfView;
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 8.0f;
        camera->renderShadows = false;
        camera->clearFlags = engine::CameraClear::SolidColor;
        camera->backgroundColor = glm::vec4(0.0f);
        camera->cullingMask = layer >= 0 ? (1u << layer) : ~0u;
        p.texture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight, 16);
        p.texture->filter = engine::TextureFilter::Linear;
        p.texture->wrap = engine::TextureWrap::Clamp;
        camera->SetTargetTexture(p.texture);
        camera->ResetAspect();
        // Drawn on demand (ShowOnScreen), never by the frame's camera pass.
        camera->SetEnabled(false);
        p.camera = camera;
        p.textureId = engine::UICanvas::RegisterTexture(p.texture);
    }
    mIsInit = true;
    // Made while the menu shows (a frame after its list): its previews are open from the start.
    if (IsInSkinMenu) {
        OpenAllCamera();
    } else {
        CloseAllCamera();
    }
}

SkinCameraManager::Preview* SkinCameraManager::Find(int skinID) {
    const std::size_t* i = mIndex.Find(skinID);
    return i ? &mPreviews[*i] : nullptr;
}
const SkinCameraManager::Preview* SkinCameraManager::Find(int skinID) const {
    const std::size_t* i = mIndex.Find(skinID);
    return i ? &mPreviews[*i] : nullptr;
}

void SkinCameraManager::OpenAllCamera() {
    for (Preview& p : mPreviews) p.open = true;
}
void SkinCameraManager::CloseAllCamera() {
    for (Preview& p : mPreviews) p.open = false;
}
void SkinCameraManager::OpenCamera(int skinID) {
    if (Preview* p = Find(skinID)) p->open = true;
}
void SkinCameraManager::CloseCamera(int skinID) {
    if (IsInSkinMenu) return;
    if (Preview* p = Find(skinID)) p->open = false;
}
bool SkinCameraManager::IsCameraOpen(int skinID) const {
    const Preview* p = Find(skinID);
    return p && p->open;
}

engine::UITextureId SkinCameraManager::GetTextureBySkinID(int skinID) const {
    const Preview* p = Find(skinID);
    return p ? p->textureId : engine::UITextureId{};
}
std::shared_ptr<engine::RenderTexture> SkinCameraManager::GetRenderTexture(int skinID) const {
    const Preview* p = Find(skinID);
    return p ? p->texture : nullptr;
}

void SkinCameraManager::MarkChanged(int skinID) {
    if (Preview* p = Find(skinID)) p->dirty = true;
}

void SkinCameraManager::ShowOnScreen(int skinID) {
    Preview* p = Find(skinID);
    if (!p || !p->open || !p->dirty) return;
    // A frame that is not drawn (headless runs between pictures) keeps the picture due.
    if (!engine::RenderWorld::Drawing()) return;
    engine::Camera* camera = p->camera.Get();
    if (!camera) return;
    GetScene().GetOrAddSystem<engine::RenderWorld>().RenderCamera(*camera);
    p->dirty = false;
    ++mDrawCount;
}

}  // namespace game
