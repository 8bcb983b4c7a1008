// The print command (panel P_DRUCKEN of "datei.uir"): printer or text
// file, the desktop's print dialog or the file dialog, then the report.
#include "shell/Drucken.h"

#include "parameter/Dateiauswahl.h"
#include "parameter/Meldfenster.h"
#include "analysis/Parbericht.h"
#include "parameter/Parfile.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"
#include "platform/Ui.h"
#include "platform/UiPrint.h"
#include "resources/datei.h"
#include "shell/Konini.h"
#include "shell/Vexo.h"

#include <string>
#include <vector>

#include <fmt/core.h>

namespace druckfenster
{
namespace
{

constexpr Text3 txtTitel = {"Drucken", "Print", "Imprimer"};
constexpr Text3 txtUmleitenText = {"Ausgabe in Datei", "Redirect printing", "Réenvoyer vers"};
constexpr Text3 txtUmleiten = {"umleiten", "in file", "un fichier"};
constexpr Text3 txtPort = {"Schnittstelle", "Port", "Port"};
constexpr Text3 txtDrucken = {"__Drucken", "__Printing", "__Imprimer"};
// Serves three purposes: title of the output panel, text of the printer selection and name given
// to the print job.
constexpr Text3 txtAusgabe = {"Drucken_Vexo", "Printing_Vexo", "Imprimer_Vexo"};
constexpr Text3 txtDruckdatei = {"Druckdatei", "Name of Print File", "Nom du fichier à imprimer"};
constexpr Text3 txtGeschrieben = {"Bitte etwas Geduld. Die Parameter\nwerden geschrieben...",
                                  "Please wait. Parameters are written...",
                                  "Veuillez patienter.\nLes paramètres sont imprimés..."};
constexpr Text3 txtDruckt = {"Drucken...", "Printing...", "Imprimer..."};
// Resolved at run time by fmt: the first {} takes the printer's name, the second the reason. A
// translation must keep both in this order, or the two are exchanged.
constexpr Text3 txtDruckFehler = {"Der Druck auf '{}' ist fehlgeschlagen:\n{}", "Printing on '{}' failed:\n{}",
                                  "L'impression sur '{}' a échoué :\n{}"};
constexpr Text3 txtKeinDrucker = {"Es ist kein Drucker gewählt.", "No printer is chosen.",
                                  "Aucune imprimante n'est choisie."};
constexpr Text3 txtNichtAngenommen = {"Der Drucker nimmt den Auftrag nicht an.",
                                      "The printer does not accept the job.",
                                      "L'imprimante n'accepte pas la tâche."};
constexpr Text3 txtDruckdateiGesperrt = {"Die Druckdatei lässt sich nicht schreiben.",
                                         "The print file cannot be written.",
                                         "Le fichier d'impression ne peut pas être écrit."};
constexpr Text3 txtSeiteFehlt = {"Eine neue Seite lässt sich nicht beginnen.", "A new page cannot be started.",
                                 "Une nouvelle page ne peut pas être commencée."};
constexpr Text3 txtNichtBeendet = {"Der Auftrag lässt sich nicht abschließen.", "The job cannot be finished.",
                                   "La tâche ne peut pas être terminée."};

// What the dialog decided. PAR_DRUCKEN tests for Datei and Drucker, so Abbruch simply leads to no
// output.
enum class Ziel { Abbruch, Datei, Drucker };

// Labels the dialog in the current language and sets its starting state. It has to run before
// InstallPopup, so that the user sees the panel complete.
void DRUCKEN_BESCHR(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlVal(panel, P_DRUCKEN_T_UMLEITEN, TXT(txtUmleitenText));
    SetCtrlAttribute(panel, P_DRUCKEN_UMLEITEN, Attr::Label, TXT(txtUmleiten));
    SetCtrlAttribute(panel, P_DRUCKEN_PORT, Attr::Label, TXT(txtPort));
    SetCtrlAttribute(panel, P_DRUCKEN_DRUCKEN, Attr::Label, TXT(txtDrucken));
    SetCtrlAttribute(panel, P_DRUCKEN_ABBR, Attr::Label, TXT(txtAbbrechen));
    // The port field is hidden but still receives the configured value.
    SetCtrlAttribute(panel, P_DRUCKEN_PORT, Attr::Visible, 0);
    SetCtrlVal(panel, P_DRUCKEN_PORT, druckSchnittstelle);
    // Redirection starts switched off, so each opening of the dialog proposes the printer.
    SetCtrlVal(panel, P_DRUCKEN_UMLEITEN, 0);
}

// The dialog: printer, file or cancelled.
Ziel zielWaehlen()
{
    const int panel = LoadPanel(0, "datei.uir", P_DRUCKEN);
    // Without the panel there is nothing to ask, and the command ends as if cancelled.
    if (panel < 0) {
        return Ziel::Abbruch;
    }
    const int ausgabe = LoadPanel(panel, "datei.uir", P_OUTPUT);
    DRUCKEN_BESCHR(panel);
    // A failed load of the output panel only skips its title; the dialog goes on.
    if (ausgabe > 0) {
        SetPanelAttribute(ausgabe, Attr::Title, TXT(txtAusgabe));
    }
    InstallPopup(panel);
    SetActiveCtrl(panel, P_DRUCKEN_DRUCKEN);
    // Preset to the cancelled case, so the Cancel branch below can leave the loop without setting
    // it.
    Ziel ziel = Ziel::Abbruch;
    for (;;) {
        int p = 0, c = 0;
        // Waits for the next event and drops what is no commit or belongs to another panel. A
        // commit of another control, such as the redirect switch, matches neither button below and
        // the loop waits on.
        if (GetUserEvent(1, &p, &c) != EV_COMMIT || p != panel) {
            continue;
        }
        if (c == P_DRUCKEN_DRUCKEN) {
            int datei = 0;
            // The switch is read only when Print is pressed, and before the panel is discarded,
            // since its controls are gone afterwards.
            GetCtrlVal(panel, P_DRUCKEN_UMLEITEN, &datei);
            ziel = datei ? Ziel::Datei : Ziel::Drucker;
            break;
        }
        if (c == P_DRUCKEN_ABBR) {
            break;
        }
    }
    RemovePopup(panel);
    DiscardPanel(panel);
    return ziel;
}

// The report file chosen by the user; empty when none.
std::string DRUCK_DATEI()
{
    // Puts the pattern in place of the last file name, so the dialog does not propose to overwrite
    // the previous report.
    druckDateiname = "*.txt";
    std::string pfad;
    // The two globals are passed themselves, not copies, so what the dialog writes into them is
    // kept for later calls.
    const int r = DATEI_AUSWAHL(druckVerzeichnis, druckDateiname, pfad, "*.txt", "*.txt", TXT(txtDruckdatei), 1, 0);
    if (r == 0) {
        return {};
    }
    // Adds a slash only where the directory lacks one: "/tmp" and "a.txt" give "/tmp/a.txt", and
    // "/" gives "/a.txt".
    return druckVerzeichnis + (druckVerzeichnis.ends_with('/') ? "" : "/") + druckDateiname;
}

// Opens (ein != 0) or closes the waiting note. The calls come in pairs; on closing, the text is
// ignored.
int MELDUNG_DRUCKEN(int ein, const Text3 &text)
{
    if (!ein) {
        return MELDUNGS_FENSTER(-2, 0, 0, TXT(txtMeldungsTitel), "", sprache);
    }
    return MELDUNGS_FENSTER(-1, 0, 0, TXT(txtMeldungsTitel), TXT(text), sprache);
}

// Collects the report that DRUCKEN delivers line by line through the callback. Each view is copied
// into a string of its own, so the lines stay valid after the callback returns. inDatei is 1 for
// the text file and 0 for the printer.
std::vector<std::string> berichtZeilen(int inDatei)
{
    std::vector<std::string> zeilen;
    DRUCKEN(inDatei, [&](std::string_view z) {
        zeilen.emplace_back(z);
        return 0;
    });
    return zeilen;
}

// Builds the whole text in memory and hands it over in one call, so the file is not touched while
// the report is still being made. The last line gets its line break too: "a" and "b" become
// "a\nb\n".
void inDatei(const std::string &pfad)
{
    MELDUNG_DRUCKEN(1, txtGeschrieben);
    std::string text;
    for (const auto &z : berichtZeilen(1)) {
        text += z;
        text += '\n';
    }
    const int status = DATEI_ERSETZEN(pfad, text);
    // The note is closed before a possible error message, so that it does not stay open behind it.
    MELDUNG_DRUCKEN(0, txtGeschrieben);
    if (status != FILEIO_OK) {
        MELDUNG_SCHREIBFEHLER(status);
    }
}

// A failed job: which printer, and why.
void druckFehlerMelden(int fehler)
{
    // The reason for any code not listed below, so an unknown failure is still reported.
    const Text3 *grund = &txtNichtAngenommen;
    switch (fehler) {
    case PRINT_NOT_CHOSEN:
        grund = &txtKeinDrucker;
        break;
    case PRINT_FILE_UNWRITABLE:
        grund = &txtDruckdateiGesperrt;
        break;
    case PRINT_PAGE_FAILED:
        grund = &txtSeiteFehlt;
        break;
    case PRINT_NOT_FINISHED:
        grund = &txtNichtBeendet;
        break;
    default:
        break;
    }
    MELDUNGS_FENSTER(0, SYMBOL_FEHLER, 1, TXT(txtFehlerTitel),
                     fmt::format(fmt::runtime(TXT(txtDruckFehler)), PrintTargetName(), TXT(*grund)), sprache);
}

// The report is complete before the job begins. Only a negative result counts as a failure and is
// reported, after the note is closed.
void aufDrucker()
{
    MELDUNG_DRUCKEN(1, txtDruckt);
    const int r = PrintTextLines(berichtZeilen(0), TXT(txtAusgabe));
    MELDUNG_DRUCKEN(0, txtDruckt);
    if (r < 0) {
        druckFehlerMelden(r);
    }
}

} // namespace
} // namespace druckfenster

void PAR_DRUCKEN()
{
    // The cursor state is remembered and set back at the end, whichever way the dialogs go. In
    // between, the normal cursor serves the dialogs and the wait cursor the output itself.
    const int cursor = GetWaitCursorState();
    SetWaitCursor(0);
    const druckfenster::Ziel ziel = druckfenster::zielWaehlen();
    std::string pfad;
    bool weiter = false;
    if (ziel == druckfenster::Ziel::Datei) {
        pfad = druckfenster::DRUCK_DATEI();
        // An empty path means that the file dialog was cancelled.
        weiter = !pfad.empty();
    } else if (ziel == druckfenster::Ziel::Drucker) {
        // Only the answer 1 starts the print job; with any other result nothing is printed.
        weiter = PrintSelectPopup(TXT(druckfenster::txtAusgabe)) == 1;
    }
    if (weiter) {
        SetWaitCursor(1);
        if (ziel == druckfenster::Ziel::Datei) {
            druckfenster::inDatei(pfad);
        } else {
            druckfenster::aufDrucker();
        }
    }
    SetWaitCursor(cursor);
}
