// The new parameter set of a slot.
#include "shell/Slotvorgaben.h"

#include "analysis/Analysedienste.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Aufzskal.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "profiles/Profilspeicher.h"
#include "shell/Shelldienste.h"

#include <fmt/core.h>

namespace
{

constexpr Text3 txtAenderungenSpeichern = {"Änderungen speichern?", "Save changes?",
                                           "Voulez-vous enregistrer les changements?"};

// The slot owns network axes to hold a set: the axis count taken from its
// configuration when none was taken yet, and in single-card operation the
// tables rebuilt for the current slot when they were built for another.
bool netzachsenBereit(int slot)
{
    if (anzHwAchsen[slot] < 1) {
        anzHwAchsen[slot] = HW_KONFIG_ACHSEN(slot);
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
