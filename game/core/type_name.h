// TypeName: a class's own name as text, for log lines such as a duplicate singleton's warning.
//
// Read from the compiler's function signature at compile time, so it costs nothing at run time and
// works for incomplete types. Namespaces are dropped ("game::GameController" reads
// "GameController"); template arguments are kept as the compiler spells them.
#pragma once

#include <string_view>

namespace game {

namespace detail {
constexpr std::string_view StripNamespaces(std::string_view name) {
    const std::size_t angle = name.find('<');
    const std::string_view head = name.substr(0, angle);
    const std::size_t colons = head.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}
}  // namespace detail

template <class T>
constexpr std::string_view TypeName() {
#if defined(__clang__) || defined(__GNUC__)
    // GCC: "... TypeName() [with T = game::Foo; std::string_view = ...]"; clang: "... [T = game::Foo]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = signature.find(marker) + marker.size();
    constexpr std::size_t end = signature.find_first_of(";]", start);
    return detail::StripNamespaces(signature.substr(start, end - start));
#else
#error "TypeName needs GCC or clang"
#endif
}

}  // namespace game
