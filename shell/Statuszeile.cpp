// The status-line component: a row of fields along a panel's bottom edge.
#include "shell/Statuszeile.h"

#include "platform/Ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

namespace statuszeile
{
namespace
{

// The state of the one status line. CreateStatuszeile fills it, SetSizeStatuszeile places the
// controls from it and WriteStatuszeile writes through it. With n at 0 there is no line: layout
// calls return at once and writes are refused.
struct Statuszeile {
    int panel = 0;
    int n = 0;
    // Percent per field, or -1 in the first entry for equal widths.
    std::array<int, STATUSZEILE_MAX_FELDER> breiten{};
    // Control numbers by field; a value of 0 or less means the field has no control.
    std::array<int, STATUSZEILE_MAX_FELDER> felder{};
    // Pixels each field needs for its widest text; all 0: percent alone.
    std::array<int, STATUSZEILE_MAX_FELDER> mindest{};
};

Statuszeile zeile;

// The order must match StatusFarbe, whose values are the indexes.
constexpr std::array<int, 8> farbTabelle = {
    UiRgb(192, 192, 192), UiRgb(0, 0, 0),   UiRgb(255, 0, 0),   UiRgb(0, 255, 0),
    UiRgb(255, 255, 0),   UiRgb(0, 0, 255), UiRgb(0, 255, 255), UiRgb(255, 0, 255),
};

bool feldGueltig(int feld)
{
    return feld >= 0 && feld < zeile.n && zeile.felder[static_cast<std::size_t>(feld)] > 0;
}

void feldPlatzieren(int feld, int oben, int links, int breite)
{
    int ctrl = zeile.felder[static_cast<std::size_t>(feld)];
    SetCtrlAttribute(zeile.panel, ctrl, Attr::Top, oben);
    SetCtrlAttribute(zeile.panel, ctrl, Attr::Left, links);
    SetCtrlAttribute(zeile.panel, ctrl, Attr::Width, breite);
}

// Removes the last character of a UTF-8 text (all its bytes).
void letztesZeichenWeg(std::string &s)
{
    // Continuation bytes have the form 10xxxxxx. For "ü", bytes C3 BC, the loop drops BC and the
    // step after it drops the lead byte C3.
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

std::size_t zeichenZahl(const std::string &s)
{
    // Counts the bytes that start a character, so "Für" with its four bytes counts as 3.
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Shortens the text one character a pass, ending in ".. ", until it fits
// the width; a text of four characters or fewer that does not fit goes.
void einpassen(std::string &text, int breite)
{
    while (MeasureText(text).width > breite - 2) {
        if (zeichenZahl(text) <= 4) {
            text.clear();
            // With a width below 2 even an empty text would not meet the loop condition, so the
            // return is needed to end the loop.
            return;
        }
        // Four characters go and three come back, so each pass is one shorter. " Disabled "
        // becomes " Disab.. ", then " Disa.. ": from the second pass on, the four are the old
        // ending and one letter.
        letztesZeichenWeg(text);
        for (int i = 0; i < 3; ++i)
            letztesZeichenWeg(text);
        text += ".. ";
    }
}

void warnenUndGleichSetzen(std::span<int> breiten, int summe)
{
    MessagePopup("Warnung", summe > 100 ? "Die Gesamtbreite aller Felder ergibt mehr als 100%!\n"
                                          "Es werden alle Felder auf die gleiche Breite gesetzt!"
                                        : "Die Gesamtbreite aller Felder ergibt weniger als 100%!\n"
                                          "Es werden alle Felder auf die gleiche Breite gesetzt!");
    // The span refers to the caller's table, so the caller sees the change too, and
    // CreateStatuszeile goes on with equal widths.
    breiten[0] = -1;
}

bool mitMindestbreiten()
{
    return std::any_of(zeile.mindest.begin(), zeile.mindest.end(), [](int m) { return m > 0; });
}

int prozentVon(int feld)
{
    const int n = zeile.n;
    // The division needs n of at least 1. With 12 fields each gets 8, together 96;
    // breitenVerteilen divides by the actual sum, so the missing 4 do no harm.
    return zeile.breiten[0] == -1 ? 100 / n : zeile.breiten[static_cast<std::size_t>(feld)];
}

// Neighbours overlap by 2 pixels: the fields together are 2 (n - 1) wider.
int gesamtBreite(int breite)
{
    return breite + 2 * (zeile.n - 1);
}

bool mindestbreitenPassen(int breite)
{
    const auto &mindest = zeile.mindest;
    // breitenVerteilen relies on this test: when it holds, the fixed minimums cannot push the
    // remaining width below zero.
    return std::accumulate(mindest.begin(), mindest.begin() + zeile.n, 0) <= gesamtBreite(breite);
}

// Widths by percent, each at least its minimum: what the minimums take
// beyond their share comes from the other fields in proportion to their
// percent.
std::array<int, STATUSZEILE_MAX_FELDER> breitenVerteilen(int breite)
{
    const int n = zeile.n;
    const auto &mindest = zeile.mindest;
    std::array<int, STATUSZEILE_MAX_FELDER> w{};
    std::array<bool, STATUSZEILE_MAX_FELDER> fest{};
    const int gesamt = gesamtBreite(breite);
    // Repeats until no further field falls below its minimum; each extra pass fixes at least one,
    // so it ends. Panel 296, three fields of 50, 30 and 20 percent, the last with minimum 90: 300
    // pixels give 150, 90, 60. The last is fixed at 90, and the other 210 split into 131 and 78.
    for (bool neu = true; neu;) {
        neu = false;
        int rest = gesamt, prozent = 0;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            fest[k] ? rest -= mindest[k] : prozent += prozentVon(i);
        }
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Multiplies before dividing to lose less to rounding. The zero test covers the case
            // that no unfixed field has a percentage.
            w[k] = fest[k] ? mindest[k] : (prozent > 0 ? rest * prozentVon(i) / prozent : 0);
            if (!fest[k] && w[k] < mindest[k])
                fest[k] = neu = true;
        }
    }
    return w;
}

void verteiltPlatzieren(int oben, int breite)
{
    const auto w = breitenVerteilen(breite);
    int links = 0;
    for (int i = 0; i < zeile.n; ++i) {
        const bool letztes = i == zeile.n - 1;
        // The last field takes what is left up to the panel's edge, including the pixels lost to
        // rounding.
        feldPlatzieren(i, oben, links, letztes ? breite - links : w[static_cast<std::size_t>(i)]);
        links += w[static_cast<std::size_t>(i)] - 2;
    }
}

} // namespace
} // namespace statuszeile

int MindestbreitenStatuszeile(std::span<const int> mindest)
{
    // Clears old minimums first, so fields beyond the given table have none. The line must already
    // exist: with n at 0 nothing is stored, and CreateStatuszeile resets the minimums.
    statuszeile::zeile.mindest.fill(0);
    const std::size_t n = std::min(mindest.size(), static_cast<std::size_t>(statuszeile::zeile.n));
    std::copy_n(mindest.begin(), n, statuszeile::zeile.mindest.begin());
    SetSizeStatuszeile();
    const int summe =
        std::accumulate(statuszeile::zeile.mindest.begin(), statuszeile::zeile.mindest.end(), 0);
    // The reverse of gesamtBreite: 12 fields needing 900 pixels together fit a panel of 878,
    // because the 11 overlaps save 22.
    return std::max(0, summe - 2 * (statuszeile::zeile.n - 1));
}

void CreateStatuszeile(int panel, std::span<int> breiten, int n)
{
    statuszeile::zeile = statuszeile::Statuszeile{};
    statuszeile::zeile.panel = panel;
    n = std::min({n, STATUSZEILE_MAX_FELDER, static_cast<int>(breiten.size())});
    if (n < 1)
        return;
    statuszeile::zeile.n = n;
    if (breiten[0] != -1) {
        int summe = std::accumulate(breiten.begin(), breiten.begin() + n, 0);
        if (summe != 100)
            statuszeile::warnenUndGleichSetzen(breiten, summe);
    }
    for (int i = 0; i < n; ++i) {
        statuszeile::zeile.breiten[static_cast<std::size_t>(i)] = breiten[static_cast<std::size_t>(i)];
        // A -1 in the first entry asks for equal widths, so the entries after it are not needed
        // and stay 0.
        if (breiten[static_cast<std::size_t>(i)] == -1)
            break;
    }
    int erstes = NewCtrl(panel, CTRL_STRING, "", 0, 0);
    if (erstes <= 0) {
        // Without the first control there is nothing to duplicate; n at 0 makes the other
        // functions treat the line as absent.
        statuszeile::zeile.n = 0;
        return;
    }
    SetCtrlAttribute(panel, erstes, Attr::CtrlMode, MODE_INDICATOR);
    SetCtrlAttribute(panel, erstes, Attr::Height, STATUSZEILE_HOEHE);
    SetCtrlAttribute(panel, erstes, Attr::BackColour, statuszeile::farbTabelle[SF_GRAU]);
    SetCtrlAttribute(panel, erstes, Attr::FrameColour, statuszeile::farbTabelle[SF_GRAU]);
    SetCtrlAttribute(panel, erstes, Attr::TextColour, statuszeile::farbTabelle[SF_SCHWARZ]);
    SetCtrlAttribute(panel, erstes, Attr::Visible, 1);
    statuszeile::zeile.felder[0] = erstes;
    // The duplicates take over the look of the first control, so its attributes must be set before
    // this loop.
    for (int i = 1; i < n; ++i)
        statuszeile::zeile.felder[static_cast<std::size_t>(i)] =
            DuplicateCtrl(panel, erstes, panel, nullptr, 0, 0);
    SetSizeStatuszeile();
}

void SetSizeStatuszeile()
{
    // Moves and sizes the controls only. Texts already written keep their shortening until
    // WriteStatuszeile writes them again for the new width.
    if (statuszeile::zeile.n < 1)
        return;
    int hoehe = 0, breite = 0, feldHoehe = STATUSZEILE_HOEHE;
    GetPanelAttribute(statuszeile::zeile.panel, Attr::Height, &hoehe);
    GetPanelAttribute(statuszeile::zeile.panel, Attr::Width, &breite);
    GetCtrlAttribute(statuszeile::zeile.panel, statuszeile::zeile.felder[0], Attr::Height, &feldHoehe);
    const int oben = hoehe - feldHoehe;
    const int n = statuszeile::zeile.n;
    // Neighbouring frames overlap by 2 pixels; the last field ends at the
    // panel's right edge.
    // Too narrow for what the texts need: by percent alone, which keeps
    // the short texts whole.
    if (statuszeile::mitMindestbreiten() && statuszeile::mindestbreitenPassen(breite)) {
        statuszeile::verteiltPlatzieren(oben, breite);
        return;
    }
    if (statuszeile::zeile.breiten[0] == -1) {
        int w = breite / n, rest = breite % n;
        // For 800 pixels and 12 fields w is 66 and rest 8. The last field starts at 11 * 64 = 704
        // and gets 66 + 8 + 22 = 96, ending at 800.
        for (int i = 0; i < n; ++i)
            statuszeile::feldPlatzieren(i, oben, i * (w - 2), i == n - 1 ? w + rest + 2 * i : w);
        return;
    }
    int s = 0;
    for (int i = 0; i < n; ++i) {
        int w = breite * statuszeile::zeile.breiten[static_cast<std::size_t>(i)] / 100;
        // s adds up the widths without the overlap, so each later field starts 2 pixels before
        // that sum. With 30 and 70 percent of 800 the second starts at 238 and is 562 wide.
        int links = i == 0 ? 0 : s - 2;
        statuszeile::feldPlatzieren(i, oben, links, i == n - 1 ? breite - links : w);
        s += w;
    }
}

int WriteStatuszeile(std::string_view text, int feld, int textFarbe, int hinterFarbe)
{
    if (!statuszeile::feldGueltig(feld))
        return 1;
    // Both colours index farbTabelle, so values outside it must be replaced before the lookup.
    if (textFarbe < 0 || textFarbe > 7)
        textFarbe = SF_SCHWARZ;
    if (hinterFarbe < 0 || hinterFarbe > 7)
        hinterFarbe = SF_GRAU;
    const int ctrl = statuszeile::zeile.felder[static_cast<std::size_t>(feld)];
    int breite = 0;
    GetCtrlAttribute(statuszeile::zeile.panel, ctrl, Attr::Width, &breite);
    std::string s = fmt::format(" {} ", text);
    // Kept to tell after the fitting whether the text was cut; an uncut text clears any earlier
    // tooltip.
    const std::string ganz = s;
    statuszeile::einpassen(s, breite);
    // A cut text shows whole when the pointer rests on its field.
    SetCtrlAttribute(statuszeile::zeile.panel, ctrl, Attr::ToolTip, s == ganz ? std::string_view{} : text);
    SetCtrlAttribute(statuszeile::zeile.panel, ctrl, Attr::TextColour,
                     statuszeile::farbTabelle[static_cast<std::size_t>(textFarbe)]);
    SetCtrlAttribute(statuszeile::zeile.panel, ctrl, Attr::BackColour,
                     statuszeile::farbTabelle[static_cast<std::size_t>(hinterFarbe)]);
    SetCtrlVal(statuszeile::zeile.panel, ctrl, s);
    return 0;
}

int STATUSZEILE_FELD(int feld)
{
    return statuszeile::feldGueltig(feld) ? statuszeile::zeile.felder[static_cast<std::size_t>(feld)] : 0;
}
