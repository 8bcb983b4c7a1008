// The window in which the user chooses the card kind.
#include "shell/Kartenprofil.h"

#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/meldung.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kartenwahl
{
namespace
{

// Lets the user pick a card kind in a popup and returns the axis count of the chosen row.
// KARTENTYP_WAHL works out the starting row, aufbauen creates the buttons and sizes the panel, and
// waehlen handles events until OK is pressed. One row index ties the parts together: position i
// means the same row in kartenarten, in angeboten and in knoepfe, so their order must stay the
// same. A row that is not offered still gets a button, only hidden, which keeps these indices
// aligned.
struct Kartenart {
    Text3 text;
    // This is what KARTENTYP_WAHL returns, not the row index: row 0 gives 2 and row 1 gives 1.
    int achsen;
};

constexpr std::array<Kartenart, 2> kartenarten = {{
    {{"QM4 2-Achsregler", "QM4 2-Axis controller", "QM4 Régulateur à 2 axes"}, 2},
    {{"QM5 1-Achsregler", "QM5 1-Axis controller", "QM5 Régulateur à 1 axe"}, 1},
}};

constexpr Text3 txtTitel = {"Wahl des Kartentypes", "Selection of the card type",
                            "Choix du type de la carte"};

constexpr int ZEILEN_ABSTAND = 30;
constexpr int ZEILEN_LINKS = 60;
constexpr int ZEICHEN_BREITE = 8;

std::size_t zeichenZahl(std::string_view s)
{
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx). "QM4
    // Régulateur à 2 axes" has 25 bytes but counts as 23, so accents do not widen the panel.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool angebotenIst(std::string_view angeboten, std::size_t i)
{
    return i < angeboten.size() && angeboten[i] == '1';
}

int vorgewaehlteZeile(int vorwahl, std::string_view angeboten)
{
    if (vorwahl < 0) {
        for (std::size_t i = 0; i < angeboten.size(); ++i)
            if (angeboten[i] == '1')
                return static_cast<int>(i);
        return 0;
    }
    // A preselected row 1 that is not offered falls back to row 0: vorwahl 1 with "10" gives 0.
    int p = vorwahl == 1 ? 1 : 0;
    return angebotenIst(angeboten, static_cast<std::size_t>(p)) ? p : 0;
}

// One option button per row, the offered ones stacked from the top; the
// panel sized to the longest label.
struct Wahlfenster {
    int panel = 0;
    std::array<int, kartenarten.size()> knoepfe{};
    std::size_t zeilen = 0;
};

void aufbauen(Wahlfenster &w, std::string_view angeboten, int gewaehlt)
{
    const int p = w.panel;
    SetPanelAttribute(p, Attr::Title, TXT(txtTitel));
    // waehlen ends only through OK, so the panel gets no close item.
    SetPanelAttribute(p, Attr::CloseItem, 0);
    int oben = ZEILEN_ABSTAND, gezeigt = 0;
    std::size_t laengste = 0;
    for (std::size_t i = 0; i < w.zeilen; ++i) {
        int k = DuplicateCtrl(p, P_FUNKTION_EINGABE_1, p, nullptr, oben, ZEILEN_LINKS);
        w.knoepfe[i] = k;
        // A hidden row leaves oben unchanged, so the next offered one takes its place: with "01"
        // the button of row 1 stands at 30, where row 0 would have been.
        if (!angebotenIst(angeboten, i)) {
            SetCtrlAttribute(p, k, Attr::Visible, 0);
            continue;
        }
        SetCtrlAttribute(p, k, Attr::Label, TXT(kartenarten[i].text));
        SetCtrlVal(p, k, static_cast<int>(i) == gewaehlt ? 1 : 0);
        laengste = std::max(laengste, zeichenZahl(TXT(kartenarten[i].text)));
        oben += ZEILEN_ABSTAND;
        ++gezeigt;
    }
    SetCtrlAttribute(p, P_FUNKTION_EINGABE_1, Attr::Visible, 0);
    SetCtrlAttribute(p, P_FUNKTION_OK_TASTE, Attr::Label, "__OK");
    SetActiveCtrl(p, P_FUNKTION_OK_TASTE);
    int labelLinks = 0, links = 0, okBreite = 0, okHoehe = 0;
    GetCtrlAttribute(p, P_FUNKTION_EINGABE_1, Attr::LabelLeft, &labelLinks);
    GetCtrlAttribute(p, P_FUNKTION_EINGABE_1, Attr::Left, &links);
    GetCtrlAttribute(p, P_FUNKTION_OK_TASTE, Attr::Width, &okBreite);
    GetCtrlAttribute(p, P_FUNKTION_OK_TASTE, Attr::Height, &okHoehe);
    ++gezeigt;
    // The label width is estimated at 8 per character. For 23 characters this gives 60 + 184 + 62
    // = 306, plus the distance from the template button to its label.
    const int breite =
        ZEILEN_LINKS + (labelLinks - links) + ZEICHEN_BREITE * static_cast<int>(laengste) + 60 + 2;
    SetPanelAttribute(p, Attr::Width, breite);
    SetCtrlAttribute(p, P_FUNKTION_OK_TASTE, Attr::Left, (breite - okBreite) / 2);
    // gezeigt was raised by one to leave a free line above OK. With two rows at 30 and 60 it is 3,
    // which puts OK at 120.
    SetCtrlAttribute(p, P_FUNKTION_OK_TASTE, Attr::Top, ZEILEN_ABSTAND + gezeigt * ZEILEN_ABSTAND);
    SetPanelAttribute(p, Attr::Height, ZEILEN_ABSTAND + gezeigt * ZEILEN_ABSTAND + okHoehe + ZEILEN_ABSTAND);
    SetPanelAttribute(p, Attr::Top, UI_CENTRE);
    SetPanelAttribute(p, Attr::Left, UI_CENTRE);
}

// The next offered row above (schritt -1) or below (+1), or the row itself
// at either end.
int nachbar(std::string_view angeboten, std::size_t zeilen, int gewaehlt, int schritt)
{
    // The index stays signed because an upward search ends at -1.
    for (int i = gewaehlt + schritt; i >= 0 && i < static_cast<int>(zeilen); i += schritt)
        if (angebotenIst(angeboten, static_cast<std::size_t>(i)))
            return i;
    return gewaehlt;
}

// Waits for OK; a click on a row, or the arrow keys, make it the one chosen.
int waehlen(const Wahlfenster &w, std::string_view angeboten, int gewaehlt)
{
    for (;;) {
        int panel = 0, ctrl = 0;
        if (GetUserEvent(1, &panel, &ctrl) != EV_COMMIT || panel != w.panel)
            continue;
        if (ctrl == P_FUNKTION_OK_TASTE)
            return gewaehlt;
        if (ctrl == P_FUNKTION_HOCH || ctrl == P_FUNKTION_RUNTER)
            gewaehlt = nachbar(angeboten, w.zeilen, gewaehlt, ctrl == P_FUNKTION_HOCH ? -1 : 1);
        for (std::size_t i = 0; i < w.zeilen; ++i)
            if (w.knoepfe[i] == ctrl)
                gewaehlt = static_cast<int>(i);
        // Every button is set again after each commit, so that exactly the chosen one is on, even
        // if a click on it has just switched it off.
        for (std::size_t i = 0; i < w.zeilen; ++i)
            SetCtrlVal(w.panel, w.knoepfe[i], static_cast<int>(i) == gewaehlt ? 1 : 0);
    }
}

} // namespace
} // namespace kartenwahl

int KARTENTYP_WAHL(int vorwahl, std::string_view angeboten)
{
    // Worked out before the panel is loaded, because this row is also the answer when loading
    // fails.
    int gewaehlt = kartenwahl::vorgewaehlteZeile(vorwahl, angeboten);
    kartenwahl::Wahlfenster w;
    // Limited to the shorter of the two, so that neither knoepfe nor kartenarten is indexed past
    // its end by a longer text.
    w.zeilen = std::min(angeboten.size(), kartenwahl::kartenarten.size());
    w.panel = LoadPanel(0, "meldung.uir", P_FUNKTION);
    if (w.panel < 0)
        return kartenwahl::kartenarten[static_cast<std::size_t>(gewaehlt)].achsen;
    kartenwahl::aufbauen(w, angeboten, gewaehlt);
    InstallPopup(w.panel);
    gewaehlt = kartenwahl::waehlen(w, angeboten, gewaehlt);
    RemovePopup(w.panel);
    DiscardPanel(w.panel);
    return kartenwahl::kartenarten[static_cast<std::size_t>(gewaehlt)].achsen;
}
