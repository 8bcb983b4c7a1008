// What the profile generator decides apart from its window: the setpoint
// kind of a profile's axis, the limits of its value fields, the edits of
// the current record (take over, insert, delete) and the buffer, the field
// colours, the run modes of its test travel and the control states that
// follow from them, and the jog target.
#pragma once

#include "profiles/Profilspeicher.h"

// Setpoint kinds.
inline constexpr int SOLL_POSITION = 0;
inline constexpr int SOLL_DRUCK = 1;
inline constexpr int SOLL_KRAFT = 2;

// Of axis achse (0/1) of slot karte, network axis netzAchse.
int GENERATOR_SOLLART(int karte, int achse, int netzAchse);
// Its unit text ("" when the unit index is outside the tables).
const char *GENERATOR_EINHEIT(int karte, int achse, int netzAchse);

// The value fields of the buffer.
enum class GenFeld { SollPos, Geschw, Beschl, Verz, StopZeit };
struct GenGrenzen {
    double min = 0, max = 0, schritt = 0.01;
};
// Limits of a field for the profile's network axis netzAchse (-1 none).
GenGrenzen GENERATOR_GRENZEN(GenFeld feld, int netzAchse);

// The buffer from a record (values and link); the end record zeroes it.
void PUFFER_LADEN(const Sequenz *record);
// 1 when the buffer holds something else than the record.
int PUFFER_GEAENDERT(const Sequenz *record);

// The edits of the current record of profile profil. Each sets beaFlag for
// the card (3 take over into the end record, 2 into another, 1 insert, 0
// delete) and gives the record that is current afterwards; none when the
// store refused (its message was shown; the record stays current).
Sequenz *GEN_UEBERNEHMEN(Sequenz *aktuell);
Sequenz *GEN_EINFUEGEN(int profil, Sequenz *aktuell);
// The record that followed, loaded into the buffer; none when the record
// is not in the profile.
Sequenz *GEN_LOESCHEN(int profil, Sequenz *aktuell);

// Field colours 0xRRGGBB.
inline constexpr int FARBE_NORMAL = 0xFFFFFF;
inline constexpr int FARBE_WARNUNG = 0xFFFF00;
inline constexpr int FARBE_FEHLER = 0xFF3300;
struct GenFarben {
    int sollPos = FARBE_NORMAL, geschw = FARBE_NORMAL, beschl = FARBE_NORMAL, verz = FARBE_NORMAL;
};
// Mode 0 after a drawing with the effective ramps of the current sequence
// (whole numbers, taken absolute); mode 1 the target only (the others
// normal); any other mode all normal.
GenFarben GENERATOR_FARBEN(int modus, int netzAchse, int effAcc, int effDec);
// The plot background of the graph for the diagram type and an empty profile.
int GENERATOR_GRAPHGRUND(int typ, bool leer);

// Run modes of the test travel.
inline constexpr int LAUF_KEINE = -2;     // off line or empty profile
inline constexpr int LAUF_GESPERRT = -1;  // drive not enabled
inline constexpr int LAUF_BEREIT = 0;
inline constexpr int LAUF_DIREKT = 1;
inline constexpr int LAUF_AM_ZIEL = 2;
inline constexpr int LAUF_TIPP_RUECK = 3;
inline constexpr int LAUF_TIPP_VOR = 4;
inline constexpr int LAUF_TIPP_FERTIG = 5;
inline constexpr int LAUF_AM_START = 12;

// The axis moves: the upper half and the graph wait.
bool LAUF_BEWEGT(int modus);
// The mode after the card reported the end of the motion.
int LAUF_BEENDET(int modus);

// The control states of the window.
struct GenZustandEingabe {
    int modus = LAUF_GESPERRT;
    int seqNr = 0;
    bool ganzesProfil = false;
    bool endeAktuell = false; // the end record is current (delete dimmed)
    bool online = false;
    char kartentypNr = '0';
};
struct GenZustand {
    bool freigDimmed = false, startDimmed = false, homeDimmed = false, tippDimmed = false, gotoDimmed = false;
    bool gotoAn = false, freigAn = false;
    bool rueckRot = false, vorRot = false;
    // Locked fields (no arrows).
    bool nummernGesperrt = false, sollPosGesperrt = false;
};
GenZustand GENERATOR_ZUSTAND(const GenZustandEingabe &e);

// The jog target: target moved by step x count back or forward, kept in
// the limits of the target field.
double TIPP_ZIEL(double ziel, double schritt, int anzahl, bool vor, const GenGrenzen &g);

// The jog step of the test travel, kept for the run; -0.1 not set yet.
inline double tippSchritt = -0.1;
