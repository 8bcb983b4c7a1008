/*
 * Puts the modem and recording globals into known states for link tests and steps a recording
 * transfer on. AUFZ_ZWEI_KANAELE fills the channel and scale globals first, prepares the transfer
 * with one AUFZ_LESEN and then sends the mask; AUFZ_LESEN_BIS can carry the same transfer further.
 * The globals outlast a test, so MODEM_ZURUECK belongs after MODEM_SCHNELL.
 */
#include "tests/support/Streckenlagen.h"

#include "analysis/Aufzeichnung.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "emulator/ModelCard.h"
#include "parameter/Aufzskal.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"

void MODEM_SCHNELL(EmulatorPort &link)
{
    link.emu.setModem(emu::ModemSettings{});
    modemPausenFaktor = 0.0;
    modemSchutzzeit = 0.25;
    modemAntwortZeit = 1.0;
    modemVerbindung = -1;
    modemModus = 1;
}

// Only globals are reset: the emulator keeps the modem that MODEM_SCHNELL gave it.
void MODEM_ZURUECK()
{
    modemStatuszeile = nullptr;
    modemVerbindung = -1;
    modemModus = 0;
    modemPausenFaktor = 1.0;
    modemSchutzzeit = 1.0;
    modemAntwortZeit = 90.0;
}

bool AUFZ_ZWEI_KANAELE(EmulatorPort &link, AufzTransfer &t)
{
    aufzStatus = 2;
    AUFZEICHNUNG_INIT();
    aufzKanalAktiv = {1, 0, 1, 0, 0, 0};
    aufzKanalSkal = {0, 0, 0, 0, 0, 0};
    sigAufzAufl.fill(1.0);
    sigAufzOffset.fill(0.0);
    sigAufzSTime = 0.01;
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        if (auto *m = dynamic_cast<emu::ModelCard *>(&c)) {
            m->setIn(0, PARA_GRP_O_TO_PC, 0x22, 0, "0");
            m->setIn(0, PARA_GRP_O_TO_PC, 0x22, 2, "2");
            m->setIn(0, PARA_GRP_O_TO_PC, 0x25, 0, "10");
        }
        c.recorder.timeScale = 1e6;
    });
    t = AufzTransfer{};
    t.modus = AUFZ_VORBEREITEN;
    if (AUFZ_LESEN(t) != 0)
        return false;
    t.modus = AUFZ_RUHE;
    return SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_MASKE) == 0;
}

int AUFZ_LESEN_BIS(AufzTransfer &t, double stille)
{
    // Silence counts from the last answer, not from the call: AUFZ_NICHTS restarts it too, so the
    // whole read may last longer than stille.
    double letzte = Timer();
    for (;;) {
        const int r = AUFZ_LESEN(t);
        if (r == AUFZ_KEINE_ANTWORT) {
            if (Timer() - letzte > stille)
                return r;
            continue;
        }
        letzte = Timer();
        if (r != AUFZ_NICHTS)
            return r;
    }
}
