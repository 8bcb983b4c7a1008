// The print command: the parameter report to a printer or a text file.
#pragma once

// Asks for printer or file, gets the printer through the desktop's print
// dialog or the file through the file dialog, and writes the report.
void PAR_DRUCKEN();
