// UIManager: opens, closes and caches the game's views on five layered panels, sends the back key
// to the view on top, and holds the bits of UI state several screens share.
//
//   UIManager::Instance()->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
//   view.CloseUI([] { UIManager::Instance()->ShowUIWithEnter(UIInfo::GameMenuUIRoot); });
//
// A view is made once from the template "UI/" + its path, under its layer's root panel, and is
// kept in the cache (inactive) when it closes, so the next opening reuses the same object. The
// layers draw by panel depth: base 10, pop-ups 20, top bar 30, dialogs 40, tips 50. Base views
// and pop-ups share one show list; the back key goes to the last open dialog, else to the last
// base view or pop-up; top-bar and tips views never get it.
//
// Every registered view of the registry is made while the scene loads, under a hidden holder and
// never activated, so the first opening during play only moves it onto its layer: its Awake,
// OnEnable and Start run then, as for a view made at that moment.
//
// Failures change nothing: an unknown template (logged as an error naming the view) or layer
// ends ShowUI without calling its open callback; a template without a BaseView is still shown,
// logs "base view need script:" + name and passes a null view on; closing a view that is not open
// calls no callback.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "game/core/singleton.h"
#include "game/ui/base_view.h"
#include "game/ui/interface_name.h"
#include "game/ui/ui_data.h"

namespace engine {
class GameObject;
class Template;
class UIPanel;
}  // namespace engine

namespace game {

class UIManager : public SingletonScene<UIManager> {
  public:
    using ViewMap = std::map<std::string, engine::Ref<BaseView>, std::less<>>;
    using ViewList = std::vector<engine::Ref<BaseView>>;
    // Hears every view that opens or closes (the app's tools); plain pointer, set once.
    using ViewObserver = void (*)(std::string_view name, bool open);

    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    UIManager();

    // --- Views ---
    // Opens the view without its enter step; delOpen gets the view once it is placed.
    void ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen = {}, const std::any& parm = {});
    // Opens the view and runs its enter step; delOpen runs when the step completes.
    void ShowUIWithEnter(const UIData& pathData, const OnOpenUIDelegate& delOpen = {},
                         const std::any& parm = {});
    // Runs the view's exit step, recycles it, then calls closeFinish.
    void CloseUI(const UIData& pathData, const UIAction& closeFinish = {});
    void CloseUI(BaseView& view, const UIAction& closeFinish = {});
    // Whether the view can open now: it is open, cached or prebuilt, or its template loads.
    [[nodiscard]] bool CanShow(const UIData& pathData) const;
    // One screen leads to another: `from` closes and `to` opens (with its enter step unless
    // withEnter is false). When `to` cannot open, the error names it and `from` stays open, so the
    // player is never left without a screen.
    void SwitchUI(BaseView& from, const UIData& to, bool withEnter = true);
    // Takes the open view of pathData off its layer: cached (inactive) or destroyed.
    void RecyleUI(const UIData& pathData);
    // Hands the back key to the top view.
    void Back(const std::any& parm = {}, const UIAction& closeFinish = {});
    // Forgets every open and cached view; the objects stay as they are.
    void Clear();
    // Loads the template "UI/" + path and places it.
    void LoadUI(const UIData& pathData, const OnOpenUIDelegate& delOpen = {}, const std::any& parm = {});
    // Makes every registry view whose template exists, inactive and out of sight (see above).
    void PrebuildViews();
    // False while a screen transition runs or the rate-us pop-up is up: menu buttons do nothing.
    [[nodiscard]] bool CanInteraction() const { return !IsCutTo && !IsRateUsPageOn; }

    // --- Queries ---
    // Whether a view of that name is open on any layer.
    [[nodiscard]] bool IsOpen(std::string_view name) const;
    // The open view of that name, or null.
    [[nodiscard]] BaseView* GetOpenView(std::string_view name) const;
    [[nodiscard]] const ViewMap& CacheMap() const { return mCachedViews; }
    [[nodiscard]] const ViewMap& LayerMap(UIType layer) const;
    [[nodiscard]] const ViewList& ShowViewList() const { return mShowViewList; }
    [[nodiscard]] const ViewList& ShowDialogList() const { return mShowDialogList; }
    [[nodiscard]] const ViewList& ShowTopBarList() const { return mShowTopBarList; }
    // The root panel of a layer; null for a value outside the five.
    [[nodiscard]] engine::UIPanel* LayerRoot(UIType layer) const;
    // The progress bars' sprite for a scene id; empty when the tables do not cover it.
    [[nodiscard]] std::string_view ProgressSpriteName(int sceneId) const;

    static void SetViewObserver(ViewObserver observer) { sObserver = observer; }

    void Update() override;

    // --- Shared UI state ---
    InterfaceName CurrentInterface = InterfaceName::None;
    bool IsRateUsPageOn = false;
    bool NeedShowRateUsPage = false;
    bool IsDailyLoginPageOn = false;
    bool IsCutTo = false;
    float UIScreenWidth = kReferenceWidth;
    float UIScreenHeight = kReferenceHeight;
    std::vector<int> sceneProgressSprIndex;
    std::vector<std::string> sceneProgressSprName;
    // Set by the template to use panels of its own; the missing ones are made at start-up.
    engine::Ref<engine::UIPanel> BaseUIRoot, PopUIRoot, TopBarUIRoot, DialogUIRoot, TipUIRoot;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    [[nodiscard]] ViewMap* SelectMap(UIType layer);
    [[nodiscard]] ViewList* SelectList(UIType layer);
    void Place(const UIData& pathData, const engine::Template* tmpl, const OnOpenUIDelegate& delOpen,
               const std::any& parm);
    engine::UIPanel* MakeLayerRoot(const char* name, int depth);
    void FinishEnter(std::uint64_t token);
    void FinishClose(std::uint64_t token);

    // Enter and exit steps in flight: their completions capture a token, which fits a
    // std::function's own buffer, where capturing the callbacks would take the heap. A token is
    // the slot in the low byte and the slot's use count above it, so a step completed twice cannot
    // finish a later user of the same slot.
    template <class T>
    struct PendingSlots {
        struct Slot {
            bool used = false;
            std::uint64_t uses = 0;
            T data;
        };
        std::array<Slot, 4> slots;

        // A free slot's data, with its token; null when every slot is taken.
        T* Take(std::uint64_t& token) {
            for (std::size_t i = 0; i < slots.size(); ++i) {
                Slot& slot = slots[i];
                if (slot.used) continue;
                slot.used = true;
                token = ++slot.uses << 8 | i;
                return &slot.data;
            }
            return nullptr;
        }
        // The token's data, its slot freed; nullopt for a stale token.
        std::optional<T> Release(std::uint64_t token) {
            Slot& slot = slots[token & 0xFF];
            if (!slot.used || slot.uses != token >> 8) return std::nullopt;
            slot.used = false;
            std::optional<T> out(std::move(slot.data));
            slot.data = T{};
            return out;
        }
    };
    struct PendingEnter {
        engine::Ref<BaseView> view;
        OnOpenUIDelegate delOpen;
        std::any parm;
    };
    struct PendingClose {
        const UIData* data = nullptr;
        UIAction closeFinish;
    };
    PendingSlots<PendingEnter> mPendingEnters;
    PendingSlots<PendingClose> mPendingCloses;

    ViewMap mCachedViews;
    ViewMap mPrebuilt;  // made at load, never opened yet
    engine::Ref<engine::GameObject> mPrebuildHolder;
    ViewMap mBaseViews, mPopViews, mTopViews, mDialogViews, mTipViews;
    ViewList mShowViewList;
    ViewList mShowDialogList;
    ViewList mShowTopBarList;

    static inline ViewObserver sObserver = nullptr;
};

}  // namespace game
