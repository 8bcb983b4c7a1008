// Taking over a hardware profile for the current slot.
#include "shell/Kartenprofil.h"

#include "communication/Achswechsel.h"
#include "communication/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"

namespace
{

constexpr Text3 txtProfilWirdGeaendert = {"Das Hardware-Profil wird geändert !",
                                          "The hardware profile will be changed !",
                                          "Le profil du matériel sera changé !"};
constexpr Text3 txtProfilBeibehalten = {"Möchten Sie das neu gelesene\nHardware-Profil beibehalten ?",
                                        "Do you want to keep\nthe newly read hardware profile ?",
                                        "Voulez-vous garder\nle profil du matériel nouveau lu ?"};
constexpr Text3 txtProfilUngueltig = {"Das neue Hardware-Profil ist ungültig !",
                                      "The new hardware profile is not valid !",
                                      "Le nouveau profil du matériel est invalable !"};
constexpr Text3 txtProfilGeaendert = {"Das Hardware-Profil wurde geändert !",
                                      "The hardware profile has been changed !",
                                      "Le profil du matériel a été modifié !"};

constexpr int ICON_INFO = 3;

void melden(const Text3 &text)
{
    MELDUNGS_FENSTER(0, ICON_INFO, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

} // namespace

int HW_KONFIG_ANPASSEN(std::string_view neueKonfiguration, int ankuendigen)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    int antwort = ankuendigen ? MELDUNGS_FENSTER(1, ICON_INFO, 0, TXT(txtBestaetigungsTitel),
                                                 TXT(txtProfilWirdGeaendert), sprache)
                              : MELDUNGS_FENSTER(2, ICON_INFO, 0, TXT(txtBestaetigungsTitel),
                                                 TXT(txtProfilBeibehalten), sprache);
    if (antwort != 2) {
        return 0;
    }
    if (TEST_HWKONFIG(neueKonfiguration) != 0) {
        melden(txtProfilUngueltig);
        return -1;
    }
    hwKonfig[slot] = neueKonfiguration.substr(0, 16);
    melden(txtProfilGeaendert);
    anzHwAchsen[slot] = static_cast<short>(hwKonfig[slot][10] - '0');
    int achse = (nrAktiveAchse == 1) ? 1 : 0;
    bool gleichlauf = reglertyp[slot][achse] == '1' || reglertyp[slot][achse] == '2';
    achsAnzahl[slot] = gleichlauf ? 2 : 1;
    achsAktiv[slot] = gleichlauf ? 3 : 1;
    INIT_NETZ_ACHSEN();
    int karte = 0, achseAufKarte = 0;
    short erste = 0;
    if (QM4_NR_ACHS_NR(&karte, &achseAufKarte, &erste, nrAktA, 0) == 0) {
        nrAktA = erste;
        ACHS_WECHSEL(0);
    }
    return 1;
}
