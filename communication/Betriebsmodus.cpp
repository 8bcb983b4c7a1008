// The mode switch: the transition table and the steps of a transition.
#include "communication/Betriebsmodus.h"

#include "communication/Abbruch.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Fehlerregel.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Textallg.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "platform/Trace.h"

#include <algorithm>

#include <fmt/core.h>

namespace betriebsmodus
{
namespace
{

// Switches the current card between operating modes with a table indexed by requested and current
// mode. MODUS_WECHSEL looks up the transition, sends the input image with position 0 at '0', lets
// ausfuehren apply the controller, control-mode and image steps in that order, and sends the image
// once more with position 0 as it was. The steps work by changing shared globals (digEin,
// reglerEin, qm4_control_mode, nrAktA) and then sending from them. Image writes go through
// EINGAENGE_SENDEN, which puts the link error rule around them.
enum class Regler { Bleibt, Aus, Ein };
enum class Steuermodus { Bleibt, Test, Automatik }; // qm4_control_mode -5 or 0
enum class Bild { Bleibt, Einzel, Gleichlauf, Zurueck };

struct Uebergang {
    bool erlaubt = false;
    Regler regler = Regler::Bleibt;
    Steuermodus steuer = Steuermodus::Bleibt;
    Bild bild = Bild::Bleibt;
};

// The default members already mean a refused transition, so MODUS_WECHSEL returns 0 for these
// cells before it sends anything.
constexpr Uebergang kein{};
constexpr Uebergang R{true, Regler::Bleibt, Steuermodus::Bleibt, Bild::Zurueck};
// Leaving mode 1 for mode 0 reads row 0, column 1 of the table and lands here: controller on,
// control mode untouched, saved image restored.
constexpr Uebergang CeinR{true, Regler::Ein, Steuermodus::Bleibt, Bild::Zurueck};
constexpr Uebergang M0R{true, Regler::Bleibt, Steuermodus::Automatik, Bild::Zurueck};
constexpr Uebergang CausS{true, Regler::Aus, Steuermodus::Bleibt, Bild::Einzel};
// Changes between modes 2 and 5, or 3 and 4, use an image step alone, because the control mode is
// the same on both sides. Going from 3 to 2 is refused and has to pass through mode 0.
constexpr Uebergang S{true, Regler::Bleibt, Steuermodus::Bleibt, Bild::Einzel};
constexpr Uebergang M5S{true, Regler::Bleibt, Steuermodus::Test, Bild::Einzel};
constexpr Uebergang M5Y{true, Regler::Bleibt, Steuermodus::Test, Bild::Gleichlauf};
constexpr Uebergang Y{true, Regler::Bleibt, Steuermodus::Bleibt, Bild::Gleichlauf};

// [requested][current]
constexpr std::array<std::array<Uebergang, 6>, 6> uebergaenge = {{
    {R, CeinR, R, M0R, M0R, R},
    {CausS, kein, kein, kein, kein, kein},
    {S, kein, kein, kein, kein, S},
    {M5S, kein, kein, kein, S, kein},
    {M5Y, kein, kein, Y, kein, kein},
    {Y, kein, Y, kein, kein, kein},
}};

void spur(const std::string &text)
{
    TracePrint(text);
}

// The text call runs whatever the write returned; the result is that of the write.
int bildSenden(int slot, int teil)
{
    const int r = EINGAENGE_SENDEN(0);
    TEXT_DIGITALE_EINGAENGE(digEin[slot].sv(), teil);
    return r;
}

// Changes the arrays but sends nothing; the caller follows up with WERTE_SENDEN. Both set currents
// go to 0 for switching on as well as off.
void reglerWerte(int achse, bool ein)
{
    if (achse < 0 || achse >= ANZ_NETZACHSEN)
        return;
    stromAsend[achse] = 0;
    stromBsend[achse] = 0;
    magfrei[achse] = ein ? 1 : 0;
    reglerEin[achse] = ein ? 1 : 0;
}

// A network card, or a card whose hardware makes it one, takes the
// controller of the current axis only.
bool nurAktuelleAchse(int slot)
{
    // The network role counts while netzOnline is set; otherwise the hardware character alone
    // decides.
    const char rolle = netzKonfig[static_cast<std::size_t>(slot)];
    return (netzOnline && (rolle == '2' || rolle == '3')) || hwKonfig[slot][12] == '2';
}

// Every axis of the card in turn from the current one, then the current one addressed again.
void reglerAlleAchsen(int slot, short erste, bool ein)
{
    const int start = nrAktA;
    // At least 1, since it is the divisor of the modulo below.
    const int achsen = std::max<int>(anzHwAchsen[slot], 1);
    for (int achse = start;;) {
        reglerWerte(achse, ein);
        // Version classes below '9' get group N as well; steuermodus does the reverse and sends
        // from '9' up.
        if (kommStufe[slot] < '9')
            WERTE_SENDEN(PARA_GRP_N_TO_MC, 1, ERSTER_BYTE_CODE);
        WERTE_SENDEN(PRESET_TO_MC, 3, ERSTER_BYTE_CODE);
        if (!karteOnline(slot))
            break;
        // Walks the card's axes as a ring. With erste 4, two axes and start 5, the next is
        // (5-4+1)%2+4 = 4, then (4-4+1)%2+4 = 5, which is the start and ends the loop.
        const int naechste = (achse - erste + 1) % achsen + erste;
        int karte = -1, aufKarte = 0;
        short e = 0;
        if (naechste == start || QM4_NR_ACHS_NR(&karte, &aufKarte, &e, naechste, 0) != 1 || karte != slot)
            break;
        achse = naechste;
        // Both the network number and the number on the card must name the new axis before it is
        // selected.
        nrAktA = achse;
        nrAktiveAchse = nrAktA - erste;
        // Not selected: the next axis's values would land on the one before.
        if (ACHSE_ANWAEHLEN() == 2)
            break;
    }
    // Every break leads here, so the entry axis is selected again even after a lost link.
    nrAktA = start;
    ACHS_WECHSEL(0);
}

void regler(int slot, short erste, bool ein)
{
    reglerWerte(nrAktA, ein);
    if (nurAktuelleAchse(slot))
        WERTE_SENDEN(PRESET_TO_MC, 3, ERSTER_BYTE_CODE);
    else
        reglerAlleAchsen(slot, erste, ein);
}

void steuermodus(int slot, bool test)
{
    // The variable changes for each version class, the card is told from class '9' on.
    qm4_control_mode = test ? -5 : 0;
    if (kommStufe[slot] >= '9')
        WERTE_SENDEN(PRESET_TO_MC, 1, ERSTER_BYTE_CODE + 3);
}

// Edits digEin in place; ausfuehren sends it afterwards. Position 13 tells single axis from
// synchronism. Position 8 is left alone here, because HAND_EINRICHTEN_EIN_AUS fills it with the
// axis number.
void handBild(int slot, bool einzel)
{
    Text<32> &b = digEin[slot];
    b[1] = '0';
    b[13] = einzel ? '1' : '0';
    if (kartentypNr[slot] == '8') {
        b[3] = '0';
        b[4] = '0';
    } else {
        b[4] = '1';
    }
    for (std::size_t i : {14, 11, 10, 9})
        b[i] = '0';
}

void bildZurueck(int slot, const DigEinBilder &gespeichert)
{
    // Position 0 is left out, since MODUS_WECHSEL holds it at '0' until the transition is done. A
    // null character in the saved copy leaves the present input as it is.
    for (std::size_t i = 1; i <= 17; ++i)
        if (gespeichert[slot][i] != '\0')
            digEin[slot][i] = gespeichert[slot][i];
}

void ausfuehren(const Uebergang &u, int slot, short erste, const DigEinBilder &gespeichert)
{
    if (u.regler != Regler::Bleibt)
        regler(slot, erste, u.regler == Regler::Ein);
    if (u.steuer != Steuermodus::Bleibt)
        steuermodus(slot, u.steuer == Steuermodus::Test);
    if (u.bild == Bild::Bleibt)
        return;
    if (u.bild == Bild::Zurueck)
        bildZurueck(slot, gespeichert);
    else
        handBild(slot, u.bild == Bild::Einzel);
    bildSenden(slot, 3);
}

} // namespace
} // namespace betriebsmodus

int EINGAENGE_SENDEN(int mode)
{
    int r = 0;
    // Other modes write nothing to the card, so they need no error rule.
    if (mode != 0 && mode != 1)
        return DIGEIN_SENDEN_1(mode, PARA_GRP_K_TO_MC, 1);
    // A failed write leaves the last image sent empty: the repeat writes it whole.
    UNTER_FEHLER_REGEL(nullptr, {}, [&] { return r = DIGEIN_SENDEN_1(mode, PARA_GRP_K_TO_MC, 1); });
    return r;
}

int MODUS_WECHSEL(int mode, const DigEinBilder &savedImages, int reset)
{
    // Comes before the slot checks, so a reset also works without a valid or connected card.
    if (reset != 0) {
        betriebsModus.fill('0');
        return 1;
    }
    if (mode < 0 || mode > 5)
        return -1;
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN || !karteOnline(slot))
        return 0;
    // Keeps the column inside the table whatever character is stored.
    const int jetzt = std::clamp(betriebsModus[slot] - '0', 0, 5);
    const betriebsmodus::Uebergang &u =
        betriebsmodus::uebergaenge[static_cast<std::size_t>(mode)][static_cast<std::size_t>(jetzt)];
    if (!u.erlaubt)
        return 0;
    betriebsmodus::spur(
        fmt::format("\n\n-- Moduswechsel nach {} --", betriebsModusNamen[static_cast<std::size_t>(mode)]));
    // Position 0 is taken away for the whole transition and given back after the steps, so the
    // steps run while the card has it at '0'.
    const char freigabe = digEin[slot][0];
    digEin[slot][0] = '0';
    betriebsmodus::bildSenden(slot, 1);
    short erste = 0;
    QM4_NR_ACHS_NR(nullptr, nullptr, &erste, nrAktA, 0);
    betriebsmodus::ausfuehren(u, slot, erste, savedImages);
    digEin[slot][0] = freigabe;
    const int r = betriebsmodus::bildSenden(slot, 1);
    betriebsmodus::spur("\n\n-- Ende Moduswechsel --");
    // A card that dropped off meanwhile was reset to automatic by the break-off.
    if (!karteOnline(slot))
        return 0;
    betriebsModus[slot] = static_cast<char>('0' + mode);
    return r == 0 ? 1 : 0;
}
