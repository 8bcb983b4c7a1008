// The card type and the hardware profile of the current slot.
#include "shell/Kartenprofil.h"

#include "communication/Achswechsel.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Partest.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <algorithm>
#include <string>

namespace kartenprofil
{
namespace
{

// Changes the card type, its digit, the software version and the hardware profile of the slot
// QM4_nummer, all held in global arrays indexed by slot. KARTEN_PROFIL_RUECKSETZEN leads back to
// earlier values: it settles type and version first, then hands the profile question to
// HW_KONFIG_ANPASSEN, which stores an accepted profile and what is derived from it.
// KARTENTYP_ZULAESSIG filters a text before it becomes the slot's type or appears in the
// special-controller note.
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
} // namespace kartenprofil

int HW_KONFIG_ANPASSEN(std::string_view neueKonfiguration, int ankuendigen)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    // Both window kinds answer 2 for consent, OK in one and Yes in the other, so a single test
    // below serves them. Every other answer leaves before anything is stored.
    int antwort = ankuendigen ? MELDUNGS_FENSTER(1, kartenprofil::ICON_INFO, 0, TXT(txtBestaetigungsTitel),
                                                 TXT(kartenprofil::txtProfilWirdGeaendert), sprache)
                              : MELDUNGS_FENSTER(2, kartenprofil::ICON_INFO, 0, TXT(txtBestaetigungsTitel),
                                                 TXT(kartenprofil::txtProfilBeibehalten), sprache);
    if (antwort != 2) {
        return 0;
    }
    if (TEST_HWKONFIG(neueKonfiguration) != 0) {
        kartenprofil::melden(kartenprofil::txtProfilUngueltig);
        return -1;
    }
    hwKonfig[slot] = neueKonfiguration.substr(0, 16);
    kartenprofil::melden(kartenprofil::txtProfilGeaendert);
    // The character at index 10 is the hardware axis count as a digit: '2' - '0' gives 2.
    anzHwAchsen[slot] = static_cast<short>(hwKonfig[slot][10] - '0');
    int achse = (nrAktiveAchse == 1) ? 1 : 0;
    // The controller type of the active axis decides the count and mask, not the hardware count:
    // '1' or '2' gives two axes and mask 3 (bits 0 and 1), any other type one axis and mask 1.
    bool gleichlauf = reglertyp[slot][achse] == '1' || reglertyp[slot][achse] == '2';
    achsAnzahl[slot] = gleichlauf ? 2 : 1;
    achsAktiv[slot] = gleichlauf ? 3 : 1;
    // Has to follow the new count and mask, because the network axes are rebuilt for them.
    INIT_NETZ_ACHSEN();
    int karte = 0, achseAufKarte = 0;
    short erste = 0;
    // A result of 0 is the case in which the axis nrAktA is absent, and only then is erste used.
    // nrAktA is set before ACHS_WECHSEL so that the switch finds the new axis.
    if (QM4_NR_ACHS_NR(&karte, &achseAufKarte, &erste, nrAktA, 0) == 0) {
        nrAktA = erste;
        ACHS_WECHSEL(0);
    }
    return 1;
}

namespace kartenprofil
{
namespace
{

constexpr Text3 txtKartentypBeibehalten = {"Möchten Sie den neu gelesenen\nKartentyp beibehalten ?",
                                           "Do you want to keep\nthe newly read card type ?",
                                           "Voulez-vous garder\nle type de carte nouveau lu ?"};
constexpr Text3 txtSpezialreglerMenues = {
    "Der angeschlossene Achsregler ist ein Spezialregler !\nNur einige Menüs unter 'Datei' stehen zur "
    "Verfügung.\nZurück zum Standard Vexo über das Menü 'Datei_Neu'.",
    "The connected axis regulator is a special regulator !\nOnly some menus under 'File' are "
    "available.\nBack "
    "to standard Vexo by the menü 'File_New'.",
    "Le régulateur connecté est d'un type spécial !\nSeulement quelques menus sous 'Fichier' sont "
    "disponibles.\nRetour au Vexo standard par le menu 'Fichier_Nouveau'."};
constexpr Text3 txtReglertyp = {"Achsreglertyp: ", "Regulator type: ", "Type du régulateur: "};
constexpr Text3 txtSpezialregler = {"Der angeschlossene Achsregler ist ein Spezialregler !",
                                    "The connected axis regulator is a special regulator !",
                                    "Le régulateur connecté est d'un type spécial !"};

} // namespace
} // namespace kartenprofil

bool KARTENTYP_ZULAESSIG(std::string_view text)
{
    // An empty text passes, since no character in it can be refused.
    return std::none_of(text.begin(), text.end(), [](char c) {
        // A plain char may be signed: the byte 0xE4 would then be negative, fall below 0x20 and be
        // refused. As unsigned it is 228 and passes.
        auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

int KARTENTYP_SETZEN(std::string_view text)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN || !KARTENTYP_ZULAESSIG(text)) {
        return -1;
    }
    kartentyp[slot] = text;
    // Derived from the stored text, not from the argument, so that type and digit agree even when
    // the store cut the text.
    kartentypNr[slot] = TEST_KARTENTYP(kartentyp[slot].sv());
    return 0;
}

int KARTEN_PROFIL_RUECKSETZEN(std::string_view alterKartentyp, std::string_view alteVersion,
                              std::string_view alteHwKonfig)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    if (alterKartentyp != kartentyp[slot].sv() || alteVersion != softwareVersion[slot].sv()) {
        // In this Yes/No window 1 is No: the newly read type is not wanted and the old values
        // return. 2 leaves the slot as read.
        int antwort = MELDUNGS_FENSTER(2, kartenprofil::ICON_INFO, 0, TXT(txtBestaetigungsTitel),
                                       TXT(kartenprofil::txtKartentypBeibehalten), sprache);
        // A kept type with control characters cannot have come from this
        // slot; the newly read one stays.
        if (antwort == 1 && KARTENTYP_ZULAESSIG(alterKartentyp)) {
            kartentyp[slot] = alterKartentyp;
            softwareVersion[slot] = alteVersion;
            // The class follows the version put back: the full version
            // text, which is not put back, names no class of its own.
            versionNr[slot] = static_cast<char>('0' + QM4_VERSION_NUMMER(softwareVersion[slot].sv()));
            TEST_PAR_TOTAL(0);
        }
    }
    // versionNr may just have been put back, and then the old version decides: if it gives '2',
    // the profile is neither compared nor asked about.
    if (versionNr[slot] >= '3' && alteHwKonfig != hwKonfig[slot].sv()) {
        // The copy is needed because HW_KONFIG_ANPASSEN assigns to hwKonfig[slot]; a view into
        // that element would be source and target at once.
        const std::string gelesen(hwKonfig[slot].sv());
        if (HW_KONFIG_ANPASSEN(gelesen, 0) < 1) {
            hwKonfig[slot] = alteHwKonfig.substr(0, 16);
            TEST_PAR_TOTAL(0);
        }
    }
    return 0;
}

int MELDUNG_KARTEN_TYP(int art)
{
    if (art == 1) {
        return MELDUNGS_FENSTER(0, kartenprofil::ICON_INFO, 1, TXT(txtMeldungsTitel),
                                TXT(kartenprofil::txtSpezialreglerMenues), sprache);
    }
    if (art != 0) {
        return art;
    }
    // An invalid slot number falls back to slot 0 instead of ending the call, so the note still
    // appears.
    const int slot = (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN) ? QM4_nummer : 0;
    std::string_view typ = kartentyp[slot].sv();
    if (!KARTENTYP_ZULAESSIG(typ)) {
        typ = {};
    }
    std::string text = std::string(TXT(kartenprofil::txtReglertyp)) + std::string(typ) + "\n" +
                       TXT(kartenprofil::txtSpezialregler);
    return MELDUNGS_FENSTER(0, kartenprofil::ICON_INFO, 1, TXT(txtMeldungsTitel), text, sprache);
}
