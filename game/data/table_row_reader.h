// TableRowReader: splits configuration-table text into rows of cells.
//
// The format, as the game's table files are written:
// - A row ends at a carriage return or a line feed (CR LF counts once). Before each row every
//   character below code 32 is skipped, so blank lines and stray tabs between rows make no rows.
// - Cells are separated by commas. Text after the last comma is the last cell; a row that ends in a
//   comma has no empty last cell.
// - A cell that begins with a double quote runs to the next quote that is not doubled: commas inside
//   are text, "" is one quote, and line ends inside continue the cell on the next line, joined with
//   a line feed. A comma right after the closing quote ends the cell; any other text between the
//   closing quote and the next comma is kept as part of the cell. A quote later in a cell is text.
// - The two characters backslash and n become a line feed, inside quotes or not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableRowReader {
  public:
    explicit TableRowReader(std::string_view text) : mText(text) {}

    // Reads the next row into cells (cleared first, capacity kept). False when the text is used up.
    bool ReadRow(std::vector<std::string>& cells);

    // Line (from 1) on which the row last read starts.
    [[nodiscard]] int RowLine() const { return mRowLine; }
    // True when the row last read ran into the end of the text inside a quoted cell.
    [[nodiscard]] bool Unterminated() const { return mUnterminated; }

  private:
    // Consumes a line end at mPos (CR, LF or CR LF) and counts the line.
    void SkipLineEnd();

    std::string_view mText;
    std::size_t mPos = 0;
    int mLine = 1;
    int mRowLine = 0;
    bool mUnterminated = false;
};

}  // namespace game
