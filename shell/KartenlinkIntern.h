// Small pieces the card read and the card write share: selections of a
// few parameters, the card's view of the current slot, and the status word
// read afresh before a whole transfer.
#pragma once

#include "communication/Achswechsel.h"
#include "communication/Auswahl.h"
#include "communication/Fehlerregel.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"

#include <functional>
#include <initializer_list>

namespace kartenlink
{

inline constexpr int BUS_INTERN = 0;
inline constexpr int BUS_EXTERN = 1;

// What a whole transfer of one card depends on.
struct Lage {
    int slot;
    bool voll; // modes 0 and 2 move the whole set and the bus set-up
    char stufe;
    char rolle;  // network role in the hardware configuration
    char busArt; // external bus fitted: 'A' none, 'B' Profibus DP, 'C' CAN Open
};

inline Lage lageVon(int slot)
{
    return {slot, uebertragungsModus == 0 || uebertragungsModus == 2, kommStufe[slot], hwKonfig[slot][12],
            hwKonfig[slot][9]};
}

inline bool netzkarte(const Lage &l)
{
    return l.rolle == '1' || l.rolle == '2';
}

inline bool bit(short maske, int achse)
{
    return (maske & (1 << achse)) != 0;
}

inline ParAuswahl auswahl(std::initializer_list<int> nummern)
{
    ParAuswahl a;
    AUSWAHL_LOESCHEN(a);
    for (int nr : nummern)
        if (int i = PAR_INDEX(nr); i >= 0)
            a.auswahl[static_cast<std::size_t>(i)] = '1';
    return a;
}

// The selection transfers only hand their failure on: here it goes under
// the link's rule, one resynchronisation and one repeat, then the link's
// message and the break-off. 0, or 1 given up.
inline int unterRegel(const std::function<int()> &transfer)
{
    return UNTER_FEHLER_REGEL(nullptr, {}, transfer) == Regelende::Erledigt ? 0 : 1;
}

inline int lesen(std::initializer_list<int> nummern)
{
    return unterRegel([nummern] {
        ParAuswahl a = auswahl(nummern);
        return AUSWAHL_LESEN(a, 1, 0);
    });
}

inline int senden(std::initializer_list<int> nummern)
{
    return unterRegel([nummern] {
        ParAuswahl a = auswahl(nummern);
        return AUSWAHL_SENDEN(a, 1);
    });
}

// The current axis selected on the card under the same rule. 0, or 1 given up.
inline int achseAnwaehlen()
{
    return unterRegel([] { return ACHS_WECHSEL(0) == 2 ? 1 : 0; });
}

// The internal bus as the read and the write share it: a network card from
// level 8 on has the bus chosen (parameter 8), then the road's own tail
// moves its network ID and address; any other card has no address there.
inline int internerBus(const Lage &l, int (*danach)())
{
    b_busWahl = BUS_INTERN;
    if (!l.voll || l.stufe < '8')
        return 0;
    if (!netzkarte(l)) {
        b_adresse[l.slot][BUS_INTERN] = -1;
        return 0;
    }
    const int r = senden({8});
    return r != 0 ? r : danach();
}

// The external fieldbus as the read and the write share it: below level 8
// the card names its bus by a text, from level 8 on the configuration's bus
// character does ('B' Profibus DP, 'C' CAN Open). What follows a fitted bus,
// and what "no bus" clears, is each road's own.
struct ExternerBusWeg {
    int (*textBus)();              // below level 8, a bus named
    int (*kennBus)(char busArt);   // level 8 on, bus 'B' or 'C'
    void (*keinTextBus)(int slot); // below level 8, the text "NULL"
    void (*keinKennBus)(int slot); // level 8 on, no bus fitted
};

inline int externerBus(const Lage &l, const ExternerBusWeg &weg)
{
    b_busWahl = BUS_EXTERN;
    if (!l.voll || l.stufe < '2') {
        b_adresse[l.slot][BUS_EXTERN] = -1;
        return 0;
    }
    if (l.stufe < '8') {
        const int r = lesen({13});
        if (r != 0)
            return r;
        if (b_busTyp.sv() == "NULL") {
            weg.keinTextBus(l.slot);
            return 0;
        }
        return weg.textBus();
    }
    if (l.busArt != 'B' && l.busArt != 'C') {
        weg.keinKennBus(l.slot);
        return 0;
    }
    return weg.kennBus(l.busArt);
}

// The status word read afresh: a reported inconsistency is over.
inline void statusNeu(int slot)
{
    if (onlineFlag[slot] != '1')
        return;
    QM4_STATUS_ABFRAGE(1);
    if (onlineFlag[slot] == '1') {
        statusZeichen[SZ_INKONSISTENZ] = '0';
        qm4_status &= ~0x8000;
    }
}

// The timer's polls start after a connection that can report its status.
inline void abfragenEinschalten()
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return;
    const bool online = onlineFlag[slot] == '1';
    if (online && versionNr[slot] >= ';')
        statusZeichen[SZ_KARTEN_MELDUNG] = '1';
    const char rolle = hwKonfig[slot][12];
    if (netzOnline || (online && (rolle == '1' || rolle == '2' || versionNr[slot] >= ';'))) {
        statusZeichen[SZ_PHASE] = '2';
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
    }
}

} // namespace kartenlink
