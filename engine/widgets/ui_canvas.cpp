#include "engine/widgets/ui_canvas.h"

#include <cstring>

#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/loader_work.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_root.h"

namespace engine {
namespace {

struct TextureTable {
    // The atlas page as the GPU backend has it. Its pixels are painted for the backend that
    // uploads them and let go once it has (a new backend gets them painted again, the same).
    std::shared_ptr<Texture> atlas;
    std::uint32_t atlasGeneration = 0;           // the backend generation the page was last painted for
    std::vector<std::shared_ptr<Texture>> user;  // id 2 + index
    std::uint32_t version = 1;                   // bumped when an id changes its texture
};

TextureTable& Table() {
    static TextureTable t;
    return t;
}

// The atlas page for the current GPU backend, painted for it if it has not had it yet; none on
// a backend that samples nothing. The page's first row is its top, which is what UI texture
// coordinates (v = 0 at the top) sample when it is uploaded as it is.
const Texture* AtlasTexture() {
    if (!Graphics::HasGpu()) return nullptr;
    TextureTable& t = Table();
    if (t.atlas && t.atlasGeneration == Graphics::Generation()) return t.atlas.get();
    // Painting the page is loading an asset, whichever frame first draws the UI (a headless run
    // that takes pictures draws its first one late).
    LoaderWork::Scope painting;
    if (!t.atlas) {
        t.atlas = std::make_shared<Texture>(UIAtlas::kSize, UIAtlas::kSize, TextureFormat::RGBA8);
        t.atlas->filter = TextureFilter::Trilinear;
        t.atlas->wrap = TextureWrap::Clamp;
    }
    if (t.atlasGeneration != Graphics::Generation()) {
        UIAtlas::PaintPage(t.atlas->Pixels());
        t.atlas->Apply();
        t.atlasGeneration = Graphics::Generation();
    }
    return t.atlas.get();
}

// Once the backend holds the page, the CPU copy goes.
void ReleaseUploadedAtlas() {
    Texture* a = Table().atlas.get();
    if (!a || a->Pixels().empty()) return;
    if (a->gpuSlot == 0 || a->gpuGeneration != Graphics::Generation() || a->gpuVersion != a->Version())
        return;
    a->Pixels().clear();
    a->Pixels().shrink_to_fit();
}

}  // namespace

UIRoot* UICanvas::CreateRoot(Scene& scene) {
    UIRoot* root = UIRoot::Create(scene);
    root->GetGameObject().AddComponent<UICanvas>();
    return root;
}

UITextureId UICanvas::RegisterTexture(std::shared_ptr<Texture> texture) {
    auto& user = Table().user;
    for (std::size_t i = 0; i < user.size(); ++i) {
        if (!user[i]) {
            user[i] = std::move(texture);
            ++Table().version;
            return UITextureId{static_cast<std::uint32_t>(i + 2)};
        }
    }
    user.push_back(std::move(texture));
    ++Table().version;
    return UITextureId{static_cast<std::uint32_t>(user.size() + 1)};
}

void UICanvas::UnregisterTexture(UITextureId id) {
    auto& user = Table().user;
    if (id.value >= 2 && id.value - 2 < user.size()) {
        user[id.value - 2].reset();
        ++Table().version;
    }
}

const Texture* UICanvas::Resolve(UITextureId id) {
    TextureTable& t = Table();
    if (id.value == 0) return nullptr;
    if (id == kUIAtlasTexture) return AtlasTexture();
    const std::size_t i = id.value - 2;
    return i < t.user.size() ? t.user[i].get() : nullptr;
}

void UICanvas::OnEnable() {
    mRoot = GetComponent<UIRoot>();
    mCommands.reserve(64);
    GetScene().GetOrAddSystem<RenderWorld>().AddOverlay(this);
    mRouterId = Input::AddTouchRouter(&UICanvas::RouteTouches, this);
    SyncScreen();
}

void UICanvas::OnDisable() {
    if (RenderWorld* w = GetScene().GetSystem<RenderWorld>()) w->RemoveOverlay(this);
    Input::RemoveTouchRouter(mRouterId);
    mRouterId = 0;
}

void UICanvas::SyncScreen() {
    if (mRoot && Input::ScreenWidth() > 0 && Input::ScreenHeight() > 0) {
        mRoot->SetScreenSize(Input::ScreenWidth(), Input::ScreenHeight());
    }
}

void UICanvas::RouteTouches(void* self) {
    auto* canvas = static_cast<UICanvas*>(self);
    UIRoot* root = canvas->mRoot;
    if (!root || !canvas->IsActiveAndEnabled()) return;
    canvas->SyncScreen();
    for (const Touch& t : Input::Touches()) {
        UIInputEvent e;
        e.finger = t.fingerId;
        e.pixel = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                e.type = UIInputEvent::Type::Down;
                break;
            case TouchPhase::Moved:
                e.type = UIInputEvent::Type::Move;
                break;
            case TouchPhase::Ended:
                e.type = UIInputEvent::Type::Up;
                break;
            case TouchPhase::Stationary:
                continue;
        }
        if (root->HandleTouch(e)) Input::ClaimTouch(t.fingerId);
    }
    if (Input::GetKeyDown(Key::Back)) {
        UIInputEvent back;
        back.type = UIInputEvent::Type::Back;
        root->HandleTouch(back);
    }
}

void UICanvas::PrepareOverlay(int width, int height) {
    mLaidOut = false;
    if (!mRoot || !IsActiveAndEnabled() || width <= 0 || height <= 0) return;
    if (mRoot->ScreenWidth() != width || mRoot->ScreenHeight() != height) mRoot->SetScreenSize(width, height);
    mRoot->Layout();
    mLaidOut = true;
}

void UICanvas::DrawOverlay(RenderBackend& backend, int width, int height) {
    if (!mLaidOut || !mRoot || !IsActiveAndEnabled() || width <= 0 || height <= 0) return;
    const UIDrawList& list = mRoot->FillDrawList();
    if (mRoot->DrawListVersion() != mListVersion || Table().version != mTableVersion ||
        Graphics::Generation() != mGeneration) {
        mListVersion = mRoot->DrawListVersion();
        mTableVersion = Table().version;
        mGeneration = Graphics::Generation();
        Convert(list);
    }
    backend.Draw2D(list.vertices, list.indices, mCommands);
    ReleaseUploadedAtlas();
}

void UICanvas::Convert(const UIDrawList& list) {
    mCommands.clear();
    for (const UIDrawCommand& c : list.commands) {
        Draw2DCommand d;
        d.texture = Resolve(c.texture);
        d.firstIndex = c.firstIndex;
        d.indexCount = c.indexCount;
        d.clipped = c.clip.clipped;
        d.clipX = c.clip.x;
        d.clipY = c.clip.y;
        d.clipWidth = c.clip.w;
        d.clipHeight = c.clip.h;
        mCommands.push_back(d);
    }
}

}  // namespace engine
