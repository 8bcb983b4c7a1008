// Programming the card with the PC's set, and taking the card's set over
// into the PC.
#include "shell/Kartenprogramm.h"

#include "analysis/Aufzeichnung.h"
#include "analysis/Aufzpuffer.h"
#include "communication/Abbruch.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Mutationen.h"
#include "communication/Nachabbruch.h"
#include "dialogs/Signale.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Partest.h"
#include "parameter/Satzsicherung.h"
#include "parameter/Texte.h"
#include "profiles/Profilspeicher.h"
#include "shell/Kartenlink.h"
#include "shell/KartenlinkIntern.h"
#include "shell/KartenlinkTexte.h"
#include "shell/Slotvorgaben.h"

#include <fmt/core.h>

#include <string>

namespace kartenprogramm
{
namespace
{

// Moves a whole parameter set between the PC and the card in slot QM4_nummer.
// ACHSREGLER_PROGRAMMIEREN asks, then runs its checks in turn and leaves at the first that fails,
// before ACHSREGLER_PARAMETRIEREN writes to the card; after a cancelled write the card goes back
// to its own stored set. ACHSREGLER_UEBERNEHMEN works the other way: it settles unsaved changes,
// backs up the PC's set and profile heads, reads the card, and restores the backup if the set did
// not arrive whole.
constexpr int ABGEBROCHEN = 2;
constexpr int UNGUELTIG = 3;
constexpr int NAME_ZU_LANG = 4;
// Shares the value 4 with NAME_ZU_LANG without a clash: this one is returned only by the
// take-over, the other only by programming.
constexpr int NICHT_GESICHERT = 4;

constexpr Text3 txtWirklichProgrammieren = {
    "Sind Sie sicher dass Sie den Achsregler neu\nmit den aktuellen Daten programmieren möchten?",
    "Do you really want to reprogram the axis controller\nwith the actual data?",
    "Ê-tes-vous sûr de reprogrammer\nle régulateur d'axe\navec les données actuelles?"};
constexpr Text3 txtNameZuLang = {"Dateiname zu lang (max. ", "Filename too long (max. ",
                                 "Nom du fichier trop long (max. "};
constexpr Text3 txtZeichen = {" Zeichen)", " characters)", " caractères)"};
constexpr Text3 txtAndererName = {"Bitte speichern die Parameter unter einem anderen Namen!",
                                  "Please save parameters with a different name!",
                                  "Veuillez sauvegarder les paramètres sous un autre nom!"};
constexpr Text3 txtUnvollstaendig = {"Der Achsregler ist möglicherweise\nunvollständig programmiert!",
                                     "The axis controller is probably\nprogrammed incorrectly!",
                                     "Le régulateur d'axe est\nprobablement mal programmé!"};
constexpr Text3 txtUeberschreiben = {
    "Ihre aktuellen Daten werden\nvom Achsregler überschrieben.\nMöchten Sie sie sichern?",
    "Your actual data will be overwritten\nby the axis controller.\nDo you want to save them?",
    "Vos données actuelles seront surécrites\npar le régulateur d'axe.\nVoulez-vous les sauvegarder?"};

int warnung(int art, const Text3 &text)
{
    return MELDUNGS_FENSTER(art, 4, 1, TXT(txtWarnungTitel), TXT(text), sprache);
}

bool nameZuLang(int slot)
{
    // The limit itself is allowed: with 24 as the maximum, a size of 24 passes and 25 brings the
    // warning.
    if (static_cast<int>(par_datei[slot].size()) <= MAX_DATEINAME_KARTE)
        return false;
    const std::string text = fmt::format("{}{}{}\n{}", TXT(txtNameZuLang), MAX_DATEINAME_KARTE,
                                         TXT(txtZeichen), TXT(txtAndererName));
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtWarnungTitel), text, sprache);
    return true;
}

// The measuring-system warning for each controlled axis of this card (its
// own network axes): false when the user declined one.
bool messsystemeBestaetigt(int slot)
{
    // The slot counts as on line only while the questions run. The flag ends as '0' whatever it
    // was before, which is why ACHSREGLER_PROGRAMMIEREN sets it again before the write.
    onlineFlag[slot] = '1';
    bool weiter = true;
    for (int i = 0; i < achsAnzahl[slot]; ++i) {
        const int n = NR_NETZ_ACHSE(slot, i, 0);
        if (n < 0)
            continue;
        // 0 means declined: the loop ends and programming is refused. 2 goes on to the next axis.
        // Any other answer also ends the questions but lets programming continue, so a 1 for the
        // first axis spares the second its warning.
        const int w = TYPWARNUNG(-1, istSigTyp[static_cast<std::size_t>(n)]);
        if (w == 0)
            weiter = false;
        if (w != 2)
            break;
    }
    onlineFlag[slot] = '0';
    return weiter;
}

// A write that was cancelled left a mixed set in the card's memory: the
// card reloads its own and stores that again, without the PC's file record
// (it does not hold the PC's file).
void nachAbbruchSenden(int befehl)
{
    // Has to be a named local: it then lives until BEFEHL_SENDEN has returned, while an unnamed
    // temporary would be gone before the command is sent.
    const NachAbbruch nachAbbruch;
    BEFEHL_SENDEN(befehl, 0);
}

void abgebrochenZurueck()
{
    // The reload has to come before the store, or the mixed set would go into the EEPROM in place
    // of the card's own.
    nachAbbruchSenden(LOAD_FROM_EEPROM);
    MELDUNGS_FENSTER(0, 0, 1, TXT(txtMeldungsTitel), TXT(txtUnvollstaendig), sprache);
    nachAbbruchSenden(SAVE_TO_EEPROM);
}

} // namespace
} // namespace kartenprogramm

int ACHSREGLER_PROGRAMMIEREN()
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return 1;
    if (kartenprogramm::warnung(1, kartenprogramm::txtWirklichProgrammieren) != 2) {
        KOMM_ABBRUCH_WAHL(2);
        return kartenprogramm::ABGEBROCHEN;
    }
    // These resets come before the checks, so they also happen when a check then refuses the set.
    seqNr = 0;
    profilNr = 0;
    AUFZEICHNUNG_INIT();
    if (kartenprogramm::nameZuLang(slot))
        return kartenprogramm::NAME_ZU_LANG;
    if (TEST_REG_PAR(1) != 0)
        return kartenprogramm::ABGEBROCHEN;
    if (TEST_PAR_TOTAL(0) != 0)
        return kartenprogramm::UNGUELTIG;
    if (!kartenprogramm::messsystemeBestaetigt(slot))
        return kartenprogramm::ABGEBROCHEN;
    onlineFlag[slot] = '1';
    gewaehlteAchse = -1;
    const int r = ACHSREGLER_PARAMETRIEREN(0);
    // ABGEBROCHEN is also the callee's own code for a cancelled write, so its value 2 cannot be
    // changed here alone.
    if (r == kartenprogramm::ABGEBROCHEN) {
        kartenprogramm::abgebrochenZurueck();
        return kartenprogramm::ABGEBROCHEN;
    }
    if (r != 0) {
        // The flag was '1' when the write began; another value here means it changed during the
        // write, and the call is then left out.
        if (onlineFlag[slot] == '1')
            KOMM_ABBRUCH_WAHL(2);
        return 1;
    }
    LIMITEN(slot, 1);
    aufzStatus = 1;
    kartenlink::abfragenEinschalten();
    return 0;
}

int ACHSREGLER_UEBERNEHMEN()
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return 1;
    if (datenGeaendert[slot] == '1') {
        // The answers are 0 for cancel, 1 for going on without saving and 2 for saving first. A
        // failed save stops the take-over while the PC's set is still untouched.
        const int a =
            MELDUNGS_FENSTER(3, 3, 1, TXT(txtWarnungTitel), TXT(kartenprogramm::txtUeberschreiben), sprache);
        if (a == 0)
            return kartenprogramm::ABGEBROCHEN;
        if (a == 2 && WERTE_SPEICHERN(0) != 1)
            return kartenprogramm::NICHT_GESICHERT;
        if (a == 1)
            datenGeaendert[slot] = '0';
    }
    // The PC's set is put back when the card's does not come in whole.
    const Satzsicherung satz;
    ProfilKoepfe profile{};
    // Mode 1 takes the copy and must run before the new set comes in. Further down, 0 brings the
    // copy back and -1 is passed when the new set stays.
    const bool profileGesichert = PROFILE_BACK_UP(profile, 1) == 0;
    PARAMETER_NEU(3);
    const int r = ACHSREGLER_LESEN(0);
    // A non-zero result alone does not bring the old set back: if the card's set came in whole and
    // a later step failed, the new set stays and the caller still gets the error code.
    const bool zurueck = r != 0 && ACHSREGLER_SATZ_GELESEN() == 0;
    if (zurueck)
        satz.zurueck();
    if (profileGesichert)
        PROFILE_BACK_UP(profile, zurueck ? 0 : -1);
    return r;
}
