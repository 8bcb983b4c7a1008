// The catalogue of the signals a card can record: for every signal its
// code, the number under which the current card knows it, its group and
// sub-selection (axis or input number), its kind, unit type and scaling
// class; and the texts of groups, sub-selections and units. It is built
// afresh for the current card whenever it is needed.
#pragma once

#include "parameter/Texte.h"

#include <array>
#include <string>

inline constexpr int ANZ_AUFZ_SIGNALE = 43;
inline constexpr int ANZ_AUFZ_GRUPPEN = 12;

// One row of the catalogue.
struct AufzTypEintrag {
    int code;       // signal code 0..42, -1 when the card cannot record it
    int signalNr;   // the card's number of it (the value of `sigAufzTyp`), -1 when not available
    int gruppe;     // group 0..11, -1 when the row is hidden
    int auswahl;    // sub-selection: axis 0/1, input or output 1000 + n, -1 none
    int art;        // 2 analog, 3 digital
    int einheitTyp; // 0 position, 1 pressure, 2 voltage, 3 analog input, -1 none
    int skalKlasse; // scaling class of the recording scale factor
};

// The 43 rows in list order: codes 0 to 8, 41, 42, then 9 to 40.
using AufzKatalog = std::array<AufzTypEintrag, ANZ_AUFZ_SIGNALE>;

// Group names (signal rings, report) and short names (channel captions).
struct AufzGruppenName {
    Text3 name;
    Text3 kurz;
};

// clang-format off
inline constexpr std::array<AufzGruppenName, ANZ_AUFZ_GRUPPEN> aufzGruppenNamen = {{
    {{"Sollwert", "Preset value", "Valeur de consigne"}, {"Soll", "Preset", "Val.consigne"}},
    {{"Istwert", "Actual value", "Valeur actuelle"}, {"Ist", "Actual", "Val.actuelle"}},
    {{"Regeldifferenz", "Regulation difference", "Différence de régulation"}, {"Regeldiff.", "Regul.diff.", "Diff.de régul."}},
    {{"Gleichl.Regeldif", "Synchronism diff.", "Diff. de synchronisme"}, {"Gl.Lauf Regeldiff.", "Synchron.diff.", "Diff.de synchr."}},
    {{"Druck-Istwert1", "Press.Actual Val.1", "Pression Val.actuelle 1"}, {"DruckIst1", "Press.Actual1", "Press.actuelle1"}},
    {{"DigitalEin", "DigitalIn", "Entrée Digitale"}, {"Digital Ein", "DigitalIn", "Entrée Dig."}},
    {{"DigitalAus", "DigitalOut", "Sortie Digitale"}, {"Digital Aus", "DigitalOut", "Sortie Dig."}},
    {{"Analogausgang", "Analog output", "Sortie Analogique"}, {"Analog Aus", "AnalogOut", "Sortie Anal."}},
    {{"AnalogEin", "AnalogIn", "Entr.Analogique"}, {"Analog Ein", "AnalogIn", "Entr.Anal."}},
    {{"Int.Analog Ref", "Int.Analog Ref", "Int.Anal.Réf."}, {"Int.Analog Ref", "Int.Analog Ref", "Int.Anal.Réf."}},
    {{"Speisespannung", "Supply voltage", "Tension d'alim."}, {"Speisesp.", "Supply volt.", "Alimentation"}},
    {{"Druck-Istwert2", "Press.Actual Val.2", "Pression Val.actuelle 2"}, {"DruckIst2", "Press.Actual2", "Press.actuelle2"}},
}};
// clang-format on

// The text of a group or unit that is not in its table.
inline constexpr const char *AUFZ_UNBEKANNT = "[?]";

// Builds the catalogue for the current card slot; always 0.
int LESE_AUFZ_TYPEN(AufzKatalog &katalog);

// The row whose signalNr is the argument; else the first available row;
// else 0.
int STRUCT_INDEX(const AufzKatalog &katalog, int signalNr);

// The first row of that group and sub-selection (hidden rows too); -1 none.
int SIG_AUFZ_TYP(const AufzKatalog &katalog, int gruppe, int auswahl);

// The name of group 0..11 in the current language; "[?]" for another.
const char *AUFZ_AUSWAHL_TEXT(int gruppe);

// The unit text of a signal of that unit type and sub-selection, in
// brackets; "[?]" when it cannot be told, empty for a digital signal.
void KANAL_EINHEIT(std::string &text, int einheitTyp, int auswahl);

// The sub-selection text (at most 50 characters, empty when the signal has
// none) and the unit text (at most 10) of recording channel kanal; a
// channel outside 0..5 gives an empty sub-selection and the unit "[?]".
// Always 0.
int AUFZ_ZUSATZ_EINH_TEXT(std::string &auswahlText, std::string &einheitText, const AufzKatalog &katalog,
                          int kanal);
