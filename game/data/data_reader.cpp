/*
 * Turns the text of table cells into typed values and does the file access, logging and fault
 * counting behind the table templates. A conversion writes its output only when the whole cell is
 * valid; otherwise it sets a reason, which ends up in the cell's warning. LoadTableText runs
 * before any parsing, so a table that is too large or absent never reaches the row loop. While
 * rows or keys are processed, Repeats::First decides whether a fault is logged in full, and
 * Repeats::Report must follow the loop to tell the rest.
 */
#include "game/data/data_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/resources.h"

namespace game {

namespace detail {
// Returns a view into the caller's text, so the result lives no longer than that text. For "  12 "
// first is 2 and last is 3, which gives the two characters "12".
std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    // An all-blank cell must leave here, because substr throws when its start is npos. The number
    // parsers then reject the empty view.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}
}  // namespace detail

namespace {

// from_chars takes no leading plus; the table format allows one.
std::string_view StripPlus(std::string_view t) {
    // The plus stays when another sign follows, so "+-5" is rejected instead of being read as -5.
    // A lone "+" stays too and fails to parse.
    if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    return t;
}

// Only a is folded, and only its ASCII letters, so b must be given in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

bool ParseTableValue(std::string_view text, std::int32_t& out, std::string& reason) {
    const std::string_view t = StripPlus(detail::TrimBlanks(text));
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
    // Parsing into 64 bits lets 1000001 convert and then fail the range test. Digits too long even
    // for 64 bits set result_out_of_range and count as the same fault.
    const bool outOfRange = ec == std::errc::result_out_of_range ||
                            (ec == std::errc() && (value > kMaxTableInteger || value < -kMaxTableInteger));
    // Syntax is judged before range. "12.5" stops at the point, so end falls short of the cell's
    // end and it is not an integer; a long run of digits is consumed whole and goes on to the
    // range message.
    if (t.empty() || end != t.data() + t.size() || (ec != std::errc() && !outOfRange)) {
        reason = "is not a decimal integer";
        return false;
    }
    if (outOfRange) {
        reason = "is outside -1000000 to 1000000, the range of a table integer";
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ParseTableValue(std::string_view text, float& out, std::string& reason) {
    const std::string_view t = StripPlus(detail::TrimBlanks(text));
    float value = 0;
    // from_chars ignores the locale, so "1,5" stops at the comma and is rejected on every machine.
    // Exponents such as "2e3" are accepted.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // Infinities and NaN are not tuning values: a speed or a chance of NaN would spread through
    // every formula that reads it.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
        reason = "is not a finite number with a point as decimal separator";
        return false;
    }
    out = value;
    return true;
}

bool ParseTableValue(std::string_view text, bool& out, std::string& reason) {
    const std::string_view t = detail::TrimBlanks(text);
    if (EqualsIgnoreCase(t, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "false")) {
        out = false;
        return true;
    }
    reason = "is not True or False";
    return false;
}

// Text never fails to convert and is not trimmed, so blanks around it are kept.
bool ParseTableValue(std::string_view text, std::string& out, std::string& /*reason*/) {
    out.assign(text);
    return true;
}

std::optional<std::string> DataReader::GetBytes(std::string_view path) {
    return engine::Resources::LoadText(path);
}

bool DataReader::Repeats::First(std::string_view kind, std::string_view place) {
    auto it = std::find_if(mKinds.begin(), mKinds.end(), [kind](const Kind& k) { return k.name == kind; });
    if (it == mKinds.end()) {
        mKinds.push_back(Kind{std::string(kind), 0, {}});
        return true;
    }
    // The first fault's place is not stored, and a place already listed is not added twice, though
    // its fault is still counted below.
    if (it->places.size() < kPlacesShown &&
        std::find(it->places.begin(), it->places.end(), place) == it->places.end()) {
        it->places.emplace_back(place);
    }
    ++it->more;
    return false;
}

void DataReader::Repeats::Report(std::string_view table, std::string_view kind, std::string_view what,
                                 engine::LogLevel level) {
    auto it = std::find_if(mKinds.begin(), mKinds.end(), [kind](const Kind& k) { return k.name == kind; });
    if (it == mKinds.end() || it->more == 0) return;
    engine::Log::Write(level,
                       fmt::format("table {}: {}: {} more like the one above ({}{})", table, what, it->more,
                                   fmt::join(it->places, ", "), it->more > it->places.size() ? ", ..." : ""));
    // Clearing the count keeps a second call silent. ParseTable reports once per column, and two
    // columns with the same header name share one kind.
    it->more = 0;
}

std::optional<std::string> DataReader::LoadTableText(std::string_view fileName) {
    std::string path(kDataPath);
    path += fileName;
    // The size is checked before the read, so an oversized file is not loaded into memory. Exactly
    // 1048576 bytes still passes; when no size is available, GetBytes decides.
    if (const std::optional<std::uintmax_t> size = engine::Resources::TextSize(path);
        size && *size > kMaxTableBytes) {
        engine::Log::Error("table {} is {} bytes, over the {} KiB a table may hold; not loaded", fileName,
                           *size, kMaxTableBytes / 1024);
        return std::nullopt;
    }
    std::optional<std::string> text = GetBytes(path);
    if (!text) engine::Log::Warning(std::string("load data file error = ").append(fileName));
    return text;
}

void DataReader::WarnCell(std::string_view field, std::string_view text, bool isEnum, std::string_view id,
                          std::string_view reason) {
    std::string message = " fieldinfo=";
    message.append(field).append(" fieldinfoValue=").append(text);
    if (isEnum) {
        message.append(" ").append(reason);
    } else {
        // The ID is whatever the row's first data cell holds, whichever column that is.
        message.append("  ID ").append(id).append(" ").append(reason);
    }
    engine::Log::Warning(message);
}

void DataReader::WarnExtraCells(std::string_view table, int line, std::size_t cells, std::size_t columns) {
    engine::Log::Warning("table {} line {}: {} data cells for {} columns, the extra cells are ignored", table,
                         line, cells, columns);
}

// ParseTable stops at this row, so later rows are not read, while records already built are kept.
void DataReader::WarnUnterminated(std::string_view table, int line) {
    engine::Log::Warning("table {} line {}: a quoted cell is never closed, the row is dropped", table, line);
}

// The caller still gets an empty list, not nullopt, so LoadTable builds an empty map from it.
void DataReader::ErrorNoHeader(std::string_view table) {
    engine::Log::Error("table {} has no header row (a row whose first cell holds *), no records loaded",
                       table);
}

// The index is the record's zero-based position among the parsed records; comment rows and the
// header are not counted in it.
void DataReader::LogDuplicateKey(std::string_view field, std::string_view keyName, std::string_view typeName,
                                 std::size_t index, std::string_view keyText) {
    engine::Log::Info(std::string(field).append(" ").append(keyName));
    engine::Log::Info(typeName);
    engine::Log::Info(std::to_string(index));
    engine::Log::Error(keyText);
    engine::Log::Error("a record with this key is already in the map; the first one stays");
}

}  // namespace game
