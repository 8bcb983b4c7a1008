// The selection window: one option button per offered item, built from the
// template control of P_AUSWAHL, polled until OK, Enter, Cancel or Escape.
#include "parameter/Meldfenster.h"

#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/meldung.h"

#include <algorithm>
#include <vector>

namespace
{

// Shows a modal list of option buttons and returns the place of the chosen item in the caller's
// lists. AUSWAHL_FENSTER_1 checks its arguments, has Aufbauen lay out the panel, preselects an
// item and then polls events until the window is closed. Fenster carries the panel, the button
// mode and the offered items, each tying a control to its list index. While the window is open
// *choice follows the marked item; cancelling puts the entry value back.
constexpr int kMaxBreite = 720;
constexpr int kMaxHoehe = 400;
constexpr int kTastenHoehe = 26;
constexpr int kZeilenAbstand = 40;

struct Eintrag {
    int ctrl;  // the copy of the template
    int index; // place in the caller's lists
};

struct Fenster {
    // Negative when the panel could not be loaded; nothing else has been set up then.
    int panel = 0;
    // 1 for OK and Cancel, 0 for OK alone, -1 for neither.
    int buttons = 0;
    // Only items that are enabled and fit the height, in list order.
    std::vector<Eintrag> angeboten;
};

bool ArgumenteGut(const int *choice, int buttons, int closeMode, std::string_view text,
                  std::string_view enabled, const char *const labels[], const int values[], int count,
                  int language)
{
    if (!choice || count < 0 || count > 50 || buttons < -1 || buttons > 1 || closeMode < -1 ||
        closeMode > 1 || language < 0 || language > 2 || (count > 0 && (!labels || !values)) ||
        int(enabled.size()) < count)
        return false;
    // Three lines at most, because textLage has entries for 0 to 3.
    if (!text.empty() && TEXT_ZEILEN(text) > 3)
        return false;
    bool einer = false;
    for (int i = 0; i < count; ++i) {
        if (enabled[std::size_t(i)] != '0' && enabled[std::size_t(i)] != '1')
            return false;
        einer = einer || enabled[std::size_t(i)] == '1';
    }
    // At least one item must be enabled, which also refuses an empty list. The code below takes
    // angeboten.front() and back() without asking.
    return einer;
}

struct TextLage {
    int top, height;
};
// Indexed by the number of text lines; entry 0 is for an empty message.
constexpr TextLage textLage[4] = {{10, 0}, {34, 27}, {22, 41}, {13, 55}};

// Lays out the window; the items offered, in list order.
Fenster Aufbauen(int buttons, int closeMode, std::string_view title, std::string_view text,
                 std::string_view enabled, const char *const labels[], const int values[], int count,
                 int choice, int language)
{
    Fenster f;
    f.buttons = buttons;
    int panel = f.panel = LoadPanel(0, "meldung.uir", P_AUSWAHL);
    if (panel < 0)
        return f;
    // At 435 and 470 the key controls lie below the panel, whose height stays under 400. They are
    // out of sight, but their commits still arrive in the event loop.
    SetCtrlAttribute(panel, P_AUSWAHL_PFEIL_AUF, Attr::Top, kMaxHoehe + 35);
    SetCtrlAttribute(panel, P_AUSWAHL_PFEIL_AB, Attr::Top, kMaxHoehe + 35);
    SetCtrlAttribute(panel, P_AUSWAHL_ENTER, Attr::Top, kMaxHoehe + 70);
    SetCtrlAttribute(panel, P_AUSWAHL_ESCAPE, Attr::Top, kMaxHoehe + 70);

    TextLage lage = textLage[text.empty() ? 0 : TEXT_ZEILEN(text)];
    SetCtrlAttribute(panel, P_AUSWAHL_TXT_MSG, Attr::Top, lage.top);
    SetCtrlAttribute(panel, P_AUSWAHL_TXT_MSG, Attr::Height, lage.height);
    int y = lage.top + lage.height + 20;
    // Height without any item: message, gap, button row if there is one, and lower margin.
    int hoehe = y + (buttons >= 0 ? kZeilenAbstand + kTastenHoehe : 0) + 10;

    int captionLinks = 0, captionBreite = 0;
    for (int i = 0; i < count; ++i) {
        int c = DuplicateCtrl(panel, P_AUSWAHL_AUSWAHL, panel, nullptr, y, 40);
        // An item that would bring the height to 400 or more is left out like a disabled one. With
        // three text lines and buttons the height starts at 164, so five items fit; the first
        // enabled one fits in every layout.
        if (enabled[std::size_t(i)] == '1' && hoehe + kZeilenAbstand < kMaxHoehe) {
            int links = 0, breite = 0;
            SetCtrlAttribute(panel, c, Attr::Label, labels[i]);
            GetCtrlAttribute(panel, c, Attr::LabelLeft, &links);
            GetCtrlAttribute(panel, c, Attr::LabelWidth, &breite);
            captionLinks = links;
            captionBreite = std::max(captionBreite, breite);
            SetCtrlVal(panel, c, values[i] == choice ? 1 : 0);
            SetCtrlAttribute(panel, c, Attr::Visible, 1);
            f.angeboten.push_back({c, i});
            // Moves on only for offered items, so left-out ones leave no gap.
            y += kZeilenAbstand;
            hoehe += kZeilenAbstand;
        } else {
            SetCtrlAttribute(panel, c, Attr::Visible, 0);
        }
    }
    SetCtrlAttribute(panel, P_AUSWAHL_AUSWAHL, Attr::Visible, 0);
    SetCtrlAttribute(panel, P_AUSWAHL_OK_TASTE, Attr::Top, y + kZeilenAbstand / 3);
    SetCtrlAttribute(panel, P_AUSWAHL_ABBR_TASTE, Attr::Top, y + kZeilenAbstand / 3);
    SetPanelAttribute(panel, Attr::Height, hoehe);

    int reihe = buttons == 1 ? 266 : buttons == 0 ? 160 : 0;
    // Limited to 680, which leaves a margin of 20 on each side at the greatest width.
    int textBreite = std::min(TEXT_BREITE(panel, P_AUSWAHL_TXT_MSG, text, title), kMaxBreite - 40);
    int breite = std::max({reihe, textBreite + 40, TitleWidth(title)});
    // Long captions widen the window, but not beyond kMaxBreite.
    if (captionLinks + captionBreite + 20 > breite)
        breite = std::min(captionLinks + captionBreite + 20, kMaxBreite);

    if (buttons == 1) {
        // Puts the pair in the middle: at width 266 x is 141, so OK starts at 35 and Cancel at
        // 141.
        int x = (breite + 16) / 2;
        SetCtrlAttribute(panel, P_AUSWAHL_OK_TASTE, Attr::Left, x - 106);
        SetCtrlAttribute(panel, P_AUSWAHL_ABBR_TASTE, Attr::Left, x);
        SetCtrlAttribute(panel, P_AUSWAHL_ABBR_TASTE, Attr::Label, txtAbbrechen[language]);
    } else if (buttons == 0) {
        SetCtrlAttribute(panel, P_AUSWAHL_OK_TASTE, Attr::Left, (breite - 90) / 2);
        SetCtrlAttribute(panel, P_AUSWAHL_OK_TASTE, Attr::Label, txtOk[language]);
        SetCtrlAttribute(panel, P_AUSWAHL_ABBR_TASTE, Attr::Visible, 0);
    } else {
        SetCtrlAttribute(panel, P_AUSWAHL_OK_TASTE, Attr::Visible, 0);
        SetCtrlAttribute(panel, P_AUSWAHL_ABBR_TASTE, Attr::Visible, 0);
    }
    // With closeMode 1 closing the window counts as Escape and so as cancelling; 0 removes the
    // close item, -1 the whole title bar.
    if (closeMode == 1)
        SetPanelAttribute(panel, Attr::CloseCtrl, P_AUSWAHL_ESCAPE);
    else if (closeMode == 0)
        SetPanelAttribute(panel, Attr::CloseItem, 0);
    else
        SetPanelAttribute(panel, Attr::TitleBar, 0);
    SetCtrlAttribute(panel, P_AUSWAHL_TXT_MSG, Attr::SizeToText, 0);
    SetCtrlAttribute(panel, P_AUSWAHL_TXT_MSG, Attr::Left, 20);
    // Can be set only now that the final width is known.
    SetCtrlAttribute(panel, P_AUSWAHL_TXT_MSG, Attr::Width, breite - 40);
    SetCtrlAttribute(panel, P_AUSWAHL_TXT_MSG, Attr::Height, lage.height);
    SetCtrlAttribute(panel, P_AUSWAHL_TXT_MSG, Attr::TextJustify, JUSTIFY_LEFT);
    SetCtrlVal(panel, P_AUSWAHL_TXT_MSG, text);
    SetPanelAttribute(panel, Attr::Title, title);
    SetPanelAttribute(panel, Attr::Width, breite);
    SetPanelAttribute(panel, Attr::Left, UI_CENTRE);
    SetPanelAttribute(panel, Attr::Top, UI_CENTRE);
    return f;
}

// The key controls can receive the focus like any other, so the loop has to recognise them and
// move it on.
bool IstTaste(int c)
{
    return c == P_AUSWAHL_PFEIL_AUF || c == P_AUSWAHL_PFEIL_AB || c == P_AUSWAHL_ENTER ||
           c == P_AUSWAHL_ESCAPE;
}

// Exactly the item with the chosen value is marked.
void MarkenZeichnen(const Fenster &f, const int values[], int choice)
{
    for (const auto &e : f.angeboten)
        SetCtrlVal(f.panel, e.ctrl, values[e.index] == choice ? 1 : 0);
}

// Null for a control that is no offered item, such as a button.
const Eintrag *EintragVon(const Fenster &f, int ctrl)
{
    for (const auto &e : f.angeboten)
        if (e.ctrl == ctrl)
            return &e;
    return nullptr;
}

// The last control of the focus cycle.
int LetzteImKreis(const Fenster &f)
{
    // The cycle ends at the last visible button or, without buttons, at the last item.
    if (f.buttons == 0)
        return P_AUSWAHL_OK_TASTE;
    if (f.buttons == 1)
        return P_AUSWAHL_ABBR_TASTE;
    return f.angeboten.back().ctrl;
}

} // namespace

// Returns the list index of the chosen item. Cancelling gives -1 if the entry value was among the
// offered items, otherwise -2; refused arguments and a panel that fails to load also give -2.
int AUSWAHL_FENSTER_1(int *choice, int buttons, int closeMode, std::string_view title, std::string_view text,
                      std::string_view enabled, const char *const labels[], const int values[], int count,
                      int language)
{
    if (!ArgumenteGut(choice, buttons, closeMode, text, enabled, labels, values, count, language))
        return -2;
    const int eingang = *choice;
    // The wait cursor is switched off while the window is open and comes back on both ways out
    // below, if it was on.
    int cursor = GetWaitCursorState();
    if (cursor)
        SetWaitCursor(0);
    Fenster f = Aufbauen(buttons, closeMode, title, text, enabled, labels, values, count, eingang, language);
    if (f.panel < 0) {
        if (cursor)
            SetWaitCursor(1);
        return -2;
    }
    // Preselection: the offered item with the entry value, else the first enabled one.
    const Eintrag *vorwahl = &f.angeboten.front();
    for (const auto &e : f.angeboten)
        if (values[e.index] == eingang) {
            vorwahl = &e;
            break;
        }
    *choice = values[vorwahl->index];
    // Holds the preselection from the start, so OK without any other action returns it.
    int ergebnis = vorwahl->index;
    MarkenZeichnen(f, values, *choice);
    SetActiveCtrl(f.panel, vorwahl->ctrl);
    InstallPopup(f.panel);

    // Keeps *choice, the result and the marks in step; every change of selection in the loop goes
    // through here.
    const auto waehlen = [&](const Eintrag &e) {
        *choice = values[e.index];
        ergebnis = e.index;
        MarkenZeichnen(f, values, *choice);
    };
    // The last control with the focus that is no key control; it tells whether the focus ran off
    // the end of the cycle.
    int vorher = GetActiveCtrl(f.panel);
    bool fertig = false;
    while (!fertig) {
        int p = 0, c = 0;
        int ev = GetUserEvent(0, &p, &c);
        // A negative event ends the loop as OK would, with the current choice and its index.
        if (ev < 0)
            break;
        int aktiv = GetActiveCtrl(f.panel);
        // The key controls are never left with the focus: forward past the
        // end of the cycle goes to the first item, else on backwards.
        if (IstTaste(aktiv) && vorher == LetzteImKreis(f))
            SetActiveCtrl(f.panel, f.angeboten.front().ctrl);
        // Four steps are enough to get past the four key controls, and the limit keeps the loop
        // finite should the focus not move.
        for (int n = 0; IstTaste(aktiv = GetActiveCtrl(f.panel)) && n < 4; ++n)
            FakeKeystroke(Key::ShiftTab);
        if (!IstTaste(aktiv))
            vorher = aktiv;
        // Without buttons the focus alone selects. This stands before the commit filter, so that
        // it happens on every event.
        if (buttons == -1)
            if (const Eintrag *e = EintragVon(f, aktiv); e && values[e->index] != *choice)
                waehlen(*e);
        if (ev != EV_COMMIT || p != f.panel)
            continue;
        if (c == P_AUSWAHL_OK_TASTE || c == P_AUSWAHL_ENTER) {
            fertig = true;
        } else if (c == P_AUSWAHL_ABBR_TASTE || c == P_AUSWAHL_ESCAPE) {
            *choice = eingang;
            // Marks the preselected item again and leaves it visible for a quarter of a second
            // before the window goes.
            MarkenZeichnen(f, values, values[vorwahl->index]);
            Delay(0.25);
            // The preselection differs from the entry value only when no offered item had that
            // value.
            ergebnis = values[vorwahl->index] == eingang ? -1 : -2;
            fertig = true;
        } else if (c == P_AUSWAHL_PFEIL_AUF || c == P_AUSWAHL_PFEIL_AB) {
            // The arrows move among the items as through option buttons:
            // the item they come to is the chosen one, as it looks.
            FakeKeystroke(c == P_AUSWAHL_PFEIL_AB ? Key::Tab : Key::ShiftTab);
            if (const Eintrag *e = EintragVon(f, GetActiveCtrl(f.panel)))
                waehlen(*e);
        } else if (const Eintrag *e = EintragVon(f, c)) {
            waehlen(*e);
        }
    }
    RemovePopup(f.panel);
    DiscardPanel(f.panel);
    if (cursor)
        SetWaitCursor(1);
    return ergebnis;
}
