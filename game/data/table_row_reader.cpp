#include "game/data/table_row_reader.h"

namespace game {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

void TableRowReader::SkipLineEnd() {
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
    if (mPos >= n) return false;
    mRowLine = mLine;

    for (;;) {
        std::string& cell = cells.emplace_back();
        if (mText[mPos] == '"') {
            ++mPos;
            for (;;) {
                if (mPos >= n) {
                    mUnterminated = true;
                    return true;
                }
                const char c = mText[mPos];
                if (c == '"') {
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
                    cell += c;
                    ++mPos;
                }
            }
        }
        // Unquoted text, or whatever follows a closing quote, up to the next comma or line end.
        while (mPos < n && mText[mPos] != ',' && !IsLineEnd(mText[mPos])) {
            if (mText[mPos] == '\\' && mPos + 1 < n && mText[mPos + 1] == 'n') {
                cell += '\n';
                mPos += 2;
            } else {
                cell += mText[mPos];
                ++mPos;
            }
        }
        if (mPos >= n || IsLineEnd(mText[mPos])) return true;
        ++mPos;  // the comma
        if (mPos >= n || IsLineEnd(mText[mPos])) return true;
    }
}

}  // namespace game
