// OrderedMap: a map that iterates in insertion order, for tables read in file order.
//
// Lookups go through a hash index; iteration walks the entries as they were added, so a menu that
// lists a table shows it in the order the file gives. Entries are never removed: tables are built
// once and then only read, or cleared whole to be built again.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;

    // Adds (key, value) unless key is present; the first value for a key stays. True when added.
    bool Insert(const K& key, V value) {
        auto [it, added] = mIndex.try_emplace(key, mEntries.size());
        if (!added) return false;
        mEntries.emplace_back(key, std::move(value));
        return true;
    }
    // The value for key, adding a value-initialised one at the end when absent.
    V& GetOrAdd(const K& key) {
        auto [it, added] = mIndex.try_emplace(key, mEntries.size());
        if (added) mEntries.emplace_back(key, V{});
        return mEntries[it->second].second;
    }

    // The value for key, or null.
    [[nodiscard]] const V* Find(const K& key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    [[nodiscard]] bool Contains(const K& key) const { return mIndex.contains(key); }

    [[nodiscard]] std::size_t Size() const { return mEntries.size(); }
    [[nodiscard]] bool Empty() const { return mEntries.empty(); }
    void Clear() {
        mEntries.clear();
        mIndex.clear();
    }
    void Reserve(std::size_t n) {
        mEntries.reserve(n);
        mIndex.reserve(n);
    }

    // Entries in insertion order.
    [[nodiscard]] auto begin() const { return mEntries.begin(); }
    [[nodiscard]] auto end() const { return mEntries.end(); }
    [[nodiscard]] const Entry& At(std::size_t position) const { return mEntries[position]; }

  private:
    std::vector<Entry> mEntries;
    std::unordered_map<K, std::size_t> mIndex;
};

}  // namespace game
