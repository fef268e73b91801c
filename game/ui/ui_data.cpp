/*
 * Fills a view registry entry and derives its key from its path: "Menu/Shop" gives "Shop".
 */
#include "game/ui/ui_data.h"

namespace game {

// path must stay declared before name, which is computed from it.
UIData::UIData(std::string path_, UIType layer, bool cache)
    : path(std::move(path_)), name(NameOf(path)), uiType(layer), isCache(cache) {}

std::string UIData::NameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return std::string(path);
    return std::string(path.substr(slash + 1));
}

}  // namespace game
