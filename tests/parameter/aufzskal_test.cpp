/*
 * Checks the factors that scale the recording channels. SKAL_FAKTOR_AUFZ builds a row and an axis
 * for each channel from sigAufzTyp when its last argument is 1; with 0 it uses the rows already
 * there. The resolutions, card type and version are read from globals at each query, so they take
 * effect without a reload, while a changed signal does not. The tests therefore set the globals,
 * reload, and then compare the factors of both modes, given by the middle argument.
 */
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "analysis/Vorgabewerte.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

namespace
{

class Aufzskal : public ::testing::Test
{
  protected:
    void SetUp() override { zuruecksetzen(); }
    void TearDown() override { zuruecksetzen(); }
    // The globals outlive the fixture object, so they are reset before and after each test. The
    // reload comes last because it builds the channel table from the cleared sigAufzTyp; earlier,
    // it would keep rows of the previous test.
    static void zuruecksetzen()
    {
        QM4_nummer = nrAktiveAchse = nrAktA = 0;
        trigKanal = 0;
        kartentypNr.fill('0');
        versionNr.fill(';');
        achsAnzahl.fill(2);
        sigAufzTyp.fill(0);
        istAufl.fill(0.0);
        istSigTyp.fill(0);
        for (auto &a : lastDrAufl)
            a.fill(0.0);
        f_sspg = f_s12bit = f_ana_aufl_int = f_ana_aufl_int_15_bit = 0.0;
        NETZACHSEN_EINRICHTEN(0);
        SKAL_FAKTOR_AUFZ(0, 0, 1);
    }
    // Puts signal on channel 0 and reloads the channel table.
    static void signal(int s)
    {
        sigAufzTyp[0] = s;
        SKAL_FAKTOR_AUFZ(0, 0, 1);
    }
};

TEST_F(Aufzskal, SignalsByCardType)
{
    struct Fall {
        int ziffer, signal, antwort;
    };
    // The columns are card type digit, signal and expected answer. The pressure signals 41 and 42
    // are accepted for digit 4 but refused for 3 and 0, and a negative digit or signal yields 0.
    const Fall faelle[] = {
        {4, 41, 1}, {4, 42, 1}, {3, 41, 0}, {0, 42, 0}, {7, 0, 0},  {7, 40, 0}, {8, 40, 1},
        {0, 0, 1},  {6, 20, 1}, {9, 0, 0},  {0, 43, 0}, {-1, 0, 0}, {0, -1, 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(GET_AUFZSIGNAL_EINTRAG(f.ziffer, f.signal), f.antwort) << f.ziffer << " " << f.signal;
}

TEST_F(Aufzskal, FixedScalesByClass)
{
    f_sspg = 0.25;
    f_s12bit = 2.0;
    f_ana_aufl_int_15_bit = 0.5;
    // A resolution of 7.0 appears in none of the expected values, so a fixed scale that wrongly
    // used the axis would show up at once.
    istAufl[0] = 7.0;
    struct Fall {
        int signal;
        double modus1, modus0;
    };
    const Fall faelle[] = {
        {9, 1.0, 1.0},    // digital input: unscaled
        {32, 1.0, 1.0},   // digital output
        {39, 0.25, 0.25}, // internal reference: supply voltage
        {40, 0.25, 0.25}, // supply voltage
        {33, 2.0, 2.0},   // analog output
        {35, 1.0, 2.0},   // analog input
    };
    for (const Fall &f : faelle) {
        signal(f.signal);
        EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), f.modus1) << f.signal;
        EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), f.modus0) << f.signal;
    }
}

TEST_F(Aufzskal, ActualValueResolutionOfTheSignalsAxis)
{
    istAufl = {100.0, 40.0};
    f_ana_aufl_int = 0.001;
    istSigTyp[0] = 5;
    signal(0);
    // Mode 1 multiplies by the internal analog resolution for sensor types 5 and 9: 100.0 * 0.001
    // = 0.1. Types 2 and 10 keep the plain 100.0, as mode 0 does.
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 0.1);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 100.0);
    istSigTyp[0] = 2;
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 100.0);
    istSigTyp[0] = 9;
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 0.1);
    istSigTyp[0] = 10;
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 100.0);
    signal(5); // control difference of the second axis
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 40.0);
    signal(6); // synchronism difference: first axis
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 100.0);
}

TEST_F(Aufzskal, LoadPressureResolution)
{
    // The first index is the axis, the second the pressure. Signal 8 thus takes 5.0, or 5.0 * 0.1
    // = 0.5 in mode 1, and signal 42 takes 7.0.
    lastDrAufl[0] = {2.0, 3.0};
    lastDrAufl[1] = {5.0, 7.0};
    f_ana_aufl_int = 0.1;
    f_ana_aufl_int_15_bit = 0.01;
    kartentypNr[0] = '4';
    signal(8); // pressure 1, second axis
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 5.0);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 0.5);
    signal(42); // pressure 2, second axis
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 7.0);
    // Older pressure cards: the first set of the first axis, whatever the channel.
    versionNr[0] = '6';
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 0.2);
    versionNr[0] = '7';
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 7.0);

    // A channel set up on a pressure card keeps its row until the next reload.
    signal(41);
    // The card type is looked up at the query: type '2' gives 3.0 * 0.01 = 0.03, type '1' gives
    // 3.0 * 0.1 = 0.3, both from the row set up under type '4'.
    kartentypNr[0] = '2';
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 0.03);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 3.0);
    kartentypNr[0] = '1';
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 0.3);
    // On card type '2' the first pressure set uses the 15-bit scale.
    kartentypNr[0] = '2';
    signal(7);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 1, 0), 0.02);
}

TEST_F(Aufzskal, TheChannelTableChangesOnlyOnReload)
{
    istAufl[0] = 50.0;
    f_sspg = 3.0;
    signal(0);
    sigAufzTyp[0] = 40;
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 50.0);
    // The reloading call already answers from the new table, so no second query is needed.
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 1), 3.0);
    EXPECT_EQ(aufzKanalSkal[0], 1);
    EXPECT_EQ(aufzKanalAchse[0], 0);
}

TEST_F(Aufzskal, ReloadFillsEveryChannel)
{
    sigAufzTyp = {0, 3, 9, 33, 34, 99};
    // The reload is asked for channel 3 but fills all six rows. The unknown signal 99 gets the
    // same row and axis as signal 0.
    SKAL_FAKTOR_AUFZ(3, 0, 1);
    EXPECT_EQ(aufzKanalSkal, (ProKanal<int>{13, 14, 0, 11, 11, 13}));
    EXPECT_EQ(aufzKanalAchse, (ProKanal<int>{0, 1, 0, 0, 1, 0}));
}

TEST_F(Aufzskal, ChannelOutsideItsTable)
{
    // With 3.0 on channel 0, the neutral 1.0 cannot come from a neighbouring channel. Channels -1
    // and 6 lie just outside 0 to 5.
    f_sspg = 3.0;
    signal(40);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(-1, 0, 0), 1.0);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(6, 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(6, 1, 1), 1.0);
}

// In a network the resolutions are those of the recorded card's own axes,
// not of network axes 0 and 1.
TEST_F(Aufzskal, ResolutionOfTheRecordedCardsAxisInANetwork)
{
    QM4_nummer = 2;
    NETZACHSEN_EINRICHTEN(1, "3020");
    // Each axis has its own value, so the result names the axis used: card 2 owns indexes 2 and 3,
    // giving 3.0 and 4.0. A result of 1.0 or 2.0 would mean network axes 0 and 1.
    istAufl = {1.0, 2.0, 3.0, 4.0};
    lastDrAufl[0] = {10.0, 11.0};
    lastDrAufl[2] = {30.0, 31.0};
    lastDrAufl[3] = {40.0, 41.0};
    kartentypNr[2] = '4';
    signal(3);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 4.0);
    signal(0);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 3.0);
    signal(42);
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 41.0);
    versionNr[2] = '5';
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 30.0);

    QM4_nummer = 1; // a card without network axes has no resolution to give
    EXPECT_DOUBLE_EQ(SKAL_FAKTOR_AUFZ(0, 0, 0), 1.0);
}

TEST_F(Aufzskal, TriggerLevelIsScaledByItsChannel)
{
    istAufl[0] = 0.5;
    sigAufzTyp[2] = 1;
    trigKanal = 2;
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    int typ = -1, laenge = -1;
    double skal = 0.0;
    // Set after the reload on purpose: the factor must follow the current resolution of the second
    // axis, which signal 1 on trigger channel 2 refers to. Channel 0 would give 0.5 instead.
    istAufl[1] = 0.25;
    ASSERT_NE(SELECT_PAR_INFO(&typ, &laenge, &skal, 178, 0), nullptr);
    EXPECT_DOUBLE_EQ(skal, 0.25);
}

} // namespace
