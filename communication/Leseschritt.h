// What the group read and the decoders of its commands share; not for
// other modules. A decoder reads its command (count values from the first
// byte code, or the whole group at the card's level) and stores what was
// received into the parameters; it returns 0 or the step's error.
#pragma once

#include "parameter/Textwert.h"
#include "parameter/Zeichensatz.h"

#include <span>
#include <string>

struct Leseschritt {
    int befehl = 0;
    int anzahl = 0;     // values from ersterByte (a whole read: set by the decoder)
    int ersterByte = 0; // byte code of the first value
    bool ganz = true;   // a whole group
    bool alleGruppen = false;
    // Kept over the steps of one call.
    int identitaet = 0; // 0, or 2 node number / 3 axis number not the addressed one
    bool grenzen = false;
    // The progress pop-up of the call, when it is shown.
    bool fortschritt = false;
    std::string titel;
    int gesamt = 0;
    int stand = 0;            // the bar's count of the all-groups read
    bool abgebrochen = false; // Cancel was pressed within the step
};

// Step error of a set echo that differs from the selector, or a set outside 0..1.
inline constexpr int FEHLER_SATZ = 2;
// Step error of a scale constant whose text does not read as a number: a
// failed try like a lost answer (nothing of the step is stored).
inline constexpr int FEHLER_UNLESBAR = 1;

using Dekodierer = int (*)(Leseschritt &);
// The decoder of a parameter group, or of a configuration, version or
// information read; null when the command has none.
Dekodierer GRUPPEN_DEKODIERER(int befehl);
Dekodierer INFO_DEKODIERER(int befehl);
// The decoder of a descriptor list (0xBE, 0x90..0x94).
Dekodierer DESKRIPTOR_DEKODIERER(int befehl);
// The decoder of the profile group (one sequence of a profile).
int PROFIL_GRUPPE_LESEN(Leseschritt &s);
// The decoder of the recording group (the channels one by one). In the
// all-groups read each channel's read is a step of the bar; Cancel there
// ends the step with SCHRITT_ENDE and abgebrochen, that channel unstored.
int AUFZ_GRUPPE_LESEN(Leseschritt &s);

// --- Reading and storing ---------------------------------------------------------------

// The command's values: count from the first byte code into `wert`.
int schrittLesen(const Leseschritt &s);
// A whole read asks for anzahl values from 0x20.
void ganzLesen(Leseschritt &s, int anzahl);

// How a received text becomes the stored value.
enum class Art {
    Ganzzahl, // a decimal integer
    Real,     // a real, times the parameter's scale factor
    Gerundet, // a real rounded to the nearest integer
    Zeichen,  // the first character
};
struct Feld {
    int position;
    int parNr;
    Art art;
    int element = 0;
    double schritt = 0.0; // a real: rounded to this step afterwards (0 none)
};
// Stores every received position of felder into its parameter for the
// current selection (a value the selection cannot hold is skipped).
void felderSpeichern(std::span<const Feld> felder);
void feldSpeichern(const Feld &f);

// Received position p as an integer: false when not received or unreadable.
bool intVon(int p, int &n);
// Received text of position p, trailing blanks cut at maxLen and the wire
// form turned back, into ziel as UTF-8; false when not received.
bool textVon(int p, int maxLen, std::string &ziel);
// The same in the card's own bytes, for texts that need another
// conversion first (the descriptors' DOS characters).
bool kartenTextVon(int p, int maxLen, std::string &ziel);
// A text into a store of N characters.
template <std::size_t N> void textAblegen(Text<N> &ziel, std::string_view utf8)
{
    ziel = utf8;
}
template <std::size_t N> void textSpeichern(int p, int maxLen, Text<N> &ziel)
{
    std::string t;
    if (textVon(p, maxLen, t))
        textAblegen(ziel, t);
}

// The selector write inside a read: the group with only its selector
// position, between the read's own MC_ON and MC_OFF. 0 or the write's
// error, which is the step's: the values that follow would rest on a set
// the card did not confirm.
int satzWaehlen(int schreibBefehl, int position);
// The selector write by the full group write, with the read's transfer
// closed around it (and the progress pop-up of a transfer mode removed).
// 0, the error of the read's MC_OFF or MC_ON, or SCHRITT_ENDE when the
// group write gave up (it has told the user and broken off) or was
// cancelled (then abgebrochen).
int satzSchreiben(Leseschritt &s, int schreibBefehl, int anzahl, int ersterByte);

// The trace of a stored value: "\nname=value" while `testAusgabe` is set.
void leseSpur(const std::string &text);
