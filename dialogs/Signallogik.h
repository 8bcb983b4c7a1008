// The rules of the command/actual signal dialog and its scaling aid that
// need no window: which signal kinds a card offers, the order of the type
// ring, the measuring-system classes behind the type warning, the
// adjusted-axes marker, the open-loop drive words, the two-point scaling
// and which wire address carries the offset and the pressure-set selector.
#pragma once

#include "parameter/Texte.h"

#include <array>
#include <string>
#include <vector>

// Signal kinds (item values of the kind ring).
inline constexpr int ART_SOLL = 0;
inline constexpr int ART_IST = 1;
inline constexpr int ART_LASTDRUCK = 2;
inline constexpr int ART_DRUCK1 = 4;
inline constexpr int ART_DRUCK2 = 5;

inline bool DRUCK_ART(int art)
{
    return art == ART_LASTDRUCK || art == ART_DRUCK1 || art == ART_DRUCK2;
}

// Signal types.
inline constexpr int ANZ_SIGTYPEN = 15;
inline constexpr int SIGTYP_PROFIL = 10;
inline bool SIGTYP_ANALOG(int typ)
{
    return typ >= 4 && typ <= 9;
}
// The type ring's order: incremental, SSI Gray, SSI binary, start/stop,
// the analog types, the profile.
inline constexpr std::array<short, ANZ_SIGTYPEN> sigTypReihenfolge = {0, 11, 1, 12, 13, 2, 14, 3,
                                                                      4, 5,  6, 7,  8,  9, 10};

// Measuring-system class of a type: 0 incremental, 1 SSI Gray, 2 SSI
// binary, 3 start/stop, -1 none (analog, profile, out of range).
int TYP_KLASSE(int typ);
// The class to warn about when the type goes from alt (-1 none) to neu,
// or -1 when no warning is due (same class, Gray and binary, or no
// measuring system).
int TYPWARNUNG_KLASSE(int alt, int neu);
// The warning text for class 0..3 in the current language.
std::string TYPWARNUNG_TEXT(int klasse);

// One item of the kind ring: its kind, ring text and heading.
struct SignalArtEintrag {
    int art;
    Text3 ring;
    Text3 kopf;
};
// The kinds a card offers, in ring order: card-type digit, version class
// and whether its load-pressure limitation is on.
std::vector<SignalArtEintrag> SIGNALARTEN(char kartentyp, char version, bool lastdruckBegrenzung);
// Whether the kinds 4 and 5 choose the pressure set on that card.
inline bool DRUCKSATZ_WAEHLBAR(char kartentyp, char version)
{
    return kartentyp == '4' && version >= '7';
}

// The adjusted-axes marker: whether a notice is due for card axis
// achseAufKarte after a refresh that did (geaendert) or did not replace a
// stored value; updates the marker (0 none, 1 axis 0, 2 axis 1, 3 both).
bool ANPASSUNG_MELDEN(int *marker, int achseAufKarte, bool geaendert);

// The open-loop drive of an axis: both words (0..1024) and which to send.
struct Stromantrieb {
    int a = 0, b = 0;
    int anzahl = 2;      // 1 or 2 words
    char erstesByte = ' '; // ' ' word A first, '!' word B alone
};
// percent -1 stops; direction 1 solenoid A, any other B.
Stromantrieb STROM_ANTRIEB(int prozent, int richtung, int letzteRichtung);

// The two-point scaling: the new resolution from the pairs (measured
// mean, wanted value). code 0 r in limits, SKAL_NAH the positions are too
// close, SKAL_AUFL the resolution is out of its limits.
inline constexpr int SKAL_NAH = 1;
inline constexpr int SKAL_AUFL = 2;
inline constexpr int SKAL_OFFSET = 3;
struct Skalierung {
    int code = 0;
    double aufl = 0;
};
Skalierung SKALIER_AUFLOESUNG(double aufl, double m1, double t1, double m2, double t2, double min, double max);
// The message of a rejected computation (SKAL_NAH, _AUFL, _OFFSET).
const Text3 &SKALIER_MELDUNG(int code);

// The first signal code of network axis a that lies outside its code
// range (unit, type, input, measuring mode, both pressure sets) as its
// parameter number, with the value; 0 when all are codes the dialog knows.
struct Codefehler {
    int parNr = 0;
    int wert = 0;
};
Codefehler SIGNALCODES_PRUEFEN(int a);
// The refusal of such a code in the current language.
std::string CODEFEHLER_TEXT(const Codefehler &f);
