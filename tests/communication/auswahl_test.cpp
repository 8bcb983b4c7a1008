// Selections of parameters read from and written to a card of a real
// generation, through the serial layer.
#include "communication/Auswahl.h"

#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "parameter/Datum.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/LinkFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using Wahl = std::vector<std::pair<int, std::int32_t>>; // parameter number, element mask

// Builds a selection from parameter numbers. The marks are kept by table index, so each number
// goes through PAR_INDEX first. Clearing beforehand leaves the listed parameters as the only ones
// marked. In the element mask bit n stands for element n, so (1 << 1) | (1 << 9) picks elements 1
// and 9.
ParAuswahl auswahl(const Wahl &wahl)
{
    ParAuswahl a;
    AUSWAHL_LOESCHEN(a);
    for (auto [nr, maske] : wahl) {
        const int i = PAR_INDEX(nr);
        EXPECT_GE(i, 0) << nr;
        a.auswahl[i] = '1';
        a.element[i] = maske;
    }
    return a;
}

int idx(int nr)
{
    return PAR_INDEX(nr);
}

// Bits 0 to 4, one for each of the five additional functions of parameter 19.
constexpr std::int32_t ZUSATZ = 0x1F;
constexpr std::int32_t ALLE = -1; // every element bit

// Fixture for selections exchanged with an emulated card, starting on axis 0 with no parameter
// marked as read. Derived fixtures pass a card specification to test another generation, since the
// layout of the digital images depends on it.
class Auswahlen : public Kartenleitung
{
  protected:
    Auswahlen() = default;
    explicit Auswahlen(emu::CardSpec spec) : Kartenleitung(std::move(spec)) {}

    void SetUp() override
    {
        Kartenleitung::SetUp();
        // The read marks are global and outlast a test. A mark left at '1' would make a read that
        // skips known parameters leave this one out.
        for (auto &zeile : parGelesen)
            zeile.fill('0');
        achse(0);
        link.emu.clearLog();
    }
    void TearDown() override
    {
        for (auto &zeile : parGelesen)
            zeile.fill('0');
        // Faults added with times = -1 do not wear off, so they are removed before the base class
        // closes the link.
        link.emu.clearFaults();
        Kartenleitung::TearDown();
    }
};

// --- Nothing to exchange -------------------------------------------------------------------

struct OhneAustausch {
    const char *fall;
    // Chooses the call: AUSWAHL_SENDEN when true, AUSWAHL_LESEN when false.
    bool senden;
    bool offline;
    Wahl wahl;
};

TEST_F(Auswahlen, NothingToTransferExchangesNothing)
{
    const OhneAustausch faelle[] = {
        {"empty read", false, false, {}},
        {"empty write", true, false, {}},
        {"only write-only parameters read", false, false, {{301, 0}, {311, 0}}},
        {"only parameters this level no longer reads", false, false, {{13, 0}, {14, 0}}},
        {"only read-only parameters written", true, false, {{13, 0}, {14, 0}, {15, 0}}},
        {"off-line card read", false, true, {{18, 0}, {32, 0}}},
        {"off-line card written", true, true, {{18, 0}, {32, 0}}},
    };
    for (const OhneAustausch &f : faelle) {
        SCOPED_TRACE(f.fall);
        link.emu.clearLog();
        // The flag alone changes and the emulated card stays connected, so an empty log shows that
        // the call itself held back.
        onlineFlag[0] = f.offline ? '0' : '1';
        ParAuswahl a = auswahl(f.wahl);
        const auto vorher = parGelesen[nrAktA];
        EXPECT_EQ(f.senden ? AUSWAHL_SENDEN(a, 1) : AUSWAHL_LESEN(a, 1, 0), 0);
        EXPECT_EQ(fromPc(), "");
        if (f.offline) {
            EXPECT_EQ(parGelesen[nrAktA], vorher) << "an off-line card is not touched";
        }
    }
    // The last case leaves the card marked off line.
    onlineFlag[0] = '1';
}

// A selection of everything with every element bit stays within the list,
// and every address is listed once.
TEST_F(Auswahlen, TheAddressListHoldsEverySelectionOnce)
{
    ParAuswahl a;
    a.auswahl.fill('1');
    a.element.fill(ALLE);
    for (int senden : {0, 1}) {
        AuswahlListe liste;
        const int n = MAKE_READ_SEND_ARRAYS(a.auswahl, a.element, liste, senden);
        // A lower bound, because an empty list would pass the loop below without checking
        // anything.
        EXPECT_GT(n, 100);
        // This has to stop the test, since n is the bound for indexing the entries below.
        ASSERT_LE(n, MAX_AUSWAHL_EINTRAEGE);
        std::set<std::pair<int, int>> adressen;
        for (int i = 0; i < n; ++i) {
            const AuswahlEintrag &e = liste.eintraege[i];
            // An address is the command together with the byte code; the same code may occur under
            // several commands, as 0x21 does in groups A, C and K. insert() reports false for a
            // pair already present. The unary plus prints the element as a number.
            EXPECT_TRUE(adressen.insert({e.befehl, e.byteCode}).second)
                << e.parNr << " element " << +e.element;
            EXPECT_EQ(liste.befehlBenutzt[e.befehl], '1');
        }
    }
}

// --- Read marks ----------------------------------------------------------------------------

TEST_F(Auswahlen, AdditionalFunctionsAreReadOncePerCard)
{
    // One character per function, at the codes 0x21 to 0x25. The program's copy starts as all '0',
    // so elements 0, 2 and 3 can become '1' only through the read.
    const std::string funktionen = "10110";
    for (int e = 0; e < 5; ++e)
        aufKarteSetzen(0, PARA_GRP_A_TO_PC, 0x21 + e, std::string(1, funktionen[e]));
    regzufkt[0].fill('0');
    ParAuswahl a = auswahl({{19, 0}});
    EXPECT_EQ(AUSWAHL_LESEN(a, 1, 0), 0);
    for (int e = 0; e < 5; ++e)
        EXPECT_EQ(regzufkt[0][e], funktionen[e]) << "element " << e;
    EXPECT_EQ(parGelesen[0][idx(19)], '1');
    EXPECT_EQ(parGelesen[1][idx(19)], '1') << "one value per card";
    EXPECT_EQ(a.auswahl[idx(19)], '0') << "cleared afterwards";

    achse(1);
    link.emu.clearLog();
    ParAuswahl b = auswahl({{18, 0}, {19, 0}});
    // With these arguments the selection is kept after the read, and parameters already marked as
    // read are dropped from it. The first read on axis 0 also set the mark of axis 1, so parameter
    // 19 is dropped here.
    EXPECT_EQ(AUSWAHL_LESEN(b, 0, 1), 0);
    EXPECT_EQ(b.auswahl[idx(19)], '0') << "already read on this card";
    EXPECT_EQ(b.element[idx(19)], 0);
    EXPECT_EQ(b.auswahl[idx(18)], '1');
    // One request for code 0x20 is all that goes out; the codes 0x21 to 0x25 of the additional
    // functions are missing.
    EXPECT_EQ(fromPc(),
              bytes({MC_ON, PARA_GRP_A_TO_PC, WERT_MARKE, 0x20, WERT_ANFORDERN, RAHMEN_ENDE, MC_OFF}));
    EXPECT_EQ(parGelesen[1][idx(18)], '1');
}

TEST_F(Auswahlen, AFailedSecondTelegramLeavesTheMarksAsTheyWere)
{
    aufKarteSetzen(0, PARA_GRP_A_TO_PC, 0x20, "3");  // reglertyp
    aufKarteSetzen(0, PARA_GRP_C_TO_PC, 0x21, "30"); // imin_A
    reglertyp[0][0] = '1';
    imin_A[nrAktA] = 2.5;
    // A mark outside the selection that was set before. It shows that a failed read restores the
    // old marks and does not simply clear them.
    parGelesen[0][idx(51)] = '1';
    const auto vorher = parGelesen[0];
    // Parameters 18 and 19 travel in group A and parameter 32 in group C, so the first telegram
    // succeeds and the second one fails however often it is repeated.
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_C_TO_PC, .times = -1});
    ParAuswahl a = auswahl({{18, 0}, {19, 0}, {32, 0}});
    EXPECT_NE(AUSWAHL_LESEN(a, 1, 0), 0);
    EXPECT_EQ(parGelesen[0], vorher);
    EXPECT_EQ(parGelesen[1][idx(19)], '0') << "the card-wide mark goes back too";
    EXPECT_EQ(reglertyp[0][0], '3') << "the first telegram came in";
    // The card's "30" would have come in as 15, by the same scale that turns 12.5 into "25".
    // Values that did arrive are not rolled back; only the marks are.
    EXPECT_DOUBLE_EQ(imin_A[nrAktA], 2.5) << "what did not come keeps its value";
    EXPECT_EQ(received(MC_OFF), 1) << "the transfer is closed all the same";
}

// --- Digital images ------------------------------------------------------------------------

class BildAuswahl : public Auswahlen
{
  protected:
    BildAuswahl() : Auswahlen(emu::cardSpec("QM4KK", '6')) {}
};

TEST_F(BildAuswahl, TheLargeInputImageComesInTwoTexts)
{
    ASSERT_EQ(kommStufe[0], '6');
    ASSERT_EQ(kartentypNr[0], '4');
    const std::string erster = "010101010101010101", rest = "12100121";
    aufKarteSetzen(0, PARA_GRP_K_TO_PC, 0x20, erster);
    aufKarteSetzen(0, PARA_GRP_K_TO_PC, 0x21, rest);
    // The program starts with 18 inputs, so the read must raise the count to 18 + 8 = 26 as well
    // as fill the image.
    anzDigEin[0] = 18;
    digEin[0] = std::string(18, '2');
    ParAuswahl a = auswahl({{131, ALLE}});
    EXPECT_EQ(AUSWAHL_LESEN(a, 1, 0), 0);
    EXPECT_EQ(anzDigEin[0], 26);
    EXPECT_EQ(digEin[0].sv(), erster + rest);
    EXPECT_EQ(received(WERT_ANFORDERN), 2) << "each text once for all its elements";

    digEin[0] = "220000000000000000"
                "01020102";
    link.emu.clearLog();
    // Element 20 lies in the second text, which holds the positions 18 to 25. The first text
    // differs from the card's as well, yet it must not be sent.
    ParAuswahl b = auswahl({{131, 1 << 20}});
    EXPECT_EQ(AUSWAHL_SENDEN(b, 1), 0);
    EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_PC, 0x21), "01020102");
    EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_PC, 0x20), erster) << "only the part of the element";
}

class AltesBild : public Auswahlen
{
  protected:
    AltesBild() : Auswahlen(emu::cardSpec("QM4KK", '5')) {}
};

TEST_F(AltesBild, OneInputPerPosition)
{
    ASSERT_EQ(kommStufe[0], '5');
    aufKarteSetzen(0, PARA_GRP_K_TO_PC, 0x20, "1");
    aufKarteSetzen(0, PARA_GRP_K_TO_PC, 0x21, "7");
    aufKarteSetzen(0, PARA_GRP_L_TO_PC, 0x20, "2");
    digEin[0] = std::string(18, '0');
    // At this stage each input has its own code. Elements 0 and 1 are at 0x20 and 0x21 of group K,
    // and element 9 starts group L at 0x20. Positions outside the mask keep their '0'.
    ParAuswahl a = auswahl({{131, (1 << 0) | (1 << 1) | (1 << 9)}});
    EXPECT_EQ(AUSWAHL_LESEN(a, 1, 0), 0);
    EXPECT_EQ(digEin[0].sv(), "130000000200000000") << "a value outside 0..2 becomes 3";

    digEin[0] = "012012012012012012";
    ParAuswahl b = auswahl({{131, (1 << 2) | (1 << 10)}});
    EXPECT_EQ(AUSWAHL_SENDEN(b, 1), 0);
    EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_PC, 0x22), "2");
    EXPECT_EQ(aufKarte(0, PARA_GRP_L_TO_PC, 0x21), "1");
}

// --- Writing -------------------------------------------------------------------------------

TEST_F(Auswahlen, TheDateParameterSendsToday)
{
    dateidatum[0] = "01-01-1999";
    ParAuswahl a = auswahl({{2, 0}});
    std::string heute, zeit;
    DATE_TIME(heute, zeit);
    EXPECT_EQ(AUSWAHL_SENDEN(a, 1), 0);
    EXPECT_EQ(aufKarte(0, PARAM_INFO_TO_PC, 0x20), heute);
    EXPECT_EQ(dateidatum[0].sv(), "01-01-1999") << "the stored text is left alone";
    EXPECT_EQ(befehle(0xB0, 0xCF), "BA") << "one telegram";
}

TEST_F(Auswahlen, AValueThatDoesNotFitIsReportedAndTheRestIsSent)
{
    // Both parameters belong to group C, so the value that cannot be sent is left out of a
    // telegram that still carries the other one.
    imin_A[nrAktA] = 1e30;
    joystOff[nrAktA] = 17;
    aufKarteSetzen(0, PARA_GRP_C_TO_PC, 0x21, "30");
    ParAuswahl a = auswahl({{32, 0}, {40, 0}});
    EXPECT_EQ(AUSWAHL_SENDEN(a, 1), KOMM_FEHLER_WERT);
    EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, 0x21), "30");
    EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, 0x29), "17");
}

// The values of a mixed selection go to the card and come back unchanged.
TEST_F(Auswahlen, AMixedSelectionTravelsBothWays)
{
    const Wahl wahl = {{4, 0},  {18, 0},  {19, ZUSATZ}, {32, 0},    {36, 0},
                       {40, 0}, {121, 0}, {131, ALLE},  {151, ALLE}};
    achsname[nrAktA] = "Hub links";
    reglertyp[0][0] = '2';
    regzufkt[0] = {'1', '0', '0', '1', '1'};
    imin_A[nrAktA] = 12.5;
    regventOffset[nrAktA] = -1.25;
    joystOff[nrAktA] = 42;
    cref[nrAktA] = 7;
    anzDigEin[0] = 26;
    anzDigAus[0] = 14;
    digEin[0] = "01201201201201201201201201";
    digAus[0] = "10210210210210";
    // Takes all values in one tuple. The texts are copied into strings of their own, so
    // overwriting the globals later does not change the snapshot.
    auto werte = [] {
        return std::tuple{std::string(achsname[nrAktA].sv()),
                          reglertyp[0][0],
                          std::string(regzufkt[0].begin(), regzufkt[0].begin() + 5),
                          imin_A[nrAktA],
                          regventOffset[nrAktA],
                          joystOff[nrAktA],
                          cref[nrAktA],
                          std::string(digEin[0].sv()),
                          std::string(digAus[0].sv())};
    };
    const auto gesendet = werte();

    ParAuswahl a = auswahl(wahl);
    ASSERT_EQ(AUSWAHL_SENDEN(a, 1), 0);
    // The nine parameters share six commands.
    EXPECT_EQ(befehle(0xBA, 0xCF), "BA C0 C2 C8 C9 CB") << "each command once, in rising order";
    // The blank in the name travels as 0x1B.
    EXPECT_EQ(aufKarte(0, PARAM_INFO_TO_PC, 0x23), "Hub\x1Blinks");
    EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, 0x21), "25") << "12.5 / f_magnetstrom";
    EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_PC, 0x20), "012012012012012012");
    EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_PC, 0x21), "01201201");
    // Code 0x24 is element 3 of the additional functions, counted from 0x21.
    EXPECT_EQ(aufKarte(0, PARA_GRP_A_TO_PC, 0x24), "1");
    EXPECT_EQ(karte().strayPositions(), 0);

    // Every value is overwritten, so the comparison after the read can succeed only with what the
    // card returned.
    achsname[nrAktA] = "x";
    reglertyp[0][0] = '0';
    regzufkt[0].fill('0');
    imin_A[nrAktA] = regventOffset[nrAktA] = 0.0;
    joystOff[nrAktA] = cref[nrAktA] = 0;
    digEin[0] = std::string(26, '0');
    digAus[0] = std::string(14, '0');
    link.emu.clearLog();
    ParAuswahl b = auswahl(wahl);
    ASSERT_EQ(AUSWAHL_LESEN(b, 1, 0), 0);
    EXPECT_EQ(befehle(0xB9, 0xDF), "B9 D0 D2 D8 D9 DB");
    EXPECT_EQ(werte(), gesendet);
    EXPECT_EQ(karte().strayPositions(), 0);
}

} // namespace
