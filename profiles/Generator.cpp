// The profile generator's decisions apart from its window.
#include "profiles/Generator.h"

#include "parameter/Einheiten.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"

#include <algorithm>
#include <cmath>

namespace
{

// Supplies the profile generator's window with decisions: field limits, colours, run modes,
// control states and the jog target. Limits, modes and control states are worked out from the
// arguments and the limit tables and leave nothing behind. Two globals are shared: the buffer
// sequenz, which loading fills and the comparison and colours read, and beaFlag, which the record
// edits set. A motion goes from a moving mode through LAUF_BEENDET into a resting one, and
// GENERATOR_ZUSTAND turns the mode into locked and dimmed controls.
constexpr double POS_GRENZE = 1000000.0; // where the dictionary has no limit

bool achseGueltig(int a)
{
    return a >= 0 && a < ANZ_NETZACHSEN;
}

double parMin(int nr, double sonst)
{
    double d = 0;
    return SELECT_PAR_MIN(&d, nr, 0) == 1 ? d : sonst;
}

double parMax(int nr, double sonst)
{
    double d = 0;
    return SELECT_PAR_MAX(&d, nr, 0) == 1 ? d : sonst;
}

double parSchritt(int nr, double sonst)
{
    double s = sonst;
    int dez = 0;
    return SELECT_STEP_PREC(&s, &dez, nr, 0) == 1 ? s : sonst;
}

bool begrenzt(int a)
{
    // The index test must come first, and callers index the travel limit tables right after a true
    // result.
    return achseGueltig(a) && cbegr[a] != 0;
}

// A ramp field against the axis's limit: error above it (plus half the
// field's step) or below 0, or when the effective ramp exceeds the limit;
// warning when the effective ramp exceeds the entered one.
int rampenFarbe(double eingabe, int eff, double grenze, int parNr)
{
    // The tolerance is half a field step: with a limit of 500 and a step of 0.01 an entry of
    // 500.004 passes and 500.006 is an error. The effective ramp is a whole number and gets no
    // tolerance.
    if (eingabe > grenze + parSchritt(parNr, 0.01) / 2.0 || eingabe < 0.0 || eff > grenze)
        return FARBE_FEHLER;
    if (eff > eingabe)
        return FARBE_WARNUNG;
    return FARBE_NORMAL;
}

} // namespace

int GENERATOR_SOLLART(int karte, int achse, int netzAchse)
{
    if (karte < 0 || karte >= ANZ_KARTEN || achse < 0 || achse > 1 || reglertyp[karte][achse] != '3')
        return SOLL_POSITION;
    return achseGueltig(netzAchse) && wegEinheit[netzAchse] >= 4 ? SOLL_KRAFT : SOLL_DRUCK;
}

const char *GENERATOR_EINHEIT(int karte, int achse, int netzAchse)
{
    if (karte < 0 || karte >= ANZ_KARTEN || achse < 0 || achse > 1 || !achseGueltig(netzAchse))
        return "";
    const char *u = ACHS_EINHEIT(karte, achse, netzAchse);
    return u ? u : "";
}

GenGrenzen GENERATOR_GRENZEN(GenFeld feld, int a)
{
    switch (feld) {
    case GenFeld::SollPos:
        if (begrenzt(a))
            return {negWegBegr[a], posWegBegr[a], 0.001};
        return {parMin(185, -POS_GRENZE), parMax(185, POS_GRENZE), 0.001};
    case GenFeld::Geschw:
        // The upper limit comes from the axis and not from the dictionary; without a valid axis it
        // is 0.
        return {parMin(186, 0), achseGueltig(a) ? agesch[a] : 0.0, 0.01};
    case GenFeld::Beschl:
        return {parMin(187, 0), achseGueltig(a) ? abesch[a] : 0.0, 0.01};
    case GenFeld::Verz:
        return {parMin(188, 0), achseGueltig(a) ? abesch[a] : 0.0, 0.01};
    case GenFeld::StopZeit:
        return {parMin(189, 0), parMax(189, 0), 0.01};
    }
    return {};
}

void PUFFER_LADEN(const Sequenz *record)
{
    if (record == nullptr) {
        sequenz = Sequenz{};
        return;
    }
    sequenz = *record;
}

int PUFFER_GEAENDERT(const Sequenz *record)
{
    return record != nullptr && SEQUENZ_VERGLEICHEN(record, &sequenz) != 0 ? 1 : 0;
}

Sequenz *GEN_UEBERNEHMEN(Sequenz *aktuell)
{
    beaFlag = SEQUENZ_ENDE(aktuell) ? 3 : 2;
    return SEQUENZ_UEBERNEHMEN(aktuell);
}

Sequenz *GEN_EINFUEGEN(int profil, Sequenz *aktuell)
{
    beaFlag = 1;
    return SEQUENZ_EINFUEGEN(profil, aktuell);
}

Sequenz *GEN_LOESCHEN(int profil, Sequenz *aktuell)
{
    beaFlag = 0;
    Sequenz *danach = SEQUENZ_LOESCHEN(profil, aktuell);
    // A null would make PUFFER_LADEN zero the buffer, so after a refused delete the entries stay.
    if (danach != nullptr)
        PUFFER_LADEN(danach);
    return danach;
}

GenFarben GENERATOR_FARBEN(int modus, int a, int effAcc, int effDec)
{
    GenFarben f;
    if (modus != 0 && modus != 1)
        return f;
    if (modus == 0 && achseGueltig(a)) {
        if (sequenz.geschw > agesch[a] + parSchritt(186, 0.01) / 2.0 || sequenz.geschw < 0.0)
            f.geschw = FARBE_FEHLER;
        f.beschl = rampenFarbe(sequenz.beschl, std::abs(effAcc), abesch[a], 187);
        f.verz = rampenFarbe(sequenz.verz, std::abs(effDec), abesch[a], 188);
    }
    if (begrenzt(a)) {
        // Rounding to the field's step first keeps a tiny excess from colouring the field: with a
        // limit of 100 and a step of 0.001, 100.0002 counts as 100.
        const double ziel = PARAMETER_RUNDEN(sequenz.sollPos, parSchritt(185, 0.001));
        if (ziel > posWegBegr[a] || ziel < negWegBegr[a])
            f.sollPos = FARBE_FEHLER;
    }
    return f;
}

int GENERATOR_GRAPHGRUND(int typ, bool leer)
{
    if (typ == 2)
        return leer ? 0xCCFFCC : 0x66FF99;
    return leer ? 0xCCFFFF : 0x00FFFF;
}

bool LAUF_BEWEGT(int modus)
{
    return modus == 1 || modus == 3 || modus == 4 || modus == 6 || modus == 8 || modus == 10;
}

int LAUF_BEENDET(int modus)
{
    if (modus == LAUF_DIREKT)
        return LAUF_AM_ZIEL;
    if (modus == LAUF_TIPP_RUECK || modus == LAUF_TIPP_VOR)
        return LAUF_TIPP_FERTIG;
    if (modus == 10 || modus == 11)
        return LAUF_AM_START;
    if (modus >= 6 && modus <= 9)
        return LAUF_BEREIT;
    // Modes not handled above pass unchanged, so a repeated end report changes nothing: 1 becomes
    // 2, and 2 stays 2.
    return modus;
}

GenZustand GENERATOR_ZUSTAND(const GenZustandEingabe &e)
{
    GenZustand z;
    const int m = e.modus;
    z.nummernGesperrt = m == 1 || m == 6 || m == 8 || m == 10;
    z.sollPosGesperrt = m == 1 || m == 3 || m == 4;
    z.freigDimmed = e.kartentypNr == '4' || (m == LAUF_KEINE && !e.online);
    const bool ohneAntrieb = m == LAUF_KEINE || m == LAUF_GESPERRT;
    // Jogging is open in modes 2 to 5 only: at the target, during a jog and after it. The direct
    // move itself, mode 1, dims it.
    z.tippDimmed = ohneAntrieb || m < 2 || m > 5;
    z.gotoDimmed = ohneAntrieb;
    z.homeDimmed = ohneAntrieb;
    // A paused chain must stay within reach of its resume.
    z.startDimmed = ohneAntrieb || !(e.ganzesProfil || m == 8 || m == 9 || m == LAUF_AM_START);
    // Overrides the start state computed above: on the end record only a run of the whole profile
    // can start or go home.
    if (m >= 0 && e.endeAktuell && !e.ganzesProfil)
        z.homeDimmed = z.startDimmed = true;
    if (m >= 0 && e.seqNr == 0 && !e.ganzesProfil)
        z.homeDimmed = true;
    z.rueckRot = m == LAUF_TIPP_RUECK;
    z.vorRot = m == LAUF_TIPP_VOR;
    z.gotoAn = m == LAUF_DIREKT;
    z.freigAn = m >= 0;
    return z;
}

double TIPP_ZIEL(double ziel, double schritt, int anzahl, bool vor, const GenGrenzen &g)
{
    const double neu = ziel + (vor ? 1.0 : -1.0) * schritt * anzahl;
    // std::clamp needs its bounds in order, so a maximum below the minimum is lifted to it and the
    // result is the minimum. From 10, three steps of 0.5 back give 8.5 before clamping.
    return std::clamp(neu, g.min, std::max(g.min, g.max));
}
