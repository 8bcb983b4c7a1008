// Reading one card's configuration and parameters: the scale constants,
// each controlled axis as far as the transfer mode asks, the fieldbus
// set-up, and the profiles.
#include "shell/Kartenlink.h"

#include "communication/Abbruch.h"
#include "communication/Auswahl.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Nachabbruch.h"
#include "communication/Profiluebertragung.h"
#include "communication/Status.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "parameter/Wertpuffer.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "profiles/Profilspeicher.h"
#include "shell/KartenlinkIntern.h"
#include "shell/KartenlinkTexte.h"
#include "shell/Shelldienste.h"
#include "shell/Zeitgeber.h"

#include <initializer_list>

namespace kartenlinklesen
{
namespace
{

// Byte codes of single values.
constexpr int CODE_REGLERTYP = 0x20;   // group A: controller type
constexpr int CODE_ACHSE = 0x21;       // group B: the axis selected on the card
constexpr int CODE_ACHSNAME = 0x23;    // parameter information: the axis name
constexpr int CODE_DR_IST_SATZ = 0x2A; // group D: the load-pressure actual-value set

constexpr int LINK_FEHLER = 1; // as a link failure of the transfers

// The bus the following bus values refer to, chosen on the card (parameter 8).
int busWaehlen()
{
    return kartenlink::senden({8});
}

// Network ID and address of the card on the internal bus.
int internerBusLesen()
{
    return kartenlink::lesen({9, 10});
}

// The external fieldbus read: older cards describe it by texts, newer ones
// by address, baud rate and, for Profibus, the telegram type. Without a bus
// the read keeps the telegram type, and an older card its baud rate.
int textBusLesen()
{
    return kartenlink::lesen({17, 16, 15, 14, 13, 10});
}

int kennBusLesen(char busArt)
{
    const int r = busWaehlen();
    if (r != 0)
        return r;
    return busArt == 'B' ? kartenlink::lesen({11, 10, 12}) : kartenlink::lesen({11, 10});
}

void keinTextBusGelesen(int slot)
{
    b_adresse[slot][kartenlink::BUS_EXTERN] = -1;
}

void keinKennBusGelesen(int slot)
{
    b_adresse[slot][kartenlink::BUS_EXTERN] = -1;
    b_baudRate[slot][kartenlink::BUS_EXTERN] = 1;
}

constexpr kartenlink::ExternerBusWeg externerBusLesen = {textBusLesen, kennBusLesen, keinTextBusGelesen,
                                                         keinKennBusGelesen};

// What only the first axis read of a card brings: the parameter
// information, the bus set-up and, for a synchronism controller, the
// second axis to read.
int ersteAchseDazu(const kartenlink::Lage &l, int achse)
{
    int r =
        l.voll ? WERTE_LESEN(PARAM_INFO_TO_PC, 1, 0, 0) : WERTE_LESEN(PARAM_INFO_TO_PC, 1, CODE_ACHSNAME, 0);
    if (r == 0)
        r = kartenlink::internerBus(l, internerBusLesen);
    if (r == 0)
        r = kartenlink::externerBus(l, externerBusLesen);
    const char typ = reglertyp[l.slot][static_cast<std::size_t>(achse)];
    if (r == 0 && TEST_REGLERTYP(typ, 0) == 0 && (typ == '1' || typ == '2')) {
        achsAnzahl[l.slot] = 2;
        achsAktiv[l.slot] = 3;
        INIT_NETZ_ACHSEN();
        nrAktA = NR_NETZ_ACHSE(l.slot, achse, 0);
    }
    return r;
}

int weitereAchseDazu(const kartenlink::Lage &l)
{
    int r = WERTE_LESEN(PARAM_INFO_TO_PC, 1, CODE_ACHSNAME, 0);
    if (r == 0 && l.voll && l.stufe >= '8' && l.busArt == 'B') {
        b_busWahl = kartenlink::BUS_EXTERN;
        r = kartenlink::lesen({12});
    }
    return r;
}

// The second load-pressure actual-value set of the large card.
int zweiterDruckSatz()
{
    drIstGruppe = 1;
    int r = LINK_FEHLER;
    if (NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) != ABFRAGE_WARTEN_ABGELEHNT) {
        r = WERTE_SENDEN(PARA_GRP_D_TO_MC, 1, CODE_DR_IST_SATZ);
        if (r == 0)
            r = WERTE_LESEN(PARA_GRP_D_TO_PC, 1, 0, 0);
    }
    drIstGruppe = 0;
    return r;
}

// The reduced read: controller type, the signal group and, on axis 0,
// the recording set-up.
int teilLesen(const kartenlink::Lage &l, int achse)
{
    int r = WERTE_LESEN(PARA_GRP_A_TO_PC, 1, CODE_REGLERTYP, 0);
    if (r == 0)
        r = WERTE_LESEN(PARA_GRP_D_TO_PC, 1, 0, 0);
    if (r == 0 && kartentypNr[l.slot] == '4' && l.stufe >= '7')
        r = zweiterDruckSatz();
    if (r == 0 && achse == 0)
        r = WERTE_LESEN(PARA_GRP_O_TO_PC, 1, 0, 0);
    return r;
}

// Selects the axis on the card and reads it; the magnet release follows.
int achseLesen(const kartenlink::Lage &l, int achse)
{
    const bool erste = achsGelesen[l.slot] == 0;
    gewaehlteAchse = achse;
    int r = WERTE_SENDEN(PARA_GRP_B_TO_MC, 1, CODE_ACHSE);
    if (r == 0)
        r = l.voll ? WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 1) : teilLesen(l, achse);
    if (r == 2) {
        // The user's Cancel stays the result, whatever the card does now.
        NachAbbruch nachAbbruch;
        MAGFREI_EIN();
    } else if (MAGFREI_EIN() != 0) {
        r = 1;
    }
    if (erste && (r == 0 || r == 2)) {
        const char typ = reglertyp[l.slot][static_cast<std::size_t>(achse)];
        reglertyp[l.slot].fill(typ);
    }
    if (r == 0)
        r = erste ? ersteAchseDazu(l, achse) : weitereAchseDazu(l);
    if (r == 0)
        achsGelesen[l.slot] = static_cast<short>(achsGelesen[l.slot] | (1 << achse));
    return r;
}

// Every controlled axis not read yet, stopping at the first failure.
int achsenLesen(int slot)
{
    int r = 0;
    for (int a = 0; a < anzHwAchsen[slot] && r == 0; ++a) {
        nrAktiveAchse = a;
        if (int n = NR_NETZ_ACHSE(slot, a, 0); n >= 0)
            nrAktA = n;
        if (!kartenlink::bit(achsAktiv[slot], a) || kartenlink::bit(achsGelesen[slot], a))
            continue;
        r = achseLesen(kartenlink::lageVon(slot), a);
    }
    return r;
}

// Profiles in modes 0 and 3, not for a network card of role '2'. An empty
// store counts as read; faulty profiles count as a cancel.
int profileLesen(int slot)
{
    if (uebertragungsModus != 0 && uebertragungsModus != 3)
        return 0;
    if (netzBetrieb && netzKonfig[static_cast<std::size_t>(slot)] == '2')
        return 0;
    const int p = UEBERTRAGUNG_PROFILE(0);
    seqNr = 0;
    profilNr = 0;
    return p == -1 ? 0 : p > 1 ? 2 : p;
}

void fehlerMelden(int r)
{
    const int klasse = (r >= 0 && r <= 4) ? r : 1;
    KOMM_ABBRUCH_WAHL(2);
    if (klasse == 2)
        LINK_MELDUNG(LinkMeldung::VerbindungAbgebrochen);
    else if (klasse == 4)
        LINK_MELDUNG(LinkMeldung::SkalierungUngueltig);
    if (klasse >= 2)
        KOMM_ABBRUCH_WAHL(2);
}

} // namespace
} // namespace kartenlinklesen

int SKALIERUNG_LESEN()
{
    const std::string_view titel = TXT(txtKonfigurationLesen);
    STATUS_UEBERTRAGUNG(titel, 0, 100, FORTSCHRITT_OHNE_ABBRUCH);
    STATUS_UEBERTRAGUNG(titel, 10, 100, FORTSCHRITT_STAND);
    const int r = WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0);
    STATUS_UEBERTRAGUNG(titel, 80, 100, FORTSCHRITT_STAND);
    if (r != 0) {
        KOMM_ABBRUCH_WAHL(2);
    } else {
        STATUS_UEBERTRAGUNG(titel, 0, 0, FORTSCHRITT_VOLL);
        Delay(0.5);
    }
    STATUS_UEBERTRAGUNG(titel, 0, 0, FORTSCHRITT_SCHLIESSEN);
    return r;
}

int QM4_PARAMETER_LESEN(int nachTypwechsel)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return kartenlinklesen::LINK_FEHLER;
    SanduhrZustand sanduhr;
    SetWaitCursor(1);
    AbfrageSperre sperre;
    datNeuLesen[static_cast<std::size_t>(slot)] = '1';
    WERT_LOESCHEN(0);
    int r = achsGelesen[slot] == 0 ? SKALIERUNG_LESEN() : 0;
    if (nachTypwechsel == 0)
        kartenlink::statusNeu(slot);
    if (r == 0)
        r = kartenlinklesen::achsenLesen(slot);
    if (nachTypwechsel == 0 && r == 0)
        r = kartenlinklesen::profileLesen(slot);
    if (r != 0 && !(r == 2 && nachTypwechsel != 0))
        kartenlinklesen::fehlerMelden(r);
    return r;
}
