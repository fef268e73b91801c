// DataReader: turns configuration tables into typed records and keyed maps.
//
// A table is the text resource "Data/<name>" (assets/Data/<name>.csv), split into rows as
// TableRowReader describes. Then:
// - The header is the first row whose first cell contains "*"; rows above it (titles, notes) are
//   ignored. Its cells after that marker cell name the record's fields, exact case; a name that is
//   not a field leaves its column unused.
// - After the header a row is a record only when its first cell is not empty and contains "*";
//   every other row is a comment. The first cell is the marker and holds no data; the others are
//   matched to the header's columns by position.
// - An empty cell leaves the field at its default. Enumerations take a member's exact name or a
//   decimal number; integers are decimal, from -1000000 to 1000000 (kMaxTableInteger), floats use
//   a point, booleans are True or False in any case, text is taken as it stands. A cell that does not convert
//   is logged as a warning and its field stays at the default; the rest of the row still loads.
// - A row with more cells than the header has columns loads its columns and logs one warning for
//   the extra cells. A table without a header row logs an error and yields no records.
//
// A map keyed by one field keeps the file's order; the first record with a key wins and later ones
// are dropped with a logged explanation.
//
// A fault repeated through a table (a bad cell in one column, extra cells, a repeated key) is
// logged in full the first time; the rest are counted and told in one line after the table, with
// the first few places. A table file over kMaxTableBytes is not read: it logs one error and loads
// as missing.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/log.h"
#include "game/data/ordered_map.h"
#include "game/data/record_fields.h"
#include "game/data/table_row_reader.h"

namespace game {

class DataReader {
  public:
    // Resource path prefix of every table.
    static constexpr std::string_view kDataPath = "Data/";
    // The largest table file read; the game's own are a few kilobytes.
    static constexpr std::uintmax_t kMaxTableBytes = 1u << 20;

    // The records of table fileName, or nullopt (with the warning "load data file error = " and the
    // name) when the resource does not load.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<T>> LoadImportData(std::string_view fileName);

    // The records in text, read as table tableName (the name only goes into messages).
    template <class T>
    [[nodiscard]] static std::vector<T> ParseTable(std::string_view text, std::string_view tableName);

    // Records keyed by their field keyName, in file order; nullopt when the list is none, empty when
    // T has no such field. The field's type must be K.
    template <class K, class T>
    [[nodiscard]] static std::optional<OrderedMap<K, T>> LoadTable(std::string_view fileName,
                                                                   std::string_view keyName);
    template <class K, class T>
    [[nodiscard]] static std::optional<OrderedMap<K, T>> LoadTable(const std::optional<std::vector<T>>& list,
                                                                   std::string_view keyName);
    // The int32-keyed form the game's tables use.
    template <class T>
    [[nodiscard]] static std::optional<OrderedMap<std::int32_t, T>> LoadTableInt(std::string_view fileName,
                                                                                 std::string_view keyName) {
        return LoadTable<std::int32_t, T>(fileName, keyName);
    }

    // Records grouped by their field keyName, each group in file order; empty when the list is none
    // or T has no such field.
    template <class K, class T>
    [[nodiscard]] static OrderedMap<K, std::vector<T>> LoadTableList(std::string_view fileName,
                                                                     std::string_view keyName);
    template <class K, class T>
    [[nodiscard]] static OrderedMap<K, std::vector<T>> LoadTableList(
        const std::optional<std::vector<T>>& list, std::string_view keyName);

    // The record for key, or null (also for a missing map).
    template <class K, class T>
    [[nodiscard]] static const T* GetTableRow(const OrderedMap<K, T>* map, const K& key) {
        return map ? map->Find(key) : nullptr;
    }
    template <class K, class T>
    [[nodiscard]] static const T* GetTableRow(const std::optional<OrderedMap<K, T>>& map, const K& key) {
        return map ? map->Find(key) : nullptr;
    }
    // The group for key, or null (also for a missing map).
    template <class K, class T>
    [[nodiscard]] static const std::vector<T>* GetTableList(const OrderedMap<K, std::vector<T>>* map,
                                                            const K& key) {
        return map ? map->Find(key) : nullptr;
    }

    // The bytes of the text resource at path, or nullopt when there is no such text resource.
    [[nodiscard]] static std::optional<std::string> GetBytes(std::string_view path);

  private:
    // The repeats of each kind of fault in one table: the first of a kind is logged in full, the
    // rest are counted, and Report tells them in one line per kind.
    class Repeats {
      public:
        // True for the first fault of kind (which the caller then logs); later ones are counted,
        // with place ("line 7", "key 30") kept for the first few.
        bool First(std::string_view kind, std::string_view place);
        // One line for kind if it repeated, "table T: <what>: N more like the one above (places)", at
        // level; once.
        void Report(std::string_view table, std::string_view kind, std::string_view what,
                    engine::LogLevel level);

      private:
        // The first few places are enough to find the fault; a table may repeat it a million times.
        static constexpr std::size_t kPlacesShown = 5;
        struct Kind {
            std::string name;
            std::size_t more = 0;
            std::vector<std::string> places;  // distinct, the first kPlacesShown
        };
        std::vector<Kind> mKinds;
    };

    // Text of table fileName, logging the load warning when it is missing.
    static std::optional<std::string> LoadTableText(std::string_view fileName);
    static bool IsMarkerCell(const std::string& cell) { return cell.find('*') != std::string::npos; }
    static void WarnCell(std::string_view field, std::string_view text, bool isEnum, std::string_view id,
                         std::string_view reason);
    static void WarnExtraCells(std::string_view table, int line, std::size_t cells, std::size_t columns);
    static void WarnUnterminated(std::string_view table, int line);
    static void ErrorNoHeader(std::string_view table);
    static void LogDuplicateKey(std::string_view field, std::string_view keyName, std::string_view typeName,
                                std::size_t index, std::string_view keyText);

    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return std::to_string(key);
        }
    }
    // The key field of T called keyName, checked to hold a K; null when T has no such field.
    template <class K, class T>
    static const FieldInfo<T>* KeyField(std::string_view keyName) {
        const FieldInfo<T>* field = FindField<T>(keyName);
        assert((!field || field->typeTag == FieldTypeTag<K>()) && "key field read as the wrong type");
        if (field && field->typeTag != FieldTypeTag<K>()) return nullptr;
        return field;
    }
};

// ---- implementation -------------------------------------------------------------------------------

template <class T>
std::vector<T> DataReader::ParseTable(std::string_view text, std::string_view tableName) {
    std::vector<T> records;
    TableRowReader reader(text);
    std::vector<std::string> cells;

    bool hasHeader = false;
    while (reader.ReadRow(cells)) {
        if (reader.Unterminated()) {
            WarnUnterminated(tableName, reader.RowLine());
            break;
        }
        if (IsMarkerCell(cells.front())) {
            hasHeader = true;
            break;
        }
    }
    if (!hasHeader) {
        ErrorNoHeader(tableName);
        return records;
    }

    std::vector<const FieldInfo<T>*> columns;
    columns.reserve(cells.size() - 1);
    for (std::size_t i = 1; i < cells.size(); ++i) columns.push_back(FindField<T>(cells[i]));

    std::string reason;
    Repeats repeats;
    std::string place;
    while (reader.ReadRow(cells)) {
        if (reader.Unterminated()) {
            WarnUnterminated(tableName, reader.RowLine());
            break;
        }
        if (!IsMarkerCell(cells.front())) continue;  // comments, notes and blank separator rows
        const std::size_t dataCells = cells.size() - 1;
        if (dataCells > columns.size()) {
            place = "line " + std::to_string(reader.RowLine());
            if (repeats.First("extra", place))
                WarnExtraCells(tableName, reader.RowLine(), dataCells, columns.size());
        }
        T& record = records.emplace_back();
        const std::size_t used = dataCells < columns.size() ? dataCells : columns.size();
        for (std::size_t i = 0; i < used; ++i) {
            const std::string& cell = cells[i + 1];
            const FieldInfo<T>* field = columns[i];
            if (cell.empty() || !field) continue;
            reason.clear();
            if (!field->assign(record, cell, reason)) {
                place = "line " + std::to_string(reader.RowLine());
                if (repeats.First(field->name, place)) {
                    WarnCell(field->name, cell, field->isEnum, cells.size() > 1 ? cells[1] : std::string(),
                             reason);
                }
                field->reset(record);
            }
        }
    }
    repeats.Report(tableName, "extra", "extra cells, ignored", engine::LogLevel::Warning);
    for (const FieldInfo<T>* field : columns) {
        if (!field) continue;
        repeats.Report(tableName, field->name,
                       std::string("a cell of ")
                           .append(field->name)
                           .append(" that does not convert, left at the default"),
                       engine::LogLevel::Warning);
    }
    return records;
}

template <class T>
std::optional<std::vector<T>> DataReader::LoadImportData(std::string_view fileName) {
    std::optional<std::string> text = LoadTableText(fileName);
    if (!text) return std::nullopt;
    return ParseTable<T>(*text, fileName);
}

template <class K, class T>
std::optional<OrderedMap<K, T>> DataReader::LoadTable(std::string_view fileName, std::string_view keyName) {
    return LoadTable<K, T>(LoadImportData<T>(fileName), keyName);
}

template <class K, class T>
std::optional<OrderedMap<K, T>> DataReader::LoadTable(const std::optional<std::vector<T>>& list,
                                                      std::string_view keyName) {
    if (!list) return std::nullopt;
    OrderedMap<K, T> map;
    const FieldInfo<T>* field = KeyField<K, T>(keyName);
    if (!field) return map;
    map.Reserve(list->size());
    Repeats repeats;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const T& record = (*list)[i];
        const K& key = *static_cast<const K*>(field->address(record));
        if (!map.Insert(key, record)) {
            const std::string keyText = KeyText(key);
            if (repeats.First("key", "key " + keyText)) {
                LogDuplicateKey(field->name, keyName, RecordInfo<T>::Name, i, keyText);
            }
        }
    }
    repeats.Report(RecordInfo<T>::Name, "key",
                   std::string("a record whose ").append(keyName).append(" is already in the map, dropped"),
                   engine::LogLevel::Error);
    return map;
}

template <class K, class T>
OrderedMap<K, std::vector<T>> DataReader::LoadTableList(std::string_view fileName, std::string_view keyName) {
    return LoadTableList<K, T>(LoadImportData<T>(fileName), keyName);
}

template <class K, class T>
OrderedMap<K, std::vector<T>> DataReader::LoadTableList(const std::optional<std::vector<T>>& list,
                                                        std::string_view keyName) {
    OrderedMap<K, std::vector<T>> map;
    if (!list) return map;
    const FieldInfo<T>* field = KeyField<K, T>(keyName);
    if (!field) return map;
    for (const T& record : *list) {
        map.GetOrAdd(*static_cast<const K*>(field->address(record))).push_back(record);
    }
    return map;
}

}  // namespace game
