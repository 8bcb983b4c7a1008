// Live edits: a snapshot of a group range and the writes of only what
// changed since, checked on the wire against a card of the emulator.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Linkglobals.h"
#include "communication/Mutationen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "analysis/Vorgabewerte.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Meldungsmitschrift.h"
#include "tests/support/Schreibrahmen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include <fmt/core.h>

namespace
{

class Mutationen : public Kartenleitung
{
  protected:
    void SetUp() override
    {
        Kartenleitung::SetUp();
        ASSERT_EQ(DEFAULT_WERTE(), 0);
        kartenFaktoren();
        achse(0);
        link.emu.clearLog();
    }
    // The group writes, without the axis selection before them.
    std::string rahmen() const { return SCHREIBRAHMEN_TEXT(fromPc(), 0xC2, 0xCF); }

    SendeListe liste;
    Meldungsmitschrift meldungen;
};

TEST_F(Mutationen, NothingChangedSendsNothingOrOnlyTheFrame)
{
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_D_TO_MC, 1, 4), 4);
    EXPECT_EQ(MUTATION_SENDEN_1(liste, PARA_GRP_D_TO_MC, 1, 4), 0);
    EXPECT_EQ(fromPc(), "");

    const std::array<int, ANZ_WERTE> dezimalen{};
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_C_TO_MC, 2, 4), 4);
    EXPECT_EQ(MUTATION_SENDEN_2(liste, PARA_GRP_C_TO_MC, 2, 4, 13, dezimalen), 0);
    EXPECT_EQ(fromPc(), "\xA2\xA3");
}

TEST_F(Mutationen, EachRunOfChangesIsOneWrite)
{
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_D_TO_MC, 1, 4), 4);
    EXPECT_EQ(liste.parNr[0], 51);
    EXPECT_EQ(liste.parNr[3], 54);
    wegEinheit[nrAktA] = 2;
    sollSigTyp[nrAktA] = 3;
    sollInvert[nrAktA] = 1 - sollInvert[nrAktA];
    EXPECT_EQ(MUTATION_SENDEN_1(liste, PARA_GRP_D_TO_MC, 1, 4), 0);
    EXPECT_EQ(rahmen(), fmt::format("C3 20=2 21=3 | C3 23={}", sollInvert[nrAktA]));
    EXPECT_EQ(aufKarte(0, 0xD3, 0x21), "3");
    EXPECT_EQ(liste.werte[1].i, 3) << "the snapshot follows";

    link.emu.clearLog();
    EXPECT_EQ(MUTATION_SENDEN_1(liste, PARA_GRP_D_TO_MC, 1, 4), 0);
    EXPECT_EQ(fromPc(), "") << "sent once";
}

TEST_F(Mutationen, TheGroupTelegramRoundsToTheDialogsDecimals)
{
    std::array<int, ANZ_WERTE> dezimalen{};
    dezimalen[6] = 2; // regventOffset
    dezimalen[7] = 1; // regventGain
    regventOffset[nrAktA] = 1.0;
    regventGain[nrAktA] = 2.0;
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_C_TO_MC, 6, 2), 2);

    regventOffset[nrAktA] = 1.004; // less than half of the last decimal
    regventGain[nrAktA] = 2.5;
    EXPECT_EQ(MUTATION_SENDEN_2(liste, PARA_GRP_C_TO_MC, 6, 2, 13, dezimalen), 0);
    EXPECT_EQ(rahmen(), "C2 26=2.5") << "position 7 only, one telegram";
    EXPECT_EQ(liste.werte[0].d, 1.0) << "the slot keeps the rounded value";

    // The other routine sends any difference at all.
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_C_TO_MC, 6, 2), 2);
    regventOffset[nrAktA] = 1.0041;
    link.emu.clearLog();
    EXPECT_EQ(MUTATION_SENDEN_1(liste, PARA_GRP_C_TO_MC, 6, 2), 0);
    EXPECT_EQ(SCHREIBRAHMEN(fromPc()).size(), 1u);
    EXPECT_EQ(SCHREIBRAHMEN(fromPc())[0].werte.at(0).first, 0x25);

    regventGain[nrAktA] = std::nan("");
    link.emu.clearLog();
    Meldungsmitschrift::antworten({ANTWORT_OK}); // a NaN has no text on the wire
    MUTATION_SENDEN_1(liste, PARA_GRP_C_TO_MC, 6, 2);
    EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0) << "a NaN counts as changed and is reported";
    EXPECT_EQ(liste.werte[1].d, 2.5) << "the card did not take it";
}

TEST_F(Mutationen, AnArrayParameterTakesOneEntryPerElement)
{
    EXPECT_EQ(INIT_SENDEN(liste, PARA_GRP_A_TO_MC, 2, 5), 5);
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(liste.parNr[static_cast<std::size_t>(e)], 19);
        EXPECT_EQ(liste.element[static_cast<std::size_t>(e)], e);
    }
    // Characters never count as changed for the run writes.
    regzufkt[0][1] = regzufkt[0][1] == '1' ? '0' : '1';
    EXPECT_EQ(MUTATION_SENDEN_1(liste, PARA_GRP_A_TO_MC, 2, 5), 0);
    EXPECT_EQ(fromPc(), "");
}

TEST_F(Mutationen, OffLineOrNoGroupDoesNothing)
{
    EXPECT_EQ(INIT_SENDEN(liste, PRESET_TO_MC, 1, 3), 0);
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_D_TO_MC, 1, 4), 4);
    onlineFlag[0] = '0';
    wegEinheit[nrAktA] = 7;
    EXPECT_EQ(INIT_SENDEN(liste, PARA_GRP_D_TO_MC, 1, 4), 0);
    EXPECT_EQ(MUTATION_SENDEN_1(liste.werte, liste.parNr, liste.element, PARA_GRP_D_TO_MC, 1, 4), 0);
    EXPECT_EQ(MUTATION_SENDEN_2(liste.werte, liste.parNr, liste.element, PARA_GRP_D_TO_MC, 1, 4, 19, {}), 0);
    EXPECT_EQ(fromPc(), "");
    EXPECT_NE(liste.werte[0].i, 7) << "the list stays as it was";
}

TEST_F(Mutationen, AFailedRunStopsTheComparison)
{
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_D_TO_MC, 1, 4), 4);
    wegEinheit[nrAktA] = 2;
    sollInvert[nrAktA] = 1 - sollInvert[nrAktA];
    link.emu.setFaults({{.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_D_TO_MC, .times = -1}});
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(MUTATION_SENDEN_1(liste, PARA_GRP_D_TO_MC, 1, 4), 1);
    EXPECT_NE(liste.werte[0].i, 2) << "the failed run keeps the card's value";
    EXPECT_NE(liste.werte[3].i, sollInvert[nrAktA]) << "the entries after it were not compared";
    EXPECT_EQ(onlineFlag[0], '0');
}

// A group edit whose telegram the card did not take: the user is told
// once, the card keeps its value, and the next comparison sends the edit
// again (the card stays on line: the group write has no abort of its own).
TEST_F(Mutationen, AGroupEditTheCardDidNotTakeIsToldOnceAndSentAgain)
{
    std::array<int, ANZ_WERTE> dezimalen{};
    dezimalen[7] = 1; // regventGain
    regventGain[nrAktA] = 2.0;
    ASSERT_EQ(INIT_SENDEN(liste, PARA_GRP_C_TO_MC, 6, 2), 2);
    regventGain[nrAktA] = 2.5;
    link.emu.setFaults(
        {{.kind = emu::FaultKind::NoEcho, .command = PARA_GRP_C_TO_MC, .on = emu::FaultTarget::Text, .times = 3}});
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_NE(MUTATION_SENDEN_2(liste, PARA_GRP_C_TO_MC, 6, 2, 13, dezimalen), 0);
    EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0) << "the failure is shown";
    EXPECT_EQ(liste.werte[1].d, 2.0) << "not taken by the card";
    EXPECT_EQ(onlineFlag[0], '1');

    link.emu.clearFaults();
    link.emu.clearLog();
    EXPECT_EQ(MUTATION_SENDEN_2(liste, PARA_GRP_C_TO_MC, 6, 2, 13, dezimalen), 0);
    EXPECT_EQ(rahmen(), "C2 26=2.5") << "sent again";
    EXPECT_EQ(liste.werte[1].d, 2.5);
    EXPECT_EQ(aufKarte(0, 0xD2, 0x26), "2.5");
    link.emu.clearLog();
    EXPECT_EQ(MUTATION_SENDEN_2(liste, PARA_GRP_C_TO_MC, 6, 2, 13, dezimalen), 0);
    EXPECT_EQ(rahmen(), "") << "and only once";
    int gezeigt = 0;
    for (const auto &m : Meldungsmitschrift::gezeigt())
        gezeigt += m.kind >= 0;
    EXPECT_EQ(gezeigt, 1) << "told once";
}

// The image of the digital inputs counts as written only when the card
// took it: the next write of a change sends it again.
TEST_F(Mutationen, AnInputImageTheCardDidNotTakeIsWrittenAgain)
{
    DIGEIN_SENDEN_1(-1, PARA_GRP_K_TO_MC, 0);
    digEin[0][3] = digEin[0][3] == '1' ? '0' : '1';
    link.emu.setFaults(
        {{.kind = emu::FaultKind::NoEcho, .command = PARA_GRP_K_TO_MC, .on = emu::FaultTarget::Text, .times = 3}});
    EXPECT_NE(DIGEIN_SENDEN_1(0, PARA_GRP_K_TO_MC, 0), 0);
    link.emu.clearFaults();
    link.emu.clearLog();
    EXPECT_EQ(DIGEIN_SENDEN_1(0, PARA_GRP_K_TO_MC, 0), 0);
    EXPECT_EQ(received(PARA_GRP_K_TO_MC), 1) << "written again";
    link.emu.clearLog();
    EXPECT_EQ(DIGEIN_SENDEN_1(0, PARA_GRP_K_TO_MC, 0), 0);
    EXPECT_EQ(received(PARA_GRP_K_TO_MC), 0) << "taken: not again";
}

} // namespace
