#pragma once
// The document writer's workbook: one sheet per printed report, through
// libxlsxwriter.
#include <string>
#include <vector>

#include "platform/printing/document.h"

namespace pw {

// The workbook as bytes. Throws std::runtime_error when the library fails.
// Each sheet prints one page wide, its heads on every page, its charts
// whole on a page after the table.
std::string renderWorkbook(const std::vector<doc::Report>& reports, Paper paper = Paper::Letter);

// A sheet's name from the report's: what comes before "$PENNYWIT", 31
// characters at most, numbered from the second of a name on.
std::string sheetName(const std::string& reportName, std::vector<std::string>& taken);

}  // namespace pw
