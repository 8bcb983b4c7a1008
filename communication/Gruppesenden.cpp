// One group telegram of the group write: the texts of the flagged
// positions from the parameter store, adapted to the card's generation.
#include "communication/Gruppesenden.h"
#include "parameter/Modellhaken.h"

#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Linkspur.h"
#include "communication/Serhand.h"
#include "communication/Werttext.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"

#include <array>
#include <string_view>

#include <fmt/core.h>

namespace gruppesenden
{
namespace
{

constexpr int LETZTE = ANZ_WERTE - 1;
constexpr int KEIN_WERT = -1;

// The text of position p from its parameter; KEIN_WERT when the position
// carries none for the current selection.
int positionFuellen(int befehl, int p, std::span<const int> dezimalen)
{
    int element = 0;
    const int index = GRUPPE_ZU_INDEX(befehl, p, &element);
    // The index is checked before it reads parNummern: a negative one means the position has no
    // parameter.
    if (index < 0)
        return KEIN_WERT;
    const int nr = parNummern[index];
    int typ = -1, laenge = 0;
    double skal = -1.0;
    void *adresse = SELECT_PAR_INFO(&typ, &laenge, &skal, nr, element);
    if (adresse == nullptr)
        return KEIN_WERT;
    if (testAusgabe) {
        std::string name;
        PAR_NAME_INTERN(name, nr, element);
        linkSpur("\n" + name + "=");
    }
    // An empty or short `dezimalen` is allowed and means 0 decimals, so the size is checked before
    // the span is read.
    const int stellen = static_cast<std::size_t>(p) < dezimalen.size() ? dezimalen[p] : 0;
    // Start and length move together, so the text still ends where the parameter ends: element 4
    // of a length 20 leaves 16 characters.
    if (nr == 131 || nr == 151) // the image from the position's element on
        return PAR_TO_WERT(static_cast<const char *>(adresse) + element, TYP_TEXT, -1.0, 0, p,
                           laenge - element);
    return PAR_TO_WERT(adresse, typ, skal, stellen, p, laenge);
}

int telegramm(int befehl, std::span<const int> flags, int letzte, int waitCursor)
{
    // Only the call that switched the wait cursor on switches it off again; one that was already
    // on stays on after the telegram.
    const bool sanduhr = waitCursor != 0 && modellHaken.sanduhrZustand() == 0;
    if (sanduhr)
        modellHaken.sanduhrSetzen(1);
    const int r = GRUPPE_TO_MC(befehl, flags, letzte);
    if (sanduhr)
        modellHaken.sanduhrSetzen(0);
    return r;
}

// An old card has the measuring-system offset in group G, at position 4.
int offsetInGruppeG(const std::string &text, int waitCursor)
{
    std::array<int, ANZ_WERTE> g{};
    g[4] = 1;
    // `text` has to be a copy of its own, because the buffer it came from is cleared here before
    // position 4 is set.
    WERT_LOESCHEN(0);
    wert.setzen(4, text);
    SENDEN_GRUPPEN_MELDUNG(PARA_GRP_G_TO_MC);
    return telegramm(PARA_GRP_G_TO_MC, g, 9, waitCursor);
}

// An old card takes inputs 10..18 in group L.
int eingaengeInGruppeL(std::span<const int> flags, int letzte, int waitCursor)
{
    // The flags are the caller's, not the array GRUPPE_SENDEN has already adapted for group K. The
    // texts are those still in `wert` from that telegram, as nothing is filled in again.
    std::array<int, ANZ_WERTE> f{};
    for (int p = 1; p <= letzte && static_cast<std::size_t>(p) < flags.size(); ++p)
        f[p] = flags[p];
    int befehl = PARA_GRP_L_TO_MC;
    // Command, flags and last position may change here, so heading and telegram come afterwards
    // and use the new values.
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    SENDEN_GRUPPEN_MELDUNG(befehl);
    return telegramm(befehl, f, letzte, waitCursor);
}

struct Faktorhinweis {
    int befehl;
    const char *text;
};
constexpr Faktorhinweis faktorhinweise[] = {
    {PARA_GRP_C_TO_MC, "\nwert[2..5,8]=Parameter/f_magnetstrom\nwert[9]=Parameter/f_regelzyklus"},
    {PARA_GRP_D_TO_MC, "\nwert[10]=Parameter/istAufl[nrAktA]\nwert[17]=Parameter/lastDrAufl[nrAktA]"
                       "\nwert[18]=Parameter/f_prozent"},
    {PARA_GRP_E_TO_MC, "\nwert[2..8]=Parameter/f_prozent"},
    {PARA_GRP_F_TO_MC, "\nwert[1..5]=Parameter/istAufl[nrAktA]"},
    {PARA_GRP_G_TO_MC, "\nwert[1..3,8]=Parameter/istAufl[nrAktA]"},
    {PARA_GRP_H_TO_MC, "\nwert[1..9]=Parameter/istAufl[nrAktA]"},
    {PARA_GRP_Q_TO_MC, "\nwert[3,4,7..9]=Parameter/f_prozent"},
};

} // namespace
} // namespace gruppesenden

// Level and type are characters, compared in digit order. A result of 0 means no position to
// write: the loops of GRUPPE_SENDEN start at 1 and then find nothing to send.
int GRUPPE_SENDEN_LETZTE(int command)
{
    const char s = kartenStufe();
    const char t = kartenTyp();
    switch (command) {
    case PARA_GRP_A_TO_MC:
        return 6;
    case PARA_GRP_B_TO_MC:
        return 3;
    case PARA_GRP_C_TO_MC: // the joystick values only where the card has the input
        return s >= '8' && mitJoystick() ? 13 : 9;
    case PARA_GRP_D_TO_MC: // from level '7' the set selector only where the sets are
        // mitLastdruckWerten() is asked first and outweighs the level; without it level '6' gives
        // 11 and level '7' gives 10.
        return mitLastdruckWerten() ? 19 : s >= '7' ? 10 : 11;
    case PARA_GRP_E_TO_MC:
        return t == '3' ? 8 : 6;
    case PARA_GRP_F_TO_MC:
        return 5;
    case PARA_GRP_G_TO_MC: // the coarse following error and its delay from level '9'
        return s >= '9' ? 9 : 7;
    case PARA_GRP_H_TO_MC:
        return s >= '1' && t == '2' ? 10 : 9;
    case PARA_GRP_I_TO_MC:
        return 2;
    case PARA_GRP_K_TO_MC:
        return t == '4' ? 2 : 1;
    case PARA_GRP_M_TO_MC:
        return s < '6' ? 6 : (t == '4' ? 2 : 1);
    case PARA_GRP_N_TO_MC:
        return 1;
    case PARA_GRP_O_TO_MC:
        return s >= '2' ? 9 : 0;
    case PARA_GRP_P_TO_MC:
        return 10;
    case PARA_GRP_Q_TO_MC:
        return s >= '5' && kartentypIn("45") ? 9 : 0;
    default: // group L writes nothing of its own
        return 0;
    }
}

// Selects, fills, adapts and sends, in that order: the flags are copied to `f`, the flagged texts
// go into the shared `wert`, SENDEWERT_VERSIONEN adapts the request to the card, and only then
// does a telegram leave.
int GRUPPE_SENDEN(int command, std::span<const int> flags, std::span<const int> decimals, int lastPosition,
                  int waitCursor)
{
    int letzte = std::clamp(lastPosition, 0, gruppesenden::LETZTE);
    std::array<int, ANZ_WERTE> f{};
    bool gewaehlt = false;
    // The assignment stands left of || so that it runs for each position. With the operands
    // swapped, copying would stop after the first set flag: flags 1, 0, 1 would leave f[3] at 0.
    for (int p = 1; p <= letzte && static_cast<std::size_t>(p) < flags.size(); ++p)
        gewaehlt = (f[p] = flags[p] != 0 ? 1 : 0) || gewaehlt;
    if (!gewaehlt)
        return 0;
    WERT_LOESCHEN(0);
    for (int p = 1; p <= letzte; ++p) {
        if (!f[p])
            continue;
        const int r = gruppesenden::positionFuellen(command, p, decimals);
        if (r == WERT_PASST_NICHT)
            return KOMM_FEHLER_WERT;
        if (r == gruppesenden::KEIN_WERT)
            f[p] = 0; // a blank text must not go out as a value
    }
    // Taken after the loop, which clears f[10] for a blank text, and before SENDEWERT_VERSIONEN,
    // which may change `f`. The text is copied out because the follow-up telegram clears `wert`.
    const bool altesD = command == PARA_GRP_D_TO_MC && kartenStufe() < '7' && f[10];
    const std::string offset = altesD ? std::string(wert[10]) : std::string();
    int befehl = command;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    int r = gruppesenden::telegramm(befehl, f, letzte, waitCursor);
    // A follow-up telegram goes out only after the one before it succeeded, so the first error is
    // the one returned.
    if (r == 0 && altesD)
        r = gruppesenden::offsetInGruppeG(offset, waitCursor);
    if (r == 0 && command == PARA_GRP_K_TO_MC && kartenStufe() < '6')
        r = gruppesenden::eingaengeInGruppeL(flags, std::clamp(lastPosition, 0, gruppesenden::LETZTE),
                                             waitCursor);
    return r;
}

int GRUPPE_SENDEN_1(int command, int waitCursor)
{
    std::array<int, ANZ_WERTE> f{};
    // The buffer itself decides: a position is flagged when `wert` holds something for it.
    // Position 0 stays 0.
    for (int p = 1; p < ANZ_WERTE; ++p)
        f[p] = wert.nichtEmpfangen(p) ? 0 : 1;
    return gruppesenden::telegramm(command, f, gruppesenden::LETZTE, waitCursor);
}

void SENDEN_GRUPPEN_MELDUNG(int command)
{
    if (!testAusgabe)
        return;
    std::string text = "\n\n-->SENDEN Gruppe ";
    switch (command) {
    case PRESET_TO_MC:
        text += fmt::format("PRESET_TO_MC\nstromAsend={}\nstromBsend={}\nmagfrei={}\nqm4_control_mode={}",
                            nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN ? stromAsend[nrAktA] : 0,
                            nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN ? stromBsend[nrAktA] : 0,
                            nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN ? magfrei[nrAktA] : 0, qm4_control_mode);
        break;
    case PARAM_INFO_TO_MC:
        text += "PARAM_INFO_TO_MC";
        break;
    case BUS_INFO_TO_MC:
        text += "BUS_INFO_TO_MC";
        break;
    case VERSION_TO_MC:
        text += "VERSION_TO_MC";
        break;
    default:
        // Commands outside the groups leave no trace, and the test keeps the letter index in
        // range.
        if (command < PARA_GRP_A_TO_MC || command > PARA_GRP_Q_TO_MC)
            return;
        // Offset 9 gives K, since the letters skip J just as the command bytes do.
        text += gruppenBuchstaben[static_cast<std::size_t>(command - PARA_GRP_A_TO_MC)];
        for (const gruppesenden::Faktorhinweis &h : gruppesenden::faktorhinweise)
            if (h.befehl == command)
                text += h.text;
        break;
    }
    linkSpur(text);
}
