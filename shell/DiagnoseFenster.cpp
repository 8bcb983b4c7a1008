// The diagnosis window: the card's diagnosis codes, one at a time from the
// measured-value stream, listed with their explanations from the text file
// of the user's language; and the explanation of a network status code.
#include "parameter/Kartendaten.h"
#include "shell/Shelldienste.h"

#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Messwerte.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "shell/Diagnosetext.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace diagnosefenster
{
namespace
{

constexpr Text3 txtTitel = {"Vexo Diagnose", "Vexo Diagnostics", "Vexo Diagnostique"};
constexpr Text3 txtBeschreibung = {"Beschreibung", "Explanation", "Explication"};
constexpr Text3 txtKeine = {"<keine Meldungen>", "<No Messages>", "<pas de messages>"};
constexpr Text3 txtKeineWeiteren = {"<keine weiteren Meldungen>", "<No more Messages>", "<plus de messages>"};
constexpr Text3 txtUnbekannt = {"<Unbekannter Code>", "<Unknown code>", "<Code inconnu>"};
constexpr Text3 txtOffLine = {"<Off-Line>", "<Off-Line>", "<Off-Line>"};
constexpr Text3 txtOffLineNetz = {"<Der aktuelle Achsregler ist 'Off-Line'>",
                                  "<Actual axis regulator is 'Off-Line'>",
                                  "<Le régulateur actuel est 'Off-Line'>"};
constexpr Text3 txtUnbekannterNetzfehler = {"<Unbekannter Netzfehler>", "<Unknown network error>",
                                            "<Code réseau inconnu>"};
constexpr Text3 txtNetzwerkFehler = {"Netzwerk Fehler", "Network Error", "Erreur réseau"};
// The file name in quotes goes between the two parts, because its place in the sentence differs by
// language. German gives "Datei 'vexodiad.dgn'", then "konnte nicht geöffnet werden" on the next
// line.
constexpr Text3 txtOeffnenVor = {"Datei ", "Unable to open file\n", "Le fichier\n"};
constexpr Text3 txtOeffnenNach = {"\nkonnte nicht geöffnet werden", "", "\nne se laisse pas charger"};
constexpr Text3 txtFormatfehler = {"Fehler in Datei\n", "Error in file\n", "Erreur dans le fichier\n"};
constexpr Text3 txtLesefehler = {"Lesefehler in Datei\n", "Read Error in file\n",
                                 "Erreur de lecture dans le fichier\n"};
constexpr int LISTE_TIEFER = 34;

void meldung(std::string_view titel, const std::string &text)
{
    MELDUNGS_FENSTER(0, 5, 1, titel, text, sprache);
}

std::string inHochkomma(std::string_view name)
{
    return fmt::format("'{}'", name);
}

// The message of a file that could not be read or is damaged.
void dateiFehler(int r)
{
    const std::string name = inHochkomma(DIAG_DATEINAME(sprache));
    // Every result other than DIAG_FORMATFEHLER is worded as a read error, so callers must sort
    // out DIAG_GEFUNDEN and DIAG_NICHT_DA first.
    meldung(TXT(txtMeldungsTitel), TXT(r == DIAG_FORMATFEHLER ? txtFormatfehler : txtLesefehler) + name);
}

// Gestoppt keeps the loop from reading. Geoeffnet means no code has come yet, Listet that at least
// one has, and Beendet that the end mark -1 was seen. Reading goes on in Beendet, so a later code
// leads back to Listet.
enum class Lesestand { Gestoppt = -2, Geoeffnet = -1, Beendet = 0, Listet = 1 };

// The state shared by the window loop and its helpers. stand and gelesen belong together: whoever
// stops the stream must also set gelesen to 1, or the loop would show the old diag_code again.
struct Fenster {
    int panel = 0;
    std::string pfad;
    Lesestand stand = Lesestand::Gestoppt;
    int gelesen = 1; // 0: the last read of the stream delivered a code
    // Must go back to 0 whenever the list is cleared, as it numbers the lines.
    int eintraege = 0;

    void anhaengen(std::string_view text)
    {
        // Index -1 appends at the end; the count before the insertion becomes the item's value, so
        // the first line carries 0.
        InsertListItem(panel, P_HILFTXT_HILF_TXT, -1, text, eintraege);
        ++eintraege;
    }
};

// The stream opened on an on-line card, the off-line note otherwise.
void beginnen(Fenster &f)
{
    if (karteOnline()) {
        // If this call already delivers a code, gelesen is 0 and the loop shows it in its next
        // pass, before reading further.
        f.gelesen = DATEN_EINLESEN(0, 1, 1, DATEN_DIAGNOSE);
        f.stand = Lesestand::Geoeffnet;
    } else {
        f.stand = Lesestand::Gestoppt;
        f.gelesen = 1;
        f.anhaengen(TXT(netzBetrieb ? txtOffLineNetz : txtOffLine));
    }
}

void codeZeigen(Fenster &f, int code)
{
    // -1 is the end mark, not a code. Straight after opening it means there are no messages, after
    // listed codes that no more follow. Repeated end marks add no line, because stand is then
    // Beendet.
    if (code == -1) {
        if (f.stand == Lesestand::Geoeffnet)
            f.anhaengen(TXT(txtKeine));
        else if (f.stand == Lesestand::Listet)
            f.anhaengen(TXT(txtKeineWeiteren));
        f.stand = Lesestand::Beendet;
        return;
    }
    // Set before the lookup, so that an unknown code counts as a message too and the end mark is
    // then worded as "no more".
    f.stand = Lesestand::Listet;
    std::string text;
    const int r = DIAG_TEXT(f.pfad, code, text);
    if (r == DIAG_GEFUNDEN) {
        std::pair<std::string, std::string> teile;
        // The result holds a backslash and an "n" as two characters, not a line break: "[A]\n7=x"
        // becomes the list lines "[A]" and "7=x".
        if (DIAG_TEILEN(text, teile)) {
            f.anhaengen(teile.first);
            f.anhaengen(teile.second);
        } else {
            f.anhaengen(text);
        }
    } else if (r == DIAG_NICHT_DA) {
        f.anhaengen(TXT(txtUnbekannt));
    } else {
        dateiFehler(r);
        // Stopped: the code read last is not handled again on every pass.
        f.stand = Lesestand::Gestoppt;
        f.gelesen = 1;
    }
}

void achseWechseln(Fenster &f)
{
    // Preset with the current axis: if the control delivers no value, the comparison below sees no
    // change.
    int n = nrAktA;
    GetCtrlVal(f.panel, P_HILFTXT_ACHSE, &n);
    // Choosing the same axis again keeps the list and the running stream.
    if (n == nrAktA)
        return;
    nrAktA = n;
    int karte = QM4_nummer, achse = nrAktiveAchse;
    QM4_NR_ACHS_NR(&karte, &achse, nullptr, n, 0);
    QM4_nummer = karte;
    nrAktiveAchse = achse;
    ClearListCtrl(f.panel, P_HILFTXT_HILF_TXT);
    f.eintraege = 0;
    // Ends the running stream before the new axis is selected and beginnen opens another; the same
    // call closes the window's work in fenster.
    DATEN_EINLESEN(2, 0, 0, 0);
    // A selection the card does not confirm is sent once more, then shown
    // and the card broken off: the list never shows the codes of the card
    // left behind under the chosen axis.
    ACHSE_ANWAEHLEN();
    beginnen(f);
}

void beschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_HILFTXT_HILF_TXT, Attr::Label, TXT(txtBeschreibung));
    SetCtrlAttribute(panel, P_HILFTXT_SCHL_TASTE, Attr::Label, TXT(txtSchliessen));
    if (netzBetrieb) {
        SetCtrlAttribute(panel, P_HILFTXT_ACHSE, Attr::Label, TXT(txtAchse));
        // The shift is relative to the present position, so this must run once per loaded panel: a
        // second call would move the list by 68 instead of 34.
        int top = 0;
        GetCtrlAttribute(panel, P_HILFTXT_HILF_TXT, Attr::Top, &top);
        SetCtrlAttribute(panel, P_HILFTXT_HILF_TXT, Attr::Top, top + LISTE_TIEFER);
    } else {
        SetCtrlAttribute(panel, P_HILFTXT_ACHSE, Attr::Visible, 0);
    }
    ClearListCtrl(panel, P_HILFTXT_HILF_TXT);
    // The panel comes from the help resource. Its back button has no handling in the loop of this
    // window and is therefore hidden.
    SetCtrlAttribute(panel, P_HILFTXT_TASTE_ZURUECK, Attr::Visible, 0);
    SetCtrlAttribute(panel, P_HILFTXT_SCHL_TASTE, Attr::Left, 226);
    SetActiveCtrl(panel, P_HILFTXT_HILF_TXT);
}

int fenster(const std::string &pfad)
{
    Fenster f;
    f.pfad = pfad;
    f.panel = LoadPanel(0, "hilfe.uir", P_HILFTXT);
    // Nothing has been opened yet at this point, so there is neither a panel nor a stream to
    // release.
    if (f.panel < 0)
        return -1;
    beschriften(f.panel);
    InstallPopup(f.panel);
    beginnen(f);
    bool ersterDurchgang = true;
    auto kopie = onlineFlag;
    for (;;) {
        // The axis list is built in the first pass and again as soon as an entry of onlineFlag
        // differs from the copy. The selection is set afterwards, since it refers to the rebuilt
        // list.
        if (netzBetrieb && (ersterDurchgang || kopie != onlineFlag)) {
            ACHSLISTE(f.panel, P_HILFTXT_ACHSE, 1);
            SetCtrlVal(f.panel, P_HILFTXT_ACHSE, nrAktA);
            kopie = onlineFlag;
        }
        ersterDurchgang = false;
        // The code must be shown before the next read, which delivers its result in the same
        // global diag_code.
        if (f.gelesen == 0)
            codeZeigen(f, diag_code);
        if (f.stand != Lesestand::Gestoppt)
            f.gelesen = DATEN_EINLESEN(1, 1, 1, DATEN_DIAGNOSE);
        int p = 0, c = 0;
        // The call does not wait for an event, so the stream keeps being read while the user does
        // nothing.
        if (GetUserEvent(0, &p, &c) == EV_COMMIT && p == f.panel) {
            if (c == P_HILFTXT_SCHL_TASTE)
                break;
            if (c == P_HILFTXT_ACHSE && netzBetrieb)
                achseWechseln(f);
        }
    }
    DiscardPanel(f.panel);
    DATEN_EINLESEN(2, 0, 0, 0);
    // Returns the result of the last read, not that of the closing call; -1 also stands for a
    // panel that could not be loaded.
    return f.gelesen;
}

int netzstatusErklaeren(const std::string &pfad)
{
    // Status 0 means there is nothing to explain. The returned 0 equals DIAG_NICHT_DA, so a caller
    // cannot tell it from an unknown status.
    if (data_netzstatus == 0)
        return 0;
    std::string text;
    const int r = DIAG_TEXT(pfad, data_netzstatus, text);
    if (r == DIAG_FORMATFEHLER || r == DIAG_LESEFEHLER) {
        dateiFehler(r);
    } else if (r == DIAG_NICHT_DA) {
        meldung(TXT(txtMeldungsTitel), TXT(txtUnbekannterNetzfehler));
    } else {
        std::pair<std::string, std::string> teile;
        // Here the two parts are joined with a real line break for the message box; a text that
        // cannot be split is shown whole.
        meldung(TXT(txtNetzwerkFehler), DIAG_TEILEN(text, teile) ? teile.first + "\n" + teile.second : text);
    }
    return r;
}

} // namespace
} // namespace diagnosefenster

int DIAGNOSE(int ausNetzFehler)
{
    const std::string pfad = DIAG_PFAD(sprache);
    std::string leer;
    // Code -1 tests the file before a window opens, so a missing file is reported once and not at
    // the first code. Later lookups open it anew and can still fail.
    if (DIAG_TEXT(pfad, -1, leer) != 0) {
        diagnosefenster::meldung(TXT(txtMeldungsTitel),
                                 TXT(diagnosefenster::txtOeffnenVor) +
                                     diagnosefenster::inHochkomma(DIAG_DATEINAME(sprache)) +
                                     TXT(diagnosefenster::txtOeffnenNach));
        return -1;
    }
    return ausNetzFehler == 1 ? diagnosefenster::netzstatusErklaeren(pfad) : diagnosefenster::fenster(pfad);
}
