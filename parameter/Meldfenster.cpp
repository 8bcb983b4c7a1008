// The message window (window layer): modal messages and questions, the
// stack of status notes, and the parameter-inconsistency note.
#include "parameter/Meldfenster.h"

#include "platform/Ui.h"
#include "resources/meldung.h"

#include <algorithm>

namespace meldfenster
{
namespace
{

// The message panels share their control ids.
constexpr int TASTE_JA = P_NEUTRAL_TASTE_JA;
constexpr int TASTE_NEIN = P_NEUTRAL_TASTE_NEIN;
constexpr int TASTE_ABBR = P_NEUTRAL_TASTE_ABBR;
constexpr int TASTE_ESC = P_NEUTRAL_TASTE_ESC;
constexpr int TEXTMSG = P_NEUTRAL_TEXTMSG;
static_assert(P_FEHLER_TASTE_JA == TASTE_JA && P_FRAGE_TASTE_NEIN == TASTE_NEIN &&
              P_FRAGE_I_TASTE_ABBR == TASTE_ABBR && P_WARNUNG_TASTE_ESC == TASTE_ESC &&
              P_FEHLER_TEXTMSG == TEXTMSG && P_FRAGE_TEXTMSG == TEXTMSG && P_FRAGE_I_TEXTMSG == TEXTMSG &&
              P_WARNUNG_TEXTMSG == TEXTMSG);

// This limits the text, not the window: a wider button row or title still makes the window wider.
constexpr int kMaxBreite = 720;
// A list under the text (more lines than a fixed message has) names values
// with their parameters and ranges: it may be wider, up to a small screen.
constexpr int kListeMaxBreite = 1000;
constexpr int kTastenBreite = 90;

// Several icons share a panel, and an unknown icon gives P_NEUTRAL. Zeigen compares the result
// with P_NEUTRAL to choose the layout with or without a symbol.
int PanelFuerSymbol(int icon)
{
    switch (icon) {
    case 1:
        return P_FRAGE;
    case 2:
    case 3:
        return P_FRAGE_I;
    case 4:
        return P_WARNUNG;
    case 5:
        return P_FEHLER;
    default:
        return P_NEUTRAL;
    }
}

// Width of the button row by kind (status notes as OK only).
int TastenReihe(int kind)
{
    // Each sum has to match the positions in TastenSetzen: 35 at both edges, 90 per button, 16
    // between buttons. That gives 160 for one button, 266 for two and 372 for three.
    switch (kind) {
    case 1:
    case 2:
        return 2 * (35 + kTastenBreite) + 16;
    case 3:
        return 2 * (35 + 16) + 3 * kTastenBreite;
    default:
        return 2 * 35 + kTastenBreite;
    }
}

// Vertical place and height of the text control.
struct TextLage {
    int top, height;
};
// Place of the text by line count, without and with a symbol.
constexpr TextLage lageOhneSymbol[3] = {{34, 27}, {22, 41}, {13, 55}};
// Entry 0 is for one line, entry 2 for three lines or more; ListeEinpassen later adds the height
// that longer texts need.
constexpr TextLage lageMitSymbol[3] = {{34, 18}, {25, 34}, {16, 50}};

// Makes the button visible as well, since TastenSetzen hides the answer buttons first and shows
// just those the kind needs.
void TasteSetzen(int panel, int ctrl, int left, const char *caption)
{
    SetCtrlAttribute(panel, ctrl, Attr::Left, left);
    SetCtrlAttribute(panel, ctrl, Attr::Label, caption);
    SetCtrlAttribute(panel, ctrl, Attr::Visible, 1);
}

// Kind -1 ends with no answer button visible, because a status note is closed by a pop and not by
// the user. Kind 0 shows its OK on TASTE_NEIN, which Umdeuten has to know.
void TastenSetzen(int panel, int kind, int breite, int language)
{
    for (int t : {TASTE_JA, TASTE_NEIN, TASTE_ABBR})
        SetCtrlAttribute(panel, t, Attr::Visible, 0);
    SetCtrlAttribute(panel, TASTE_ABBR, Attr::Label, txtAbbrechen[language]);
    if (kind == 3) {
        // The step of 106 is one button of 90 plus the gap of 16. In the narrowest window of 372,
        // m is 141, so the buttons start at 35, 141 and 247 and the last ends at 337, again 35
        // from the edge.
        int m = (breite - kTastenBreite) / 2;
        TasteSetzen(panel, TASTE_JA, m - 106, txtJa[language]);
        TasteSetzen(panel, TASTE_NEIN, m, txtNein[language]);
        TasteSetzen(panel, TASTE_ABBR, m + 106, txtAbbrechen[language]);
    } else if (kind == 1 || kind == 2) {
        // x is the left edge of the right button, half a gap past the middle. A width of 266 gives
        // x = 141 and buttons at 35 and 141.
        int x = (breite + 16) / 2;
        TasteSetzen(panel, TASTE_JA, x - 106, kind == 1 ? txtOk[language] : txtJa[language]);
        TasteSetzen(panel, TASTE_NEIN, x, kind == 1 ? txtAbbrechen[language] : txtNein[language]);
    } else if (kind == 0) {
        TasteSetzen(panel, TASTE_NEIN, (breite - kTastenBreite) / 2, txtOk[language]);
    }
}

// Sizes the window to its text and buttons, fills it; the window width.
int FensterAufbauen(int panel, int kind, bool mitSymbol, int escAllowed, std::string_view title,
                    std::string_view text, int language)
{
    // Left margin of the text; the larger one leaves room for the symbol. The right margin is 20
    // in both cases.
    int rand = mitSymbol ? 60 : 20;
    const int hoechstens = TEXT_ZEILEN(text) > 3 ? kListeMaxBreite : kMaxBreite;
    // The title is measured along with the text. With a symbol and up to three lines the text gets
    // at most 720 - 60 - 20 = 640.
    int textBreite = std::min(TEXT_BREITE(panel, TEXTMSG, text, title), hoechstens - rand - 20);
    int breite = std::max({TastenReihe(kind), textBreite + rand + 20, TitleWidth(title)});

    TastenSetzen(panel, kind, breite, language);
    SetCtrlAttribute(panel, TASTE_ESC, Attr::Dimmed, escAllowed ? 0 : 1);
    // With a NeinVorgabe alive the focus goes to TASTE_NEIN, which is No for kinds 2 and 3 but
    // Cancel for kind 1.
    SetActiveCtrl(panel, kind >= 1 && kind <= 3 && meldVorgabeNein ? TASTE_NEIN : TASTE_JA);

    SetPanelAttribute(panel, Attr::Width, breite);
    if (kind == -1)
        SetPanelAttribute(panel, Attr::Height, 120 - 30);
    int zeilen = TEXT_ZEILEN(text);
    // TEXT_ZEILEN gives at least 1, so the index stays within 0 to 2 even for an empty text.
    TextLage lage = (mitSymbol ? lageMitSymbol : lageOhneSymbol)[(zeilen < 3 ? zeilen : 3) - 1];
    if (!mitSymbol) {
        // TEXT_BREITE switched SizeToText on. It has to be off here, or the control would follow
        // its content instead of the full width that the centring needs.
        SetCtrlAttribute(panel, TEXTMSG, Attr::SizeToText, 0);
        SetCtrlAttribute(panel, TEXTMSG, Attr::TextJustify, JUSTIFY_CENTRE);
    }
    // The control still holds the title from the measuring in TEXT_BREITE, so the text has to be
    // written again.
    SetCtrlVal(panel, TEXTMSG, text);
    if (!mitSymbol) {
        SetCtrlAttribute(panel, TEXTMSG, Attr::Left, 20);
        SetCtrlAttribute(panel, TEXTMSG, Attr::Width, breite - 40);
    }
    SetCtrlAttribute(panel, TEXTMSG, Attr::Top, lage.top);
    SetCtrlAttribute(panel, TEXTMSG, Attr::Height, lage.height);
    SetPanelAttribute(panel, Attr::Title, title);
    // Over the middle of the main window, where the user looks.
    SetPanelAttribute(panel, Attr::Left, UI_CENTRE);
    SetPanelAttribute(panel, Attr::Top, UI_CENTRE);
    return breite;
}

// A list under the text: the window, the text and the buttons grow by its
// lines beyond three.
void ListeEinpassen(int panel, int zeilen)
{
    if (zeilen <= 3)
        return;
    // The growth is added to the values the controls and the panel already have, so this must run
    // after FensterAufbauen and once per window. Five lines add two line heights, to the text, to
    // each button position and to the window.
    const int mehr = (zeilen - 3) * MeasureText("X").height;
    int h = 0;
    GetCtrlAttribute(panel, TEXTMSG, Attr::Height, &h);
    SetCtrlAttribute(panel, TEXTMSG, Attr::Height, h + mehr);
    for (int t : {TASTE_JA, TASTE_NEIN, TASTE_ABBR, TASTE_ESC}) {
        int top = 0;
        GetCtrlAttribute(panel, t, Attr::Top, &top);
        SetCtrlAttribute(panel, t, Attr::Top, top + mehr);
    }
    GetPanelAttribute(panel, Attr::Height, &h);
    SetPanelAttribute(panel, Attr::Height, h + mehr);
}

// Waits for a button; the result before the remapping by kind.
int AntwortAbwarten(int panel)
{
    for (;;) {
        int p = 0, c = 0;
        int ev = GetUserEvent(1, &p, &c);
        // A failed event fetch ends the wait like Escape, so the loop cannot hang on it.
        if (ev < 0)
            return 0;
        // Commits from other panels, such as open status notes, must not answer this question.
        if (ev != EV_COMMIT || p != panel)
            continue;
        if (c == TASTE_JA)
            return 2;
        if (c == TASTE_NEIN)
            return 1;
        if (c == TASTE_ABBR || c == TASTE_ESC)
            return 0;
    }
}

// Turns the button pressed into the answer promised to callers: 2 OK/Yes, 1 No, 0 Cancel. Kind 3
// needs no change, because its three buttons already carry these meanings.
int Umdeuten(int kind, int antwort)
{
    if (kind == 0 && antwort == 1)
        return 2; // its only button is TASTE_NEIN
    if (kind == 1 && antwort == 1)
        return 0; // its TASTE_NEIN is Cancel
    if (kind == 2 && antwort == 0)
        return 1; // Escape answers No
    return antwort;
}

// Called after a window has been discarded; what the event was and where it came from is ignored.
void EinEreignisVerwerfen()
{
    int p, c;
    GetUserEvent(0, &p, &c);
}

// The caller must have checked that the stack is not empty, since the index is used unchecked.
int NotizSchliessen()
{
    int panel = meldStapel[std::size_t(meldStapelIndex)];
    RemovePopup(panel);
    DiscardPanel(panel);
    --meldStapelIndex;
    EinEreignisVerwerfen();
    return 0;
}

// Kinds -1..3 once the refusals are passed.
int Zeigen(int kind, int icon, int escAllowed, std::string_view title, std::string_view text, int language)
{
    // A status note ignores the icon and uses the neutral panel, hence the layout without a
    // symbol.
    int panelId = kind == -1 ? P_NEUTRAL : PanelFuerSymbol(icon);
    int panel = LoadPanel(0, "meldung.uir", panelId);
    if (panel < 0) {
        if (kind == -1)
            ++meldStapelVerweigert; // its pop must find nothing of it
        return -1;
    }
    if (kind == -1)
        meldStapel[std::size_t(++meldStapelIndex)] = panel;
    const int zeilen = TEXT_ZEILEN(text);
    // More than three lines pass only for an OK message while a MeldungMitListe lives: 3 + 24 = 27
    // lines at most. Otherwise meldListenZeilen is 0 and a fourth line is refused.
    if (zeilen > 3 && !(kind == 0 && zeilen <= 3 + meldListenZeilen)) {
        // A refused push keeps its place, so that its pop removes it.
        if (kind != -1)
            DiscardPanel(panel);
        return -1;
    }
    FensterAufbauen(panel, kind, panelId != P_NEUTRAL, escAllowed, title, text, language);
    ListeEinpassen(panel, zeilen);
    // Installed after text, size and buttons are set. A status note returns right after this and
    // stays open until its pop; the other kinds wait for an answer and discard their panel here.
    InstallPopup(panel);
    if (kind == -1)
        return 0;
    int ergebnis = Umdeuten(kind, AntwortAbwarten(panel));
    DiscardPanel(panel);
    EinEreignisVerwerfen();
    return ergebnis;
}

} // namespace
} // namespace meldfenster

// Lets the control size itself to each string in turn and reads the width back. SizeToText stays
// on afterwards, so a caller wanting a fixed width has to switch it off.
int TEXT_BREITE(int panel, int ctrl, std::string_view text, std::string_view title)
{
    int breiteText = 0, breiteTitel = 0;
    SetCtrlAttribute(panel, ctrl, Attr::SizeToText, 1);
    SetCtrlVal(panel, ctrl, text);
    GetCtrlAttribute(panel, ctrl, Attr::Width, &breiteText);
    SetCtrlVal(panel, ctrl, title);
    GetCtrlAttribute(panel, ctrl, Attr::Width, &breiteTitel);
    return std::max(breiteText, breiteTitel);
}

int MELDUNGS_FENSTER_ANZEIGEN(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                              int language)
{
    // Resets the two counters and touches no panel. It comes before the check of language, so it
    // works with any value there.
    if (kind == -3) {
        meldStapelIndex = -1;
        meldStapelVerweigert = 0;
        return 0;
    }
    // The language indexes the caption tables, which hold three entries, so it must be checked
    // before anything is built.
    if (kind < -2 || kind > 3 || language < 0 || language > 2)
        return -1;
    // The tenth note sits at index 9; a further push is counted instead of stored.
    if (kind == -1 && meldStapelIndex >= meldStapelGroesse - 1) {
        ++meldStapelVerweigert;
        return -1;
    }
    // Pushes and pops are expected to nest. After twelve pushes ten notes are open and two were
    // refused, so the first two pops close nothing and return 0, and the third closes the tenth
    // note.
    if (kind == -2) {
        if (meldStapelVerweigert > 0) {
            --meldStapelVerweigert;
            return 0;
        }
        return meldStapelIndex < 0 ? -1 : meldfenster::NotizSchliessen();
    }
    // A modal window needs the normal cursor, while a status note leaves the wait cursor on. The
    // old state comes back even if the window was refused.
    int cursor = GetWaitCursorState();
    if (kind >= 0 && cursor)
        SetWaitCursor(0);
    int ergebnis = meldfenster::Zeigen(kind, icon, escAllowed, title, text, language);
    if (kind >= 0 && cursor)
        SetWaitCursor(1);
    return ergebnis;
}

// Has its own panel and event loop, so it neither uses the note stack nor the line limit of the
// normal messages. It gives no answer back, and if the panel cannot be loaded it returns without
// showing anything.
void MELDUNG_PARAMETER_INKONSISTENZ()
{
    static constexpr Text3 titel = {"Parameter-Inkonsistenz", "Parameter inconsistency",
                                    "Inconsistence de paramètres"};
    static constexpr Text3 text = {
        "Eine oder mehrere Parameter des Achsreglers\nwurden über den externen Bus geändert.\n\nDadurch sind "
        "die Parameter auf der\nAchsreglerkarte und die im VEXO inkonsistent !\n\nUm die Konsistenz wieder "
        "herzustellen gehen Sie\nin Off-Line Modus (Menü 'Datei_On Line/Off Line')\nund anschliessend wieder "
        "in On-Line Modus.\n\nWählen Sie entweder 'Parameter übernehmen'\noder 'Regler neu programmieren'.",
        "One or more parameters of the axis regulator\nhave been modified by external bus.\n\nConsequently "
        "the "
        "VEXO parameters and those of\nthe axis regulator are inconsistent !\n\nIf you want to restore the "
        "parameter consistency,\nplease switch in 'Off Line' mode (Menu\n'File_On Line/Off Line') and switch "
        "in the\n'On Line' mode again.\n\nChoose between 'Receive' and\n'Reprogram the axis controller'",
        "Un ou plusieurs paramètres de la carte régulateur\nont été modifiés par bus externe.\n\nPar "
        "conséquence les paramètres de VEXO et ceux\nsur le régulateur d'axe sont inconsistents !\n\nSi vous "
        "voulez rétablir la consistence,\nveuillez d'abord changer en mode 'Off Line'\n(Menu 'Fichier_On "
        "Line/Off Line'), puis\nde nouveau en mode 'On Line'.\n\nVeuillez choisir entre 'Importer' et\n"
        "'Reprogrammer le régulateur'"};
    constexpr int breite = 500;
    int panel = LoadPanel(0, "meldung.uir", P_INKONS);
    if (panel < 0)
        return;
    SetPanelAttribute(panel, Attr::Title, TXT(titel));
    SetPanelAttribute(panel, Attr::Sizable, 0);
    SetPanelAttribute(panel, Attr::CanMinimize, 0);
    SetPanelAttribute(panel, Attr::CanMaximize, 0);
    SetPanelAttribute(panel, Attr::Width, breite);
    int tastenBreite = 0;
    // The caption goes in before the width is read, so that the centring uses the width belonging
    // to this language. A button 100 wide would start at 200.
    SetCtrlAttribute(panel, P_INKONS_TASTE_SCHLIESSEN, Attr::Label, TXT(txtSchliessen));
    GetCtrlAttribute(panel, P_INKONS_TASTE_SCHLIESSEN, Attr::Width, &tastenBreite);
    SetCtrlAttribute(panel, P_INKONS_TASTE_SCHLIESSEN, Attr::Left, (breite - tastenBreite) / 2);
    SetCtrlVal(panel, P_INKONS_TEXTMSG, TXT(text));
    InstallPopup(panel);
    for (;;) {
        int p = 0, c = 0;
        int ev = GetUserEvent(0, &p, &c);
        // A commit of whichever control on this panel closes the note, as does a failed event
        // fetch.
        if (ev < 0 || (ev == EV_COMMIT && p == panel))
            break;
        // Checked on each pass, so the focus returns to the visible choice, the close button,
        // whenever it lands on the Escape control.
        if (GetActiveCtrl(panel) == P_INKONS_TASTE_ESC)
            SetActiveCtrl(panel, P_INKONS_TASTE_SCHLIESSEN);
    }
    DiscardPanel(panel);
}
