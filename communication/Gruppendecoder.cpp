// The decoders of the parameter groups: how many values a whole group has
// at the card's level, how an older card's layout is asked for and moved
// into the program's, and where each received value is stored.
#include "communication/Befehle.h"
#include "communication/Leseschritt.h"
#include "communication/Linkglobals.h"
#include "communication/Werttext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"

#include <array>
#include <string_view>

#include <fmt/core.h>

namespace gruppendecoder
{
namespace
{

using A = Art;

// A card without the first value of the program's layout: a whole read
// asks for one less, a read from a byte code starts one lower.
void ohneErsten(Leseschritt &s, int ganzAnzahl)
{
    // Group B passes 2, so a whole read asks for 1 value. A partial read that starts one above
    // ERSTER_BYTE_CODE starts at ERSTER_BYTE_CODE instead, with its count unchanged.
    if (s.ganz)
        ganzLesen(s, ganzAnzahl - 1);
    else if (s.ersterByte > ERSTER_BYTE_CODE)
        s.ersterByte -= 1;
    else // the value the card lacks is not asked for
        s.anzahl = std::max(s.anzahl - 1, 0);
}

// --- A, C, F, G, H, I, N: values straight into their parameters ---------------------------

constexpr Feld felderA[] = {{1, 18, A::Zeichen},    {2, 19, A::Zeichen, 0}, {3, 19, A::Zeichen, 1},
                            {4, 19, A::Zeichen, 2}, {5, 19, A::Zeichen, 3}, {6, 19, A::Zeichen, 4}};
constexpr Feld felderC[] = {{1, 31, A::Zeichen},   {2, 32, A::Real},      {3, 33, A::Real},
                            {4, 34, A::Real},      {5, 35, A::Real},      {6, 36, A::Real},
                            {7, 37, A::Real},      {8, 38, A::Real},      {9, 39, A::Real},
                            {10, 40, A::Gerundet}, {11, 41, A::Gerundet}, {12, 42, A::Gerundet},
                            {13, 43, A::Zeichen}};
constexpr Feld felderF[] = {
    {1, 81, A::Real}, {2, 82, A::Real}, {3, 83, A::Real}, {4, 84, A::Real}, {5, 85, A::Real}};
constexpr Feld felderG[] = {{1, 91, A::Real},     {2, 92, A::Real}, {3, 93, A::Real},
                            {4, 94, A::Ganzzahl}, {5, 95, A::Real}, {6, 96, A::Ganzzahl},
                            {7, 97, A::Ganzzahl}, {8, 98, A::Real}, {9, 99, A::Real}};
constexpr double MILLI = 0.001;
constexpr Feld felderH[] = {
    {1, 101, A::Real, 0, MILLI}, {2, 102, A::Real, 0, MILLI}, {3, 103, A::Real, 0, MILLI},
    {4, 104, A::Real, 0, MILLI}, {5, 105, A::Real, 0, MILLI}, {6, 106, A::Real, 0, MILLI},
    {7, 107, A::Real, 0, MILLI}, {8, 108, A::Real, 0, MILLI}, {9, 109, A::Real, 0, MILLI}};
constexpr Feld felderI[] = {{1, 121, A::Ganzzahl}, {2, 122, A::Ganzzahl}};
constexpr Feld felderN[] = {{1, 161, A::Ganzzahl}};

// Reads and, when the read succeeded, stores the fields.
int lesenUndSpeichern(Leseschritt &s, std::span<const Feld> felder)
{
    const int r = schrittLesen(s);
    if (r == 0)
        felderSpeichern(felder);
    return r;
}

int gruppeA(Leseschritt &s)
{
    ganzLesen(s, 6);
    return lesenUndSpeichern(s, felderA);
}

int gruppeC(Leseschritt &s)
{
    // 13 values need both conditions, since && binds tighter than the conditional operator;
    // otherwise a whole read stops before position 10.
    ganzLesen(s, kartenStufe() >= '8' && mitJoystick() ? 13 : 9);
    return lesenUndSpeichern(s, felderC);
}

int gruppeF(Leseschritt &s)
{
    ganzLesen(s, 5);
    return lesenUndSpeichern(s, felderF);
}

int gruppeG(Leseschritt &s)
{
    const char st = kartenStufe();
    // Below level '7' the 8 values include the measuring-system offset at position 4; levels '7'
    // and '8' have 7 values, later ones 9.
    ganzLesen(s, st < '7' ? 8 : st <= '8' ? 7 : 9);
    // A partial read is given in the program's byte codes and must step around the offset. A start
    // at 0x24 becomes 0x25. A start at 0x21 with 3 values reaches 0x23, so it asks for 4 and
    // covers 0x21 to 0x24, the offset among them.
    if (st < '7' && !s.ganz) {
        // The older card has the offset at 0x23: the values asked for lie one further on.
        if (s.ersterByte >= 0x23)
            ++s.ersterByte;
        else if (s.ersterByte + s.anzahl > 0x23)
            ++s.anzahl;
    }
    const int r = schrittLesen(s);
    // Position 4 has to be taken as parameter 60 before LESEWERT_VERSIONEN rearranges the values,
    // because felderG reads another parameter from that position. Group D has the same parameter
    // at its position 10 and leaves it out for these cards.
    if (st < '7') {
        // The measuring-system offset of the older layout, also from a failed read.
        feldSpeichern({4, 60, A::Real});
        LESEWERT_VERSIONEN(s.befehl, s.ersterByte, s.anzahl);
    }
    if (r == 0)
        felderSpeichern(felderG);
    return r;
}

int gruppeH(Leseschritt &s)
{
    // Only a card of type '2' from level '1' on has the tenth value, the load-pressure limit. It
    // is missing from felderH because it needs a scaling of its own below.
    const bool lastdruck = kartenStufe() >= '1' && kartenTyp() == '2';
    ganzLesen(s, lastdruck ? 10 : 9);
    const int r = lesenUndSpeichern(s, felderH);
    // The load-pressure limit scales with the first set's resolution, as it
    // is written: the set a read of group D leaves chosen may be the second.
    double x = 0.0;
    // The limit uses the resolution held at this moment: a received 50 with a resolution of 0.5
    // gives 25, rounded with step MILLI. If the read failed, the axis is invalid, or position 10
    // is missing or no number, the old limit stays.
    if (r == 0 && lastdruck && achseGueltig() && !wert.nichtEmpfangen(10) && WERT_ALS_REAL(wert[10], x)) {
        lastDrBegr[nrAktA] = PARAMETER_RUNDEN(x * lastDrAufl[nrAktA][0], MILLI);
        leseSpur(fmt::format("\nlastDrBegr[nrAktA]={:f}", lastDrBegr[nrAktA]));
    }
    return r;
}

int gruppeI(Leseschritt &s)
{
    ganzLesen(s, 2);
    return lesenUndSpeichern(s, felderI);
}

int gruppeN(Leseschritt &s)
{
    ganzLesen(s, 1);
    return lesenUndSpeichern(s, felderN);
}

// --- B: the identity of the card ----------------------------------------------------------

int gruppeB(Leseschritt &s)
{
    // Below level '8' the card does not give its node number, so a whole read asks for the axis
    // alone. LESEWERT_VERSIONEN then has to run before positions 1 and 2 are looked at.
    const bool alt = kartenStufe() < '8';
    if (alt)
        ohneErsten(s, 2);
    else
        ganzLesen(s, 2);
    const int r = schrittLesen(s);
    if (alt)
        LESEWERT_VERSIONEN(s.befehl, s.ersterByte, s.anzahl);
    if (r != 0)
        return r;
    int n = 0, a = 0;
    // A whole read checks the node number against the current card, while a partial read adopts
    // the number received if it lies in range. Without netzBetrieb it is neither checked nor
    // adopted. A mismatch is only noted in s.identitaet; the return value stays 0, so the caller
    // has to look there.
    if (intVon(1, n)) {
        if (s.ganz && netzBetrieb && n != QM4_nummer)
            s.identitaet = 2;
        if (s.identitaet == 0 && netzBetrieb) {
            if (n >= 0 && n < ANZ_KARTEN)
                QM4_nummer = n;
            else
                s.identitaet = 2;
        }
    }
    // The axis follows the same pattern, with or without netzBetrieb. A wrong axis in a whole read
    // replaces a 2 noted above by 3; after a node error nrAktiveAchse is left as it was.
    if (intVon(2, a)) {
        if (s.ganz && a != nrAktiveAchse)
            s.identitaet = 3;
        if (s.identitaet == 0) {
            if (a == 0 || a == 1)
                nrAktiveAchse = a;
            else
                s.identitaet = 3;
        }
    }
    leseSpur(fmt::format("\nQM4_nummer={}\nnrAktiveAchse={}", QM4_nummer, nrAktiveAchse));
    return 0;
}

// --- D: signals and the two load-pressure sets --------------------------------------------

constexpr Feld felderD[] = {{1, 51, A::Ganzzahl},  {2, 52, A::Ganzzahl},  {3, 53, A::Ganzzahl},
                            {4, 54, A::Ganzzahl},  {5, 55, A::Real},      {6, 56, A::Ganzzahl},
                            {7, 57, A::Ganzzahl},  {8, 58, A::Ganzzahl},  {9, 59, A::Real},
                            {10, 60, A::Real},     {12, 62, A::Ganzzahl}, {13, 63, A::Ganzzahl},
                            {14, 64, A::Ganzzahl}, {15, 65, A::Ganzzahl}, {16, 66, A::Real},
                            {17, 67, A::Real},     {18, 68, A::Real},     {19, 69, A::Ganzzahl}};

// An older card lacks positions 10, 11 and 17: the request is narrowed.
void dEingrenzen(Leseschritt &s)
{
    if (s.ganz) {
        // Of 19 positions three are missing, which leaves 16; without load-pressure values only
        // position 10 of the 10 is missing, which leaves 9.
        ganzLesen(s, mitLastdruckWerten() ? 16 : 9);
        return;
    }
    // Counted down in a copy, because the loop still tests against the full range asked for.
    // Example: 4 values from 0x28 cover 0x28 to 0x2B; 0x29 and 0x2A are missing, so 2 are asked
    // for.
    int anzahl = s.anzahl;
    for (int fehlt : {0x29, 0x2A, 0x30})
        if (fehlt >= s.ersterByte && fehlt < s.ersterByte + s.anzahl)
            --anzahl;
    s.anzahl = std::max(anzahl, 0);
    // Moves the start down by the missing positions before it, so it must follow the count, which
    // needs the old start. 0x2B becomes 0x29 and 0x31 becomes 0x2E; a start at the missing 0x2A
    // becomes 0x29, where the next existing value lies.
    s.ersterByte -= s.ersterByte >= 0x31 ? 3 : s.ersterByte >= 0x2B ? 2 : s.ersterByte == 0x2A ? 1 : 0;
}

// The older card has a single set; gruppeD copies it to index 1 after a successful read, so both
// sets agree. Without a valid axis there is no row to copy.
void lastdruckSatzKopieren()
{
    if (!achseGueltig())
        return;
    const int a = nrAktA;
    lastDrSigTyp[a][1] = lastDrSigTyp[a][0];
    lastDrBenEing[a][1] = lastDrBenEing[a][0];
    lastDrInvert[a][1] = lastDrInvert[a][0];
    lastDrAufl[a][1] = lastDrAufl[a][0];
    lastDrOffset[a][1] = lastDrOffset[a][0];
}

// One pass of set `satz`; the set echo received goes to *echo.
int dDurchgang(Leseschritt &s, int satz, int *echo)
{
    const bool neu = kartenStufe() >= '7';
    drIstGruppe = satz;
    // The set has to be chosen on the card before the values are read, or the answer would belong
    // to whichever set was chosen last.
    if (s.ganz && neu && mitLastdruckWerten()) // a card without the sets has no selector
        if (const int r = satzWaehlen(PARA_GRP_D_TO_MC, 11); r != 0)
            return r;
    WERT_LOESCHEN(1);
    const int r = schrittLesen(s);
    if (!neu)
        LESEWERT_VERSIONEN(s.befehl, s.ersterByte, s.anzahl);
    if (r != 0)
        return r;
    int e = 0;
    // Position 11 names the set the card answered for and is therefore absent from felderD. If it
    // does not arrive, *echo keeps its former value.
    const bool mitEcho = mitLastdruckWerten() && intVon(11, e);
    if (mitEcho)
        *echo = e;
    for (const Feld &f : felderD)
        if (neu || (f.position != 10 && f.position != 17)) // the old card's are the stored ones
            feldSpeichern(f);
    // A whole read demands the very set of this pass; a partial read accepts 0 or 1. The fields
    // are already stored by now, so FEHLER_SATZ does not take them back.
    if (mitEcho && ((s.ganz && e != satz) || (e != 0 && e != 1)))
        return FEHLER_SATZ;
    return 0;
}

int gruppeD(Leseschritt &s)
{
    const bool neu = kartenStufe() >= '7';
    if (neu)
        ganzLesen(s, mitLastdruckWerten() ? 19 : 10);
    else
        dEingrenzen(s);
    int echo = -1, r = 0;
    // A card from level '7' on gets two passes, an older one a single pass; the first failure ends
    // the loop.
    for (int satz = 0; satz < (neu ? 2 : 1) && r == 0; ++satz) {
        if (satz > 0)
            WERT_LOESCHEN(1);
        r = dDurchgang(s, satz, &echo);
    }
    if (!neu && r == 0)
        lastdruckSatzKopieren();
    // The passes used drIstGruppe for their own set number. It is left at the last set echoed: 1
    // after a full read of both sets, 0 when no echo came.
    drIstGruppe = echo == 1 ? 1 : 0;
    return r;
}

// --- E: the two controller sets ------------------------------------------------------------

constexpr Feld felderE[] = {{2, 72, A::Real}, {3, 73, A::Real}, {4, 74, A::Real}, {5, 75, A::Real},
                            {6, 76, A::Real}, {7, 77, A::Real}, {8, 78, A::Real}};

void reglerSatzKopieren()
{
    if (!achseGueltig())
        return;
    // The braced list needs the seven arrays to have one common type, as auto deduces a single
    // pointer type for them.
    for (auto *satz : {&stellVer, &pAnteil, &iZeit, &iAnteil, &dAnteil, &cciZeit, &ccGain})
        (*satz)[nrAktA][1] = (*satz)[nrAktA][0];
}

// One read of a controller set. With waehlen the set is chosen on the card first, and the caller
// must already have put its number in regParGruppe, against which a whole read checks the answer.
int eDurchgang(Leseschritt &s, bool waehlen)
{
    if (waehlen)
        if (const int r = satzWaehlen(PARA_GRP_E_TO_MC, 1); r != 0)
            return r;
    WERT_LOESCHEN(1);
    const int r = schrittLesen(s);
    if (kartenStufe() < '4')
        LESEWERT_VERSIONEN(s.befehl, s.ersterByte, s.anzahl);
    if (r != 0)
        return r;
    // A wrong but existing set is reported only after its values are stored: with 0 expected and 1
    // received they go into set 1 and FEHLER_SATZ is returned. A number such as 5 returns before
    // anything is stored. Without position 1 regParGruppe stays as it is.
    int fehler = 0, satz = 0;
    if (intVon(1, satz)) {
        if (s.ganz && satz != regParGruppe)
            fehler = FEHLER_SATZ;
        if (satz != 0 && satz != 1) // no set to put the values in
            return FEHLER_SATZ;
        regParGruppe = satz;
    }
    felderSpeichern(felderE); // into the set the card named
    return fehler;
}

int gruppeE(Leseschritt &s)
{
    const bool neu = kartenStufe() >= '4';
    const int ganzAnzahl = kartenTyp() == '3' ? 8 : 6;
    if (neu)
        ganzLesen(s, ganzAnzahl);
    else
        ohneErsten(s, ganzAnzahl);
    // A partial read does not choose a set: it takes the one the card names.
    if (!s.ganz)
        return eDurchgang(s, false);
    // Set before the read, since it is both the expected set and the place the values go. The
    // older card fills set 0, which is then copied to set 1.
    regParGruppe = 0;
    if (!neu) {
        const int r = eDurchgang(s, false);
        if (r == 0)
            reglerSatzKopieren();
        return r;
    }
    // After both passes succeed regParGruppe is left at 1, the last set read.
    for (int satz = 0; satz < 2; ++satz) {
        regParGruppe = satz;
        if (int r = eDurchgang(s, true); r != 0)
            return r;
    }
    return 0;
}

// --- K, L, M: the digital images ------------------------------------------------------------

// Characters of received position p from character `ab` of the image.
void bildTeil(Text<32> &bild, int p, std::size_t ab, int anzahl)
{
    // A position not received leaves its characters of the image as they were. The test for a
    // count of 0 or less also keeps a negative one from becoming huge in the cast below.
    if (wert.nichtEmpfangen(p) || anzahl <= 0)
        return;
    const std::string_view t = wert[p];
    for (std::size_t i = 0;
         i < static_cast<std::size_t>(anzahl) && i < t.size() && ab + i < Text<32>::kapazitaet; ++i)
        bild[ab + i] = t[i];
}

// Received positions 1..anzahl, one character each, from character `ab` on.
void bildEinzeln(Text<32> &bild, int anzahl, std::size_t ab)
{
    // With ab 9, position 1 goes to character 9 and position 9 to character 17.
    for (int p = 1; p <= anzahl; ++p)
        bildTeil(bild, p, ab + static_cast<std::size_t>(p - 1), 1);
}

// Position 1 holds the first `erster` characters, position 2 the rest. With 18 and 24 the second
// part puts 6 characters at 18 to 23 and the end mark goes to 24; with 18 and 18 the second part
// is skipped.
void bildTexte(Text<32> &bild, int erster, int gesamt)
{
    bildTeil(bild, 1, 0, erster);
    bildTeil(bild, 2, static_cast<std::size_t>(erster), gesamt - erster);
    bild[static_cast<std::size_t>(std::clamp(gesamt, 0, 32))] = '\0';
}

int gruppeL(Leseschritt &s);

int gruppeK(Leseschritt &s)
{
    if (!slotGueltig())
        return 0;
    const bool alt = kartenStufe() < '6';
    // The older card sends nine inputs as single values; a newer one sends the image as text, in
    // two parts for type '4'.
    ganzLesen(s, alt ? 9 : kartenTyp() == '4' ? 2 : 1);
    const int r = schrittLesen(s);
    if (r != 0)
        return r;
    if (!alt) {
        bildTexte(digEin[QM4_nummer], 18, anzDigEin[QM4_nummer]);
        return 0;
    }
    // The sum is the last position asked for: 2 values from ERSTER_BYTE_CODE + 3 end at 5.
    // Positions 1 to 3 were not received, and bildTeil passes over them.
    bildEinzeln(digEin[QM4_nummer], s.anzahl + s.ersterByte - ERSTER_BYTE_CODE, 0);
    // In a read of all groups, L has its own turn and would otherwise be read twice.
    if (s.alleGruppen)
        return 0;
    // The inputs 10 to 18 of the older card come with group L.
    Leseschritt l = s;
    // Only the copy is changed, so the caller's step still describes group K. L is read whole even
    // when K was read in part.
    l.befehl = PARA_GRP_L_TO_PC;
    l.ganz = true;
    WERT_LOESCHEN(1);
    return gruppeL(l);
}

int gruppeL(Leseschritt &s)
{
    // From level '6' on group K already brings all inputs, so this ends as a success without an
    // exchange.
    if (!slotGueltig() || kartenStufe() >= '6')
        return 0;
    ganzLesen(s, 9);
    const int r = schrittLesen(s);
    if (r == 0)
        bildEinzeln(digEin[QM4_nummer], s.anzahl + s.ersterByte - ERSTER_BYTE_CODE, 9);
    return r;
}

int gruppeM(Leseschritt &s)
{
    if (!slotGueltig())
        return 0;
    // The outputs follow the pattern of group K, with six single values on the older card and a
    // first text of 6 characters on newer ones. No second group is needed.
    const bool alt = kartenStufe() < '6';
    ganzLesen(s, alt ? 6 : kartenTyp() == '4' ? 2 : 1);
    const int r = schrittLesen(s);
    if (r != 0)
        return r;
    if (alt)
        bildEinzeln(digAus[QM4_nummer], s.anzahl + s.ersterByte - ERSTER_BYTE_CODE, 0);
    else
        bildTexte(digAus[QM4_nummer], 6, anzDigAus[QM4_nummer]);
    return 0;
}

// --- Q: the two pressure-controller sets --------------------------------------------------

constexpr double HUNDERTSTEL = 0.01;
constexpr Feld felderQ[] = {{2, 202, A::Real, 0, HUNDERTSTEL}, {3, 203, A::Real, 0, HUNDERTSTEL},
                            {4, 204, A::Real, 0, HUNDERTSTEL}, {5, 205, A::Real, 0, HUNDERTSTEL},
                            {6, 206, A::Real, 0, HUNDERTSTEL}, {7, 207, A::Real, 0, HUNDERTSTEL},
                            {8, 208, A::Real, 0, HUNDERTSTEL}, {9, 209, A::Real, 0, HUNDERTSTEL}};

int qDurchgang(Leseschritt &s)
{
    // Only a whole read writes the set to the card first; a partial read takes whichever set the
    // card names.
    if (s.ganz)
        if (const int r = satzSchreiben(s, PARA_GRP_Q_TO_MC, 1, 0x20); r != 0)
            return r;
    WERT_LOESCHEN(1);
    const int r = schrittLesen(s);
    if (r != 0)
        return r;
    int satz = 0;
    if (intVon(1, satz)) {
        // The set the card names picks where its values go: it must be one.
        if (satz != 0 && satz != 1)
            return FEHLER_SATZ;
        // Has to come before felderSpeichern, which then puts positions 2 to 9 into this set.
        drRegParGruppe = satz;
    }
    felderSpeichern(felderQ);
    return 0;
}

int gruppeQ(Leseschritt &s)
{
    // Cards below level '5' or of another type do not take part: 0 without an exchange.
    if (kartenStufe() < '5' || !kartentypIn("45"))
        return 0;
    ganzLesen(s, 9);
    // A whole read starts with the set drRegParGruppe holds and switches after each pass: from 1
    // it goes to 0 and back to 1, so success leaves the choice as it was. A failed pass returns at
    // once, without switching back.
    for (int durchgang = 0; durchgang < (s.ganz ? 2 : 1); ++durchgang) {
        if (int r = qDurchgang(s); r != 0)
            return r;
        if (s.ganz)
            drRegParGruppe = (drRegParGruppe + 1) % 2;
    }
    return 0;
}

struct Eintrag {
    int befehl;
    Dekodierer dekodierer;
};
// The size is fixed: a new group needs it raised, or the list does not compile. A size larger than
// the list would leave entries with command 0 and no decoder.
constexpr std::array<Eintrag, 16> dekodierer = {{{PARA_GRP_A_TO_PC, gruppeA},
                                                 {PARA_GRP_B_TO_PC, gruppeB},
                                                 {PARA_GRP_C_TO_PC, gruppeC},
                                                 {PARA_GRP_D_TO_PC, gruppeD},
                                                 {PARA_GRP_E_TO_PC, gruppeE},
                                                 {PARA_GRP_F_TO_PC, gruppeF},
                                                 {PARA_GRP_G_TO_PC, gruppeG},
                                                 {PARA_GRP_H_TO_PC, gruppeH},
                                                 {PARA_GRP_I_TO_PC, gruppeI},
                                                 {PARA_GRP_K_TO_PC, gruppeK},
                                                 {PARA_GRP_L_TO_PC, gruppeL},
                                                 {PARA_GRP_M_TO_PC, gruppeM},
                                                 {PARA_GRP_N_TO_PC, gruppeN},
                                                 {PARA_GRP_O_TO_PC, AUFZ_GRUPPE_LESEN},
                                                 {PARA_GRP_P_TO_PC, PROFIL_GRUPPE_LESEN},
                                                 {PARA_GRP_Q_TO_PC, gruppeQ}}};

} // namespace
} // namespace gruppendecoder

// A command outside the table gives nullptr, so the result must be tested before it is called.
Dekodierer GRUPPEN_DEKODIERER(int befehl)
{
    for (const gruppendecoder::Eintrag &e : gruppendecoder::dekodierer)
        if (e.befehl == befehl)
            return e.dekodierer;
    return nullptr;
}
