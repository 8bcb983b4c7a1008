// Scale constants, versions, card information and fieldbus information
// read from cards of every generation: the decoders on the in-memory
// port, the card information and the newer fieldbus against the emulator.
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Netzachsen.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/SkriptPort.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace
{

class Inforead : public Kartenleitung
{
  protected:
    void SetUp() override
    {
        Kartenleitung::SetUp();
        achse(0);
        link.emu.clearLog();
    }
};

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

// The decoders on the in-memory port: the texts a card of that type and
// level answers, scripted exactly (those of the emulator's model card).
class Infotexte : public ::testing::Test
{
  protected:
    using Texte = std::map<std::pair<int, int>, std::string>;
    void SetUp() override
    {
        AUSGANGSLAGE();
        karte(emu::cardSpec("QM4KK", ';'));
    }
    void TearDown() override { AUSGANGSLAGE(); }
    // Slot 0 identified as that card, which answers with texte and the
    // scale constants, versions and bus information of the model card.
    void karte(const emu::CardSpec &spec, Texte texte = {})
    {
        ALS_IDENTIFIZIERT(spec, 0);
        nrAktiveAchse = 0;
        nrAktA = NR_NETZ_ACHSE(QM4_nummer, 0, 0);
        static constexpr const char *skalen[] = {"0.0125", "0.5",   "0.1",    "0.25",
                                                 "1",      "0.125", "0.0003", "1",
                                                 "0.1",    "2",     "0.0048828125",
                                                 "1.1920928955078125e-07", "0.00030517578125",
                                                 "8388608", "3276.8"};
        for (int i = 0; i < 15; ++i)
            texte.emplace(std::pair{CONFIG_TO_PC, 0x20 + i}, skalen[i]);
        const std::string versionen[] = {spec.typeCode, spec.version, spec.firmware, spec.hwConfig,
                                         spec.flashStatus, spec.networkConfig};
        for (int i = 0; i < 6; ++i)
            texte.emplace(std::pair{VERSION_TO_PC, 0x20 + i}, versionen[i]);
        const char *const bus[] = {"Profibus", "3", "0815", "ok", "ok", "1.5M"};
        for (int i = 0; i < 6; ++i)
            texte.emplace(std::pair{BUS_INFO_TO_PC, 0x20 + i}, bus[i]);
        port.karte = RAHMENKARTE(std::move(texte));
        port.geschrieben.clear();
    }
    int anforderungen() const { return port.geschriebenZahl(WERT_ANFORDERN); }

    SkriptPort port;
};

TEST_F(Infotexte, ScaleConstantsByLevel)
{
    karte(emu::cardSpec("QM430", '1'));
    f_ana_aufl_int_1 = 4.0;
    f_ana_aufl_int_15_bit_1 = 8.0;
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anforderungen(), 11);
    EXPECT_EQ(f_magnetstrom, 0.5);
    EXPECT_EQ(f_regelzyklus, 2);
    EXPECT_EQ(f_s12bit, 0.0048828125);
    EXPECT_EQ(f_ana_aufl_int, 0.25) << "from the stored reciprocal";
    EXPECT_EQ(f_ana_aufl_int_15_bit, 0.125);

    karte(emu::cardSpec("QM4KK", ';'));
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anforderungen(), 15);
    EXPECT_DOUBLE_EQ(f_ana_aufl_int, 1.0 / 8388608.0);
    EXPECT_DOUBLE_EQ(f_ana_aufl_int_15_bit, 1.0 / 3276.8);

    // A card reporting 0 leaves the factor as it was.
    karte(emu::cardSpec("QM4KK", ';'), {{{CONFIG_TO_PC, 0x2D}, "0"}});
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_DOUBLE_EQ(f_ana_aufl_int, 1.0 / 8388608.0);
}

TEST_F(Infotexte, VersionsByLevel)
{
    karte(emu::cardSpec("QM4KE", '4'));
    flash_status = "alt";
    netzKonfig = "alt";
    kartentyp[0] = "";
    EXPECT_EQ(WERTE_LESEN(VERSION_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anforderungen(), 4);
    EXPECT_EQ(kartentyp[0], "QM4KE");
    EXPECT_EQ(QM4_SW_Version[0], "V1.1.0.7");
    EXPECT_EQ(firmwareVersion[0], "2.10");
    EXPECT_EQ(hwKonfig[0], "010100111A20XXXX");
    EXPECT_EQ(flash_status, "alt");
    EXPECT_EQ(netzKonfig, "alt");

    karte(emu::cardSpec("QM4KE", ';'));
    EXPECT_EQ(WERTE_LESEN(VERSION_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(flash_status, "success");
    EXPECT_EQ(netzKonfig, "00000000000000000");
}

TEST_F(Infotexte, FieldbusOfOlderCards)
{
    karte(emu::cardSpec("QM4KN", '5'));
    b_busWahl = 1;
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 3, 0x27, 0), 0);
    EXPECT_EQ(port.geschrieben.substr(0, 5), std::string("\xA2\xBB\xF1\x23\xF0"));
    EXPECT_EQ(anforderungen(), 3) << "card positions 4 to 6";
    EXPECT_EQ(b_wdStat, "ok");
    EXPECT_EQ(b_dpStat, "ok");
    EXPECT_EQ(b_baudString, "1.5M");

    port.geschrieben.clear();
    b_busTyp = "";
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0x24, 0), 0);
    EXPECT_EQ(anforderungen(), 0);

    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(b_busTyp, "Profibus");
    EXPECT_EQ(b_adresse[0][1], 3);
    EXPECT_EQ(b_idNr, "0815");
    EXPECT_EQ(b_busWahl, 1);

    karte(emu::cardSpec("QM4KN", '1'));
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(port.geschrieben, std::string("\xA2\xA3")) << "below level 2 nothing is exchanged";
}

TEST_F(Infotexte, ValveActualValue)
{
    karte(emu::cardSpec("QM4KK", ';'), {{{DATA_EINZEL_TO_PC, 0x20}, "9"}});
    istAufl[nrAktA] = 0.5;
    EXPECT_EQ(WERTE_LESEN(DATA_EINZEL_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(ventIstwert[nrAktA], 4.5);
}

} // namespace
