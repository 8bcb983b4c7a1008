// The file information dialog of a parameter set: date, time, file name,
// card type, operator and remarks of the set's header.
#pragma once

#include <array>
#include <string>

// The header a dialog shows.
struct DateiKopf {
    std::string datum, zeit, name, kartentyp, bearbeiter;
    std::array<std::string, 3> bemerkungen;
};

// modus 1 before a new file is written: the clock runs into the slot's
// date and time, operator and remarks are edited and taken on Save; 2 a
// file about to be loaded (kopf, nothing editable, "Open"); 3 the current
// set's header, view only. 1 confirmed, 0 cancelled (always 0 in mode 3).
int DATEI_INFORM(int modus);
int DATEI_INFORM_KOPF(int modus, const DateiKopf &kopf);
