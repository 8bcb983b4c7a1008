// Scale constants, versions, card information and fieldbus information
// read from cards of every generation.
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "tests/support/KartenStrecke.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class Inforead : public KartenStrecke
{
  protected:
    void SetUp() override
    {
        KartenStrecke::SetUp();
        achse(0);
        link.emu.clearLog();
    }
};

TEST_F(Inforead, ScaleConstantsByLevelAndTheirReciprocals)
{
    karteTauschen(emu::cardSpec("QM430", '1'));
    f_ana_aufl_int_1 = 4.0;
    f_ana_aufl_int_15_bit_1 = 8.0;
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 11);
    EXPECT_EQ(f_magnetstrom, 0.5);
    EXPECT_EQ(f_regelzyklus, 2);
    EXPECT_EQ(f_s12bit, 0.0048828125);
    EXPECT_EQ(f_ana_aufl_int, 0.25) << "from the stored reciprocal";
    EXPECT_EQ(f_ana_aufl_int_15_bit, 0.125);

    karteTauschen(emu::cardSpec("QM4KK", ';'));
    link.emu.clearLog();
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 15);
    EXPECT_DOUBLE_EQ(f_ana_aufl_int, 1.0 / 8388608.0);
    EXPECT_DOUBLE_EQ(f_ana_aufl_int_15_bit, 1.0 / 3276.8);

    // A card reporting 0 leaves the factor as it was.
    aufKarteSetzen(0, CONFIG_TO_PC, 0x2D, "0");
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_DOUBLE_EQ(f_ana_aufl_int, 1.0 / 8388608.0);
}

TEST_F(Inforead, VersionsByLevel)
{
    karteTauschen(emu::cardSpec("QM4KE", '4'));
    flash_status = "alt";
    netzKonfig = "alt";
    kartentyp[0] = "";
    EXPECT_EQ(WERTE_LESEN(VERSION_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 4);
    EXPECT_EQ(kartentyp[0], "QM4KE");
    EXPECT_EQ(QM4_SW_Version[0], "V1.1.0.7");
    EXPECT_EQ(firmwareVersion[0], "2.10");
    EXPECT_EQ(hwKonfig[0], "010100111A20XXXX");
    EXPECT_EQ(flash_status, "alt");
    EXPECT_EQ(netzKonfig, "alt");

    karteTauschen(emu::cardSpec("QM4KE", ';'));
    EXPECT_EQ(WERTE_LESEN(VERSION_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(flash_status, "success");
    EXPECT_EQ(netzKonfig, "00000000000000000");
}

TEST_F(Inforead, CardInformation)
{
    karteTauschen(emu::cardSpec("QM4KN", '3'));
    hwKonfig[0] = "";
    achsname[nrAktA] = "Presse";
    aufKarteSetzen(0, PARAM_INFO_TO_PC, 0x22,
                   "ein\x1B"
                   "Name.par   ");
    aufKarteSetzen(0, PARAM_INFO_TO_PC, 0x23, "     ");
    EXPECT_EQ(WERTE_LESEN(PARAM_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 5);
    EXPECT_EQ(mc_dateidatum[0], "01-15-2024");
    EXPECT_EQ(mc_dateizeit[0], "12:30:00");
    EXPECT_EQ(mc_dateiname[0], "ein Name.par");
    EXPECT_EQ(achsname[nrAktA], "Presse") << "a name of blanks leaves the stored one";
    EXPECT_EQ(hwKonfig[0], "010100111A20XXXX") << "the older cards' hardware configuration";
    EXPECT_EQ(wert[1], "01-15-2024") << "the texts stay for the file-information dialog";
}

TEST_F(Inforead, FieldbusOfOlderCards)
{
    karteTauschen(emu::cardSpec("QM4KN", '5'));
    b_busWahl = 1;
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 3, 0x27, 0), 0);
    EXPECT_EQ(fromPc().substr(0, 5), std::string("\xA2\xBB\xF1\x23\xF0"));
    EXPECT_EQ(received(WERT_ANFORDERN), 3) << "card positions 4 to 6";
    EXPECT_EQ(b_wdStat, "ok");
    EXPECT_EQ(b_dpStat, "ok");
    EXPECT_EQ(b_baudString, "1.5M");

    link.emu.clearLog();
    b_busTyp = "";
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0x24, 0), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 0);

    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(b_busTyp, "Profibus");
    EXPECT_EQ(b_adresse[0][1], 3);
    EXPECT_EQ(b_idNr, "0815");
    EXPECT_EQ(b_busWahl, 1);

    karteTauschen(emu::cardSpec("QM4KN", '1'));
    link.emu.clearLog();
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(fromPc(), std::string("\xA2\xA3")) << "below level 2 nothing is exchanged";
}

TEST_F(Inforead, FieldbusOfNewerCards)
{
    karteTauschen(emu::cardSpec("QM4KN", '8'));
    b_busWahl = 0;
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(b_busWahl, 1) << "level 8 always reports its external bus";
    EXPECT_EQ(b_netzID[0], 0);

    // A bus the card names outside 0..1 picks nothing.
    link.emu.setCard(std::make_unique<emu::Card>(0));
    kommStufe[0] = '9';
    link.emu.setValue(0, 0, BUS_INFO_TO_PC, 0x20, "4");
    link.emu.setValue(0, 0, BUS_INFO_TO_PC, 0x21, "6");
    link.emu.setValue(0, 0, BUS_INFO_TO_PC, 0x22, "17");
    b_adresse[0] = {1, 2};
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(b_busWahl, 0);
    EXPECT_EQ(b_netzID[0], -1);
    EXPECT_EQ(b_adresse[0][0], 17);
    EXPECT_EQ(b_adresse[0][1], 2);
}

TEST_F(Inforead, ValveActualValue)
{
    istAufl[nrAktA] = 0.5;
    aufKarteSetzen(0, DATA_EINZEL_TO_PC, 0x20, "9");
    EXPECT_EQ(WERTE_LESEN(DATA_EINZEL_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(ventIstwert[nrAktA], 4.5);
}

} // namespace
