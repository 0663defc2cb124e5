#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/extensions/collection_extensions.h"

/// Comma-separated text in a dialect of our own. Cells are not put in quotes: a double quote is written
/// twice, and a comma within a cell as "," with its quotes.
namespace CSVReader {

/// A row that holds this anywhere is dropped.
constexpr std::string_view COMMENT_KEY = "[@comment]";

using Grid = Array2D<std::optional<std::string>>;

/// Cuts at line feeds; a carriage return stays in its row.
std::vector<std::string> SplitCsvGridByRows(std::string_view csvText);
/// An empty line has no cells. A comma at either end has an empty cell beyond it.
std::vector<std::string> SplitCsvLine(std::string_view line);
/// Has one spare column and one spare row. Those, and the cells past a row's end, are absent. A grid of
/// millions of cells is a `Base::FormatError`.
Grid SplitCsvGrid(std::string_view csvText);

void DebugOutputGrid(const Grid& grid);

/// The text as one cell.
std::string GetJsonStringWithCsvFormat(std::string_view json);

/// These two write keys and values as they are, for tools that run in the project's folder.
void SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData,
             const std::string& path = "Assets/Resources/Texts/Localisation/KeysData.csv");
/// Appends to Assets/Resources/Texts/<fileName>.csv.
void SaveLineToCSV(std::string_view key, std::string_view value, const std::string& fileName);

}  // namespace CSVReader
