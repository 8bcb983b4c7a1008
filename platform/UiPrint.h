// Printing text through the desktop's printing system (the print dialog,
// the system's printers, "Print to PDF" where the platform offers it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The print dialog: the user chooses the printer and its settings. 1
// chosen (kept for PrintTextLines), 0 cancelled, negative on an error.
int PrintSelectPopup(std::string_view title);

// Prints lines, one per text line in a fixed-pitch font, as one job of the
// printer chosen last, with as many pages as they need. 0, or negative
// when no printer was chosen or the job failed.
int PrintTextLines(const std::vector<std::string> &lines, std::string_view jobName);
