// What the tests of the modem road share: the emulated modem in front of
// the card, its waits shortened, the card off line, the status lines the
// modem writes taken down.
#pragma once

#include "communication/Modem.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Streckenlagen.h"

#include <string>
#include <string_view>
#include <vector>

// The fixture on either base: Kartenleitung (no windows) or KartenStrecke.
template <class Strecke> class ModemLage : public Strecke
{
  protected:
    std::vector<std::string> status;
    static inline ModemLage *aktiv = nullptr;

    void SetUp() override
    {
        Strecke::SetUp();
        MODEM_SCHNELL(this->link);
        onlineFlag[0] = '0';
        sprache = 1;
        aktiv = this;
        modemStatuszeile = [](std::string_view t, int) {
            aktiv->status.emplace_back(t);
            return 0;
        };
    }
    void TearDown() override
    {
        MODEM_ZURUECK();
        sprache = 0;
        Strecke::TearDown();
    }
    void modem(emu::ModemSettings s) { this->link.emu.setModem(s); }
};
