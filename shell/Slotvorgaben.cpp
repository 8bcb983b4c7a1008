// The default parameter set of a slot and the new set.
#include "shell/Slotvorgaben.h"

#include "analysis/Analysedienste.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Aufzskal.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "shell/Shelldienste.h"

#include <fmt/core.h>

namespace
{

constexpr Text3 txtAenderungenSpeichern = {"Änderungen speichern?", "Save changes?",
                                           "Voulez-vous enregistrer les changements?"};
constexpr std::string_view DEFAULT_NAME = "<<DEFAULT>>";

bool slotGueltig(int slot)
{
    return slot >= 0 && slot < ANZ_KARTEN;
}

// The axes of the card by its hardware configuration; 2, the axes of the
// default configuration, while it declares none.
short hwAchsen(int slot)
{
    char z = hwKonfig[slot][10];
    return (z == '1' || z == '2') ? static_cast<short>(z - '0') : 2;
}

// The default of a parameter at its address for the current selection.
void vorgabe(int parNr, int element = 0)
{
    SELECT_PAR_DEFAULT(SELECT_PAR_INFO(nullptr, nullptr, nullptr, parNr, element), parNr, 0);
}

void vorgaben(int von, int bis)
{
    for (int nr = von; nr <= bis; ++nr) {
        vorgabe(nr);
    }
}

// Values that belong to the card as a whole, set with its first axis only.
bool nurErsteAchse(int nr)
{
    return nr == 10 || nr == 19 || nr == 304 || (nr >= 131 && nr <= 151) || (nr >= 171 && nr <= 190);
}

void achseVorgaben(int k)
{
    for (int i = 7; i < ANZ_PARAMETER; ++i) {
        int nr = parNummern[i];
        // The node and axis selection is the current selection itself.
        if (nr == 21 || nr == 22 || (k == 1 && nurErsteAchse(nr))) {
            continue;
        }
        SELECT_PAR_DEFAULT(parZeiger[i][nrAktA], nr, 0);
    }
}

// Every position of a digital image; the text ends after the last.
void bildVorgaben(int parNr)
{
    char *bild = static_cast<char *>(SELECT_PAR_INFO(nullptr, nullptr, nullptr, parNr, 0));
    if (bild == nullptr) {
        return;
    }
    for (int e = 1; e < 32; ++e) {
        SELECT_PAR_DEFAULT(bild + e, parNr, 0);
    }
    bild[32] = '\0';
}

// Runs f for each axis of the slot as the current axis; both network axes
// of the slot, so that a one-axis card's second block is defined too.
template <class F> void jedeAchse(int slot, F f)
{
    for (int k = 0; k < 2; ++k) {
        int a = NR_NETZ_ACHSE(slot, k, 0);
        if (a < 0 || a >= ANZ_NETZACHSEN) {
            continue;
        }
        nrAktA = a;
        nrAktiveAchse = k;
        f(k);
    }
}

// The slot owns network axes to hold a set: the axis count taken from its
// configuration when none was taken yet, and in single-card operation the
// tables rebuilt for the current slot when they were built for another.
bool netzachsenBereit(int slot)
{
    if (anzHwAchsen[slot] < 1) {
        anzHwAchsen[slot] = hwAchsen(slot);
    }
    if (NR_NETZ_ACHSE(slot, 0, 0) < 0 && netzBetrieb == 0) {
        INIT_NETZ_ACHSEN();
    }
    return NR_NETZ_ACHSE(slot, 0, 0) >= 0;
}

// The save question of a changed set; true to go on.
bool aenderungenGeklaert(int slot, int modus)
{
    if (modus == 0 || datenGeaendert[slot] != '1') {
        return true;
    }
    const Text3 &frage = dateiVorhanden[slot] != '0' ? txtAenderungenSpeichern : txtDatenSpeichern;
    int antwort = MELDUNGS_FENSTER(modus == 1 ? 2 : 3, 1, 0, TXT(txtBestaetigungsTitel), TXT(frage), sprache);
    if (antwort == 2) {
        return WERTE_SPEICHERN(1) == 1;
    }
    if (antwort == 1) {
        datenGeaendert[slot] = '0';
        return true;
    }
    return false;
}

void identitaetLeeren(int slot)
{
    dateidatum[slot] = "";
    dateizeit[slot] = "";
    aufzDatum = "";
    aufzZeit = "";
    par_datei[slot] = "noname";
    dateiname = "noname";
    dateiVorhanden[slot] = '0';
    bearbeiter = "";
    for (auto &b : Bemerkungen) {
        b = "";
    }
}

void titelUndMenue()
{
    HAUPT_TITEL();
    MENUPUNKTE_FREIGEBEN(2);
}

// The default hardware profile with the slot's axis count, proposed when
// the card kind changed or the slot's profile differs; a refused profile
// puts the old card-type text back.
void hardwareProfil(int slot, int modus, const std::string &alterTyp, char alteZiffer)
{
    if (modus == 2) {
        hwKonfig[slot][10] = static_cast<char>('0' + KARTENTYP_WAHL(alteZiffer, "11"));
    }
    Text<16> neu;
    SELECT_PAR_DEFAULT(&neu, 5, 0);
    char achsen = hwKonfig[slot][10];
    if (achsen == '1' || achsen == '2') {
        neu[10] = achsen;
    }
    if (alteZiffer != '0' || neu.sv() != hwKonfig[slot].sv()) {
        if (HW_KONFIG_ANPASSEN(neu.sv(), 1) == 1) {
            titelUndMenue();
        } else {
            kartentyp[slot] = alterTyp;
        }
    }
    kartentypNr[slot] = TEST_KARTENTYP(kartentyp[slot].sv());
}

} // namespace

int DEFAULT_WERTE()
{
    const int slot = QM4_nummer;
    if (!slotGueltig(slot) || NR_NETZ_ACHSE(slot, 0, 0) < 0) {
        return -1;
    }
    AuswahlSicherung auswahl;
    dateiname.clear();
    mc_dateiname[slot] = "";
    jedeAchse(slot, [](int k) {
        achsname[nrAktA] = DEFAULT_NAME;
        aufloesungSchritt[nrAktA] = 0.001;
        achsDezimalen[nrAktA] = 3;
        achseVorgaben(k);
    });
    // The second bus, sets, elements and channels, which the cache reaches
    // only at 0.
    b_busWahl = 1;
    vorgaben(10, 11);
    jedeAchse(slot, [](int) { vorgabe(12); });
    regParGruppe = 1;
    jedeAchse(slot, [](int) { vorgaben(72, 78); });
    drIstGruppe = 1;
    jedeAchse(slot, [](int) { vorgaben(63, 67); });
    nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
    nrAktiveAchse = 0;
    for (int e = 1; e < 5; ++e) {
        vorgabe(19, e);
    }
    bildVorgaben(131);
    bildVorgaben(151);
    for (sigAufzKanal = 1; sigAufzKanal < ANZ_AUFZ_KANAELE; ++sigAufzKanal) {
        vorgaben(173, 175);
    }
    drRegParGruppe = 1;
    jedeAchse(slot, [](int) { vorgaben(202, 209); });
    SetDefaultBusConfigValues();

    achsAnzahl[slot] = 1;
    achsAktiv[slot] = 1;
    anzHwAchsen[slot] = hwAchsen(slot);
    drRegParGruppe = sigAufzKanal = drIstGruppe = regParGruppe = b_busWahl = 0;
    anzAnalyseKanal[slot] = -1;
    return 0;
}

int PARAMETER_NEU(int modus)
{
    const int slot = QM4_nummer;
    if (!slotGueltig(slot) || !netzachsenBereit(slot) || !aenderungenGeklaert(slot, modus)) {
        return 0;
    }
    const std::string alterTyp(kartentyp[slot].sv());
    const char alteZiffer = kartentypNr[slot];
    identitaetLeeren(slot);
    if (modus <= 2) {
        kartentyp[slot] = "";
        kartentypNr[slot] = '0';
        anzDigEin[slot] = 18;
        anzDigAus[slot] = 6;
    }
    if (modus >= 1) {
        titelUndMenue();
    }
    if (modus <= 2) {
        hardwareProfil(slot, modus, alterTyp, alteZiffer);
    }
    const int achse = nrAktiveAchse == 1 ? 1 : 0;
    const char alterRegler = reglertyp[slot][achse];
    if (DEFAULT_WERTE() != 0) {
        return 0;
    }
    bool gleichlauf = reglertyp[slot][achse] == '1' || reglertyp[slot][achse] == '2';
    achsAnzahl[slot] = gleichlauf ? 2 : 1;
    achsAktiv[slot] = gleichlauf ? 3 : 1;
    if (modus >= 1 && reglertyp[slot][achse] != alterRegler) {
        INIT_NETZ_ACHSEN();
    }
    SEQUENZEN_LOESCHEN();
    SIGNAL_AUFZEICHNUNG(1);
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    return 1;
}
