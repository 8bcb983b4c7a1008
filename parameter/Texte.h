// Language and the texts shared by every subsystem.
#pragma once

#include <array>

// A text in German, English and French, indexed by `sprache`.
using Text3 = std::array<const char *, 3>;

// 0 German, 1 English, 2 French; a setting of the program.
inline int sprache = 0;

// The text of t in the current language (German when `sprache` is out of range).
inline const char *TXT(const Text3 &t)
{
    return t[(sprache >= 0 && sprache <= 2) ? sprache : 0];
}

inline constexpr Text3 txtMeldungsTitel = {"VEXO QM4/QM5 Mitteilung", "VEXO QM4/QM5 Message",
                                           "VEXO QM4/QM5 Information"};
inline constexpr Text3 txtBestaetigungsTitel = {"VEXO QM4/QM5 Bestätigung", "VEXO QM4/QM5 Confirm",
                                                "VEXO QM4/QM5 Confirmation"};
inline constexpr Text3 txtFehlerTitel = {"Fehler", "Error", "Erreur"};
// What a value may be: the numeric fields' limits, the inputs of a signal type.
inline constexpr Text3 txtEinstellbereich = {"Einstellbereich:", "Setting range:", "Plage de réglage:"};

// Trace switches: while set, the transfers, the measured values, the
// recording transfer and the limit check print to the trace window.
inline int testAusgabe = 0;
inline int testAusgabeData = 0;
inline int testAusgabeAufz = 0;
inline int testAusgabePar = 0;
