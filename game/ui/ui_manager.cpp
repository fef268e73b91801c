/*
 * Moves views between name-keyed maps: prebuilt, open on a layer, and cached. ShowUI finds where a
 * view is and passes it to Place, which seats it on its layer, records it in that layer's map and
 * show list, and then runs the open callback. CloseUI goes the other way: it runs the view's exit
 * step, and RecyleUI takes the view off map and list once that step completes. Enter and exit
 * steps may finish later, so their callbacks wait in slots found again by token. OnAwake prepares
 * the roots, the reserved room and the prebuilt views that the later calls draw on.
 */
#include "game/ui/ui_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/ui_info.h"

namespace game {

UIManager::UIManager() = default;

void UIManager::OnAwake() {
    // CanInteraction reads this flag, so a value left set would keep the menu buttons dead.
    IsRateUsPageOn = false;
    IsDailyLoginPageOn = false;
    // The depths given here apply only to roots made here; a root that is already set keeps its
    // own panel and depth.
    if (!BaseUIRoot) BaseUIRoot = MakeLayerRoot("BaseUIRoot", 10);
    if (!PopUIRoot) PopUIRoot = MakeLayerRoot("PopUIRoot", 20);
    if (!TopBarUIRoot) TopBarUIRoot = MakeLayerRoot("TopBarUIRoot", 30);
    if (!DialogUIRoot) DialogUIRoot = MakeLayerRoot("DialogUIRoot", 40);
    if (!TipUIRoot) TipUIRoot = MakeLayerRoot("TipUIRoot", 50);
    // Opening and closing views during play only moves entries: room for every view.
    mShowViewList.reserve(UIInfo::All.size());
    mShowDialogList.reserve(UIInfo::All.size());
    mShowTopBarList.reserve(UIInfo::All.size());
    for (UIType layer : {UIType::TYPE_BASE, UIType::TYPE_POP, UIType::TYPE_TOP_BAR, UIType::TYPE_DIALOG,
                         UIType::TYPE_TIPS}) {
        if (engine::UIPanel* root = LayerRoot(layer)) {
            // Children already under the root are counted in: 2 of them and 30 registry entries
            // ask for room for 32.
            root->GetTransform().ReserveChildren(root->GetTransform().ChildCount() + UIInfo::All.size());
        }
    }
    PrebuildViews();
}

// Can be called again: the holder is reused, and names already prebuilt, cached or open are
// skipped, so a repeat fills only the gaps.
void UIManager::PrebuildViews() {
    if (!mPrebuildHolder) {
        engine::GameObject* holder = GetScene().CreateObject("PrebuiltViews", &GetTransform());
        // Switched off before anything is put under it; under an active holder the new views would
        // wake during loading instead of at their first opening.
        holder->SetActive(false);
        mPrebuildHolder = holder;
    }
    engine::Transform& holder = mPrebuildHolder->GetTransform();
    for (const UIData* data : UIInfo::All) {
        if (mPrebuilt.contains(data->name) || mCachedViews.contains(data->name) || GetOpenView(data->name))
            continue;
        const engine::Template* tmpl = engine::Resources::Load("UI/" + data->path);
        if (!tmpl) continue;
        engine::GameObject* o = tmpl->Instantiate(GetScene(), &holder);
        BaseView* view = o ? o->GetComponent<BaseView>() : nullptr;
        if (!view) {
            // Left to the first opening, which reports the missing view as it always has.
            if (o) GetScene().Destroy(o);
            continue;
        }
        // Set before Prebuilt runs, so the view already has its data there. CloseUI(BaseView&)
        // later depends on the same pointer to find the map entry.
        view->SetCurUIData(data);
        view->Prebuilt();
        mPrebuilt.emplace(data->name, view);
    }
}

void UIManager::OnDestroyed() {}

// The panel takes over the manager's layer and sits at its origin unrotated and unscaled, so a
// view seated at zero under it lines up with the manager.
engine::UIPanel* UIManager::MakeLayerRoot(const char* name, int depth) {
    engine::GameObject& self = GetGameObject();
    engine::GameObject* o = GetScene().CreateObject(name, &self.GetTransform());
    o->SetLayer(self.Layer());
    engine::Transform& t = o->GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    auto* panel = o->AddComponent<engine::UIPanel>();
    panel->SetDepth(depth);
    return panel;
}

// Null stands for a value outside the five layers; ShowUI, CloseUI, RecyleUI and CanShow test for
// it and stop there.
UIManager::ViewMap* UIManager::SelectMap(UIType layer) {
    switch (layer) {
        case UIType::TYPE_BASE:
            return &mBaseViews;
        case UIType::TYPE_POP:
            return &mPopViews;
        case UIType::TYPE_TOP_BAR:
            return &mTopViews;
        case UIType::TYPE_DIALOG:
            return &mDialogViews;
        case UIType::TYPE_TIPS:
            return &mTipViews;
    }
    return nullptr;
}

// Base and pop-up views share a list so that Back can tell which of them opened last. Tips have
// none, so callers must test the result before using it.
UIManager::ViewList* UIManager::SelectList(UIType layer) {
    switch (layer) {
        case UIType::TYPE_BASE:
        case UIType::TYPE_POP:
            return &mShowViewList;
        case UIType::TYPE_TOP_BAR:
            return &mShowTopBarList;
        case UIType::TYPE_DIALOG:
            return &mShowDialogList;
        case UIType::TYPE_TIPS:
            return nullptr;
    }
    return nullptr;
}

// Returns a reference, so an unknown layer needs a lasting empty map to refer to. The const_cast
// only reuses the lookup in SelectMap; nothing is changed through it.
const UIManager::ViewMap& UIManager::LayerMap(UIType layer) const {
    static const ViewMap kEmpty;
    const ViewMap* m = const_cast<UIManager*>(this)->SelectMap(layer);
    return m ? *m : kEmpty;
}

engine::UIPanel* UIManager::LayerRoot(UIType layer) const {
    switch (layer) {
        case UIType::TYPE_BASE:
            return BaseUIRoot.Get();
        case UIType::TYPE_POP:
            return PopUIRoot.Get();
        case UIType::TYPE_TOP_BAR:
            return TopBarUIRoot.Get();
        case UIType::TYPE_DIALOG:
            return DialogUIRoot.Get();
        case UIType::TYPE_TIPS:
            return TipUIRoot.Get();
    }
    return nullptr;
}

void UIManager::ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen, const std::any& parm) {
    ViewMap* map = SelectMap(pathData.uiType);
    if (!map) return;
    // Entries move between the maps as nodes, so reopening a view allocates nothing.
    if (auto cached = mCachedViews.find(pathData.name); cached != mCachedViews.end()) {
        auto node = mCachedViews.extract(cached);
        // If the layer already holds the name, its entry wins and the extracted node is dropped at
        // the end of this block; the cache loses the name either way.
        if (!map->contains(pathData.name)) map->insert(std::move(node));
    }
    // No template is passed, since these entries normally have an object. Place loads one itself
    // if the entry turns out to be dead.
    if (map->contains(pathData.name) || mPrebuilt.contains(pathData.name)) {
        Place(pathData, nullptr, delOpen, parm);
        return;
    }
    LoadUI(pathData, delOpen, parm);
}

// Checks the template before Place touches any map. Place still prefers a live open or prebuilt
// view of that name over the template handed to it.
void UIManager::LoadUI(const UIData& pathData, const OnOpenUIDelegate& delOpen, const std::any& parm) {
    const engine::Template* tmpl = engine::Resources::Load("UI/" + pathData.path);
    if (!tmpl) {
        engine::Log::Error("no template for the view {}: it cannot open", pathData.name);
        return;
    }
    Place(pathData, tmpl, delOpen, parm);
}

void UIManager::ShowUIWithEnter(const UIData& pathData, const OnOpenUIDelegate& delOpen,
                                const std::any& parm) {
    // ShowUI calls its open callback before it returns, so the caller's callback is still there.
    const OnOpenUIDelegate* outer = &delOpen;
    ShowUI(
        pathData,
        [this, outer](BaseView* view, const std::any& p) {
            // Null means the template had no BaseView: there is no enter step to run, and the
            // caller's delOpen is not called.
            if (!view) return;
            std::uint64_t token = 0;
            if (PendingEnter* e = mPendingEnters.Take(token)) {
                // The slot is filled before OnEnter is called, because a step may complete at once
                // and FinishEnter would then read the slot straight away.
                e->view = view;
                e->delOpen = *outer;
                e->parm = p;
                view->OnEnter(p, [this, token] { FinishEnter(token); });
                return;
            }
            // More enter steps in flight than slots: the callbacks travel in the closure.
            engine::Ref<BaseView> ref(view);
            view->OnEnter(p, [ref, delOpen = *outer, p] {
                if (delOpen) delOpen(ref.Get(), p);
            });
        },
        parm);
}

// The slot is released before the callback runs, so the callback can open another view and use the
// same slot. A token works once: the first use of slot 2 gives 1 << 8 | 2 = 258, and when the slot
// is in its second use, 258 >> 8 = 1 no longer matches and nothing happens.
void UIManager::FinishEnter(std::uint64_t token) {
    std::optional<PendingEnter> e = mPendingEnters.Release(token);
    if (e && e->delOpen) e->delOpen(e->view.Get(), e->parm);
}

namespace {
// A view fills its layer: under the layer's root, at its origin, unscaled.
void Seat(engine::Transform& t, engine::Transform* parent) {
    // Parent first: the scale and position that follow are local, so they must be set relative to
    // the new parent.
    t.SetParent(parent, false);
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
}
}  // namespace

// Tries three sources in order: a live entry in the layer's map, a live prebuilt view, then a new
// object from the template. The layer must be one of the five, as the map is used without a test.
void UIManager::Place(const UIData& pathData, const engine::Template* tmpl, const OnOpenUIDelegate& delOpen,
                      const std::any& parm) {
    ViewMap* map = SelectMap(pathData.uiType);
    ViewList* list = SelectList(pathData.uiType);
    engine::UIPanel* root = LayerRoot(pathData.uiType);
    engine::Transform* parent = root ? &root->GetTransform() : &GetTransform();
    BaseView* view = nullptr;

    auto open = map->find(pathData.name);
    if (open != map->end() && open->second) {
        view = open->second.Get();
        Seat(view->GetGameObject().GetTransform(), parent);
        // A view from the cache also comes this way, its entry just moved into the map by ShowUI.
        // RecyleUI left it inactive, so it is switched on here.
        view->GetGameObject().SetActive(true);
        if (list) list->push_back(view);
    } else if (auto pre = mPrebuilt.find(pathData.name); pre != mPrebuilt.end() && pre->second) {
        // The dead entry must go first: inserting a node whose key is already in the map does
        // nothing, and the view would stay unrecorded.
        if (open != map->end()) map->erase(open);
        view = pre->second.Get();
        auto node = mPrebuilt.extract(pre);
        // Under an active layer: its Awake and OnEnable run now.
        Seat(view->GetGameObject().GetTransform(), parent);
        map->insert(std::move(node));
        if (list) list->push_back(view);
    } else {
        // A dead entry (its object was destroyed behind the manager's back) is made afresh.
        if (open != map->end()) map->erase(open);
        // Reaching this branch with a prebuilt entry means that its object is gone, so the name is
        // cleared there too.
        if (pre != mPrebuilt.end()) mPrebuilt.erase(pre);
        if (!tmpl) tmpl = engine::Resources::Load("UI/" + pathData.path);
        if (!tmpl) {
            engine::Log::Error("no template for the view {}: it cannot open", pathData.name);
            return;
        }
        engine::GameObject* o = tmpl->Instantiate(GetScene(), parent);
        Seat(o->GetTransform(), parent);
        view = o->GetComponent<BaseView>();
        if (view) {
            // The view is given the address, not a copy, so pathData has to outlive it, as
            // registry entries do.
            view->SetCurUIData(&pathData);
            map->emplace(pathData.name, view);
            if (list) list->push_back(view);
        } else {
            engine::Log::Error("base view need script:{}", pathData.name);
        }
    }
    if (view && sObserver) sObserver(pathData.name, true);
    // Runs last, when map, list and observer already know the view, so the callback can query the
    // manager or close the view again.
    if (delOpen) delOpen(view, parm);
}

// The view stays in its map and list until the exit step completes, so IsOpen remains true while
// it runs.
void UIManager::CloseUI(const UIData& pathData, const UIAction& closeFinish) {
    ViewMap* map = SelectMap(pathData.uiType);
    if (!map) return;
    auto it = map->find(pathData.name);
    if (it == map->end()) return;
    BaseView* view = it->second.Get();
    if (!view) {
        // The object is already destroyed, so there is no exit step to wait for; only the entry is
        // dropped, and closeFinish is not called.
        map->erase(it);
        return;
    }
    const UIData* data = &pathData;
    std::uint64_t token = 0;
    if (PendingClose* c = mPendingCloses.Take(token)) {
        // Filled before OnExit for the same reason as in ShowUIWithEnter: the step may complete
        // inside the call. Only the address of the data is kept, so it must stay valid until then.
        c->data = data;
        c->closeFinish = closeFinish;
        view->OnExit({}, [this, token] { FinishClose(token); });
        return;
    }
    view->OnExit({}, [this, data, closeFinish] {
        RecyleUI(*data);
        if (closeFinish) closeFinish();
    });
}

void UIManager::FinishClose(std::uint64_t token) {
    std::optional<PendingClose> c = mPendingCloses.Release(token);
    if (!c) return;
    // Recycled before the callback, so a closeFinish that opens the next screen finds this one
    // already off its layer.
    RecyleUI(*c->data);
    if (c->closeFinish) c->closeFinish();
}

bool UIManager::CanShow(const UIData& pathData) const {
    // An unknown layer is refused first, even for a name with a template, because ShowUI would
    // return without opening it.
    if (!const_cast<UIManager*>(this)->SelectMap(pathData.uiType)) return false;
    if (mCachedViews.contains(pathData.name) || mPrebuilt.contains(pathData.name)) return true;
    if (const ViewMap& layer = LayerMap(pathData.uiType); layer.contains(pathData.name)) return true;
    return engine::Resources::Load("UI/" + pathData.path) != nullptr;
}

// The check comes before the close because `to` opens only in the close callback, once the exit
// step of `from` is over. CloseUI drops that callback for a view that is not open, so `from` has
// to be open for the switch to happen.
void UIManager::SwitchUI(BaseView& from, const UIData& to, bool withEnter) {
    if (!CanShow(to)) {
        engine::Log::Error("no template for the view {}: {} stays open", to.name,
                           from.CurUIData() ? from.CurUIData()->name : std::string("the screen"));
        return;
    }
    const UIData* next = &to;  // registry entries outlive every view
    CloseUI(from, [this, next, withEnter] {
        if (withEnter) {
            ShowUIWithEnter(*next);
        } else {
            ShowUI(*next);
        }
    });
}

void UIManager::CloseUI(BaseView& view, const UIAction& closeFinish) {
    if (const UIData* data = view.CurUIData()) CloseUI(*data, closeFinish);
}

void UIManager::RecyleUI(const UIData& pathData) {
    ViewMap* map = SelectMap(pathData.uiType);
    if (!map) return;
    auto it = map->find(pathData.name);
    if (it == map->end()) return;
    auto node = map->extract(it);
    // Copied out because the node may be moved into the cache below, while the list search and the
    // cache update still need the reference.
    engine::Ref<BaseView> ref = node.mapped();
    BaseView* view = ref.Get();
    if (ViewList* list = SelectList(pathData.uiType)) {
        // Searches the whole list, not just its end, since a view below the top one can close as
        // well.
        if (auto pos = std::find(list->begin(), list->end(), ref); pos != list->end()) list->erase(pos);
    }
    if (!view) return;
    if (pathData.isCache) {
        view->GetGameObject().SetActive(false);
        if (auto cached = mCachedViews.find(pathData.name); cached != mCachedViews.end()) {
            // A node with a key the cache already holds would not be inserted, so the existing
            // entry is pointed at this view instead.
            cached->second = ref;
        } else {
            mCachedViews.insert(std::move(node));
        }
    } else {
        GetScene().Destroy(&view->GetGameObject());
    }
    if (sObserver) sObserver(pathData.name, false);
}

// Dialogs come before base views and pop-ups, whatever the order they opened in. If the chosen
// view is not enabled the key is swallowed: it does not pass to the view beneath, and closeFinish
// is not called.
void UIManager::Back(const std::any& parm, const UIAction& closeFinish) {
    BaseView* target = nullptr;
    if (!mShowDialogList.empty()) {
        target = mShowDialogList.back().Get();
    } else if (!mShowViewList.empty()) {
        target = mShowViewList.back().Get();
    }
    if (target && target->IsEnable()) target->Back(parm, closeFinish);
}

void UIManager::Clear() {
    mCachedViews.clear();
    mBaseViews.clear();
    mPopViews.clear();
    mTopViews.clear();
    mDialogViews.clear();
    // The show lists are emptied with the maps; a view left in one could still be handed the back
    // key.
    mShowViewList.clear();
    mShowDialogList.clear();
    mShowTopBarList.clear();
}

bool UIManager::IsOpen(std::string_view name) const {
    return GetOpenView(name) != nullptr;
}

// Searches from the base layer to tips and passes over entries whose object is gone. The maps'
// std::less<> lets a string_view be looked up without building a string.
BaseView* UIManager::GetOpenView(std::string_view name) const {
    for (const ViewMap* m : {&mBaseViews, &mPopViews, &mTopViews, &mDialogViews, &mTipViews}) {
        if (auto it = m->find(name); it != m->end()) {
            if (BaseView* v = it->second.Get()) return v;
        }
    }
    return nullptr;
}

// Goes from scene id to index to name, checking both steps. With BuildUIManager's tables, scene 3
// gives index 0 and "bar_fill", while scene 6 gives an empty view. The negative tests come before
// the casts, which would turn -1 into a huge number. The result points into sceneProgressSprName,
// so it lasts only until that table changes.
std::string_view UIManager::ProgressSpriteName(int sceneId) const {
    if (sceneId < 0 || static_cast<std::size_t>(sceneId) >= sceneProgressSprIndex.size()) return {};
    const int index = sceneProgressSprIndex[static_cast<std::size_t>(sceneId)];
    if (index < 0 || static_cast<std::size_t>(index) >= sceneProgressSprName.size()) return {};
    return sceneProgressSprName[static_cast<std::size_t>(index)];
}

void UIManager::Update() {
    // Acts when the key comes up, so holding it down does not close one view after another.
    if (engine::Input::GetKeyUp(engine::Key::Back)) Back();
}

}  // namespace game
