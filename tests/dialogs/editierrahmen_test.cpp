// The editing-dialog frame, driven through the compliance and valve
// dialogs off line: commits, limits, the field left for Cancel, the set
// switch, the axis ring, the tab order, OK and Cancel with the modified
// flag; and the entry copies on their own.
#include "communication/Linkglobals.h"
#include "dialogs/Eintrittskopie.h"
#include "dialogs/Paramet.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "resources/paramet.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// The control that closes a message with a single button, used as a scripted answer.
constexpr const char *MELDUNG_OK = "TASTE_NEIN";

// One slot with two axes, each with a negative (0) and a positive (1) parameter set, all off line.
// The tests script their steps, run the dialog to its end and then compare the global parameters
// and the modified flag.
class Rahmen : public UiTest
{
  protected:
    void SetUp() override
    {
        // The base class and the default state come first, since the assignments after them would
        // otherwise be overwritten. INIT_NETZ_ACHSEN follows once the axis fields are filled.
        UiTest::SetUp();
        AUSGANGSLAGE();
        sprache = 0;
        anzHwAchsen[0] = 2;
        achsAnzahl[0] = 2;
        achsAktiv[0] = 3;
        INIT_NETZ_ACHSEN();
        nrAktA = 0;
        datenGeaendert.fill('0');
        for (int a = 0; a < 2; ++a)
            for (int s = 0; s < 2; ++s) {
                // Every gain is different: 10 and 10.5 on axis 0, 11 and 11.5 on axis 1, so a
                // value read from a field tells both axis and set. The times differ by axis only,
                // 1 and 2.
                ccGain[a][s] = 10 + a + s * 0.5;
                cciZeit[a][s] = 1 + a;
            }
    }
    void TearDown() override
    {
        // Checked after each test of this fixture, however its dialog was closed. The defaults are
        // then restored so that changed globals don't reach the next test.
        EXPECT_EQ(ereignisseHalten, 0) << "the dialog holds events only while it is open";
        AUSGANGSLAGE();
        UiTest::TearDown();
    }
    static double feld(int panel, int ctrl)
    {
        double v = -1;
        GetCtrlVal(panel, ctrl, &v);
        return v;
    }
};

TEST_F(Rahmen, ATypedValueIsStoredRoundedAndOkMarksTheSlot)
{
    // Typing alone leaves the value in the field; Tab leaves the field and so commits it. The
    // dialog opens on the positive set, which is why the result lands in index 1.
    ScriptAnswers({TypeInto("CC_GAIN", "12.34"), PressKey("Tab"), Press("OK_TASTE")});
    COMPPAR();
    EXPECT_DOUBLE_EQ(ccGain[0][1], 12.34) << "in the positive set";
    EXPECT_DOUBLE_EQ(ccGain[0][0], 10);
    EXPECT_EQ(regParGruppe, 1);
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_DOUBLE_EQ(kommTimeout, 1.0) << "the link time-out is back to normal";
}

TEST_F(Rahmen, OkWithoutAChangeOrWithTheEntryValueBackKeepsTheFlag)
{
    ScriptAnswers({Press("OK_TASTE")});
    COMPPAR();
    EXPECT_EQ(datenGeaendert[0], '0');
    // 20 is committed first and then the entry value 10.5 again. The flag must depend on how the
    // values at OK compare with those on entry, not on whether something was edited in between.
    ScriptAnswers({TypeInto("CC_GAIN", "20"), PressKey("Tab"), TypeInto("CC_GAIN", "10.5"), PressKey("Tab"),
                   Press("OK_TASTE")});
    COMPPAR();
    EXPECT_DOUBLE_EQ(ccGain[0][1], 10.5);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(Rahmen, AValueOutOfRangeIsClampedAndKeepsTheFocus)
{
    int aktiv = 0;
    double imFeld = 0;
    achsname[0] = "Presse";
    // 0 lies below the lower limit of 0.01, so leaving the field brings the message and puts 0.01
    // in the field. Focus and value are read while the dialog is still open.
    ScriptAnswers({TypeInto("CC_ZEIT", "0"), PressKey("Tab"), MELDUNG_OK, Do([](int) {}), Do([&](int p) {
                       aktiv = GetActiveCtrl(p);
                       imFeld = feld(p, P_COMPPAR_CC_ZEIT);
                   }),
                   Press("ABBR_TASTE")});
    COMPPAR();
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Einstellbereich: 0.010000 ... 500.000000\nPresse: Compliance Nachstellzeit")
        << "the range, below it the axis and the parameter";
    EXPECT_EQ(aktiv, P_COMPPAR_CC_ZEIT);
    EXPECT_DOUBLE_EQ(imFeld, 0.01);
    EXPECT_DOUBLE_EQ(cciZeit[0][1], 1) << "Cancel brings the entry value back";
}

TEST_F(Rahmen, AFieldLeftForCancelIsNotRead)
{
    ScriptAnswers({TypeInto("CC_GAIN", "99"), Do([](int p) {
                       // The focus moves before the button is committed, as with a real mouse
                       // press. At that moment 99 is typed but not committed, and the field must
                       // not be taken just because it loses the focus.
                       SetActiveCtrl(p, P_COMPPAR_ABBR_TASTE); // the mouse goes down on Cancel
                       EXPECT_EQ(UserCommit(p, P_COMPPAR_ABBR_TASTE), 1);
                   })});
    COMPPAR();
    EXPECT_DOUBLE_EQ(ccGain[0][1], 10.5);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(Rahmen, AClickOnOkWhileTheFieldRestsIsNotLost)
{
    ScriptAnswers({TypeInto("CC_GAIN", "33"), Do([](int p) {
                       // The same order as for Cancel, with the opposite result: the pending 33
                       // has to be stored before the dialog closes, or OK would lose the input.
                       SetActiveCtrl(p, P_COMPPAR_OK_TASTE);
                       EXPECT_EQ(UserCommit(p, P_COMPPAR_OK_TASTE), 1);
                   })});
    COMPPAR();
    EXPECT_DOUBLE_EQ(ccGain[0][1], 33) << "the field is read first, then OK closes";
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Rahmen, TheSetSwitchShowsAndEditsTheOtherSet)
{
    double negativ = 0;
    std::string gruppe;
    int ring = -1;
    // Index 0 selects the negative set, so the gain field must change from 10.5 to 10. The 4 typed
    // next goes to that set, and Cancel has to restore it although it wasn't the one shown on
    // entry.
    ScriptAnswers({PickIndex("REGDIFF", 0), Do([&](int p) {
                       GetCtrlVal(p, P_COMPPAR_REGDIFF, &ring);
                       negativ = feld(p, P_COMPPAR_CC_GAIN);
                       gruppe = CtrlText(p, P_COMPPAR_REGELPAR);
                   }),
                   TypeInto("CC_GAIN", "4"), PressKey("Tab"), Press("ABBR_TASTE")});
    COMPPAR();
    EXPECT_EQ(ring, 0);
    EXPECT_DOUBLE_EQ(negativ, 10);
    EXPECT_EQ(gruppe, "Regeldifferenz (negativ)");
    // Cancel takes back parameter values but not the chosen set: the selector was 1 on entry and
    // stays 0.
    EXPECT_EQ(regParGruppe, 0) << "the selector followed the switch";
    EXPECT_DOUBLE_EQ(ccGain[0][0], 10) << "Cancel put the negative set back";
}

TEST_F(Rahmen, TheAxisRingShowsTheOtherAxis)
{
    double achse1 = 0;
    int ringAchse = -1;
    // Changing the axis keeps the positive set, so the gain shown is 10 + 1 + 0.5 = 11.5. The time
    // of 7 must then reach axis 1 alone.
    ScriptAnswers({PickIndex("ACHSE", 1), Do([&](int p) {
                       achse1 = feld(p, P_COMPPAR_CC_GAIN);
                       GetCtrlVal(p, P_COMPPAR_ACHSE, &ringAchse);
                   }),
                   TypeInto("CC_ZEIT", "7"), PressKey("Tab"), Press("OK_TASTE")});
    COMPPAR();
    EXPECT_DOUBLE_EQ(achse1, 11.5);
    EXPECT_EQ(ringAchse, 1);
    EXPECT_EQ(nrAktA, 1);
    EXPECT_DOUBLE_EQ(cciZeit[1][1], 7);
    EXPECT_DOUBLE_EQ(cciZeit[0][1], 1);
}

// The hidden focus control of old is the tab order now: Tab from the last
// field lands on OK without pressing it, Shift+Tab from OK on the last
// visible field.
TEST_F(Rahmen, TabLeadsFromTheLastFieldToOkAndBack)
{
    struct Fall {
        void (*dialog)();
        char ventiltyp;
        int letztesFeld;
        int ok;
        int abbr;
    };
    // The valve dialog appears twice because the valve type decides which field is the last
    // visible one: DITHPEGEL for '0', GAIN for '1'.
    const Fall faelle[] = {
        {COMPPAR, '0', P_COMPPAR_CC_ZEIT, P_COMPPAR_OK_TASTE, P_COMPPAR_ABBR_TASTE},
        {VENTPAR, '0', P_VENTPAR1_DITHPEGEL, P_VENTPAR1_OK_TASTE, P_VENTPAR1_ABBR_TASTE},
        {VENTPAR, '1', P_VENTPAR1_GAIN, P_VENTPAR1_OK_TASTE, P_VENTPAR1_ABBR_TASTE},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.letztesFeld);
        // Set before the dialog opens, so that it comes up with the fields of this case.
        ventiltyp[0] = f.ventiltyp;
        int nachTab = 0, nachShiftTab = 0;
        ScriptAnswers({Do([&](int p) {
            SetActiveCtrl(p, f.letztesFeld);
            KeyOn(p, "Tab");
            nachTab = GetActiveCtrl(p);
            KeyOn(p, "Shift+Tab");
            nachShiftTab = GetActiveCtrl(p);
            // Closes the dialog within the same step, which shows that Tab onto OK had not closed
            // it already.
            EXPECT_EQ(UserCommit(p, f.abbr), 1);
        })});
        f.dialog();
        EXPECT_EQ(nachTab, f.ok);
        EXPECT_EQ(nachShiftTab, f.letztesFeld);
        // Proves that the step ran and none was left over for the next case.
        EXPECT_EQ(PendingAnswers(), 0);
    }
}

// Works on the entry copies without a dialog and without the fixture, so it sets and restores the
// default state itself.
TEST(Eintrittskopien, RestoreAndModifiedFlagOverEverySlot)
{
    AUSGANGSLAGE();
    netzBetrieb = 1;
    netzKonfig = "31100000000000002";
    // Three slots with room for two axes each: in the arrays kept by axis, index 2 belongs to slot
    // 1 and index 4 to slot 2.
    for (int k = 0; k < 3; ++k) {
        anzHwAchsen[k] = 2;
        achsAktiv[k] = 1;
        achsAnzahl[k] = 1;
    }
    INIT_NETZ_ACHSEN();
    datenGeaendert.fill('0');
    ventiltyp.fill('0');
    regzufkt[2] = {'0', '0', '0', '0', '0'};
    ccGain[4][1] = 0;
    // The arrays are registered after their start values are set and before the changes, because
    // the state at that point is what later comparison and restoring go back to. Registering by
    // axis or by card decides how an index is turned into a slot.
    Eintrittskopien k;
    k.achsweise(ventiltyp);
    k.achsweise(ccGain);
    k.kartenweise(regzufkt);
    int karte = -1;
    // Confirms that axis 2 lies in slot 1 before the expected flags rely on it.
    ASSERT_EQ(QM4_NR_ACHS_NR(&karte, nullptr, nullptr, 2, 0), 1);
    ASSERT_EQ(karte, 1);
    ventiltyp[2] = '1';      // an axis of slot 1
    regzufkt[2][0] = '1';    // slot 2 itself
    ccGain[4][1] = 3;        // slot 2's axis
    ccGain[4][1] = 0;        // and set back
    EXPECT_TRUE(k.achseGeaendert(2));
    // The gain of axis 4 is back at its entry value, and the change to its slot's own regzufkt
    // doesn't count as a change of the axis.
    EXPECT_FALSE(k.achseGeaendert(4));
    // Has to run before the values are put back, since afterwards nothing differs from the copies.
    k.geaendertMarkieren();
    // Slot 1 is marked through ventiltyp[2] and slot 2 through regzufkt[2] alone, as the gain
    // there was set back; slots 0 and 3 keep '0'.
    EXPECT_EQ(std::string(datenGeaendert.begin(), datenGeaendert.begin() + 4), "0110");
    k.zuruecksetzen();
    EXPECT_EQ(ventiltyp[2], '0');
    EXPECT_EQ(regzufkt[2][0], '0');
    AUSGANGSLAGE();
}

} // namespace
