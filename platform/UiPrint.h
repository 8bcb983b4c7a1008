// Printing text through the desktop's printing system (the print dialog,
// the system's printers, "Print to PDF" where the platform offers it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The print dialog: the user chooses the printer and its settings. 1
// chosen (kept for PrintTextLines), 0 cancelled, negative on an error.
int PrintSelectPopup(std::string_view title);

// Why a job failed.
enum PrintFailure {
    PRINT_NOT_CHOSEN = -20,      // no printer was chosen
    PRINT_NOT_STARTED = -21,     // the printer did not take the job
    PRINT_FILE_UNWRITABLE = -22, // a print into a file: the file cannot be written
    PRINT_PAGE_FAILED = -23,     // a new page could not be started
    PRINT_NOT_FINISHED = -24,    // the job could not be finished
};

// Prints lines, one per text line in a fixed-pitch font, as one job of the
// printer chosen last, with as many pages as they need. 0, or a
// PrintFailure.
int PrintTextLines(const std::vector<std::string> &lines, std::string_view jobName);

// The printer chosen last by its name, or for a print into a file that
// file; empty when none was chosen.
std::string PrintTargetName();
