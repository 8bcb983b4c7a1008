// The file information dialog of a parameter set: date, time, file name,
// card type, operator and remarks of the set's header.
#pragma once

// modus 1 before a new file is written: the clock runs into the slot's
// date and time, operator and remarks are edited and taken on Save; 2 the
// header with an "Open" button, nothing editable (File > Open does not use
// it); 3 the current set's header, view only. 1 confirmed, 0 cancelled
// (always 0 in mode 3).
int DATEI_INFORM(int modus);
