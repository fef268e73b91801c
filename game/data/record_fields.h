// Record fields: how a configuration table's columns reach a record's members.
//
// Every record type lists its columns once, in a RecordInfo specialisation beside the record: a
// name and a member pointer per field, made with LINKRUN_FIELD. The table loader matches header
// cells against these names and converts each cell through the entry's function pointers, so no
// record needs per-column code and adding a column is one line.
//
//   template <> struct RecordInfo<SkinItemData> {
//       static constexpr std::string_view Name = "SkinItemData";
//       static constexpr std::array Fields{LINKRUN_FIELD(SkinItemData, ID), ...};
//   };
//
// Supported member types: std::int32_t, float, bool, std::string and enumerations with EnumInfo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/data/enum_info.h"

namespace game {

// Specialise for each record type: `Name` (the type's name, for logs) and `Fields` (FieldInfo<T>
// entries in declaration order).
template <class T>
struct RecordInfo;

// The largest integer a table cell may hold, either sign. The game's tuning stays in four digits;
// the bound keeps any sum of table values with a stored record (at most a billion) inside int.
inline constexpr std::int32_t kMaxTableInteger = 1'000'000;

// Text-to-value conversions of the table format. Each trims blanks around the text, returns false on
// failure and then says why in `reason`; `out` is left alone on failure.
bool ParseTableValue(std::string_view text, std::int32_t& out, std::string& reason);
bool ParseTableValue(std::string_view text, float& out, std::string& reason);
bool ParseTableValue(std::string_view text, bool& out, std::string& reason);
// Text is taken unchanged.
bool ParseTableValue(std::string_view text, std::string& out, std::string& reason);
// An exact member name or a decimal number (any value, declared or not).
template <class E>
requires std::is_enum_v<E>
bool ParseTableValue(std::string_view text, E& out, std::string& reason);

// One column of a record type.
template <class T>
struct FieldInfo {
    std::string_view name;
    bool isEnum;
    // Identifies the member's type, so a key lookup can check it reads the type it expects.
    const void* typeTag;
    // Converts the cell text into the member; false (with the reason) when it does not convert.
    bool (*assign)(T& record, std::string_view text, std::string& reason);
    // Puts the member back to its value-initialised default (0, false, empty).
    void (*reset)(T& record);
    // The member's address, read through typeTag's type.
    const void* (*address)(const T& record);
};

namespace detail {
template <class M>
inline constexpr char kTypeTag = 0;

template <class P>
struct MemberPointer;
template <class C, class M>
struct MemberPointer<M C::*> {
    using Class = C;
    using Member = M;
};
}  // namespace detail

// The type tag of member type M (compare with FieldInfo::typeTag).
template <class M>
[[nodiscard]] constexpr const void* FieldTypeTag() {
    return &detail::kTypeTag<M>;
}

template <auto Member>
[[nodiscard]] constexpr FieldInfo<typename detail::MemberPointer<decltype(Member)>::Class> MakeField(
    std::string_view name) {
    using C = typename detail::MemberPointer<decltype(Member)>::Class;
    using M = typename detail::MemberPointer<decltype(Member)>::Member;
    return FieldInfo<C>{
        name,
        std::is_enum_v<M>,
        FieldTypeTag<M>(),
        [](C& r, std::string_view text, std::string& reason) {
            return ParseTableValue(text, r.*Member, reason);
        },
        [](C& r) { r.*Member = M{}; },
        [](const C& r) -> const void* { return &(r.*Member); },
    };
}

// The field of T called `name` (exact case), or null.
template <class T>
[[nodiscard]] constexpr const FieldInfo<T>* FindField(std::string_view name) {
    for (const FieldInfo<T>& f : RecordInfo<T>::Fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

namespace detail {
std::string_view TrimBlanks(std::string_view text);
}  // namespace detail

template <class E>
requires std::is_enum_v<E>
bool ParseTableValue(std::string_view text, E& out, std::string& reason) {
    const std::string_view t = detail::TrimBlanks(text);
    if (auto member = EnumFromName<E>(t)) {
        out = *member;
        return true;
    }
    std::int32_t number = 0;
    std::string ignored;
    if (ParseTableValue(t, number, ignored)) {
        out = static_cast<E>(number);
        return true;
    }
    reason = "is not a member of ";
    reason += EnumInfo<E>::Name;
    return false;
}

}  // namespace game

// A FieldInfo entry for Type::member, named after the member.
#define LINKRUN_FIELD(Type, member) ::game::MakeField<&Type::member>(#member)
