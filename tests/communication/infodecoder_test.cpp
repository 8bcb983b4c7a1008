// The card information and the newer fieldbus read from the emulator
// through the serial layer; the decoders themselves on the in-memory port
// are in dekodierer_test.cpp.
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "tests/support/Kartenleitung.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class Inforead : public Kartenleitung
{
  protected:
    void SetUp() override
    {
        Kartenleitung::SetUp();
        achse(0);
        // Cleared last, so that the requests counted in a test do not include traffic from the
        // set-up.
        link.emu.clearLog();
    }
};

TEST_F(Inforead, CardInformation)
{
    karteTauschen(emu::cardSpec("QM4KN", '3'));
    hwKonfig[0] = "";
    achsname[nrAktA] = "Presse";
    // The read turns 0x1B back into a blank and drops the trailing blanks, which gives "ein
    // Name.par".
    aufKarteSetzen(0, PARAM_INFO_TO_PC, 0x22,
                   "ein\x1B"
                   "Name.par   ");
    aufKarteSetzen(0, PARAM_INFO_TO_PC, 0x23, "     ");
    // The one group is fetched value by value, which takes five requests.
    EXPECT_EQ(WERTE_LESEN(PARAM_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 5);
    EXPECT_EQ(mc_dateidatum[0], "01-15-2024");
    EXPECT_EQ(mc_dateizeit[0], "12:30:00");
    EXPECT_EQ(mc_dateiname[0], "ein Name.par");
    EXPECT_EQ(achsname[nrAktA], "Presse") << "a name of blanks leaves the stored one";
    EXPECT_EQ(hwKonfig[0], "010100111A20XXXX") << "the older cards' hardware configuration";
    EXPECT_EQ(wert[1], "01-15-2024") << "the texts stay for the file-information dialog";
}

TEST_F(Inforead, FieldbusOfNewerCards)
{
    karteTauschen(emu::cardSpec("QM4KN", '8'));
    // Set to 0 first, so the 1 expected below must come from the read.
    b_busWahl = 0;
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(b_busWahl, 1) << "level 8 always reports its external bus";
    EXPECT_EQ(b_netzID[0], 0);

    // A bus the card names outside 0..1 picks nothing.
    link.emu.setCard(std::make_unique<emu::Card>(0));
    // The new card has not been identified, so its level is set by hand.
    kommStufe[0] = '9';
    link.emu.setValue(0, 0, BUS_INFO_TO_PC, 0x20, "4");
    link.emu.setValue(0, 0, BUS_INFO_TO_PC, 0x21, "6");
    link.emu.setValue(0, 0, BUS_INFO_TO_PC, 0x22, "17");
    // Only the first address is replaced, by 17; the second keeps its 2. The bus choice and
    // network ID were 1 and 0 after the first read, so the 0 and -1 expected below are not left
    // over from it.
    b_adresse[0] = {1, 2};
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(b_busWahl, 0);
    EXPECT_EQ(b_netzID[0], -1);
    EXPECT_EQ(b_adresse[0][0], 17);
    EXPECT_EQ(b_adresse[0][1], 2);
}

} // namespace
