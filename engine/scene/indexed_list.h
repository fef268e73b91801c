// IndexedList: an unordered list of pointers to items that keep their own place in it, so adding
// and removing are O(1) (a removed item's place goes to the last one). Systems use it for the
// components they walk every frame while pools hand objects out and take them back all through a
// run. The item's place is the member named by `Index`; kUnlisted marks an item in no list.
#pragma once

#include <cassert>
#include <cstddef>
#include <limits>
#include <vector>

namespace engine::indexed_list {

inline constexpr std::size_t kUnlisted = std::numeric_limits<std::size_t>::max();

// Adds the item, unless it is in a list already.
template <auto Index, class T>
void Add(std::vector<T*>& list, T* item) {
    if (item->*Index != kUnlisted) return;
    item->*Index = list.size();
    list.push_back(item);
}

// Takes the item out of `list`, the one it is in; nothing when it is in none.
template <auto Index, class T>
void Remove(std::vector<T*>& list, T* item) {
    const std::size_t i = item->*Index;
    if (i == kUnlisted) return;
    assert(i < list.size() && list[i] == item && "an item is listed in another list");
    list[i] = list.back();
    list[i]->*Index = i;
    list.pop_back();
    item->*Index = kUnlisted;
}

}  // namespace engine::indexed_list
