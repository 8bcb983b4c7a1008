// The window-free rules of the signal dialog and the scaling aid.
#include "dialogs/Signallogik.h"

#include "parameter/Parwerte.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace
{

// Indexed by signal type. The types 11 and 12 belong to class 1 and 13 and 14 to class 2, so one
// class covers several types; -1 marks the types 4 to 10, which cause no warning.
constexpr std::array<signed char, ANZ_SIGTYPEN> typKlassen = {0, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, 1, 1, 2, 2};

// The warning is put together from beginning, class and end. The space that closes this piece and
// the one that opens txtWarnEnde separate the words, so the class texts carry none themselves.
constexpr Text3 txtWarnAnfang = {"Der gewählte ", "The choosen ", "Type de signal sélectionné: "};
constexpr std::array<Text3, 4> txtWarnKlasse = {{
    {"Signaltyp: 'Incremental'", "Signal type: 'Incremental'", "'Incremental'"},
    {"Signaltyp: 'SSI-Gray'", "Signal type: 'SSI-Gray'", "'SSI-Gray'"},
    {"Signaltyp: 'SSI-Binär'", "Signal Type: 'SSI-Binary'", "'SSI-Binaire'"},
    {"Signaltyp: 'Start/Stop'", "Signal Type: 'Start/Stop'", "'Start/Stop'"},
}};
constexpr Text3 txtWarnEnde = {
    " sollte mit dem angeschlossenen\nMesssystem übereinstimmmen. Eine Fehleinstellung könnte\ndas Messsystem "
    "zerstören! Möchten Sie weiterfahren?",
    " should match the connected measuring\nsystem. Misadjustment could damage the measuring system!\nDo you want "
    "to proceed?",
    " doit être adapté au système\nde mesure connecté. Un mauvais ajustement pourrait endommager\nvotre système "
    "de mesure! Voulez-vous continuer?"};

constexpr Text3 txtSoll = {"Sollwert", "Command value", "Valeur consigne"};
constexpr Text3 txtIst = {"Istwert", "Actual value", "Valeur réelle"};
// Ring and heading texts come in pairs: the ring text may break into two lines, the heading stays
// on one.
constexpr Text3 txtPosSollRing = {"Position-Sollwert", "Position Command value", "Position\nValeur consigne"};
constexpr Text3 txtPosSollKopf = {"Position-Sollwert", "Position Command value", "Position Valeur consigne"};
constexpr Text3 txtPosIstRing = {"Position-Istwert", "Position Actual value", "Position\nValeur réelle"};
constexpr Text3 txtPosIstKopf = {"Position-Istwert", "Position Actual value", "Position Valeur réelle"};
constexpr Text3 txtLastRing = {"Lastdruck-Istwert", "Load Pressure\nActual value", "Pression de charge\nValeur réelle"};
constexpr Text3 txtLastKopf = {"Lastdruck-Istwert", "Load Pressure Actual value",
                               "Valeur réelle de la pression de charge"};
constexpr Text3 txtDruck1 = {"Druck-Istwert1", "Actual pressure1", "Pression réelle1"};
constexpr Text3 txtDruck2 = {"Druck-Istwert2", "Actual pressure2", "Pression réelle2"};
constexpr Text3 txtDruck = {"Druck-Istwert", "Actual pressure", "Pression réelle"};

// Indexed by the SKAL_ codes, so the order of the entries must follow their values 1 to 3.
constexpr std::array<Text3, 4> txtSkalierung = {{
    {"", "", ""},
    {"Die Skalierpositionen sind zu nah aufeinander !\nIst das Istwertsignal richtig angeschlossen ?",
     "The scaling positions are too close to each other !\nIs your actual value signal properly connected ?",
     "Les positions de calibrage diffèrent de trop peu !\nVotre signal réel, est-il branché correctement ?"},
    {"Die Auflösung ist ausserhalb der Toleranz!", "The resolution is out of range!",
     "La valeur de résolution est hors de la gamme!"},
    {"Der Offsetwert liegt ausserhalb der Toleranz!", "The offset value is out of range!",
     "La valeur d'offset est hors de la gamme!"},
}};

} // namespace

// The range test comes before the table access, so any int may be passed; a type outside 0 to 14
// counts as having no measuring system.
int TYP_KLASSE(int typ)
{
    return typ >= 0 && typ < ANZ_SIGTYPEN ? typKlassen[std::size_t(typ)] : -1;
}

// An analog or profile type as neu gives -1 whatever alt was. Going from 4 to 0 gives class 0,
// from 11 to 13 gives -1, as Gray and binary count as equivalent here.
int TYPWARNUNG_KLASSE(int alt, int neu)
{
    const int kNeu = TYP_KLASSE(neu);
    if (alt >= 0 && alt < ANZ_SIGTYPEN) {
        const int kAlt = TYP_KLASSE(alt);
        if (kAlt == kNeu || (kAlt == 1 && kNeu == 2) || (kAlt == 2 && kNeu == 1))
            return -1;
    }
    return kNeu;
}

// A class outside 0 to 3, such as the -1 of TYPWARNUNG_KLASSE, gives an empty string instead of
// reaching into the table.
std::string TYPWARNUNG_TEXT(int klasse)
{
    if (klasse < 0 || klasse > 3)
        return {};
    return std::string(TXT(txtWarnAnfang)) + TXT(txtWarnKlasse[std::size_t(klasse)]) + TXT(txtWarnEnde);
}

// The command value comes first in each list; the panel selects the first item on opening and
// takes its kind from there.
std::vector<SignalArtEintrag> SIGNALARTEN(char kartentyp, char version, bool lastdruckBegrenzung)
{
    if ((kartentyp == '2' || kartentyp == '3') && lastdruckBegrenzung)
        return {{ART_SOLL, txtPosSollRing, txtPosSollKopf},
                {ART_IST, txtPosIstRing, txtPosIstKopf},
                {ART_LASTDRUCK, txtLastRing, txtLastKopf}};
    if (kartentyp == '4') {
        // The version is compared as a character. Below '7' both pressure items carry the same
        // text and differ only by their kind value.
        const bool neu = version >= '7';
        return {{ART_SOLL, txtPosSollRing, txtPosSollKopf},
                {ART_IST, txtPosIstRing, txtPosIstKopf},
                {ART_DRUCK1, neu ? txtDruck1 : txtDruck, neu ? txtDruck1 : txtDruck},
                {ART_DRUCK2, neu ? txtDruck2 : txtDruck, neu ? txtDruck2 : txtDruck}};
    }
    return {{ART_SOLL, txtSoll, txtSoll}, {ART_IST, txtIst, txtIst}};
}

bool ANPASSUNG_MELDEN(int *marker, int achseAufKarte, bool geaendert)
{
    // A notice is still open when this card axis has not had one. With marker 0, a change on axis
    // 1 sets 2, a later one on axis 0 sets 3, and from then on nothing is reported. achseAufKarte
    // must be 0 or 1.
    const bool offen = *marker == 0 || (*marker == 1 && achseAufKarte == 1) || (*marker == 2 && achseAufKarte == 0);
    if (!offen || !geaendert)
        return false;
    *marker = *marker == 0 ? achseAufKarte + 1 : 3;
    return true;
}

// When the direction changes both words go out, so the word of the side left behind is set to 0;
// within the same direction the driven word is enough.
Stromantrieb STROM_ANTRIEB(int prozent, int richtung, int letzteRichtung)
{
    Stromantrieb s;
    // The stop keeps the defaults: both words 0, both to be sent.
    if (prozent == -1)
        return s;
    // Integer scaling to 1024: 50 gives 512, 100 gives 1024. 0 is raised to 1, so only the stop
    // yields two zero words. There is no upper clamp, so prozent must not exceed 100.
    const int wort = std::max(1, prozent * 1024 / 100);
    if (richtung == 1) {
        s.a = wort;
        s.anzahl = letzteRichtung == 1 ? 1 : 2;
    } else {
        s.b = wort;
        if (letzteRichtung == richtung) {
            s.anzahl = 1;
            s.erstesByte = '!';
        }
    }
    return s;
}

// The old resolution is stretched by the ratio of wanted to measured travel: 0.5 with means 10 and
// 30 for wanted 0 and 40 gives 0.5 * 40 / 20 = 1.0.
Skalierung SKALIER_AUFLOESUNG(double aufl, double m1, double t1, double m2, double t2, double min, double max)
{
    Skalierung s;
    const double d = m2 - m1;
    // Written as a negated comparison so that a NaN difference is refused too, before it can be
    // used as divisor.
    if (!(std::fabs(d) > 0.000001)) {
        s.code = SKAL_NAH;
        return s;
    }
    s.aufl = aufl * (t2 - t1) / d;
    if (s.aufl >= min && s.aufl <= max)
        return s;
    // Only a result outside the limits gets here. If the positions differ by less than 1 % of the
    // larger one, their closeness is named as the cause: 100 and 100.5 give SKAL_NAH, 10 and 30
    // give SKAL_AUFL.
    const double m = std::max(std::fabs(m1), std::fabs(m2));
    s.code = (m < 0.0001 || std::fabs(d / m) < 0.01) ? SKAL_NAH : SKAL_AUFL;
    return s;
}

const Text3 &SKALIER_MELDUNG(int code)
{
    return txtSkalierung[std::size_t(std::clamp(code, 0, 3))];
}

Codefehler SIGNALCODES_PRUEFEN(int a)
{
    // An axis out of range returns parameter number 0, the same answer as for an axis without a
    // bad code.
    if (a < 0 || a >= ANZ_NETZACHSEN)
        return {};
    const auto i = std::size_t(a);
    struct Code {
        int parNr, wert, max;
    };
    // The limits are inclusive and the order decides which code is reported first. Both pressure
    // sets share the numbers 63 and 64.
    const Code codes[] = {
        {51, wegEinheit[i], 4},         {52, sollSigTyp[i], 14},      {53, sollBenEing[i], 10},
        {56, istSigTyp[i], 14},         {57, istBenEing[i], 10},      {62, lastDrEinheit[i], 5},
        {63, lastDrSigTyp[i][0], 14},   {63, lastDrSigTyp[i][1], 14}, {64, lastDrBenEing[i][0], 10},
        {64, lastDrBenEing[i][1], 10},  {69, lastDrMessart[i], 1},
    };
    for (const Code &c : codes)
        if (c.wert < 0 || c.wert > c.max)
            return {c.parNr, c.wert};
    return {};
}

std::string CODEFEHLER_TEXT(const Codefehler &f)
{
    constexpr Text3 t = {"Ungültiger Wert von der Karte: Parameter {} = {}\nDer Dialog wird nicht geöffnet.",
                         "Invalid value from the card: parameter {} = {}\nThe dialog is not opened.",
                         "Valeur invalide de la carte: paramètre {} = {}\nLe dialogue n'est pas ouvert."};
    // The format is picked by language at run time, hence fmt::runtime; a placeholder too many in
    // one translation would throw only when that language is in use.
    return fmt::format(fmt::runtime(TXT(t)), f.parNr, f.wert);
}
