/*
 * Walks once through the table text and cuts it into rows of cells. ReadRow does the work and
 * leaves the position just before the line end; the next call skips that together with blank
 * lines. SkipLineEnd is the one place that counts lines, so each line end, quoted or not, must go
 * through it to keep RowLine right. The reader holds only a view, so the text must outlive it.
 */
#include "game/data/table_row_reader.h"

namespace game {
namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// First position from pos holding stop, a line end or a backslash (or the end): the run before it
// is plain text and is copied in one go.
std::size_t ScanTo(std::string_view text, std::size_t pos, char stop) {
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == stop || c == '\\' || IsLineEnd(c)) break;
        ++pos;
    }
    return pos;
}

}  // namespace

void TableRowReader::SkipLineEnd() {
    // The caller must already stand on a line end. CR LF moves two characters but counts one line.
    if (mText[mPos] == '\r' && mPos + 1 < mText.size() && mText[mPos + 1] == '\n') ++mPos;
    ++mPos;
    ++mLine;
}

bool TableRowReader::ReadRow(std::vector<std::string>& cells) {
    cells.clear();
    mUnterminated = false;
    const std::size_t n = mText.size();
    while (mPos < n && static_cast<unsigned char>(mText[mPos]) < 32) {
        if (IsLineEnd(mText[mPos])) {
            SkipLineEnd();
        } else {
            ++mPos;
        }
    }
    // Here cells is already empty, so a false result leaves no stale row behind.
    if (mPos >= n) return false;
    mRowLine = mLine;

    for (;;) {
        std::string& cell = cells.emplace_back();
        // mPos is inside the text here on every round: the checks before the loop and after each
        // comma see to that.
        if (mText[mPos] == '"') {
            ++mPos;
            for (;;) {
                if (mPos >= n) {
                    mUnterminated = true;
                    return true;
                }
                const char c = mText[mPos];
                if (c == '"') {
                    // Tested before the closing quote, or a doubled quote would end the cell
                    // early.
                    if (mPos + 1 < n && mText[mPos + 1] == '"') {
                        cell += '"';
                        mPos += 2;
                        continue;
                    }
                    ++mPos;
                    break;
                }
                if (IsLineEnd(c)) {
                    cell += '\n';
                    SkipLineEnd();
                } else if (c == '\\' && mPos + 1 < n && mText[mPos + 1] == 'n') {
                    cell += '\n';
                    mPos += 2;
                } else {
                    // Scanning starts one past mPos because the current character is already known
                    // to be text. A lone backslash would otherwise stop the scan at once and the
                    // loop would never advance.
                    const std::size_t end = ScanTo(mText, mPos + 1, '"');
                    cell.append(mText, mPos, end - mPos);
                    mPos = end;
                }
            }
        }
        // Unquoted text, or whatever follows a closing quote, up to the next comma or line end.
        while (mPos < n && mText[mPos] != ',' && !IsLineEnd(mText[mPos])) {
            if (mText[mPos] == '\\' && mPos + 1 < n && mText[mPos + 1] == 'n') {
                cell += '\n';
                mPos += 2;
            } else {
                const std::size_t end = ScanTo(mText, mPos + 1, ',');
                cell.append(mText, mPos, end - mPos);
                mPos = end;
            }
        }
        if (mPos >= n || IsLineEnd(mText[mPos])) return true;
        ++mPos;  // the comma
        // "a," gives one cell, while "a,,b" gives three with the middle one empty.
        if (mPos >= n || IsLineEnd(mText[mPos])) return true;
    }
}

}  // namespace game
