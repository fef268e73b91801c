// EnumInfo: the member names of the enumerations that configuration tables spell out.
//
// A table cell names an enumeration member exactly as declared ("ComputeByLength") or gives its
// number. Each enumeration used by a record specialises EnumInfo next to its declaration, listing
// its members in declaration order, so a member's value is its index in the list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

// Specialise with `static constexpr std::string_view Name` (the type's name) and
// `static constexpr std::array<std::string_view, N> Members` (names in declaration order).
template <class E>
struct EnumInfo;

// The member whose name is exactly `name`, or nullopt.
template <class E>
[[nodiscard]] constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto& members = EnumInfo<E>::Members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The member's name, or empty for a value outside the declared members (a table may give any
// number).
template <class E>
[[nodiscard]] constexpr std::string_view EnumName(E value) {
    const auto& members = EnumInfo<E>::Members;
    const auto v = static_cast<std::underlying_type_t<E>>(value);
    if (v < 0 || static_cast<std::size_t>(v) >= members.size()) return {};
    return members[static_cast<std::size_t>(v)];
}

}  // namespace game
