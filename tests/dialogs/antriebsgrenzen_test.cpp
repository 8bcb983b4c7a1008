// The drive-limits dialog against a card on the emulator and off line:
// values sent to their own axis at once, the fitting of the test-run
// values when an axis is left and on OK, the limits of the fields, the
// profile note around the save, OK and Cancel; its look in German and
// English.
#include "communication/Linkglobals.h"
#include "dialogs/Paramet.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parfile.h"
#include "resources/paramet.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

constexpr int GRUPPE_H_LESEN = 0xD7;

class Grenzen : public Dialogstrecke
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        for (int a = 0; a < 2; ++a) {
            agesch[a] = 100;
            abesch[a] = 1000;
            heilv[a] = 50;
            hschlv[a] = 10;
            hbesch[a] = 500;
            rsuchv[a] = 20;
            rsaltv[a] = 5;
            negWegBegr[a] = -100;
            posWegBegr[a] = 100;
            cbegr[a] = 1;
            cref[a] = 0;
            lastDrBegr[a] = 0;
            istSigTyp[a] = 0;
            regGeschw[a] = 50;
            regBeschl[a] = regVerzoeg[a] = 500;
            regPos1[a] = 0;
            regPos2[a] = 10;
        }
    }
    void TearDown() override
    {
        istSigTyp.fill(0);
        Dialogstrecke::TearDown();
    }
    static int notizen()
    {
        int n = 0;
        for (const ShownWindow &w : ShownWindows())
            n += w.kind == -1 ? 1 : 0;
        return n;
    }
};

// Lowering the top speed of axis 0 below its test-run speed and choosing
// axis 1 asks to fit; OK fits and writes groups F and H of axis 0 before
// axis 1 is shown; a value of axis 1 goes only to axis 1; OK saves.
TEST_F(Grenzen, LeavingAnAxisFitsItsTestRunValuesAndOkSaves)
{
    ScriptAnswers({TypeInto("AGESCH", "30"), PressKey("Tab"), ruhen(), ruhen(), Do([&](int) {
                       EXPECT_EQ(aufKarte(0, GRUPPE_H_LESEN, '$'), "30000") << "sent at once";
                       link.emu.clearLog();
                   }),
                   PickIndex("ACHSE", 1), FRAGE_OK, ruhen(), Do([&](int) {
                       EXPECT_EQ(befehle(0xC0, 0xCF), "C5 C7 C1") << "group F, then H, of the axis left, then axis 1 selected";
                       EXPECT_EQ(aufKarte(0, 0xD5, '$'), "30000") << "axis 0's test-run speed fitted";
                   }),
                   TypeInto("HSCHLV", "12.5"), PressKey("Return"), ruhen(), ruhen(), Press("OK_TASTE")});
    ANTRIEB_BEGRENZ();
    EXPECT_DOUBLE_EQ(regGeschw[0], 30);
    EXPECT_DOUBLE_EQ(heilv[0], 30) << "the manual speed above the new limit as well";
    EXPECT_DOUBLE_EQ(regGeschw[1], 50) << "the other axis is not fitted";
    EXPECT_DOUBLE_EQ(hschlv[1], 12.5);
    EXPECT_EQ(aufKarte(1, GRUPPE_H_LESEN, '!'), "12500");
    EXPECT_NE(aufKarte(0, GRUPPE_H_LESEN, '!'), "12500") << "axis 0 keeps its creep speed";
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(received(0xA5), 0);
    EXPECT_EQ(notizen(), 1) << "the profile note around the save";
    EXPECT_EQ(meldStapelIndex, -1) << "and removed again";
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Grenzen, DecliningTheFittingKeepsTheAxisAndCancelRestoresEverything)
{
    ScriptAnswers({TypeInto("AGESCH", "30"), PressKey("Tab"), ruhen(), ruhen(), PickIndex("ACHSE", 1),
                   FRAGE_ABBR, ruhen(), Do([](int p) {
                       int achse = -1;
                       GetCtrlVal(p, P_ANTRIEB1_ACHSE, &achse);
                       EXPECT_EQ(achse, 0);
                       EXPECT_EQ(nrAktA, 0);
                   }),
                   Press("OK_TASTE"), FRAGE_ABBR, ruhen(), Press("ABBR_TASTE")});
    ANTRIEB_BEGRENZ();
    EXPECT_DOUBLE_EQ(agesch[0], 100) << "Cancel restored the limit";
    EXPECT_DOUBLE_EQ(regGeschw[0], 50);
    EXPECT_EQ(received(0xA4), 0) << "OK was refused with the fitting";
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(datenGeaendert[0], '0');
}

// Only the fitting on OK changes anything, and only a test-run value: the
// card is still marked modified, and the fitted value went to the card.
TEST_F(Grenzen, AFittingOnOkAloneMarksTheSlotModified)
{
    regGeschw[0] = 150;
    ScriptAnswers({Press("OK_TASTE"), FRAGE_OK});
    ANTRIEB_BEGRENZ();
    EXPECT_DOUBLE_EQ(regGeschw[0], 100);
    EXPECT_EQ(aufKarte(0, 0xD5, '$'), "100000");
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_EQ(meldStapelIndex, -1);
}

// A value outside a field's range is clamped to the nearest multiple of
// the step inside it, also where the limit itself is no multiple.
TEST_F(Grenzen, OutOfRangeValuesBecomeTheNearestStepInside)
{
    struct Fall {
        const char *feld;
        const char *eingabe;
        double *wert;
        double erwartet;
    };
    agesch[0] = 123.45;
    istSigTyp[0] = 4; // analog: 1270 steps of the resolution at most
    istAufl[0] = 0.00099;
    abesch[0] = 1000.05;
    const Fall faelle[] = {
        {"HEILV", "200", &heilv[0], 123.4},
        {"ABESCH", "5", &abesch[0], 1.2},
        {"HBESCH", "2000", &hbesch[0], 1000},
    };
    for (const Fall &f : faelle) {
        double gesehen = 0;
        ScriptAnswers({TypeInto(f.feld, f.eingabe), PressKey("Return"), MELDUNG_OK, ruhen(), ruhen(),
                       Do([&](int) { gesehen = *f.wert; }), Press("ABBR_TASTE")});
        ANTRIEB_BEGRENZ();
        EXPECT_NEAR(gesehen, f.erwartet, 1e-9) << f.feld;
    }
}

TEST_F(Grenzen, WithoutReferenceSwitchAndStrokeLimitTheirFieldsAreDimmed)
{
    istSigTyp[0] = 1; // a digital sensor without reference switch
    cbegr[0] = 0;
    double rsuch = -1;
    int dimmRsuch = 0, dimmNeg = 0, dimmNegDanach = 1;
    ScriptAnswers({Do([&](int p) {
                       GetCtrlVal(p, P_ANTRIEB1_RSUCHV, &rsuch);
                       GetCtrlAttribute(p, P_ANTRIEB1_RSUCHV, Attr::Dimmed, &dimmRsuch);
                       GetCtrlAttribute(p, P_ANTRIEB1_NBEGR, Attr::Dimmed, &dimmNeg);
                   }),
                   Press("CBEGS"), ruhen(),
                   Do([&](int p) { GetCtrlAttribute(p, P_ANTRIEB1_NBEGR, Attr::Dimmed, &dimmNegDanach); }),
                   Press("OK_TASTE")});
    ANTRIEB_BEGRENZ();
    EXPECT_DOUBLE_EQ(rsuch, 0);
    EXPECT_EQ(dimmRsuch, 1);
    EXPECT_DOUBLE_EQ(rsuchv[0], 20) << "the stored value stays";
    EXPECT_EQ(dimmNeg, 1);
    EXPECT_EQ(dimmNegDanach, 0) << "switching the limitation on enables the fields at once";
    EXPECT_EQ(cbegr[0], 1);
    EXPECT_EQ(aufKarte(0, 0xD8, '!'), "1") << "group I sent";
}

// The hidden focus stop before OK is passed by: Tab from the stroke
// limitation lands on OK, Shift+Tab from OK back on it, with the
// load-pressure field shown or not.
TEST_F(Grenzen, TabFromTheLastSwitchLandsOnOkAndBack)
{
    const char typVorher = kartentypNr[0], zusatzVorher = regzufkt[0][0];
    for (const bool lastdruck : {false, true}) {
        SCOPED_TRACE(lastdruck ? "load-pressure limit shown" : "hidden");
        kartentypNr[0] = lastdruck ? '2' : typVorher;
        regzufkt[0][0] = lastdruck ? '1' : '0';
        int nachTab = 0, nachShiftTab = 0, ldr = -1;
        ScriptAnswers({Do([&](int p) {
            GetCtrlAttribute(p, P_ANTRIEB1_LDRBEGR, Attr::Visible, &ldr);
            EXPECT_EQ(SetActiveCtrl(p, P_ANTRIEB1_CBEGS), 0);
            KeyOn(p, "Tab");
            nachTab = GetActiveCtrl(p);
            KeyOn(p, "Shift+Tab");
            nachShiftTab = GetActiveCtrl(p);
            EXPECT_EQ(UserCommit(p, P_ANTRIEB1_ABBR_TASTE), 1);
        })});
        ANTRIEB_BEGRENZ();
        EXPECT_EQ(ldr, lastdruck ? 1 : 0);
        EXPECT_EQ(nachTab, P_ANTRIEB1_OK_TASTE);
        EXPECT_EQ(nachShiftTab, P_ANTRIEB1_CBEGS);
    }
    kartentypNr[0] = typVorher;
    regzufkt[0][0] = zusatzVorher;
}

TEST_F(Grenzen, OffLineNothingIsSentAndOkMarksTheSlot)
{
    onlineFlag[0] = '0';
    ScriptAnswers({TypeInto("HBESCH", "400"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE")});
    ANTRIEB_BEGRENZ();
    EXPECT_DOUBLE_EQ(hbesch[0], 400);
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_EQ(meldStapelIndex, -1);
}

TEST_F(Grenzen, ScreenshotsInGermanAndEnglish)
{
    kartentypNr[0] = '2';
    regzufkt[0][0] = '1';
    // With the load-pressure limit shown, every text whole.
    for (int s : {0, 1}) {
        sprache = s;
        ScriptAnswers({Do([s](int p) {
            const char *datei = s ? "antriebsgrenzen_en.png" : "antriebsgrenzen_de.png";
            EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
            int ldr = -1;
            GetCtrlAttribute(p, P_ANTRIEB1_LDRBEGR, Attr::Visible, &ldr);
            EXPECT_EQ(ldr, 1) << "the load-pressure limit on the picture";
            EXPECT_EQ(CtrlLabel(p, P_ANTRIEB1_ABBR_TASTE), s ? "__Cancel" : "__Abbrechen");
            EXPECT_EQ(UserCommit(p, P_ANTRIEB1_ABBR_TASTE), 1);
        })});
        ANTRIEB_BEGRENZ();
    }
    regzufkt[0][0] = '0';
}

// Axis 1 chosen under a wrong echo of its selection: `mal` the answers
// hit (three: one selection failed, sent again after the
// resynchronisation), -1 every one. Axis 1's own values are shown, and
// once its edit goes to axis 1 alone; always, the link error takes the
// card off line.
using GrenzenAuswahl = Auswahlfall<Grenzen>;

TEST_P(GrenzenAuswahl, TheAxisChosenIsShownAndEditedEvenWhenItsSelectionFailed)
{
    sprache = 1;
    const bool bleibt = immer();
    agesch[1] = 200;
    gewaehlteKarte = gewaehlteAchse = 0; // the card addresses axis 0
    const auto vorher0 = aufKarte(0, GRUPPE_H_LESEN, '!');
    double gezeigt = -1;
    std::vector<Answer> a{Do([this](int) {
                              link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
                          }),
                          PickIndex("ACHSE", 1)};
    if (bleibt)
        a.push_back(Press(MELDUNG_OK));
    a.insert(a.end(), {ruhen(), Do([&](int p) { GetCtrlVal(p, P_ANTRIEB1_AGESCH, &gezeigt); }),
                       TypeInto("HSCHLV", "12.5"), PressKey("Return"), ruhen(), ruhen(),
                       Press("ABBR_TASTE")});
    ScriptAnswers(a);
    ANTRIEB_BEGRENZ();
    EXPECT_GT(link.emu.faultHits(0), 0) << "the selection was hit";
    link.emu.clearFaults();
    EXPECT_DOUBLE_EQ(gezeigt, 200) << "axis 1's top speed, not axis 0's";
    EXPECT_EQ(aufKarte(0, GRUPPE_H_LESEN, '!'), vorher0) << "nothing lands on the axis left behind";
    if (!bleibt) {
        EXPECT_EQ(aufKarte(1, GRUPPE_H_LESEN, '!'), "12500") << "the edit on its own axis";
    }
    const bool gemeldet = LINKFEHLER_GEZEIGT();
    EXPECT_EQ(gemeldet, bleibt);
    EXPECT_EQ(onlineFlag[0], bleibt ? '0' : '1');
}

INSTANTIATE_TEST_SUITE_P(Auswahl, GrenzenAuswahl, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace
