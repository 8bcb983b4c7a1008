// The status line at the bottom of a panel (a row of up to 20 fields,
// widths in percent of the panel width), the main panel's use of it, and
// the main panel's status box.
#pragma once

#include <span>
#include <string_view>

inline constexpr int STATUSZEILE_MAX_FELDER = 20;
inline constexpr int STATUSZEILE_HOEHE = 19;

// Field colours by index: 0 grey (the background), 1 black, 2 red,
// 3 green, 4 yellow, 5 blue, 6 cyan, 7 magenta.
enum StatusFarbe : int { SF_GRAU, SF_SCHWARZ, SF_ROT, SF_GRUEN, SF_GELB, SF_BLAU, SF_CYAN, SF_MAGENTA };

// Builds the status line on a panel from n field widths in percent; a
// table that does not add up to 100 is warned about and replaced by equal
// widths (breiten[0] := -1, which asks for equal widths from the start).
void CreateStatuszeile(int panel, std::span<int> breiten, int n);
// Lays the fields out again for the panel's current size.
void SetSizeStatuszeile();
// The pixels each field needs for its widest text (0: none): a field gets
// at least that, the others share the rest by their percent; a panel too
// narrow for all of them has the fields by percent alone. Lays the line
// out again; the panel width at which every field has what it needs.
int MindestbreitenStatuszeile(std::span<const int> mindest);
// Writes a field, shortened to ".. " where it does not fit; colour indexes
// outside 0..7 give black text on grey. 0, or 1 for a field out of range.
int WriteStatuszeile(std::string_view text, int feld, int textFarbe, int hinterFarbe);
// The control of a field (0 when there is none), for tests and layout.
int STATUSZEILE_FELD(int feld);

// Gives each field of the main panel's status line the width of its
// widest text (the axis label in every language); the panel width at
// which all of them fit.
int STATUSZEILE_MINDESTBREITEN();

// Redraws the main title and part of the main panel's status line: 0 all,
// 1 axis, link, network and port, 2 the port, 3 the card-state fields.
// Returns teil.
int VEXO_STATUS_ANZEIGE(int teil);

// Appends "  " + text to the main panel's status box (stil 1 and 2 two
// emphasised styles, else plain) and shows the panel. 0.
int writeStatusLine(std::string_view text, int stil);
