// Axis resolutions, the rounding of a whole set to its steps, and the
// change between an analog and a digital actual-value signal.
#include "parameter/Auswahlsicherung.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Parzeiger.h"
#include "parameter/Texte.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int MAX_DEZIMALEN = 15;

constexpr Text3 txtWarnung = {"Warnung", "Warning", "Attention"};
constexpr Text3 txtMesssystemWechsel = {
    "Messsystemwechsel Analog / Digital in 'OnLine' Modus.\nEinige Parameter auf der Achsreglerkarte werden "
    "neu "
    "skaliert,\nund können geringfühig abweichen! Möchten Sie weiterfahren?",
    "Changing measuring system analog / digital in 'OnLine' mode.\nSome parameters on the axis controller "
    "will be "
    "rescaled,\nand may differ slightly! Do you want to proceed?",
    "Changement du système de mesure analogique / digital en mode 'OnLine'.\nQuelques paramètres du "
    "régulateur "
    "d'axe seront regradués,\net peuvent différer légèrement! Voulez-vous continuer?"};

// A resolution the card can work with: 1..500000 for an analog signal,
// 0.001..0.1 for a digital one; none for an invalid signal type.
bool aufloesungGut(int art, double aufl)
{
    if (!std::isfinite(aufl)) {
        return false;
    }
    if (art == SIGNAL_ANALOG) {
        return aufl >= 1.0 && aufl <= 500000.0;
    }
    return art == SIGNAL_DIGITAL && aufl >= 0.001 && aufl <= 0.1;
}

// Step and decimals of a good axis: the power of ten of the resolution's
// leading digit in position units, at least 0.001.
void schrittSetzen(int a)
{
    double v = istAufl[a] * (SIGNAL_ART(istSigTyp[a]) == SIGNAL_ANALOG ? ANALOG_FAKTOR : 1.0);
    double potenz = 0.0;
    MSDIGIT(v, &potenz);
    double schritt = potenz > 0.001 ? std::pow(10.0, std::round(std::log10(potenz))) : 0.001;
    int dez = 0;
    for (double s = schritt; s < 1.0 - 1e-9 && dez < MAX_DEZIMALEN; s *= 10.0) {
        ++dez;
    }
    aufloesungSchritt[a] = schritt;
    achsDezimalen[a] = dez;
}

int achsenDerKarte(int slot)
{
    return (slot >= 0 && slot < ANZ_KARTEN) ? std::clamp<int>(anzHwAchsen[slot], 0, 2) : 0;
}

// The set selector that walks the sets of a parameter, and how many sets it has.
int *satzWahl(int parNr, int *anzahl)
{
    *anzahl = 2;
    if (parNr == 66 || parNr == 67) {
        return &drIstGruppe;
    }
    if (parNr >= 72 && parNr <= 78) {
        return &regParGruppe;
    }
    if (parNr >= 202 && parNr <= 209) {
        return &drRegParGruppe;
    }
    *anzahl = 1;
    return &drIstGruppe;
}

void achseRunden(int letzterIndex)
{
    for (int i = 7; i <= letzterIndex; ++i) {
        int nr = parNummern[i];
        int saetze = 1;
        int *wahl = satzWahl(nr, &saetze);
        for (int s = 0; s < saetze; ++s) {
            *wahl = s;
            double schritt = 0.0;
            int dez = 0;
            void *p = parZeiger[i][nrAktA];
            if (p == nullptr || parTyp[i] != TYP_DOUBLE || SELECT_STEP_PREC(&schritt, &dez, nr, 0) == 0) {
                continue;
            }
            double *wert = static_cast<double *>(p) + s; // the second set follows the first
            *wert = PARAMETER_RUNDEN(*wert, schritt);
        }
    }
}

void feldRunden(double &wert, int parNr)
{
    double schritt = 0.0;
    int dez = 0;
    if (SELECT_STEP_PREC(&schritt, &dez, parNr, 0)) {
        wert = PARAMETER_RUNDEN(wert, schritt);
    }
}

// The profile values follow the resolution of the profile's own axis on
// the current card, or the last axis rounded when it has none.
void profileRunden()
{
    for (int j = 0; j < ANZ_PROFILE; ++j) {
        nrAktiveAchse = profilAchse[j];
        int a = NR_NETZ_ACHSE(QM4_nummer, profilAchse[j], 0);
        if (a >= 0) {
            nrAktA = a;
        }
        Sequenz *s = profilListe[j];
        for (int n = 0; s != nullptr && !SEQUENZ_ENDE(s) && n <= MAX_SEQUENZEN; ++n, s = s->naechste) {
            feldRunden(s->sollPos, 185);
            feldRunden(s->geschw, 186);
            feldRunden(s->beschl, 187);
            feldRunden(s->verz, 188);
            feldRunden(s->stopZeit, 189);
        }
    }
}

} // namespace

int CALC_AUFL_SOLL_IST()
{
    AuswahlSicherung auswahl;
    short erste = 0;
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, &erste, nrAktA, 0) < 0) {
        return -1;
    }
    int ergebnis = 0;
    for (int k = 0; k < achsenDerKarte(QM4_nummer) && erste + k < ANZ_NETZACHSEN; ++k) {
        int a = erste + k;
        if (aufloesungGut(SIGNAL_ART(istSigTyp[a]), istAufl[a])) {
            schrittSetzen(a);
        } else {
            ergebnis |= AUFL_ACHSE_FALSCH(k);
            aufloesungSchritt[a] = 0.001;
        }
    }
    return ergebnis;
}

void PARAMETER_SKALIEREN()
{
    AuswahlSicherung auswahl;
    SatzwahlSicherung saetze;
    const int letzterIndex = PAR_INDEX(179);
    for (int k = 0; k < achsenDerKarte(QM4_nummer); ++k) {
        nrAktiveAchse = k;
        nrAktA = NR_NETZ_ACHSE(QM4_nummer, k, 0);
        if (nrAktA >= 0) {
            achseRunden(letzterIndex);
        }
    }
    profileRunden();
}

int IST_AUFLOESUNG(int typVorher, int typGesichert, int eingangGesichert, double auflGesichert)
{
    if (nrAktA < 0 || nrAktA >= ANZ_NETZACHSEN || QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN) {
        return 0;
    }
    auto analog = [](int typ) { return typ >= 4 && typ <= 9; };
    if (analog(typVorher) == analog(istSigTyp[nrAktA])) {
        return 0;
    }
    if (istSigTyp[nrAktA] == typGesichert) {
        istBenEing[nrAktA] = eingangGesichert;
        istAufl[nrAktA] = auflGesichert;
        return 1;
    }
    if (onlineFlag[QM4_nummer] != '0' &&
        MELDUNGS_FENSTER(1, 4, 1, TXT(txtWarnung), TXT(txtMesssystemWechsel), sprache) == 0) {
        istSigTyp[nrAktA] = typVorher;
        return -1;
    }
    SELECT_PAR_DEFAULT(&istAufl[nrAktA], 59, 0);
    return 1;
}
