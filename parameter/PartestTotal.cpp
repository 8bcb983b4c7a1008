// The whole check of the current card's parameter set: the family of tests
// in a fixed order, one summary message for the limits, and the code of
// the last step that found something.
#include "parameter/Partest.h"

#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/PartestIntern.h"
#include "parameter/Modellhaken.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace partesttotal
{
namespace
{

constexpr Text3 txtOnline = {
    "Ein oder mehrere Parameter der Achsreglerkarte\nsind ausserhalb Toleranz und wurden "
    "korrigiert.\nBitte programmieren Sie den Achsregler neu (Datei OnLine)",
    "One or more axis controller parameters are out of range\nand have been modified. "
    "Please check the modified values\nand reprogram the axis controller (File On Line)",
    "Un ou plusieurs paramètres du régulateur sont\nhors tolérance et ont été "
    "modifiés.\nVeuillez programmer le régulateur de nouveau (Fichier On Line)"};
constexpr Text3 txtOffline = {
    "Ein oder mehrere Parameter sind ausserhalb\nToleranz und wurden korrigiert. Bitte "
    "überprüfen\nund speichern Sie die Daten erneut",
    "One or more parameters are out of range\nand have been modified. Please check "
    "and\nresave the data in a file",
    "Un ou plusieurs paramètres sont hors tolérance\net ont été modifiés. Veuillez les "
    "vérifier \net les sauvegarder à nouveau dans un fichier"};
constexpr Text3 txtNeuProgrammieren = {"Bitte programmieren Sie den Achsregler neu (Datei OnLine)",
                                       "Please reprogram the axis controller (File On Line)",
                                       "Veuillez programmer le régulateur de nouveau (Fichier On Line)"};
constexpr Text3 txtBegrenzungen = {
    "Einige Parameter für Geschwindigkeit und\nBeschleunigung (Verzögerung) aus dem "
    "Menü\n'Parameter_Antrieb_Begrenzungen' wurden angepasst",
    "Some parameters of speed and acceleration (decelaration)\nfrom the menu "
    "'Parameters_Drive_Limitations'\nhave been adjusted",
    "Quelques paramètres de limitation pour les paramètres de\nvitesse et "
    "accélération (ralentissement) du menu\n'Paramètres_Commande_Limites' ont été "
    "adaptés"};

constexpr int PAR_ERSTER = 10;
constexpr int PAR_LETZTER = 325;

constexpr Text3 txtWeitere = {"... und {} weitere", "... and {} more", "... et {} autres"};
// The most corrections listed under the summary; the rest are counted.
constexpr std::size_t LISTE_ZEILEN = 16;

// The summary, with the corrected values listed under it.
void zusammenfassungZeigen(int online, const std::vector<std::string> &liste = {})
{
    std::string text = TXT(online ? txtOnline : txtOffline);
    for (std::size_t i = 0; i < liste.size() && i < LISTE_ZEILEN; ++i) {
        text += (i == 0 ? "\n\n" : "\n") + liste[i];
    }
    if (liste.size() > LISTE_ZEILEN) {
        text += "\n" + fmt::format(fmt::runtime(TXT(txtWeitere)), liste.size() - LISTE_ZEILEN);
    }
    const MeldungMitListe mitListe;
    BEFUND_ZEIGEN(0, SYMBOL_INFO, 1, TXT(txtMeldungsTitel), text);
}

// "Axis1: Imin A: 12.5 → 0; Setting range: 0 ... 100" for each correction.
void zeilenAnhaengen(std::vector<std::string> &liste, const std::vector<Korrektur> &k, int a)
{
    for (const Korrektur &x : k) {
        liste.push_back(fmt::format("{}: {}: {} → {}; {} {}", ACHS_TITEL(nrAktA, a), x.name, x.alt, x.neu,
                                    TXT(txtEinstellbereich), x.bereich));
    }
}

// Runs f(a) with axis a of the card as the current axis.
template <class F> void alsAktuelleAchse(F f)
{
    partestJedeAchse([&](int a, int n) {
        nrAktiveAchse = a;
        nrAktA = n;
        f(a);
        return false;
    });
}

// A rejected controller type: the card's own type on card type '5', else
// a single position controller; the current axis moves to the card's
// first when it went away.
void reglertypErsetzen(int slot)
{
    const int hwAchsen = std::clamp<int>(anzHwAchsen[slot], 0, 2);
    const char ersatz = kartentypNr[slot] == '5' ? '3' : '0';
    for (int a = 0; a < hwAchsen; ++a) {
        reglertyp[slot][a] = ersatz;
    }
    if (ersatz == '3') {
        return;
    }
    achsAnzahl[slot] = 1;
    achsAktiv[slot] = 1;
    INIT_NETZ_ACHSEN();
    if (QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, nrAktA, 0) == 0) {
        nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
        modellHaken.achsWechsel(0);
    }
}

// Puts the saved axis back; one that no longer exists gives way to the
// card's first axis.
void auswahlZurueck(int netzAchse, int achse)
{
    nrAktA = netzAchse;
    nrAktiveAchse = achse;
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) < 1) {
        int erste = NR_NETZ_ACHSE(QM4_nummer, 0, 0);
        if (erste >= 0) {
            nrAktA = erste;
            modellHaken.achsWechsel(0);
        }
    }
}

// The walk's result s and the message flag m: after the first finding
// shown, the tests that follow correct without their own messages.
struct Stand {
    int s = 0;
    int m = 1;
};

// The limit check of every axis, then one summary naming what was
// corrected on each.
void grenzenPruefen(Stand &st, int online)
{
    const int idxErster = PAR_INDEX(PAR_ERSTER), idxLetzter = PAR_INDEX(PAR_LETZTER);
    std::vector<std::string> korrigiert;
    alsAktuelleAchse([&](int a) {
        std::vector<Korrektur> k;
        const KorrekturenMerken merken(k);
        if (TEST_PAR(idxErster < 0 ? ANZ_PARAMETER : idxErster, std::max(idxLetzter, 0), 0) != 0) {
            st.s = 1;
        }
        zeilenAnhaengen(korrigiert, k, a);
    });
    if (st.s != 0) {
        zusammenfassungZeigen(online, korrigiert);
    }
    st.m = st.s == 0 ? 1 : 0;
}

// Valve and controller types of every axis.
void typenPruefen(Stand &st, int slot, int online)
{
    alsAktuelleAchse([&](int) {
        if (TEST_VENTILTYP(ventiltyp[nrAktA], st.m)) {
            ventiltyp[nrAktA] = '0';
            st.s = 2;
            st.m = 0;
        }
    });
    alsAktuelleAchse([&](int a) {
        if (TEST_REGLERTYP(reglertyp[slot][a], st.m)) {
            reglertypErsetzen(slot);
            st.s = 3;
            if (st.m == 1 && online) {
                BEFUND_ZEIGEN(0, SYMBOL_INFO, 1, TXT(txtMeldungsTitel), txtNeuProgrammieren);
            }
            st.m = 0;
        }
    });
}

// Currents, following error, signals, inputs and the resolutions.
void signalePruefen(Stand &st)
{
    if (TEST_I_MIN_MAX(0, st.m)) {
        st.s = 4;
    }
    if (TEST_SCHLEPP_GROB_FEIN(1, 0)) {
        st.s = 4;
    }
    if (TEST_SIGNAL_VERSION(st.m)) {
        st.s = 5;
    }
    if (st.s != 3 && TEST_EINGAENGE(st.m)) {
        st.s = 4;
    }
    if (st.s == 1) {
        TEST_SOLL_IST_AUFL(1, 0);
    } else if (st.s != 5 && TEST_SOLL_IST_AUFL(0, st.m)) {
        st.s = 7;
    }
}

// The drive limits, corrected silently; told only when nothing else was.
void begrenzungenPruefen(Stand &st, int online)
{
    partestJedeAchse([&](int, int n) {
        if (TEST_BEGRENZUNGEN(n, 0) == 1 && st.s == 0) {
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 0, TXT(txtMeldungsTitel), txtBegrenzungen);
            st.s = 8;
            zusammenfassungZeigen(online);
        }
        return false;
    });
}

} // namespace
} // namespace partesttotal

int TEST_PAR_TOTAL(int online)
{
    const int slot = partestSlot();
    if (slot < 0) {
        return 0;
    }
    const int cursor = modellHaken.sanduhrZustand();
    modellHaken.sanduhrSetzen(1);
    const int alteAchse = nrAktiveAchse, alteNetzAchse = nrAktA;
    partesttotal::Stand st;
    partesttotal::grenzenPruefen(st, online);
    partesttotal::typenPruefen(st, slot, online);
    partesttotal::signalePruefen(st);
    partesttotal::begrenzungenPruefen(st, online);
    partesttotal::auswahlZurueck(alteNetzAchse, alteAchse);
    if (modellHaken.sanduhrZustand() != cursor) {
        modellHaken.sanduhrSetzen(cursor);
    }
    return st.s;
}
