// The group write against a card of a real generation.
#include "analysis/Vorgabewerte.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Werttext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Modellhaken.h"
#include "parameter/Parinfo.h"
#include "tests/support/Basislagen.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Gruppensenden : public Sendelage<Kartenleitung>
{
  protected:
    // The tests reach the messages through the class's static antworten and letzte, so none of
    // them names this member.
    Meldungsmitschrift meldungen;
    // About what is sent and counted, not how long the link pauses between.
    KurzePausen pausen;
};

TEST_F(Gruppensenden, SinglePositionsAndRuns)
{
    qm4_control_mode = 3;
    modellHaken.sanduhrSetzen(0);
    // OHNE_SANDUHR is added to the count and leaves the hourglass alone; its state was set to 0
    // first so that a change would show.
    EXPECT_EQ(WERTE_SENDEN(PRESET_TO_MC, 1 + OHNE_SANDUHR, 0x23), 0);
    EXPECT_EQ(modellHaken.sanduhrZustand(), 0);
    // A position travels as the character with its code, so 0x23 appears as '#', followed by the
    // value 3.
    EXPECT_EQ(fromPc(), std::string("\xA2\xB4\xF1\t#\t\xF1\t3\t\xF2\t\xA3"));

    link.emu.clearLog();
    // Channel 2 goes to position 0x21 ('!') ahead of its type 7 at 0x22 ('"'), so the card knows
    // which channel the type belongs to.
    sigAufzKanal = 2;
    sigAufzTyp[2] = 7;
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_O_TO_MC, 1, 0x22), 0);
    EXPECT_EQ(fromPc(), std::string("\xA2\xCD\xF1\t!\t\xF1\t2\t\xF1\t\"\t\xF1\t7\t\xF2\t\xA3"))
        << "the channel goes with its value";
    EXPECT_EQ(aufKarte(0, 0xDD, 0x22, 2), "7");

    link.emu.clearLog();
    imin_A[nrAktA] = 12.5;
    imax_A[nrAktA] = 40.0;
    // With a start position the count means positions inside one group, here 0x21 and 0x22; with 0
    // as the last argument it means whole groups. The currents are divided by 0.5: 12.5 becomes 25
    // and 40 becomes 80.
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_C_TO_MC, 2, 0x21), 0);
    EXPECT_EQ(aufKarte(0, 0xD2, 0x21), "25");
    EXPECT_EQ(aufKarte(0, 0xD2, 0x22), "80");
    EXPECT_EQ(received(0x20), 0) << "only positions 2 and 3";

    link.emu.clearLog();
    // The blank inside the name goes over the wire as 0x1B.
    achsname[nrAktA] = "Presse links";
    EXPECT_EQ(WERTE_SENDEN(PARAM_INFO_TO_MC, 1, 0x23), 0);
    EXPECT_EQ(aufKarte(0, 0xB9, 0x23), "Presse\x1Blinks");
}

TEST_F(Gruppensenden, ControllerSetsByLevel)
{
    karteTauschen(emu::cardSpec("QM4RR", '3'));
    // Both values are divided by 0.125: 1.0 and 2.0 become 8 and 16, 0.5 and 0.25 become 4 and 2.
    stellVer[nrAktA] = {1.0, 2.0};
    ccGain[nrAktA] = {0.5, 0.25};
    regParGruppe = 0;
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_E_TO_MC, 1, 0), 0);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C4") << "no selector below level 4: one step";
    EXPECT_EQ(aufKarte(0, 0xD4, 0x20), "8") << "the old layout starts with the first value";
    EXPECT_EQ(aufKarte(0, 0xD4, 0x26), "4");
    EXPECT_EQ(regParGruppe, 0);

    // From level 4 on, group E is written once per set, and its values sit one position higher:
    // 0x20 moves to 0x21 and 0x26 to 0x27. The selector ends on the set written last.
    karteTauschen(emu::cardSpec("QM4RR", '4'));
    link.emu.clearLog();
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_E_TO_MC, 1, 0), 0);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C4 C4");
    EXPECT_EQ(regParGruppe, 1);
    EXPECT_EQ(aufKarte(0, 0xD4, 0x21, 0), "8");
    EXPECT_EQ(aufKarte(0, 0xD4, 0x21, 1), "16");
    EXPECT_EQ(aufKarte(0, 0xD4, 0x27, 1), "2");
}

TEST_F(Gruppensenden, OldCardsTakeTheOffsetInGroupGAndInputsInGroupL)
{
    karteTauschen(emu::cardSpec("QM4KK", '6'));
    // The offset is sent in units of the resolution: 1.5 / 0.01 = 150.
    istAufl[nrAktA] = 0.01;
    offsetMesssys[nrAktA] = 1.5;
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_D_TO_MC, 1, 0x29), 0);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C6") << "nothing of it is left for group D";
    EXPECT_EQ(aufKarte(0, 0xD6, 0x23), "150");

    karteTauschen(emu::cardSpec("QM4KK", '5'));
    link.emu.clearLog();
    // The 18 inputs are split in two: characters 0 to 8 go to C9, 9 to 17 to CA. As the pattern
    // alternates, position 0x20 holds '1' in the first half and '0' in the second, so a split that
    // is off by one shows.
    digEin[0] = "101010101010101010";
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_K_TO_MC, 1, 0x20), 0);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C9 CA");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(aufKarte(0, 0xD9, 0x20 + i), std::string(1, digEin[0][static_cast<std::size_t>(i)]));
        EXPECT_EQ(aufKarte(0, 0xDA, 0x20 + i), std::string(1, digEin[0][static_cast<std::size_t>(9 + i)]));
    }
    EXPECT_EQ(karte().strayPositions(), 0);
}

TEST_F(Gruppensenden, AValueThatDoesNotFitStopsTheWriteWithoutBreakingOff)
{
    Meldungsmitschrift::antworten({ANTWORT_OK});
    // This limit belongs to group C, the third of the three groups asked for, so A and B are
    // already written when it fails. Unlike a link failure, this still ends with MC_OFF and leaves
    // the card on line.
    imin_A[nrAktA] = 1e30;
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_A_TO_MC, 3, 0), 1);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C0 C1") << "group C is not sent at all";
    EXPECT_EQ(fromPc().back(), static_cast<char>(MC_OFF));
    EXPECT_EQ(onlineFlag[0], '1');
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_NE(Meldungsmitschrift::letzte()->text.find("Übertragungsfeld"), std::string::npos);
}

TEST_F(Gruppensenden, AFailureIsResynchronisedOnceThenGivenUp)
{
    // Three sends of the command get no echo and the fourth succeeds, hence four receptions and a
    // result of 0.
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_N_TO_MC, .times = 3});
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_N_TO_MC, 1, 0), 0);
    EXPECT_EQ(received(0xA8), 1) << "one resynchronisation";
    EXPECT_EQ(received(PARA_GRP_N_TO_MC), 4);

    link.emu.clearLog();
    // With -1 the fault does not run out, so the retries are used up and the write returns 1.
    link.emu.setFaults({{.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_N_TO_MC, .times = -1}});
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_N_TO_MC, 1, 0), 1);
    EXPECT_EQ(received(MC_OFF), 0);
    EXPECT_EQ(onlineFlag[0], '0') << "broken off";
    // The card is now marked off line, so a further write returns -1 instead of 1.
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_N_TO_MC, 1, 0), -1);
}

TEST_F(Gruppensenden, OffLineCardIsNotWritten)
{
    onlineFlag[0] = '0';
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_A_TO_MC, ALLE_GRUPPEN, 0), -1);
    // Off line the release still succeeds: the flag is set in the PC and nothing is sent.
    EXPECT_EQ(MAGFREI_EIN(), 0);
    EXPECT_EQ(magfrei[nrAktA], 1);
    EXPECT_EQ(fromPc(), "");
}

// A slave's values are not exchanged while its network's change is
// pending; a write that stops there for it does not report success.
TEST_F(Gruppensenden, ANetworkSlaveWithAPendingChangeStopsAndSaysSo)
{
    // These three settings together make card 0 a network slave with a change pending.
    netzOnline = 1;
    hwKonfig[0][12] = '1';
    statusZeichen[SZ_NETZ_MELDUNG] = '2';
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_L_TO_MC, 2, 0), UEBERTRAGUNG_UNVOLLSTAENDIG);
    EXPECT_EQ(befehle(0xC0, 0xCF), "") << "group L carries nothing; group M is not started";
    EXPECT_EQ(fromPc(), std::string("\xA2\xA3"));
    // The EXPECT checks above do not end the test when they fail, so this reset of the global is
    // still reached.
    netzOnline = 0;
}

TEST_F(Gruppensenden, MagnetReleaseIsWritten)
{
    // Cleared first, so the 1 on the card can only come from the call. It travels with the
    // presets, one position below the control mode.
    magfrei[nrAktA] = 0;
    EXPECT_EQ(MAGFREI_EIN(), 0);
    EXPECT_EQ(aufKarte(0, 0xB4, 0x22), "1");
}

} // namespace
