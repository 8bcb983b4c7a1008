// The settings file konfig.kon: language, card kind, the download-pending
// flag, baud rate, serial port and print setting, kept across runs in
// $XDG_DATA_HOME/vexo/ (~/.local/share/vexo/ when that is not set).
#pragma once

#include <optional>
#include <string>

// Print setting 1..4 (the report printing reads it).
inline int druckSchnittstelle = 1;

// The file's full path, built fresh on every access.
std::string KONFIG_PFAD();
// The folder that holds it.
std::string KONFIG_ORDNER();

// modus 0 reads everything (sprache, baudrate, comPort, druckSchnittstelle,
// *achsAnzahl, *flag); modus 1 only *flag and nothing else. 0 complete;
// -1 complete, language not chosen (English used); 1 missing, unreadable
// or invalid (modus 0: all defaults; *flag 0 in both modes); 2, 3, 4 the
// older 1-, 2- and 3-character forms of line 1 (what they lack defaulted).
int KONFIGURATION_LADEN(int *flag, int *achsAnzahl, int modus);

// Writes the file from sprache, the axis count of the current slot's
// hardware profile, flag, baudrate, comPort and druckSchnittstelle. The
// old file is replaced only by a completely written new one. Silent; 0
// written, -1 not (the old file is then as it was).
int KONFIGURATION_SPEICHERN(int flag);
