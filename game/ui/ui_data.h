// UIData: one entry of the view registry. It names a view's template (below "UI/"), the key the
// UI manager files it under, the layer it opens on and whether a closed view is kept for reuse.
// Entries are plain shared objects that live for the whole process (see UIInfo).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace game {

class BaseView;

class UIData {
  public:
    // The layer of a view: its root panel and depth, and which show list it joins.
    //   TYPE_BASE    BaseUIRoot    10  mShowViewList
    //   TYPE_POP     PopUIRoot     20  mShowViewList
    //   TYPE_TOP_BAR TopBarUIRoot  30  mShowTopBarList
    //   TYPE_DIALOG  DialogUIRoot  40  mShowDialogList
    //   TYPE_TIPS    TipUIRoot     50  none (the back key never reaches it)
    enum class UIType : std::int32_t { TYPE_BASE, TYPE_POP, TYPE_TOP_BAR, TYPE_DIALOG, TYPE_TIPS };

    UIData(std::string path, UIType layer, bool cache = true);

    // The map key for a path: what follows its last '/', or the whole path when it has none or
    // the last '/' is its first character.
    [[nodiscard]] static std::string NameOf(std::string_view path);

    std::string path;
    std::string name;
    UIType uiType = UIType::TYPE_BASE;
    engine::Ref<BaseView> curView;  // kept for the record layout; nothing sets or reads it
    bool isCache = true;
};

using UIType = UIData::UIType;

}  // namespace game
