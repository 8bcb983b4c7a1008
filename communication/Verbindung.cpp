// The link test and the identification of a card.
#include "communication/Verbindung.h"
#include "communication/Linkhaken.h"
#include "communication/Linkspur.h"
#include "parameter/Modellhaken.h"

#include "communication/Abbruch.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Fehlerregel.h"
#include "communication/Gruppelesen.h"
#include "communication/Leseschritt.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Textallg.h"
#include "communication/Werttext.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"

#include <array>
#include <string>
#include <utility>

#include <fmt/core.h>

namespace
{

constexpr Text3 txtNachDownload = {
    "Der Achsregler reagiert nicht !\nSchalten Sie den Regler aus und wieder ein\nund betätigen Sie "
    "anschliessend die OK-Taste",
    "The axis controller doesn't answer !\nPlease switch off and on\nand activate the OK button",
    "Le régulateur d'axe ne réagit pas !\nVeuillez l'éteindre et reallumer\naprès activer le bouton OK"};
constexpr Text3 txtWiederholen = {"Der Achsregler reagiert nicht !\nSoll der Vorgang wiederholt werden ?",
                                  "The axis controller doesn't answer !\nDo you want to retry ?",
                                  "Le régulateur d'axe ne réagit pas !\nVoulez-vous essayer de nouveau ?"};
constexpr Text3 txtNetzAdressen = {
    "Fehler in der Zuteilung der Netzwerkadressen!\nBitte überprüfen Sie die Netz-ID und Busadresse\nan "
    "jedem "
    "einzelnen QM4 (Menü 'Hilfe_Bus-Info')",
    "Error in network adress distribution!\nPlease check network-ID and bus adress\non every QM4 (Menu "
    "'Help_Bus-Info')",
    "Erreur dans la distribution des adresses réseau!\nVeuillez vérifier l'ID réseau et l'adresse bus\nà "
    "chaque "
    "QM4 (Menu 'Aide_Info Bus')"};
constexpr Text3 txtUngueltigeId = {
    "Das angeschlossene QM4 weist eine ungültige ID-Nr auf!\nBitte überprüfen Sie diese Nummer im Menü "
    "'Hilfe_Businfo'",
    "The connected QM4 has an invalid ID Number!\nPlease check this number in the menu 'Help_Businfo'",
    "Le régulateur d'axe possède un numéro ID invalable!\nVeuillez le vérifier sous le menu 'Aide_Info Bus'"};
constexpr Text3 txtKartentyp = {"Kartentyp: ", "Card type: ", "Type de carte: "};
constexpr Text3 txtSoftwareversion = {
    "\nSoftwareversion: ", "\nsoftwareversion: ", "\nversion de logiciel: "};
constexpr Text3 txtNichtLesbar = {"\nVexo kann diese Version nicht lesen !",
                                  "\nVexo can't read this version !",
                                  "\nVexo n'arrive pas à lire cette version !"};
constexpr Text3 txtMasterVersion = {
    "Der Achsregler ist vermutlich ein Master-QM4.\nDies wird allerdings nicht durch die\ngelesene "
    "Software-Version bestätigt !",
    "The axis controller is obviously a Master QM4.\nHowever this is not confirmed by read\nsoftware version "
    "!",
    "Le régulateur d'axe est probablement un QM4-Maître.\nCeci n'est pas confirmé par\nla version du "
    "logiciel lue !"};
constexpr Text3 txtHwUngueltig = {"Die Hardware Konfiguration des\nAchsreglers ist ungültig !",
                                  "The hardware configuration of the\nregulator is not valid !",
                                  "La Configuration du matériel\ndu régulateur est invalable !"};
constexpr Text3 txtUnvollstaendigLang = {
    "Der Achsregler wurde unvollständig programmiert !\nFühren Sie bitte einen Software-Download mit einer "
    "geeigneten\nQM4/QM5 Programmdatei durch (Menü 'Datei_SW-Download')",
    "The axis regulator was programmed incompletely !\nPlease reprogram the regulator with "
    "appropriate\nQM4/QM5 "
    "program file (menu 'File_SW-Download')",
    "Le régulateur a été programmé incomplètement !\nVeuillez le reprogrammer avec un fichier à\nprogramme "
    "QM4/QM5 (menu 'Fichier SW-Download')"};
constexpr Text3 txtUnvollstaendig = {"Der Achsregler wurde unvollständig programmiert !",
                                     "The axis regulator was programmed incompletely !",
                                     "Le régulateur a été programmé incomplètement !"};
constexpr Text3 txtMasterHw = {
    "Der Achsregler ist vermutlich ein Master-QM4.\nDies wird allerdings nicht durch die\ngelesene "
    "Hardware-Konfiguration bestätigt !",
    "The axis controller is obviously a Master QM4.\nHowever this is not confirmed by read\nhardware "
    "configuration !",
    "Le régulateur d'axe est probablement un QM4-Maître.\nCeci n'est pas confirmé par\nla configuration "
    "hardware lue !"};
constexpr Text3 txtDirektId = {"Der unmittelbar angeschlossene Achsregler\nweist eine ungültige Netz-ID "
                               "auf.\nNetzbetrieb nicht möglich !",
                               "The axis controller which is directly\nconnected has an invalid network "
                               "ID.\nNetwork handling impossible !",
                               "Le régulateur d'axe directement connecté\nmontre un numéro ID invalable.\nLe "
                               "service réseau est impossible !"};
constexpr Text3 txtDirektAchse = {
    "Der unmittelbar angeschlossene Achsregler\nweist eine ungültige Achsnummer auf.\nNetzbetrieb nicht "
    "möglich !",
    "The axis controller which is directly\nconnected, has an invalid axis number.\nNetwork handling "
    "impossible !",
    "Le régulateur d'axe directement connecté\nmontre un numéro d'axe invalable.\nLe service réseau est "
    "impossible !"};

constexpr std::array<int, 3> baudraten = {4800, 9600, 19200};
constexpr double KURZ_TIMEOUT = 1.0;
constexpr double NEU_VERSUCH_PAUSE = 5.0;
constexpr std::string_view NETZ_ID_UNGUELTIG = "netzID_nv";
constexpr char NETZHARDWARE = '@';
constexpr int VERSION_WERTE = 3;

int meldung(std::string_view text)
{
    return MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), text, sprache);
}

// Treats the list as a ring: 4800 gives 9600, and 19200 gives 4800 again. A rate that is not in
// the list gives 0, which makes the caller stop scanning.
int naechsteBaudrate(int baud)
{
    for (std::size_t i = 0; i < baudraten.size(); ++i)
        if (baudraten[i] == baud)
            return baudraten[(i + 1) % baudraten.size()];
    return 0;
}

// --- Link phase ------------------------------------------------------------------------------

// The probe at failure count 0 finds no card: the power-cycle note once
// after an unfinished download, else the retry question. false: the user
// declined.
bool keineAntwort(int &downloadOffen)
{
    if (WaitsBroken())
        return false;
    if (downloadOffen) {
        meldung(TXT(txtNachDownload));
        TracePrint("\ndownload");
        // The mark is cleared and saved at once, so a further failed probe leads to the retry
        // question and not to the power-cycle note again.
        downloadOffen = 0;
        linkHaken.konfigurationSpeichern(0);
    } else if (MELDUNGS_FENSTER(2, 3, 1, TXT(txtMeldungsTitel), TXT(txtWiederholen), sprache) != 2) {
        return false;
    }
    Delay(NEU_VERSUCH_PAUSE);
    OPEN_COM(3);
    return true;
}

// Runs the link test under the shared error rule and turns its ending into a state. downloadOffen
// is loaded from the saved configuration and lives only in this call, so each change to it is
// saved right away.
int verbindungTesten(int mode)
{
    int downloadOffen = 0;
    linkHaken.konfigurationLaden(&downloadOffen, nullptr, 1);
    // The short test first (again while the user asks for it), MC_OFF after a resynchronisation.
    bool erster = true;
    const auto einmal = [&] {
        if (!std::exchange(erster, false))
            return STEUER_BEFEHLE(MC_OFF, 0);
        int r;
        // Only a timeout leads to the user's question; another result leaves the loop at once. The
        // baud rates are scanned just in the two modes named here.
        while ((r = KOMM_KURZ_TEST(mode == TEST_OHNE_NETZ || mode == TEST_NACH_DOWNLOAD)) == COM_ERR_TIMEOUT)
            if (!keineAntwort(downloadOffen))
                return SCHRITT_ENDE;
        if (r == 0 && downloadOffen) {
            downloadOffen = 0;
            linkHaken.konfigurationSpeichern(0);
        }
        return r;
    };
    switch (UNTER_FEHLER_REGEL(nullptr, {.abbruchWahl = KEIN_ABBRUCH}, einmal)) {
    case Regelende::Erledigt:
        return KARTE_BEREIT;
    case Regelende::Beendet:
        return NICHT_WIEDERHOLT;
    default:
        return KEINE_VERBINDUNG;
    }
}

// --- Identification --------------------------------------------------------------------------

struct Vorher {
    Text<15> typ;
    char typNr;
};

// Puts back the type from before the identification. The input and output counts follow from the
// type number, so they are derived again and not saved: '4' has 26 inputs and 14 outputs, another
// type 18 and 6.
void typZurueck(int slot, const Vorher &v)
{
    kartentyp[slot] = v.typ;
    kartentypNr[slot] = v.typNr;
    anzDigEin[slot] = v.typNr == '4' ? 26 : 18;
    anzDigAus[slot] = v.typNr == '4' ? 14 : 6;
}

// A card being identified has been sent nothing yet: an old card gets every
// input and output of the next write, not only those that differ from what
// an earlier card (or a write that broke off) was sent.
void bildkopienVergessen()
{
    digEinGesendetAlt = "";
    digAusGesendetAlt = "";
}

void abbruch(int mode)
{
    KOMM_ABBRUCH(mode == TEST_IM_NETZ ? 1 : 0);
}

int versionLesen()
{
    return WERTE_LESEN(VERSION_TO_PC, VERSION_WERTE, ERSTER_BYTE_CODE, 0);
}

// Gut lets the identification go on, Fehler may be repeated once, and Ende stops it at once with
// the pass's zustand.
enum class Pruefung { Gut, Fehler, Ende };

struct Pass {
    Pruefung ergebnis = Pruefung::Gut;
    int zustand = KARTE_BEREIT;
    std::string meldung; // the check's message, shown when it fails a second time
    bool direkt = false; // the wired card was asked for its network ID
};

Pass passEnde(int zustand)
{
    Pass p;
    p.ergebnis = Pruefung::Ende;
    p.zustand = zustand;
    return p;
}

// The network replies of a card: "netzID_nv" and a type with a leading '@'.
Pass netzAntwort(int slot, int mode, const Vorher &vorher)
{
    Pass p;
    // An own copy is needed, because kartentyp[slot] is assigned from a part of this string below.
    const std::string typ(kartentyp[slot].sv());
    const bool ungueltig = typ == NETZ_ID_UNGUELTIG;
    // While netzOnline is set, an invalid network ID is final and a leading '@' is just stripped,
    // so "@X" is stored as "X". Otherwise both replies lead to the direct selection of the wired
    // card.
    if (netzOnline) {
        if (ungueltig) {
            meldung(TXT(txtNetzAdressen));
            KOMM_ABBRUCH_WAHL(1);
            return passEnde(NETZADRESSE_FALSCH);
        }
        if (!typ.empty() && typ.front() == NETZHARDWARE)
            kartentyp[slot] = std::string_view(typ).substr(1);
        return p;
    }
    if (!ungueltig && (typ.empty() || typ.front() != NETZHARDWARE))
        return p;
    p.direkt = true;
    // Called without messages, because the text is shown here after the abort and the restoring of
    // the type. -1 and -2 are final, and 1 is a failed transfer.
    const int d = SELECT_QM4_DIRECT(0);
    if (d == -1 || d == -2) {
        // An invalid axis number of the wired card ends as its invalid ID does.
        abbruch(mode);
        typZurueck(slot, vorher);
        meldung(TXT(d == -1 ? txtUngueltigeId : txtDirektAchse));
        return passEnde(NETZADRESSE_FALSCH);
    }
    // The first version values were read before the direct selection, so they are read again from
    // the card that is now selected.
    if (d == 1 || versionLesen() != 0)
        return passEnde(KEINE_VERBINDUNG);
    return p;
}

// One attempt: it reads the version, settles the network replies and then derives type number,
// short version and communication level. The order matters, since the level is computed from the
// short version and both need the type number. kurz goes back to identifizieren for the version
// number.
Pass identifizierenPass(int slot, int mode, const Vorher &vorher, std::string &kurz)
{
    if (versionLesen() != 0) {
        typZurueck(slot, vorher);
        return passEnde(KEINE_VERBINDUNG);
    }
    Pass p = netzAntwort(slot, mode, vorher);
    if (p.ergebnis == Pruefung::Ende)
        return p;
    kartentypNr[slot] = TEST_KARTENTYP(kartentyp[slot].sv());
    QM4_SOFTWARE_VERSION(kurz, QM4_SW_Version[slot].sv(), kartentypNr[slot]);
    softwareVersion[slot] = kurz;
    kommStufe[slot] = QM4_KOMM_NUMMER(kurz, kartentypNr[slot]);
    const char eigene = QM4_KOMM_NUMMER("1.8", '0');
    // The highest level accepted is that of version 1.8. '/' stands for no usable level and needs
    // its own test: it is the character just before '0', so the comparison alone would let it
    // through as a low level.
    if (kommStufe[slot] == '/' || kommStufe[slot] > eigene) {
        p.ergebnis = Pruefung::Fehler;
        p.meldung = std::string(TXT(txtKartentyp)) + std::string(kartentyp[slot].sv()) +
                    TXT(txtSoftwareversion) + std::string(QM4_SW_Version[slot].sv()) + TXT(txtNichtLesbar);
    } else if (p.direkt && kommStufe[slot] < '9') {
        p.ergebnis = Pruefung::Fehler;
        p.meldung = TXT(txtMasterVersion);
    }
    return p;
}

// Type, version and level; the state, and whether the last pass used the direct selection.
int identifizieren(int slot, int mode, bool &direkt)
{
    onlineFlag[slot] = '1';
    const Vorher vorher{kartentyp[slot], kartentypNr[slot]};
    std::string kurz;
    bool versionFalsch = false;
    // A first Fehler is repeated without a message when FEHLER_ROUTINE returns 0. Otherwise, and
    // on the second attempt, the text is shown and the abort choice is called, so the loop runs at
    // most twice.
    for (int versuch = 0;; ++versuch) {
        const Pass p = identifizierenPass(slot, mode, vorher, kurz);
        direkt = p.direkt;
        if (p.ergebnis == Pruefung::Ende)
            return p.zustand;
        versionFalsch = p.ergebnis == Pruefung::Fehler;
        if (!versionFalsch)
            break;
        if (versuch == 0 && FEHLER_ROUTINE(0, 1) == 0)
            continue;
        meldung(p.meldung);
        KOMM_ABBRUCH_WAHL(mode == TEST_IM_NETZ ? 3 : 1);
        break;
    }
    // A wrong version is not always the end: while the flag is still '1' after the abort choice,
    // the identification goes on with the version as read.
    if (onlineFlag[slot] == '0')
        return versionFalsch ? VERSION_UNBEKANNT : KEINE_VERBINDUNG;
    // The number is stored as a character: 3 becomes '3', and -1 becomes '/', the character before
    // '0', which the next test takes as no valid version.
    versionNr[slot] = static_cast<char>('0' + QM4_VERSION_NUMMER(kurz));
    if (versionNr[slot] == '/') {
        KOMM_ABBRUCH_WAHL(2);
        return KEINE_VERBINDUNG;
    }
    return KARTE_BEREIT;
}

// --- Hardware configuration ------------------------------------------------------------------

int hwPruefen(int slot, int mode, int showFlash, bool direkt)
{
    onlineFlag[slot] = '1';
    // Versions above '3' deliver the hardware configuration with the version values, version '3'
    // with the parameter info. Lower ones do not get here, as hardwareKonfiguration answers them
    // itself.
    const int r = versionNr[slot] > '3' ? WERTE_LESEN(VERSION_TO_PC, 1, 0x23, 0)
                                        : WERTE_LESEN(PARAM_INFO_TO_PC, 1, 0x24, 0);
    if (r != 0)
        return KEINE_VERBINDUNG;
    const std::string hw(hwKonfig[slot].sv());
    // This check must come before characters 11 and 12 of the string are looked at. After a
    // download the state is returned without a window.
    if (TEST_HWKONFIG(hw) != 0) {
        if (mode != TEST_NACH_DOWNLOAD)
            meldung(TXT(txtHwUngueltig));
        return HWKONFIG_UNGUELTIG;
    }
    // Character 11 as '1' or '2' calls for a look at the flash, and each answer but "success"
    // counts as incomplete. '2' gets the long text that asks for a software download, '1' the
    // short one. showFlash 0 suppresses the message but not the state.
    if (hw[11] == '1' || hw[11] == '2') {
        // A flash state that cannot be read has broken the link off.
        if (WERTE_LESEN(VERSION_TO_PC, 1, 0x24, 0) != 0)
            return KEINE_VERBINDUNG;
        if (flash_status.sv() != "success") {
            if (showFlash)
                meldung(TXT(hw[11] == '2' ? txtUnvollstaendigLang : txtUnvollstaendig));
            return hw[11] == '1' ? FLASH_UNVOLLSTAENDIG_1 : FLASH_UNVOLLSTAENDIG_2;
        }
    }
    if (hw[12] != '2' && direkt) {
        meldung(TXT(txtMasterHw));
        return KEIN_MASTER;
    }
    return KARTE_BEREIT;
}

// Versions below '3' get a default configuration without a read. For the others a failure puts the
// previous configuration back, so that later code does not work with a string that was just
// rejected.
int hardwareKonfiguration(int slot, int mode, int showFlash, bool direkt)
{
    if (versionNr[slot] < '3') {
        SELECT_PAR_DEFAULT(&hwKonfig[slot], 5, 0);
        return KARTE_BEREIT;
    }
    const Text<16> kopie = hwKonfig[slot];
    const int zustand = hwPruefen(slot, mode, showFlash, direkt);
    if (zustand != KARTE_BEREIT) {
        if (mode == TEST_IM_NETZ)
            KOMM_ABBRUCH(2);
        else
            KOMM_ABBRUCH_WAHL(1);
        hwKonfig[slot] = kopie;
    }
    return zustand;
}

// A changed configuration changes the card's axes.
void achsenNachKonfiguration(int slot, const Text<16> &vorher)
{
    if (hwKonfig[slot] == vorher.sv())
        return;
    // Character 10 holds the number of axes as a digit, so '2' gives 2. It is stored before the
    // network axes are set up again.
    anzHwAchsen[slot] = static_cast<short>(hwKonfig[slot][10] - '0');
    INIT_NETZ_ACHSEN();
    int karte = -1;
    // After the new set-up nrAktA may belong to another card or to none. Then this card's axis 0
    // is looked up and made the current one.
    if (QM4_NR_ACHS_NR(&karte, nullptr, nullptr, nrAktA, 0) != 1 || karte != slot) {
        nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
        ACHS_WECHSEL(0);
    }
}

} // namespace

// Probes the card with MC_OFF and, with scan, at the other rates too. Starting from 9600 it probes
// 9600, 19200 and 4800, then reopens at 9600 and stops, three probes in all. Only a timeout moves
// it to the next rate; another error ends the scan.
int KOMM_KURZ_TEST(int scan)
{
    const double zeitVorher = kommTimeout;
    const int baudVorher = baudrate;
    kommTimeout = KURZ_TIMEOUT;
    int r = STEUER_BEFEHLE(MC_OFF, 1);
    for (int wechsel = 0; r == COM_ERR_TIMEOUT && scan;) {
        const int naechste = naechsteBaudrate(baudrate);
        if (naechste == 0)
            break;
        baudrate = naechste;
        OPEN_COM(2);
        if (++wechsel == static_cast<int>(baudraten.size()))
            break; // the starting rate again, without a further probe
        r = STEUER_BEFEHLE(MC_OFF, 1);
    }
    // A new rate is kept only when a card has answered at it.
    if (r != 0)
        baudrate = baudVorher;
    kommTimeout = zeitVorher;
    return r;
}

// The full test of the current card: open the port, test the link, identify the card, then settle
// its hardware configuration, each step only after the one before has succeeded. With TEST_IM_NETZ
// the port is not opened here.
int KOMMUNIKATION_TEST(int mode, int showFlashMessage)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return KEINE_VERBINDUNG;
    SanduhrZustand sanduhr;
    modellHaken.sanduhrSetzen(1);
    const Text<16> hwVorher = hwKonfig[slot];
    int zustand = KEINE_VERBINDUNG;
    if (mode != TEST_IM_NETZ) {
        if (int r = OPEN_COM(1); r != 0) {
            SCHNITTSTELLEN_FEHLERMELDUNG(1, r);
            abbruch(mode);
            return zustand;
        }
    }
    zustand = verbindungTesten(mode);
    if (mode == TEST_NUR_VERBINDUNG || zustand != KARTE_BEREIT) {
        abbruch(mode);
        return zustand;
    }
    bool direkt = false;
    bildkopienVergessen();
    zustand = identifizieren(slot, mode, direkt);
    // An unidentified card gets the level '/', which identifizierenPass also treats as unusable,
    // so no level from a broken attempt stays behind.
    if (zustand != KARTE_BEREIT)
        kommStufe[slot] = '/';
    else
        zustand = hardwareKonfiguration(slot, mode, showFlashMessage, direkt);
    achsenNachKonfiguration(slot, hwVorher);
    return zustand;
}

// Asks the wired card itself for its network ID and axis and, in network operation, makes it the
// current selection. It gives 1 for a failed transfer of these values or a refused pause of the
// polling, -1 for an ID outside the card table and -2 for an axis other than 0 or 1.
int SELECT_QM4_DIRECT(int showMessages)
{
    // A refusal returns before a number has been changed, so there is nothing to put back.
    if (NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) == ABFRAGE_WARTEN_ABGELEHNT)
        return 1;
    const int karteVorher = QM4_nummer, achseVorher = nrAktiveAchse;
    int zaehler = 0, ergebnis = 0;
    const auto aufgegeben = [&zaehler](int befehl) {
        return UNTER_FEHLER_REGEL(&zaehler, {}, [befehl] { return STEUER_BEFEHLE(befehl, 0); }) !=
               Regelende::Erledigt;
    };
    bool abgebrochen = aufgegeben(MC_ON);
    if (!abgebrochen) {
        QM4_nummer = -1; // the wired card itself, whatever its slot
        WERT_LOESCHEN(0);
        wert.setzen(1, "-1");
        linkSpur("\n\n-->SENDEN Gruppe PARA_GRP_B_TO_MC\nQM4_nummer=-1");
        int n = 0;
        // A failed step sets ergebnis and does not return, because MC_OFF, the restoring of the
        // numbers and the restart of the polling must still follow.
        if (PARATOMC_BEFEHLE(PARA_GRP_B_TO_MC, 0x20, 1) != 0) {
            ergebnis = 1;
        } else {
            linkSpur("\n\n-->LESEN Gruppe B");
            WERT_LOESCHEN(1);
            if (PARATOPC_BEFEHLE(PARA_GRP_B_TO_PC, 0x20, 1) != 0 || !intVon(1, n))
                ergebnis = 1;
        }
        if (ergebnis == 0 && (n < 0 || n >= ANZ_KARTEN)) {
            ergebnis = -1;
            if (showMessages)
                meldung(TXT(txtDirektId));
        } else if (ergebnis == 0) {
            QM4_nummer = n;
            linkSpur(fmt::format("\nQM4_nummer={}", n));
            int a = 0;
            WERT_LOESCHEN(1);
            if (PARATOPC_BEFEHLE(PARA_GRP_B_TO_PC, 0x21, 1) != 0 || !intVon(2, a)) {
                ergebnis = 1;
            } else if (a != 0 && a != 1) {
                ergebnis = -2;
                if (showMessages)
                    meldung(TXT(txtDirektAchse));
            } else {
                nrAktiveAchse = a;
                linkSpur(fmt::format("\nnrAktiveAchse={}", a));
            }
        }
        abgebrochen = aufgegeben(MC_OFF);
    }
    // Outside network operation the old numbers come back even after a success; the call then only
    // tells whether ID and axis are valid.
    if (netzBetrieb == 0 || ergebnis != 0 || abgebrochen) {
        QM4_nummer = karteVorher;
        nrAktiveAchse = achseVorher;
    } else {
        gewaehlteKarte = QM4_nummer;
        gewaehlteAchse = nrAktiveAchse;
        nrAktA = NR_NETZ_ACHSE(QM4_nummer, nrAktiveAchse, 0);
    }
    DIGEIN_SENDEN_1(-1, PARA_GRP_K_TO_MC, 0);
    NETZ_UND_STATUS_ABFRAGE_EIN_AUS(1);
    return ergebnis;
}

// Runs the full test in its download mode and sorts the flash status into a class: 2 for
// "success", 1 for "download", 0 for "invalid", -1 for another text and -2 when no status could be
// had.
int FLASH_STATUS_TEST()
{
    if (NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) == ABFRAGE_WARTEN_ABGELEHNT)
        return -2;
    // Taken before the test, since the direct selection inside it can change QM4_nummer.
    const int slot = QM4_nummer;
    const int r = KOMMUNIKATION_TEST(TEST_NACH_DOWNLOAD, 0);
    if (r == KEINE_VERBINDUNG || r == NICHT_WIEDERHOLT || slot < 0 || slot >= ANZ_KARTEN) {
        statusZeichen[SZ_PHASE] = '2';
        return -2;
    }
    int klasse = -2;
    bool gelesen = r == KARTE_BEREIT || r == FLASH_UNVOLLSTAENDIG_1 || r == FLASH_UNVOLLSTAENDIG_2;
    // States such as an unknown version end before the flash status is read. It is fetched here
    // instead, after the online flag is set and the port opened again, because the test has gone
    // through an abort by then.
    if (!gelesen) {
        onlineFlag[slot] = '1';
        gelesen = OPEN_COM(1) == 0 && WERTE_LESEN(VERSION_TO_PC, 1, 0x24, 0) == 0;
    }
    if (gelesen) {
        const std::string_view s = flash_status.sv();
        klasse = s == "success" ? 2 : s == "download" ? 1 : s == "invalid" ? 0 : -1;
    }
    KOMM_ABBRUCH_WAHL(1);
    statusZeichen[SZ_PHASE] = '2';
    return klasse;
}

// Checks the wired card by direct selection, with messages, and then goes back to the axis that
// was current before. That axis is noted first because the selection can overwrite nrAktA.
int NETZ_KURZ_TEST()
{
    const int vorher = nrAktA;
    int fehler = SELECT_QM4_DIRECT(1) != 0;
    if (statusZeichen[SZ_NETZ_MELDUNG] == '0') {
        nrAktA = vorher;
        const int r = ACHS_WECHSEL(0);
        // The switch back is tried even when the direct selection has failed, and its results -1
        // and 2 count as failures too.
        fehler = fehler || r == -1 || r == 2;
    }
    return fehler ? 1 : 0;
}
