// The service-code entry window (panel P_KENNW of "hilfe.uir").
#include "shell/Servicecode.h"

#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/UiKeys.h"
#include "resources/hilfe.h"
#include "shell/ServicecodeDatei.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace servicecode
{
namespace
{

constexpr Text3 txtTitel = {"Bitte geben Sie Ihr Kennwort ein...", "Please introduce your key word...",
                            "Veuillez introduire votre mot de passe..."};
constexpr Text3 txtKennwort = {"Kennwort", "Password", "Mot de\npasse"};
constexpr Text3 txtUngueltig = {"Das eingegebene Kennwort ist ungültig !", "The password is not valid !",
                                "Le mot de passe introduit est invalable !"};
// Says who unlocks them, and with what (the command built beside the program).
constexpr Text3 txtKeinCode = {"Es ist kein Servicecode eingerichtet.\nDie Servicefunktionen bleiben gesperrt.\n"
                               "Ein Administrator richtet ihn mit\nvexo-servicecode ein.",
                               "No service code is configured.\nThe service functions stay locked.\n"
                               "An administrator sets one with\nvexo-servicecode.",
                               "Aucun code de service n'est configuré.\nLes fonctions de service restent "
                               "verrouillées.\nUn administrateur le configure avec\nvexo-servicecode."};
// A file that does not count, and why (the path on the second line).
constexpr Text3 txtServicecodeUnsicher = {"Die Servicecodes gelten nicht: die Datei\n{}\nist nicht nur für root beschreibbar.\n"
                               "Die Servicefunktionen bleiben gesperrt.",
                               "The service codes do not count: the file\n{}\nmay be written by others than root.\n"
                               "The service functions stay locked.",
                               "Les codes de service ne valent pas : le fichier\n{}\nest modifiable par d'autres que "
                               "root.\nLes fonctions de service restent verrouillées."};
constexpr Text3 txtServicecodeUnlesbar = {"Die Servicecodes gelten nicht: die Datei\n{}\nist keine lesbare Servicecode-Datei.\n"
                               "Die Servicefunktionen bleiben gesperrt.",
                               "The service codes do not count: the file\n{}\nis no readable service-code file.\n"
                               "The service functions stay locked.",
                               "Les codes de service ne valent pas : le fichier\n{}\nn'est pas un fichier de codes "
                               "lisible.\nLes fonctions de service restent verrouillées."};
constexpr int HINWEIS_OBEN = 20; // in the place of the hidden entry and its caption
// The same limit as SERVICECODE_MAX_LAENGE; a smaller one here would make the longest permitted
// codes impossible to type.
constexpr int MAX_LAENGE = 20;
constexpr int GRAU = 0x808080;
constexpr int SCHWARZ = 0x000000;

// The state last drawn by SET_ACTIVE_PASSW: 1 active, 0 inactive, -1 nothing drawn yet. It
// outlives the window, so each new window has to reset it with state 2.
int fokusZustand = -1;

// Tells whether the focus now rests on OK or Cancel, the case in which the star field is drawn
// grey.
bool tasteAktiv(int panel)
{
    const int aktiv = GetActiveCtrl(panel);
    return aktiv == P_KENNW_OK_TASTE || aktiv == P_KENNW_ABBR_TASTE;
}

// Callback of the hidden entry. It keeps the visible star field in step with it: the stars after
// each change of the text, the colours after each change of focus.
int KW_EIN(int panel, int control, int event, void *, int eventData1, int)
{
    switch (event) {
    case EV_KEYPRESS: {
        // Cursor and editing keys would act unseen in the hidden entry;
        // characters, Backspace, Escape, Tab and Enter pass.
        const int taste = KeyVirtual(eventData1);
        return taste == VKEY_DELETE || taste > VKEY_ENTER ? 1 : 0;
    }
    case EV_COMMIT:
        if (tasteAktiv(panel))
            SET_ACTIVE_PASSW(panel, 0);
        return 1;
    // Redrawn from the whole word each time, so typing and Backspace need no separate handling.
    case EV_VAL_CHANGED:
        KENNWORT_STERNE(panel, control, P_KENNW_KENNW_SP, MAX_LAENGE);
        return 0;
    case EV_GOT_FOCUS:
        SET_ACTIVE_PASSW(panel, 1);
        return 0;
    // Losing the focus to something other than the two buttons does not grey the field here;
    // fokusPflegen settles that from the event loop.
    case EV_LOST_FOCUS:
        if (tasteAktiv(panel))
            SET_ACTIVE_PASSW(panel, 0);
        return 0;
    default:
        return 0;
    }
}

// The notice shown in place of the entry. Only the two texts about a refused file carry a {} for
// its path.
std::string hinweisServicecode(int zustand)
{
    if (zustand == SC_KEINER)
        return TXT(txtKeinCode);
    // The format is picked at run time by state and language, so fmt cannot check it while
    // compiling; each translation must keep exactly one {}.
    return fmt::format(fmt::runtime(TXT(zustand == SC_UNSICHER ? txtServicecodeUnsicher : txtServicecodeUnlesbar)),
                       SERVICECODE_DATEI().string());
}

// Prepares the freshly loaded panel before it is shown. Unless a code is configured, the entry,
// its star field and OK give way to the notice, which leaves Cancel as the way out.
void beschriften(int panel, int zustand)
{
    const bool gesetzt = zustand == SC_GESETZT;
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_KENNW_KENNWORT, Attr::MaxLength, MAX_LAENGE);
    SetCtrlAttribute(panel, P_KENNW_KENNW_SP, Attr::Label, TXT(txtKennwort));
    SetCtrlAttribute(panel, P_KENNW_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
    SetCtrlAttribute(panel, P_KENNW_OK_TASTE, Attr::Label, TXT(txtOk));
    SetCtrlVal(panel, P_KENNW_KENNW_SP, "");
    SetCtrlVal(panel, P_KENNW_KENNWORT, "");
    if (!gesetzt) {
        // Nothing to compare with: the service functions stay locked.
        SetCtrlVal(panel, P_KENNW_HINWEIS, hinweisServicecode(zustand));
        SetCtrlAttribute(panel, P_KENNW_HINWEIS, Attr::Top, HINWEIS_OBEN);
        SetCtrlAttribute(panel, P_KENNW_HINWEIS, Attr::Visible, 1);
        // A long path widens the window rather than leave it cut.
        int links = 0, breite = 0, panelBreite = 0;
        GetCtrlAttribute(panel, P_KENNW_HINWEIS, Attr::Left, &links);
        GetCtrlAttribute(panel, P_KENNW_HINWEIS, Attr::Width, &breite);
        GetPanelAttribute(panel, Attr::Width, &panelBreite);
        // Keeps the same margin on the right as on the left: with left 20 and width 400 the panel
        // needs 440, so one of 380 is widened and one of 500 stays as it is.
        if (2 * links + breite > panelBreite)
            SetPanelAttribute(panel, Attr::Width, 2 * links + breite);
        SetCtrlAttribute(panel, P_KENNW_KENNWORT, Attr::Visible, 0);
        SetCtrlAttribute(panel, P_KENNW_KENNW_SP, Attr::Visible, 0);
        SetCtrlAttribute(panel, P_KENNW_OK_TASTE, Attr::Visible, 0);
    }
}

// Takes the word out of the entry, empties it and checks it; the word
// lives only inside this call.
bool pruefen(int panel, const char *code, int caseSensitive)
{
    std::string wort;
    GetCtrlVal(panel, P_KENNW_KENNWORT, &wort);
    SetCtrlVal(panel, P_KENNW_KENNWORT, "");
    SetCtrlVal(panel, P_KENNW_KENNW_SP, "");
    SetWaitCursor(1);
    // The word goes in by reference and comes back overwritten and emptied. A result of -1, when
    // the code has vanished from the file meanwhile, counts as a wrong word too.
    const bool ok = SERVICECODE_PRUEFEN(code, wort, caseSensitive) == 1;
    SetWaitCursor(0);
    return ok;
}

// After a wrong word: the message first, then the focus back to the entry, which pruefen has
// already emptied. The number of tries is not limited.
void nochmal(int panel)
{
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtUngueltig), sprache);
    SetActiveCtrl(panel, P_KENNW_KENNWORT);
    SET_ACTIVE_PASSW(panel, 1);
}

// Runs after events that are not a commit of this panel and brings focus and colours back into
// agreement.
void fokusPflegen(int panel)
{
    const int aktiv = GetActiveCtrl(panel);
    // The star field is what the user sees and clicks, but typing must reach the hidden entry, so
    // the focus is passed on.
    if (aktiv == P_KENNW_KENNW_SP) {
        SetActiveCtrl(panel, P_KENNW_KENNWORT);
        SET_ACTIVE_PASSW(panel, 1);
    } else if (aktiv != P_KENNW_KENNWORT) {
        SET_ACTIVE_PASSW(panel, 0);
    }
}

} // namespace
} // namespace servicecode

// Runs the window from loading to discarding. The word is read and checked in pruefen; this loop
// sees only whether it matched. A panel that cannot be loaded returns 0, so the function stays
// locked.
int KENNWORT_EINGABE(const char *storedCode, int caseSensitive)
{
    const int panel = LoadPanel(0, "hilfe.uir", P_KENNW);
    if (panel < 0)
        return 0;
    // A null name is treated like a code that is not configured. The state is read once, and
    // texts, focus and the OK branch all follow this one value.
    const int zustand = storedCode != nullptr ? SERVICECODE_ZUSTAND(storedCode) : SC_KEINER;
    const bool gesetzt = zustand == SC_GESETZT;
    servicecode::beschriften(panel, zustand);
    InstallCtrlCallback(panel, P_KENNW_KENNWORT, servicecode::KW_EIN, nullptr);
    InstallPopup(panel);
    // State 2 forgets what the previous window had drawn; otherwise an equal state would be
    // skipped and the new panel left without its colours.
    SET_ACTIVE_PASSW(panel, 2);
    // Without a code the entry is hidden, so the focus starts on Cancel.
    SetActiveCtrl(panel, gesetzt ? P_KENNW_KENNWORT : P_KENNW_ABBR_TASTE);
    int ergebnis = -1;
    while (ergebnis < 0) {
        int p = 0;
        int c = 0;
        if (GetUserEvent(0, &p, &c) != EV_COMMIT || p != panel) {
            servicecode::fokusPflegen(panel);
            continue;
        }
        // The test of gesetzt stands beside the hiding of the button, so OK can never lead to a
        // check when no code is configured.
        if (c == P_KENNW_OK_TASTE && gesetzt) {
            if (servicecode::pruefen(panel, storedCode, caseSensitive))
                ergebnis = 1;
            else
                servicecode::nochmal(panel);
        } else if (c == P_KENNW_ABBR_TASTE) {
            ergebnis = 0;
        } else if (c == P_KENNW_KENNWORT) {
            // A commit in the entry itself does not submit the word; the focus just stays there.
            SetActiveCtrl(panel, P_KENNW_KENNWORT);
        }
    }
    // After Cancel a half-typed word may still be in the entry, so it is emptied before the panel
    // goes.
    SetCtrlVal(panel, P_KENNW_KENNWORT, "");
    RemovePopup(panel);
    DiscardPanel(panel);
    return ergebnis;
}

// Shows one star per character of the entry, at most maxLen. Returns 1 without drawing for a
// maxLen above 100, otherwise the result of the failed read or of the write.
int KENNWORT_STERNE(int panel, int entryCtrl, int starCtrl, int maxLen)
{
    if (maxLen > 100)
        return 1;
    std::string wort;
    const int r = GetCtrlVal(panel, entryCtrl, &wort);
    // Characters, not bytes: an umlaut is one star.
    const auto zeichen = std::count_if(wort.begin(), wort.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
    // Overwritten before the result is tested, so the copy is wiped on the error path as well.
    std::fill(wort.begin(), wort.end(), '\0');
    if (r < 0)
        return r;
    // "Tür" has four bytes but three characters and gives "***".
    return SetCtrlVal(panel, starCtrl, std::string(static_cast<std::size_t>(std::min<long>(zeichen, maxLen)), '*'));
}

// Draws the star field black for state 1 and grey for 0. State 2 means 1, but drawn in any case.
int SET_ACTIVE_PASSW(int panel, int state)
{
    if (state == 2) {
        servicecode::fokusZustand = -1;
        state = 1;
    }
    // Focus events and the event loop both call this often; an unchanged state costs no redraw.
    if (state == servicecode::fokusZustand)
        return 0;
    servicecode::fokusZustand = state;
    const int farbe = state == 1 ? servicecode::SCHWARZ : servicecode::GRAU;
    SetCtrlAttribute(panel, P_KENNW_KENNW_SP, Attr::TextColour, farbe);
    return SetCtrlAttribute(panel, P_KENNW_KENNW_SP, Attr::FrameColour, farbe);
}
