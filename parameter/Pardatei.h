// The "*.par" parameter file of one card slot: its line layout, the version
// classes of older files, the writer's text and the reader's parse. Pure
// model code; the dialogs around saving and loading are in Parfile.h and
// shell/Parameterladen.h.
//
// Layout (one item per line, CR LF, Windows-1252 texts, numbers in the C
// locale: integers "%i", doubles "%f"): 12 header lines, an axis block for
// axis 0 (131 lines) and axis 1 (97 lines) of the slot, then 16 profile
// blocks (the profile's axis, six lines per record, "E").
#pragma once

#include "parameter/Zeilenquelle.h"
#include "parameter/Profilwerte.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char *PRODUKT_ZEILE = "VEXO QM4/QM5";
inline constexpr const char *PRODUKT_ZEILE_ALT = "VEXO QM430";
inline constexpr const char *DATEI_VERSION = "1.8";
inline constexpr int EIGENE_DATEI_KLASSE = 9;

// Version class 0..9 of a file's version line (case ignored), -1 unknown.
int PAR_DATEI_VERSION_NUMMER(std::string_view text);

// 1 when a file of class versionsKlasse holds parameter parNr (19 and
// above) in the block of axis achse (0/1): *selektor the set selector of
// its elements, *maxElement the last element (0 one line), *mitElement 1
// when the element goes to the dictionary as its element argument (19).
// 0 when the file does not hold it. Any out pointer may be null.
int SELECT_PAR_LADEN(int parNr, int achse, int versionsKlasse, int **selektor, int *maxElement,
                     int *mitElement);

// For a class below 7 moves number 60 behind 93 in reihenfolge (the old
// order). 0 moved or nothing to move, 1 when 60 or 93 is missing.
int LADEWERT_VERSIONEN(int versionsKlasse, std::array<std::int16_t, 139> &reihenfolge);

// 1 for the product line of a parameter file (case ignored).
bool PRODUKT_ZEILE_GUELTIG(std::string_view zeile);

// The address and type of element `element` of parNr for the current slot
// and axis, the element taken by the parameter's own selector (bus, set,
// channel or element); null when there is none. Selectors are unchanged.
const void *PARDATEI_WERT(int *typ, int parNr, int element);

// The file of the current slot `QM4_nummer` as it goes to disk. The stored
// name line is `dateiname`. Selection and set selectors are unchanged.
std::string PARDATEI_TEXT();

// ---- Reading ------------------------------------------------------------------

// One value line of an axis block as read. element -1 for a digital image
// given as one text line.
struct ParDateiWert {
    int nummer = 0;
    int element = 0;
    std::string text; // the line (UTF-8), for texts and characters
    int ganz = 0;
    double zahl = 0.0;
};

struct ParDateiBlock {
    bool vorhanden = false; // the block's axis name line was read
    std::string achsname;
    std::vector<ParDateiWert> werte;
    bool grobGrenzePruefen = false; // the walk passed 98 in a file below class 9
};

struct ParDateiProfil {
    int achse = 0;
    std::vector<Sequenz> saetze;
};

// What a file holds. The texts are UTF-8, cut to the widths kept for them.
struct ParDateiInhalt {
    int klasse = -1;
    std::string produkt, version, datum, zeit, name, kartentyp, hwKonfig, netzKonfig, bearbeiter;
    std::array<std::string, 3> bemerkungen;
    bool hatHwKonfig = false;  // class 3 and above
    bool hatNetzKonfig = false;
    bool nameGelesen = false;  // the stored name line was there and not empty
    std::array<ParDateiBlock, 2> bloecke;
    std::vector<ParDateiProfil> profile; // as far as they were read
    bool beschaedigt = false;            // a missing, unreadable or bad line
    bool leseFehler = false;             // the file itself could not be read
};

// How far a parse went.
inline constexpr int PARSE_FREMD = -1;   // not a parameter file (line 1)
inline constexpr int PARSE_VERSION = -2; // a version the program cannot read
inline constexpr int PARSE_KOPF = 1;     // header only: the lines up to the remarks
inline constexpr int PARSE_GANZ = 2;     // everything

// Reads a file from quelle into inhalt: with nurKopf the header only (the
// file information), else the whole file. PARSE_FREMD / PARSE_VERSION
// stop after line 1 / 2. A value that does not scan, is not finite or
// lies outside its type counts as damage and is left out (the set keeps
// its default there).
int PARDATEI_LESEN(ZeilenQuelle &quelle, ParDateiInhalt &inhalt, bool nurKopf);

// Puts the values of block achse into the current slot at network axis
// netzAchse (the profile blocks are taken over separately). Selection and
// set selectors are unchanged afterwards.
void PARDATEI_BLOCK_UEBERNEHMEN(const ParDateiBlock &block, int achse, int netzAchse);
