// Loading a parameter file: the file chosen and read, checked before the
// slot's set is replaced, then taken over, scaled and validated.
#include "shell/Parameterladen.h"

#include "parameter/Netzachsen.h"
#include "communication/Netzkonfig.h"
#include "parameter/Aufzskal.h"
#include "parameter/Dateiauswahl.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldfenster.h"
#include "parameter/Pardatei.h"
#include "parameter/Parfile.h"
#include "parameter/Partest.h"
#include "platform/Ui.h"
#include "profiles/Profilspeicher.h"
#include "shell/Hauptmenue.h"
#include "shell/Kartenprofil.h"
#include "shell/Slotvorgaben.h"
#include "shell/Vexo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include <fmt/core.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parameterladen
{
namespace
{

constexpr Text3 txtLadenTitel = {"Datei laden", "Name of File to Load", "Nom du fichier à charger"};
constexpr Text3 txtFremd = {"Gewählte Datei ist wahrscheinlich\nnicht eine VEXO QM4/QM5-Datei!",
                            "The selected file is likely\nnot a VEXO QM4/QM5-file!",
                            "Le fichier sélectionné n'est apparemment\npas un fichier QM4/QM5!"};
constexpr Text3 txtVersion1 = {"Die Datei wurde unter der Version ", "This file was saved under the version ",
                               "Ce fichier a été sauvegardé sous la version "};
constexpr Text3 txtVersion2 = {" gespeichert.\nVexo kann diese Version nicht lesen!",
                               ".\nVexo can't read this version!", ".\nVexo n'arrive pas à lire cette version!"};
constexpr Text3 txtUmbenannt = {"Die Datei wurde vermutlich umbenannt,\nursprünglicher Name: ",
                                "This File was presumably renamed,\noriginal name: ",
                                "Ce Fichier a été probablement renommé,\nnom d'origine: "};
constexpr Text3 txtHwUngueltig = {
    "Hardwarekonfiguration ungültig !\nDie Datei wurde nicht geladen.",
    "Hardware configuration is not valid !\nFile has not been loaded.",
    "La configuration hardware est non valable !\nLe fichier n'a pas été chargé."};
constexpr Text3 txtNetzFehlerhaft = {
    "Die Datei enthält eine fehlerhafte Netzkonfiguration !\nBitte speichern Sie erneut.",
    "The file contains an invalid network configuration !\nPlease save it once again.",
    "Le fichier contient une configuration réseau invalable !\nVeuillez le sauvegarder de nouveau."};
constexpr Text3 txtNetzVerbunden = {
    "Wenn Sie die Netzkonfiguration aus der Datei übernehmen\nmöchten, wählen Sie bitte 'Netzbetrieb, Netz "
    "nicht verbunden'\n(Menü 'Datei_Netz'), und laden Sie die Datei erneut",
    "If want to Receive the network configuration from file,\nplease choose 'Network service, network not "
    "connected'\n(menu 'File_Network'), and reload the file.",
    "Si vous voulez utiliser la configuration réseau du fichier\nveuillez choisir 'Service réseau, réseau "
    "non-connecté'\n(menu 'Fichier_Réseau') et recharger le fichier."};
constexpr Text3 txtNetzFrage = {"Möchten Sie die Netzkonfiguration\naus der Datei übernehmen ?",
                                "Do you want to receive the\nnet configuration from file ?",
                                "Voulez-vous utiliser la configuration réseau\ndu fichier lu ?"};
constexpr Text3 txtLesefehler = {"Fehler beim Lesen der Datei:\n", "Reading error in File:\n",
                                 "Erreur pendant la lecture\ndu fichier: "};

void melden(int symbol, int escape, const Text3 &titel, std::string_view text)
{
    MELDUNGS_FENSTER(0, symbol, escape, TXT(titel), text, sprache);
}

// The sizes are compared first, as std::equal would otherwise read past the end of a shorter b.
// The casts are needed because tolower is undefined for negative char values. "ACHSE.PAR" and
// "achse.par" count as equal.
bool gleichOhneFall(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Lets the unique_ptr close the file on every way out of dateiLesen; it is not called for a null
// pointer.
struct DateiZu {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// Parses the file at pfad; PARSE_FREMD also when it cannot be opened or
// is no regular file, with lesbar false then.
int dateiLesen(const std::string &pfad, ParDateiInhalt &inhalt, bool nurKopf, bool &lesbar)
{
    // Only a file: a FIFO would block the open, a device never end.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    // fstat runs only on a descriptor that was opened, and only a regular file goes on to fdopen.
    lesbar = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // On success the stream owns the descriptor and fclose closes both. If fdopen fails or was
    // skipped, the descriptor still has to be closed by hand below.
    std::unique_ptr<std::FILE, DateiZu> f(lesbar ? ::fdopen(fd, "rb") : nullptr);
    if (!f) {
        if (fd >= 0)
            ::close(fd);
        lesbar = false;
        return PARSE_FREMD;
    }
    ZeilenQuelle quelle(f.get());
    const int r = PARDATEI_LESEN(quelle, inhalt, nurKopf);
    // A read error makes the file unreadable only while klasse is still below 0. A later one
    // leaves the decision to the parse result, so what was read before it may still be loaded.
    lesbar = !(inhalt.leseFehler && inhalt.klasse < 0);
    return r;
}

// The file's hardware configuration: its own from class 3, else the default.
std::string hwDerDatei(const ParDateiInhalt &inhalt)
{
    // The result is used twice, for the check in annehmbar and for the load itself, so both see
    // the same configuration even when the file brings none.
    if (inhalt.hatHwKonfig) {
        return inhalt.hwKonfig;
    }
    Text<16> vorgabe;
    SELECT_PAR_DEFAULT(&vorgabe, 5, 0);
    return std::string(vorgabe.sv());
}

// Why a file is refused before the set is touched; true when it may be loaded.
bool annehmbar(int r, bool lesbar, const ParDateiInhalt &inhalt, std::string_view name)
{
    // Has to come before the test for a foreign file: dateiLesen returns PARSE_FREMD for a file it
    // could not open too, and a missing file would otherwise be reported as one of another kind.
    if (!lesbar) {
        melden(SYMBOL_FEHLER, 0, txtFehlerTitel, fmt::format("{}'{}'", TXT(txtLesefehler), name));
        return false;
    }
    if (r == PARSE_FREMD) {
        melden(SYMBOL_FEHLER, 0, txtMeldungsTitel, TXT(txtFremd));
        return false;
    }
    if (r == PARSE_VERSION) {
        melden(SYMBOL_WARNUNG, 1, txtMeldungsTitel,
               fmt::format("{}{}{}", TXT(txtVersion1), inhalt.version, TXT(txtVersion2)));
        return false;
    }
    if (TEST_HWKONFIG(hwDerDatei(inhalt)) != 0) {
        melden(SYMBOL_WARNUNG, 1, txtMeldungsTitel, TXT(txtHwUngueltig));
        return false;
    }
    return true;
}

void netzKonfigPruefen(const ParDateiInhalt &inhalt, const std::string &hw)
{
    if (!inhalt.hatNetzKonfig) {
        return;
    }
    // A faulty network configuration does not stop the load. It is reported and left out, and the
    // current netzKonfig stays.
    if (TEST_NETZ_KONFIG(inhalt.netzKonfig, 0) == NETZKONFIG_UNGUELTIG) {
        melden(SYMBOL_WARNUNG, 1, txtMeldungsTitel, TXT(txtNetzFehlerhaft));
        return;
    }
    // Nothing to decide unless network operation is on, the file comes from a master card ('2' at
    // index 12) and its configuration differs from the current one. The size test keeps the access
    // to index 12 within the string.
    if (netzBetrieb == 0 || hw.size() < 13 || hw[12] != '2' || gleichOhneFall(inhalt.netzKonfig, netzKonfig.sv())) {
        return;
    }
    // While the network is connected its configuration is not replaced; the user is only told how
    // to get the one from the file. Unconnected, it is taken over on the answer 2.
    if (netzOnline) {
        melden(SYMBOL_INFO, 1, txtMeldungsTitel, TXT(txtNetzVerbunden));
    } else if (MELDUNGS_FENSTER(2, SYMBOL_FRAGE, 0, TXT(txtBestaetigungsTitel), TXT(txtNetzFrage), sprache) == 2) {
        netzKonfig = inhalt.netzKonfig;
    }
}

// Types '1' and '2' work with two axes, and so does '3' except on card type '5'. Type '3' on card
// type '4' thus gives achsAnzahl 2 and achsAktiv 3, on card type '5' 1 and 1.
void achsenVomReglertyp(int slot, char typ)
{
    const bool gleichlauf = typ == '1' || typ == '2' || (typ == '3' && kartentypNr[slot] != '5');
    achsAnzahl[slot] = gleichlauf ? 2 : 1;
    achsAktiv[slot] = gleichlauf ? 3 : 1;
}

// Header lines and the network configuration into the slot.
void kopfUebernehmen(int slot, const ParDateiInhalt &inhalt, const std::string &hw)
{
    dateidatum[slot] = inhalt.datum;
    dateizeit[slot] = inhalt.zeit;
    // A file without a name line clears dateiname and raises no warning about renaming.
    dateiname = inhalt.nameGelesen ? inhalt.name : std::string();
    // par_datei already holds the name chosen for this load, so this compares the name on disk
    // with the one stored inside. A difference is only reported; the load goes on.
    if (inhalt.nameGelesen && !gleichOhneFall(inhalt.name, par_datei[slot])) {
        melden(SYMBOL_WARNUNG, 1, txtMeldungsTitel, fmt::format("{}'{}'", TXT(txtUmbenannt), inhalt.name));
    }
    KARTENTYP_SETZEN(inhalt.kartentyp);
    const char netzRolle = hwKonfig[slot][12];
    netzKonfigPruefen(inhalt, hw);
    hwKonfig[slot] = hw;
    if (netzBetrieb) {
        hwKonfig[slot][12] = netzRolle;
    }
    // Turns the digit into a number, '2' into 2. The subtraction relies on index 10 holding a
    // digit.
    anzHwAchsen[slot] = static_cast<short>(hwKonfig[slot][10] - '0');
    INIT_NETZ_ACHSEN();
    bearbeiter = inhalt.bearbeiter;
    for (std::size_t i = 0; i < 3; ++i) {
        Bemerkungen[i] = inhalt.bemerkungen[i];
    }
}

// The two axis blocks and the profiles, as far as they were read.
void werteUebernehmen(int slot, const ParDateiInhalt &inhalt)
{
    // The first axis has to come first, because its controller type decides whether the slot has a
    // second axis at all.
    for (int a = 0; a < 2; ++a) {
        const int n = NR_NETZ_ACHSE(slot, a, 0);
        // A negative number means that the slot has no such network axis; its block is passed
        // over.
        if (n < 0) {
            continue;
        }
        PARDATEI_BLOCK_UEBERNEHMEN(inhalt.bloecke[static_cast<std::size_t>(a)], a, n);
        if (a == 0) {
            const short vorher = achsAktiv[slot];
            achsenVomReglertyp(slot, reglertyp[slot][0]);
            // The numbering is rebuilt before the next pass asks for the second axis. If a slot
            // with one axis loads controller type '1', achsAktiv goes from 1 to 3 here, and
            // NR_NETZ_ACHSE then works with the new state. Without a change the rebuild is spared.
            if (achsAktiv[slot] != vorher) {
                INIT_NETZ_ACHSEN();
            }
        }
    }
    // Profiles read whole before a damage stay (the parse stops at it).
    PARDATEI_PROFILE_UEBERNEHMEN(inhalt);
}

// The end of a load: the damage reported, axes, scaling and validation.
void abschliessen(int slot, const ParDateiInhalt &inhalt, const std::string &hw)
{
    // A damaged file is not rolled back: what was read stays in the slot, the user is told, and
    // laden still returns 1.
    if (inhalt.beschaedigt) {
        melden(SYMBOL_FEHLER, 1, txtFehlerTitel, fmt::format("{}'{}'", TXT(txtLesefehler), par_datei[slot]));
        if (inhalt.hatHwKonfig && hw != hwKonfig[slot].sv()) {
            HW_KONFIG_ANPASSEN(hw, 0);
        }
    } else {
        hwKonfig[slot] = hw;
        anzHwAchsen[slot] = static_cast<short>(hwKonfig[slot][10] - '0');
    }
    // Picks the controller type by nrAktiveAchse and therefore has to run before that is reset to
    // 0 further down.
    achsenVomReglertyp(slot, reglertyp[slot][nrAktiveAchse == 1 ? 1 : 0]);
    INIT_NETZ_ACHSEN();
    // A partly read set never silently replaces its file: the next Save asks.
    dateiVorhanden[slot] = inhalt.beschaedigt ? '0' : '1';
    // A damaged load starts out as changed, an undamaged one as unchanged. The two tests below can
    // only turn this to '1', never back to '0'.
    datenGeaendert[slot] = inhalt.beschaedigt ? '1' : '0';
    CALC_AUFL_SOLL_IST();
    // Scaling comes before validation, so the tests work on the scaled set.
    PARAMETER_SKALIEREN();
    if (TEST_PAR_TOTAL(0) != 0) {
        datenGeaendert[slot] = '1';
    }
    if (REGLER_TYP_VERGLEICHEN(1) != 0) {
        datenGeaendert[slot] = '1';
    }
    // Every load ends on the slot's first axis, whichever was active before.
    nrAktiveAchse = 0;
    nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
    HAUPT_TITEL();
}

// Keeps the wait cursor's state and the please-wait note of a load.
struct LadeNotiz {
    // Member initialisers run before the constructor's body, so this still catches the cursor
    // state from before SetWaitCursor(1).
    int cursor = GetWaitCursorState();
    LadeNotiz()
    {
        MELDUNG_LADEN_SPEICHERN(1, 1);
        SetWaitCursor(1);
    }
    // Runs on every exit from laden after the object was made, so neither the wait cursor nor the
    // note can be left standing.
    ~LadeNotiz()
    {
        SetWaitCursor(cursor);
        MELDUNG_LADEN_SPEICHERN(1, 0);
    }
};

// Loads what was read from the file verzeichnis/name.
int laden(const std::string &verzeichnis, const std::string &name, const ParDateiInhalt &inhalt)
{
    const int slot = QM4_nummer;
    const std::string hw = hwDerDatei(inhalt);
    // The last point at which the load can be called off. par_datei, parVerzeichnis and the header
    // data are still the old ones, so a 0 here leaves them matching the set in the slot.
    if (PARAMETER_NEU(3) == 0) {
        SKAL_FAKTOR_AUFZ(0, 0, 1);
        return 0;
    }
    // Created only after PARAMETER_NEU, so that a question asked there does not appear under the
    // wait cursor and the note.
    LadeNotiz notiz;
    // Has to be set before the steps below: kopfUebernehmen compares it with the name stored in
    // the file, and abschliessen names it in the damage message.
    par_datei[slot] = name;
    parVerzeichnis = verzeichnis;
    // The order is fixed: the header sets the card's hardware and axis numbering, the values are
    // then stored under those axis numbers, and only a filled set can be scaled and tested.
    kopfUebernehmen(slot, inhalt, hw);
    werteUebernehmen(slot, inhalt);
    abschliessen(slot, inhalt, hw);
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    return 1;
}

std::string pfadAus(const std::string &verzeichnis, const std::string &name)
{
    // The slash is added only when it is missing: "/par" and "/par/" both give "/par/x.par" for
    // the name x.par.
    return verzeichnis + (verzeichnis.ends_with('/') ? "" : "/") + name;
}

// Reads verzeichnis/name and, unless it is refused, loads it. A file is
// refused before the save question of a changed set, so it costs nothing.
int dateiLaden(const std::string &verzeichnis, const std::string &name)
{
    // The file is parsed into this local object, and the slot's set is written only from laden
    // onwards.
    ParDateiInhalt inhalt;
    bool lesbar = false;
    const int r = dateiLesen(pfadAus(verzeichnis, name), inhalt, false, lesbar);
    if (!annehmbar(r, lesbar, inhalt, name)) {
        return 0;
    }
    return laden(verzeichnis, name, inhalt);
}

} // namespace
} // namespace parameterladen

int WERTE_LADEN_AUS(const std::string &pfad)
{
    const int slot = QM4_nummer;
    // The slot indexes every per-card array used by the load, so an invalid one ends the call here
    // with 0 and no message.
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    // A working copy for PFAD_TEILEN to change. parVerzeichnis itself is set only in laden, so a
    // refused file does not move the current folder.
    std::string verzeichnis = parVerzeichnis, name;
    if (PFAD_TEILEN(pfad, verzeichnis, name) <= 0) {
        return 0;
    }
    return parameterladen::dateiLaden(verzeichnis, name);
}

int WERTE_LADEN()
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    // The name starts as the search pattern and is replaced by the choice. The folder is a copy,
    // so cancelling leaves parVerzeichnis as it was.
    std::string verzeichnis = parVerzeichnis, name = "*.par", pfad;
    if (DATEI_AUSWAHL(verzeichnis, name, pfad, "*.par", "*.par", TXT(parameterladen::txtLadenTitel), 0, 0) ==
        0) {
        return 0;
    }
    // Continues with folder and name rather than with pfad, as laden stores the two separately;
    // pfadAus joins them again for the read.
    return parameterladen::dateiLaden(verzeichnis, name);
}
