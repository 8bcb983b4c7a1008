// The parameter dictionary: every card parameter by number and index, its
// group and byte, type, text length, storage and scale factor, and the
// operations that reach a value for the current selection. Including this
// header gives every value variable (Parwerte.h), the profile group's
// globals, the value texts `wert` and the selection record.
#pragma once

#include "parameter/Parwerte.h"
#include "parameter/Wertpuffer.h"
#include "parameter/Profilwerte.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int ANZ_PARAMETER = 139;
inline constexpr int MAX_PAR_NR = 351;

// Value types (`WertTyp`).
inline constexpr int TYP_TEXT = 0;
inline constexpr int TYP_ZEICHEN = 1;
inline constexpr int TYP_INT = 2;
inline constexpr int TYP_DOUBLE = 3;

// What selects one value of a parameter's variable.
enum class ParIndex : std::int8_t {
    Keiner,      // one value
    Karte,       // QM4_nummer 0..15
    Achse,       // nrAktA 0..31
    AchsNr,      // nrAktiveAchse 0..1
    DrIst,       // drIstGruppe 0..1
    RegPar,      // regParGruppe 0..1
    DrRegPar,    // drRegParGruppe 0..1
    Bus,         // b_busWahl 0..1
    Kanal,       // sigAufzKanal 0..5
    Profil,      // profilNr 0..15
    Element,     // the element argument picks the value
    BildElement, // the element (0..31) is checked; the address is the image's start
};

// Where the scale factor is read from at the time of the call.
enum class ParSkal : std::int8_t {
    Keine,          // -1.0
    Magnetstrom,    // f_magnetstrom
    Regelzyklus,    // f_regelzyklus as double
    Prozent,        // f_prozent
    IstAufl,        // istAufl[nrAktA]
    IstAuflProfil,  // istAufl of the network axis of profilAchse[profilNr] on the current card
    LastDrAuflSatz, // lastDrAufl[nrAktA][drIstGruppe]
    LastDrAufl0,    // lastDrAufl[nrAktA][0]
    Milli,          // 0.001
    Trigger,        // SKAL_FAKTOR_AUFZ(trigKanal, 0, 0)
    DruckRegler,    // istAufl[nrAktA] on card-type digit '5', else lastDrAufl[nrAktA][0]
};

// Where a parameter's variable lives: its first value, the extents of its
// outer and inner index and their strides in bytes, and the type and text
// capacity of one value as the variable itself declares them.
struct ParOrt {
    void *basis = nullptr;
    int aussen = 1;
    int innen = 1;
    std::size_t schrittAussen = 0;
    std::size_t schrittInnen = 0;
    int typ = -1;
    int kapazitaet = 0;
};

// One row of the dictionary.
struct ParEintrag {
    int index;        // place in parNummern (-1 for 331-333)
    int nummer;       // parameter number
    char gruppe;      // group letter A..Q, ' ' none
    int byteNr;       // byte number in the group (19: first byte 2), 0 none
    const char *name; // internal name, the label of the traces ("" none)
    int typ;          // TYP_...
    int textLaenge;   // characters of a text value without NUL
    ParIndex aussen;  // outer index of the variable
    ParIndex innen;   // inner index
    ParSkal skal;     // scale factor
    ParOrt ort;
};

// The 139 parameters in index order, and 331-333 (not in the set).
extern const std::array<ParEintrag, ANZ_PARAMETER> parTabelle;
extern const std::array<ParEintrag, 3> parTabelleKarte;

// The row of a number (also 331-333); none for an undefined number.
const ParEintrag *PAR_EINTRAG(int parNr);

// Parameter numbers by index; the file reader may reorder it for an old
// file and restores it afterwards.
extern std::array<std::int16_t, ANZ_PARAMETER> parNummern;
// Index of each number 0..351; an undefined number reads 0.
inline std::array<std::uint8_t, MAX_PAR_NR + 1> parNrZuIndex{};
// Index of the first parameter of group k (A..Q without J); -1 for L.
inline constexpr std::array<std::int32_t, 16> gruppeErsterIndex = {17, 19, 22, 35, 54, 62, 67,  76,
                                                                   86, 88, -1, 89, 90, 91, 100, 110};

// Builds parNrZuIndex; once at start-up.
void INIT_PAR_INDEX();

// The index of parNr by a search of parNummern; -1 when not defined.
int PAR_INDEX(int parNr);

// Index and element addressed by a group command (0xC0-0xCF, 0xD0-0xDF) and
// a 1-based byte number; -1 (element 0) when there is none.
int GRUPPE_ZU_INDEX(int befehl, int byteNr, int *element);

// The address of the value of parNr, element, for the current selection;
// null when the number is undefined, the element or a selector (slot,
// axis, set, bus, channel, profile, or the index a scale factor needs) is
// out of range: the caller then skips the value. For a known number typ and
// textLaenge are set even then; an undefined number leaves typ unchanged
// and gives textLaenge 0. skalFaktor is -1.0 unless an address is given.
// Parameter 1 gives the address of the std::string `dateiname`.
void *SELECT_PAR_INFO(int *typ, int *textLaenge, double *skalFaktor, int parNr, int element);

// Selection of parameters for a transfer, by parameter index: auswahl '1'
// selected, element bit n = element n (0 = the parameter as a whole).
struct ParAuswahl {
    std::array<char, ANZ_PARAMETER> auswahl{};
    std::array<std::int32_t, ANZ_PARAMETER> element{};
};

void AUSWAHL_LOESCHEN(std::array<char, ANZ_PARAMETER> &auswahl,
                      std::array<std::int32_t, ANZ_PARAMETER> &element);
inline void AUSWAHL_LOESCHEN(ParAuswahl &a)
{
    AUSWAHL_LOESCHEN(a.auswahl, a.element);
}
