// The joystick dialog against a card on the emulator and off line: values
// in tenths of a percent on the wire, the range rule, the curve on the
// graph, a card that comes on line while the dialog is open, OK and
// Cancel; and its look in German and English.
#include "communication/Linkglobals.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/UiGraph.h"
#include "resources/zuordnung.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// Drives the joystick dialog with scripted user steps and checks what it leaves in the axis
// globals, on the emulated card and on the graph. The steps must be queued with ScriptAnswers
// before JOYST_PAR is called, because they run while it is open; checks after the call see the
// state left by OK or Cancel, and checks inside a Do step see the dialog still open. The tests
// share the fixture's starting values, so expected plot counts and flags depend on SetUp.
constexpr int C_LESEN = 0xD2;
constexpr int OFFSET_CODE = 0x29, X_CODE = 0x2A, KABEL_CODE = 0x2C;

// Starts from -1, so a count that was never filled in cannot match an expected number of plots.
int plots(int p)
{
    int n = -1;
    GraphNumPlots(p, P_JOYSTPAR_GRAPH, &n);
    return n;
}

class JoystickDialog : public DialogStrecke
{
  protected:
    JoystickDialog() : DialogStrecke(mitJoystickEingang()) {}
    void SetUp() override
    {
        DialogStrecke::SetUp();
        // Values are tenths of a percent: X 100 shows as 10 and Y 400 as 40. Tests that type a
        // value back rely on these numbers.
        for (int a = 0; a < 2; ++a) {
            joystOff[a] = 0;
            joystX[a] = 100;
            joystY[a] = 400;
            joystKabelTe[a] = '0';
            achsname[a] = "<<DEFAULT>>";
        }
        // Runs over 0x2B as well, between X_CODE and KABEL_CODE. The log is cleared last, so exact
        // message counts cover only what follows the setup.
        for (int code = OFFSET_CODE; code <= KABEL_CODE; ++code)
            aufKarteSetzen(0, C_LESEN, code, "0");
        link.emu.clearLog();
    }
};

TEST_F(JoystickDialog, AnOffsetInPercentGoesToTheCardInTenthsAndOkSaves)
{
    // 12.5 percent times ten gives 125, both in joystOff and as text on the card. OK is seen as
    // one 0xA4 and no 0xA5.
    ScriptAnswers({TypeInto("OFFSET", "12.5"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE")});
    JOYST_PAR();
    EXPECT_EQ(joystOff[0], 125);
    EXPECT_EQ(aufKarte(0, C_LESEN, OFFSET_CODE), "125");
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(received(0xA5), 0);
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_DOUBLE_EQ(kommTimeout, 1.0);
}

TEST_F(JoystickDialog, AnOffsetOutOfRangeIsClampedSentAndCancelRestoresIt)
{
    // -60 lies below the limit of -50, so the range message must be answered before the script can
    // go on. The clamped -500 is checked inside the dialog because Cancel puts joystOff back to 0.
    ScriptAnswers({TypeInto("OFFSET", "-60"), PressKey("Tab"), MELDUNG_OK, ruhen(), ruhen(),
                   Do([](int p) {
                       double v = 0;
                       GetCtrlVal(p, P_JOYSTPAR_OFFSET, &v);
                       EXPECT_DOUBLE_EQ(v, -50.0);
                       EXPECT_EQ(joystOff[0], -500);
                   }),
                   Press("ABBR_TASTE")});
    JOYST_PAR();
    ASSERT_FALSE(meldungen().empty());
    EXPECT_EQ(meldungen().front(), "Einstellbereich: -50.000000 ... 50.000000\nAchse1: Joystick Offset");
    EXPECT_EQ(aufKarte(0, C_LESEN, OFFSET_CODE), "-500") << "the clamped value was sent";
    EXPECT_EQ(joystOff[0], 0) << "Cancel restored it";
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(JoystickDialog, TheCableMonitoringDrawsTheBandsAndIsSent)
{
    // Switching on, off and on again proves that a redraw replaces the old plots: 6, then 10, then
    // 6 again, not a growing sum.
    ScriptAnswers({Do([](int p) { EXPECT_EQ(plots(p), 1 + 5) << "centre line and five segments"; }),
                   PickIndex("KABTEST", 1), ruhen(),
                   Do([](int p) { EXPECT_EQ(plots(p), 1 + 2 + 7) << "two band lines, seven segments"; }),
                   PickIndex("KABTEST", 0), ruhen(),
                   Do([](int p) { EXPECT_EQ(plots(p), 1 + 5); }),
                   PickIndex("KABTEST", 1), ruhen(), Press("OK_TASTE")});
    JOYST_PAR();
    EXPECT_EQ(joystKabelTe[0], '1');
    EXPECT_EQ(aufKarte(0, C_LESEN, KABEL_CODE), "1");
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(JoystickDialog, AValueSetBackBeforeOkLeavesTheFlag)
{
    // X goes from 100 to 200 and back to 100. The change flag follows the final value against the
    // entry value, not the edits between, yet OK still sends its 0xA4.
    ScriptAnswers({TypeInto("X", "20"), PressKey("Tab"), ruhen(), ruhen(), TypeInto("X", "10"), PressKey("Tab"),
                   ruhen(), ruhen(), Press("OK_TASTE")});
    JOYST_PAR();
    EXPECT_EQ(joystX[0], 100);
    EXPECT_EQ(aufKarte(0, C_LESEN, X_CODE), "100");
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(JoystickDialog, ACardThatComesOnLineWhileOpenGetsTheChanges)
{
    // The dialog opens with the axis off line; the first step sets the flag from inside, so the
    // later offset of 10 percent must arrive as 100.
    onlineFlag[0] = '0';
    ScriptAnswers({Do([](int) { onlineFlag[0] = '1'; }), ruhen(), TypeInto("OFFSET", "10"), PressKey("Tab"),
                   ruhen(), ruhen(), Press("OK_TASTE")});
    JOYST_PAR();
    EXPECT_EQ(aufKarte(0, C_LESEN, OFFSET_CODE), "100");
    EXPECT_EQ(received(0xA4), 1);
}

TEST_F(JoystickDialog, OffLineNothingIsSentAndOkMarksTheChange)
{
    // An empty fromPc() shows that no byte left the program, while the change is still kept as 555
    // and flagged.
    onlineFlag[0] = '0';
    ScriptAnswers({TypeInto("Y", "55.5"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE")});
    JOYST_PAR();
    EXPECT_EQ(joystY[0], 555);
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(JoystickDialog, ScreenshotsInGermanAndEnglish)
{
    onlineFlag[0] = '0';
    joystOff[0] = -100;
    joystKabelTe[0] = '1';
    // Both passes use the same offset and monitoring values; closing with Cancel leaves them as
    // they were for the second language.
    for (int s : {0, 1}) {
        sprache = s;
        // The offset of -10 and the cable monitoring with its bands on the
        // picture, every text whole.
        ScriptAnswers({Do([s](int p) {
                           const char *datei = s ? "joystick_en.png" : "joystick_de.png";
                           EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
                           double offset = 0;
                           GetCtrlVal(p, P_JOYSTPAR_OFFSET, &offset);
                           EXPECT_DOUBLE_EQ(offset, -10.0);
                           int kabel = -1;
                           GetCtrlVal(p, P_JOYSTPAR_KABTEST, &kabel);
                           EXPECT_EQ(kabel, 1);
                           EXPECT_EQ(plots(p), 1 + 2 + 7) << "two band lines, seven segments";
                       }),
                       Press("ABBR_TASTE")});
        JOYST_PAR();
    }
}

} // namespace
