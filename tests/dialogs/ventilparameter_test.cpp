// The valve dialog against a card on the emulator and off line: values
// sent at once, the range and Imin-below-Imax rules, the drive words of
// open loop, OK and Cancel; and its look in German and English.
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "dialogs/Paramet.h"
#include "dialogs/Ventillogik.h"
#include "emulator/ModelCard.h"
#include "parameter/Parfile.h"
#include "platform/Zeit.h"
#include "resources/paramet.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Dialogwerte.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// Each test queues its answers with ScriptAnswers before it calls VENTPAR, because the dialog
// takes them while that call runs. Afterwards the test compares three things: the program's
// globals, the values on the card and the commands that were sent.
class Ventil : public Dialogstrecke
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        VENTILDIALOG_WERTE();
        // Cleared last, so that the counts and command lists in the tests start with the dialog's
        // own traffic and not with what the set-up sent.
        link.emu.clearLog();
    }
};

TEST_F(Ventil, ACurrentOutOfRangeIsClampedSentAtOnceAndOkSavesTheCard)
{
    // 951 is one above the limit of 950. Tab commits the field and raises the range message, which
    // has to be answered before OK can be pressed.
    ScriptAnswers({TypeInto("STROMA_1", "951"), PressKey("Tab"), MELDUNG_OK, Do([](int) {}),
                   Press("OK_TASTE")});
    VENTPAR();
    ASSERT_NE(LastMessage(), nullptr);
    // Comparing the whole list also proves that OK raised no second message.
    EXPECT_EQ(meldungen(), std::vector<std::string>{"Einstellbereich: 0.000000 ... 950.000000\nAchse1: Imin A"});
    EXPECT_DOUBLE_EQ(imin_A[0], 950);
    // 950 mA / 0.5 mA = 1900, so the card got the clamped value and not the typed 951.
    EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, '!'), "1900") << "in card units of 0.5 mA";
    // 0xA4 saves and 0xA5 brings the card's own set back. OK must send the first and not the
    // second; the Cancel tests expect the reverse.
    EXPECT_EQ(received(0xA4), 1) << "the EEPROM save after the value";
    EXPECT_EQ(received(0xA5), 0);
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_EQ(betriebsModus[0], '0') << "the axis is back in automatic";
}

TEST_F(Ventil, ImaxEqualToIminIsSetToItAndOkStaysRefused)
{
    // Imin A stands at 100, so an Imax of 100 already breaks the rule. The correction sets Imax to
    // that same 100, which leaves the pair invalid: OK is refused with a second message, the
    // dialog stays open and Cancel has to end it.
    ScriptAnswers({TypeInto("STROMA_2", "100"), PressKey("Tab"), MELDUNG_OK, Do([](int) {}),
                   Press("OK_TASTE"), MELDUNG_OK, Do([](int) {}), Press("ABBR_TASTE")});
    VENTPAR();
    const std::vector<std::string> texte = meldungen();
    // Stops the test here if messages are missing, since texte[0] and back() must not be used on
    // an empty list.
    ASSERT_GE(texte.size(), 2u);
    // The short text names both currents below it.
    const std::string kurz = "Imin sollte kleiner sein als Imax\nImin A: 100.000000; Imax A: 100.000000";
    EXPECT_EQ(texte[0], kurz);
    EXPECT_EQ(texte.back(), kurz) << "OK refused with the short message";
    EXPECT_DOUBLE_EQ(imax_A[0], 1000) << "Cancel restored it";
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(received(0xA5), 1);
}

TEST_F(Ventil, TheEscapeKeyIsCancel)
{
    // The last answer only ends a dialog that the key left open.
    ScriptAnswers({TypeInto("STROMA_1", "200"), PressKey("Return"), ruhen(), ruhen(), PressKey("Escape"),
                   Do([](int p) {
                       ADD_FAILURE() << "Escape left the dialog open";
                       UserCommit(p, P_VENTPAR1_ABBR_TASTE);
                   })});
    VENTPAR();
    // One answer left over is the fallback step, which proves that Escape closed the dialog by
    // itself. It is then cleared so that it cannot be played into a later dialog.
    EXPECT_EQ(PendingAnswers(), 1);
    ClearAnswers();
    // 200 mA / 0.5 mA = 400. The value was sent when Return committed it, before Escape, so Cancel
    // has to undo something the card already holds.
    EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, '!'), "400") << "the typed value reached the card";
    EXPECT_DOUBLE_EQ(imin_A[0], 100) << "and was thrown away";
    EXPECT_EQ(received(0xA4), 0) << "nothing saved";
    EXPECT_EQ(received(0xA5), 1) << "the card's own set back";
}

TEST_F(Ventil, DitherFrequencySnapsToTheGrid)
{
    double inkrement = 0;
    // The increment is read inside an answer, while the panel is still open, and after two rest
    // steps that let the commit take effect.
    ScriptAnswers({TypeInto("DITHFREQ", "57"), PressKey("Tab"), ruhen(), ruhen(), Do([&](int p) {
                       GetCtrlAttribute(p, P_VENTPAR1_DITHFREQ, Attr::Increment, &inkrement);
                   }),
                   Press("OK_TASTE")});
    VENTPAR();
    EXPECT_DOUBLE_EQ(ditherFreq[0], 60);
    EXPECT_DOUBLE_EQ(inkrement, 11);
    // The typed 57 became 60, and 60 / 2 = 30 is what the card receives.
    EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, '('), "30") << "in control cycles of 2";
}

// With the controller switched off, the first choice of a current field
// gives the valve its drive word; choosing the same field again does not,
// and only an Imax field gives the full word.
TEST_F(Ventil, DriveWordsOfOpenLoop)
{
    std::vector<std::pair<int, int>> worte;
    std::vector<emu::Mode> modi;
    // Takes a snapshot of both drive words and the card's mode after each field choice, so the two
    // lists run in step.
    auto merken = Do([&](int) {
        worte.emplace_back(stromAsend[0], stromBsend[0]);
        modi.push_back(karte().modes().mode());
    });
    // The -7 is a marker. The first choice leaves word A at 1, and a repeated choice that wrote 1
    // again would go unnoticed; with the marker in place, any rewrite shows.
    ScriptAnswers({PickIndex("REGLEREA", 0), FRAGE_OK, Do([](int) {}),
                   TypeInto("STROMA_1", "200"), PressKey("Return"), ruhen(), ruhen(), merken,
                   Do([&](int) { stromAsend[0] = -7; }),
                   TypeInto("STROMA_1", "210"), PressKey("Return"), ruhen(), ruhen(), merken,
                   TypeInto("STROMA_2", "900"), PressKey("Return"), ruhen(), ruhen(), merken,
                   TypeInto("STROMB_2", "800"), PressKey("Return"), ruhen(), ruhen(), merken,
                   Press("ABBR_TASTE")});
    VENTPAR();
    // In order: Imin A gives 1, Imin A again leaves the marker, Imax A gives 1024, and Imax B
    // gives 1024 on side B while word A goes back to 0.
    const std::vector<std::pair<int, int>> erwartet = {{1, 0}, {-7, 0}, {1024, 0}, {0, 1024}};
    EXPECT_EQ(worte, erwartet);
    EXPECT_EQ(befehle(0xB4, 0xB4), "B4 B4 B4 B4 B4 B4 B4")
        << "the controller of both axes off, three drive words (none for the repeated choice), both back on";
    EXPECT_EQ(modi, std::vector<emu::Mode>(4, emu::Mode::OpenLoop));
    // Read after VENTPAR has returned, whereas the four snapshots were taken with the dialog open.
    EXPECT_EQ(karte().modes().mode(), emu::Mode::Automatic);
    EXPECT_EQ(karte().modes().refusals(), 0) << "the card took every step of both mode switches";
    EXPECT_DOUBLE_EQ(imin_A[0], 100) << "Cancel restored the currents";
    EXPECT_EQ(reglerEin[0], 1);
    EXPECT_EQ(betriebsModus[0], '0') << "Cancel returns the axis to automatic";
    EXPECT_EQ(received(0xA5), 1);
}

TEST_F(Ventil, AControlValveShowsOnlyOffsetAndRangeInTheUpperPlace)
{
    // Must be set before VENTPAR, as the dialog chooses its visible fields by valve type.
    ventiltyp[0] = '1';
    // The two visibility flags start at the opposite of what is expected, so a read that fails
    // cannot pass.
    int obenRv = 0, sichtbarPv = 1, sichtbarRv = 0;
    ScriptAnswers({Do([&](int p) {
        GetCtrlAttribute(p, P_VENTPAR1_TEXTRV, Attr::Top, &obenRv);
        GetCtrlAttribute(p, P_VENTPAR1_STROMA_1, Attr::Visible, &sichtbarPv);
        GetCtrlAttribute(p, P_VENTPAR1_OFFSET, Attr::Visible, &sichtbarRv);
        EXPECT_TRUE(SaveScreenshot(p, "ventilparameter_regelventil.png"));
        EXPECT_EQ(UserCommit(p, P_VENTPAR1_ABBR_TASTE), 1);
    })});
    VENTPAR();
    EXPECT_LE(obenRv, 160);
    EXPECT_EQ(sichtbarPv, 0);
    EXPECT_EQ(sichtbarRv, 1);
}

TEST_F(Ventil, OffLineNothingIsSentAndOkMarksTheSlot)
{
    onlineFlag[0] = '0';
    link.emu.clearLog();
    ScriptAnswers({TypeInto("STROMB_1", "300"), PressKey("Tab"), Press("OK_TASTE")});
    VENTPAR();
    EXPECT_DOUBLE_EQ(imin_B[0], 300);
    // An empty log covers the save as well as the value: OK off line changes the program's data
    // and marks the slot, without a byte to the card.
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Ventil, ScreenshotsInGermanAndEnglish)
{
    // A proportional valve: its currents, not the control valve's offset,
    // every text whole.
    for (int s : {0, 1}) {
        // Set before the dialog opens, so its texts are built in this language. Each round ends
        // with Cancel, which is why Imin A is 100 again in the second.
        sprache = s;
        ScriptAnswers({Do([s](int p) {
            const char *datei = s ? "ventilparameter_en.png" : "ventilparameter_de.png";
            EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
            int strom = -1, offset = -1;
            GetCtrlAttribute(p, P_VENTPAR1_STROMA_1, Attr::Visible, &strom);
            GetCtrlAttribute(p, P_VENTPAR1_OFFSET, Attr::Visible, &offset);
            EXPECT_EQ(strom, 1);
            EXPECT_EQ(offset, 0);
            double imin = 0;
            GetCtrlVal(p, P_VENTPAR1_STROMA_1, &imin);
            EXPECT_DOUBLE_EQ(imin, 100) << "Imin A as set";
            EXPECT_EQ(CtrlLabel(p, P_VENTPAR1_ABBR_TASTE), s ? "__Cancel" : "__Abbrechen");
            EXPECT_EQ(UserCommit(p, P_VENTPAR1_ABBR_TASTE), 1);
        })});
        VENTPAR();
    }
}

TEST(Ventillogik, LimitsByteCodesAndFlags)
{
    // With the first argument true, the limit keeps a distance of 2 from the other current: 5
    // gives 7 and 1802 gives 1800. The edge cases 0 and 2 come back unchanged. With false, the
    // results are the fixed ends 0 and 2002.
    EXPECT_DOUBLE_EQ(STROM_UNTERGRENZE(true, 0), 0);
    EXPECT_DOUBLE_EQ(STROM_UNTERGRENZE(true, 5), 7);
    EXPECT_DOUBLE_EQ(STROM_UNTERGRENZE(false, 5), 0);
    EXPECT_DOUBLE_EQ(STROM_OBERGRENZE(true, 1802), 1800);
    EXPECT_DOUBLE_EQ(STROM_OBERGRENZE(true, 2), 2);
    EXPECT_DOUBLE_EQ(STROM_OBERGRENZE(false, 0), 2002);
    // The code is the number plus one as a character: 32 gives 33, '!', and 39 gives 40, '('. 40
    // is past the end and gives 0.
    EXPECT_EQ(VENTIL_BYTECODE(32), '!');
    EXPECT_EQ(VENTIL_BYTECODE(39), '(');
    EXPECT_EQ(VENTIL_BYTECODE(40), 0);
    // The object remembers the last flag, so the order of these calls matters: waehlen returns
    // true when the flag differs from the one before.
    LetztesStromfeld l;
    EXPECT_TRUE(l.waehlen(STROMFELD_MERKER(32)));
    EXPECT_FALSE(l.waehlen(STROMFELD_MERKER(36))) << "offset shares Imin A's flag";
    EXPECT_TRUE(l.waehlen(STROMFELD_MERKER(33)));
    // Equal currents count as a violation whichever way the third argument is set; 99 below 100 is
    // accepted.
    EXPECT_TRUE(IMIN_IMAX_VERLETZT(100, 100, true));
    EXPECT_TRUE(IMIN_IMAX_VERLETZT(100, 100, false));
    EXPECT_FALSE(IMIN_IMAX_VERLETZT(99, 100, true));
}

} // namespace
