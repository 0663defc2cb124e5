/*
 * Turns text of the comma-separated dialect into a grid, and writes key and value lines to disk.
 * SplitCsvGrid drives the reading: it takes rows from SplitCsvGridByRows, cuts them into cells
 * with SplitCsvLine, and moves the cells into a grid sized by the widest row.
 * GetJsonStringWithCsvFormat writes the marks for quotes and commas that SplitCsvLine reads back;
 * the two saving functions do not call it.
 */
#include "services/utilities/csv_reader.h"

#include "base/files.h"
#include "base/text.h"
#include "services/custom_debug.h"

namespace CSVReader {

namespace {

constexpr std::string_view QUOTE = "\"";
constexpr std::string_view DOUBLED_QUOTE = "\"\"";
constexpr std::string_view QUOTED_COMMA = "\",\"";

/// One very long row among many short ones would otherwise ask for more memory than there is.
constexpr std::size_t MOST_CELLS = 4'000'000;

std::string Line(std::string_view key, std::string_view value) {
    return Base::Format("{0},{1}\n", key, value);
}

}  // namespace

std::vector<std::string> SplitCsvGridByRows(std::string_view csvText) {
    std::vector<std::string> rows = Base::Split(csvText, '\n');
    std::erase_if(rows, [](const std::string& row) { return Base::Contains(row, COMMENT_KEY); });
    return rows;
}

std::vector<std::string> SplitCsvLine(std::string_view line) {
    if (line.empty()) {
        return {};
    }
    std::vector<std::string> cells(1);
    char previous = 0;
    // Doubled quotes are halved first, then a comma splits unless a quote stands right before it.
    // The line a,x","y gives the cells a and x","y, and the last loop turns the second into x,y.
    for (const char character : Base::Replace(line, DOUBLED_QUOTE, QUOTE)) {
        if (character == ',' && previous != '"') {
            cells.emplace_back();
        } else {
            cells.back() += character;
        }
        previous = character;
    }
    for (std::string& cell : cells) {
        cell = Base::Replace(cell, QUOTED_COMMA, ",");
    }
    return cells;
}

Grid SplitCsvGrid(std::string_view csvText) {
    std::vector<std::vector<std::string>> rows;
    int width = 0;
    for (const std::string& row : SplitCsvGridByRows(csvText)) {
        width = std::max(width, ArrayExtension::CountOf(rows.emplace_back(SplitCsvLine(row))));
    }
    // The size_t operand keeps the product out of int arithmetic. Both additions count the spare
    // column and row: 10 rows of at most 4 cells make 5 * 11 = 55.
    if ((width + std::size_t{1}) * (rows.size() + 1) > MOST_CELLS) {
        throw Base::FormatError("The table has too many cells.");
    }
    Grid grid(width + 1, ArrayExtension::CountOf(rows) + 1);
    for (int y = 0; y < ArrayExtension::CountOf(rows); ++y) {
        for (int x = 0; x < ArrayExtension::CountOf(rows[y]); ++x) {
            grid(x, y) = std::move(rows[y][x]);
        }
    }
    return grid;
}

void DebugOutputGrid(const Grid& grid) {
    // Both loops stop one short to leave out the spare row and column. A row whose first cell is
    // empty or absent is not logged.
    for (int y = 0; y + 1 < grid.Height(); ++y) {
        if (grid(0, y).value_or("").empty()) {
            continue;
        }
        std::string text;
        for (int x = 0; x + 1 < grid.Width(); ++x) {
            text += grid(x, y).value_or("") + ", ";
        }
        CustomDebug::Log(text);
    }
}

std::string GetJsonStringWithCsvFormat(std::string_view json) {
    // Quotes are doubled first, so that the quotes put around commas are not doubled too: a"b,c
    // becomes a""b","c.
    return Base::Replace(Base::Replace(json, QUOTE, DOUBLED_QUOTE), ",", QUOTED_COMMA);
}

void SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData, const std::string& path) {
    std::string text;
    for (const auto& [key, value] : keysData) {
        text += Line(key, value);
    }
    Base::Files::WriteAtomically(path, text);
}

void SaveLineToCSV(std::string_view key, std::string_view value, const std::string& fileName) {
    const std::string path = "Assets/Resources/Texts/" + fileName + ".csv";
    // The whole file is read and written again for one line, so the cost grows with the file. A
    // missing file counts as empty.
    const std::string before = Base::Files::Exists(path) ? Base::TextOf(Base::Files::ReadBytes(path)) : "";
    Base::Files::WriteAtomically(path, before + Line(key, value));
}

}  // namespace CSVReader
