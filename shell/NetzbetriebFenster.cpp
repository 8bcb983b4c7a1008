// The dialog of the item File, Network: two check boxes, network operation
// and connected, and the transition carried out on OK.
#include "shell/Netzbetrieb.h"

#include "communication/Fehlerregel.h"
#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/meldung.h"

namespace netzbetriebfenster
{
namespace
{

constexpr Text3 txtTitel = {"Netzbetrieb", "Network service", "Service réseau"};
constexpr Text3 txtBetrieb = {"Netzbetrieb ein", "Network service on", "Service réseau activé"};
constexpr Text3 txtVerbunden = {"Mit Netz verbunden", "Network connected", "Connecté au réseau"};

// With flags of 0 or 1 each pair has its own code: network operation alone gives 2, connected as
// well gives 3. Comparing two codes therefore compares whole states.
struct Wahl {
    int betrieb;
    int online;
    int code() const { return 2 * betrieb + online; }
};

// The dialog's loop: the chosen flags, the entry's after Cancel.
Wahl waehlen(int panel, const Wahl &eintritt)
{
    // Edits go into a copy, so Cancel can hand back the entry state whatever was clicked before.
    Wahl w = eintritt;
    for (;;) {
        int p = 0, c = 0;
        if (GetUserEvent(0, &p, &c) != EV_COMMIT || p != panel)
            continue;
        switch (c) {
        case P_NETZ_ON_OK_TASTE:
        case P_NETZ_ON_ENTER:
            return w;
        case P_NETZ_ON_ABBR_TASTE:
        case P_NETZ_ON_ESCAPE:
            return eintritt;
        // The two arrow entries only move the focus, by way of Tab keystrokes; the flags stay as
        // they are.
        case P_NETZ_ON_PFEIL_AUF:
            FakeKeystroke(Key::ShiftTab);
            break;
        case P_NETZ_ON_PFEIL_AB:
            FakeKeystroke(Key::Tab);
            break;
        case P_NETZ_ON_NETZ_BETR:
            // Switching network operation on or off never connects at once.
            GetCtrlVal(panel, P_NETZ_ON_NETZ_BETR, &w.betrieb);
            w.online = 0;
            SetCtrlVal(panel, P_NETZ_ON_NETZ_ONLINE, 0);
            break;
        case P_NETZ_ON_NETZ_ONLINE:
            GetCtrlVal(panel, P_NETZ_ON_NETZ_ONLINE, &w.online);
            // Connecting implies network operation. Together with the reset in the case above, no
            // click can produce connected without network operation, the pair that
            // NETZ_ZUSTAND_UEBERGANG answers with -1. Both w and the other check box have to
            // follow, or the display and the result would differ.
            if (w.online) {
                w.betrieb = 1;
                SetCtrlVal(panel, P_NETZ_ON_NETZ_BETR, 1);
            }
            break;
        default:
            break;
        }
    }
}

void zweiAchsig()
{
    // Covers every slot, not just the current one. The character at index 10 and anzHwAchsen hold
    // the same axis count, once as a digit and once as a number, and have to be changed together.
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        hwKonfig[k][10] = '2';
        anzHwAchsen[k] = 2;
    }
}

} // namespace
} // namespace netzbetriebfenster

int NETZBETRIEB_SETZEN_BESCHR(int panel, int mode)
{
    if (mode != 0)
        return mode;
    SetPanelAttribute(panel, Attr::Title, TXT(netzbetriebfenster::txtTitel));
    SetCtrlAttribute(panel, P_NETZ_ON_NETZ_BETR, Attr::Label, TXT(netzbetriebfenster::txtBetrieb));
    SetCtrlAttribute(panel, P_NETZ_ON_NETZ_ONLINE, Attr::Label, TXT(netzbetriebfenster::txtVerbunden));
    SetCtrlAttribute(panel, P_NETZ_ON_OK_TASTE, Attr::Label, TXT(txtOk));
    return SetCtrlAttribute(panel, P_NETZ_ON_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
}

int NETZBETRIEB_SETZEN()
{
    SanduhrZustand sanduhr;
    SetWaitCursor(0);
    // Kept to the end: it shows whether anything changed, gives the old state for the transition
    // and restores the flags after a refusal.
    const netzbetriebfenster::Wahl eintritt{netzBetrieb, netzOnline};
    const int panel = LoadPanel(0, "meldung.uir", P_NETZ_ON);
    if (panel < 0)
        return eintritt.code();
    NETZBETRIEB_SETZEN_BESCHR(panel, 0);
    SetCtrlVal(panel, P_NETZ_ON_NETZ_BETR, netzBetrieb);
    SetCtrlVal(panel, P_NETZ_ON_NETZ_ONLINE, netzOnline);
    SetActiveCtrl(panel, P_NETZ_ON_NETZ_BETR);
    InstallPopup(panel);
    // waehlen is found without its namespace only because eintritt has a type from there; with a
    // plain type as argument the call would need the full name.
    const netzbetriebfenster::Wahl neu = waehlen(panel, eintritt);
    if (neu.code() != eintritt.code()) {
        // The flags already hold the new state while the transition runs, and verbinden changes
        // netzOnline further on the way. A refusal therefore has to put both back, not only the
        // one clicked.
        netzBetrieb = neu.betrieb;
        netzOnline = neu.online;
        const int code = NETZ_ZUSTAND_UEBERGANG(neu.betrieb, neu.online, eintritt.betrieb, eintritt.online);
        if (NETZ_BETRIEB_MUT(code) == -1) {
            netzBetrieb = eintritt.betrieb;
            netzOnline = eintritt.online;
        } else if (netzBetrieb == 1) {
            netzbetriebfenster::zweiAchsig();
        }
    }
    RemovePopup(panel);
    DiscardPanel(panel);
    // Depends on the final flag, so it also runs after Cancel when the network was connected
    // before.
    if (netzOnline == 1) {
        statusZeichen[SZ_PHASE] = '0';
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
    }
    return neu.code();
}
