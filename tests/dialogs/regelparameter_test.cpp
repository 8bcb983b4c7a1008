// The controller dialog against a card on the emulator and off line: the
// gains of both sets and the test values sent as they change, their
// limits, OK and Cancel; the test travel: the card put in test mode, the
// axis moved to a position until the card reports its end, a move broken
// by the other position, the inputs of an older card forced and given
// back; its look in German and English.
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "platform/Zeit.h"
#include "resources/regler.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Dialogwerte.h"
#include "tests/support/Textbreite.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace uitest;

namespace
{

// These codes go to aufKarte and aufKarteSetzen together with a parameter character, and the pair
// picks the value on the card; for the gains of group E a last argument picks the set.
constexpr int GRUPPE_E = 0xD4;
constexpr int GRUPPE_F = 0xD5;
constexpr int GRUPPE_K = 0xD9;

// The start value -1 is neither state of a button, so a read that leaves v alone cannot pass for 0
// or 1.
int wert(int p, int ctrl)
{
    int v = -1;
    GetCtrlVal(p, ctrl, &v);
    return v;
}

// Runs the dialog against the emulated card. A test queues its answers with ScriptAnswers, REGPAR
// then works through them until one closes the dialog, and the checks afterwards read the globals,
// the card's values and the bytes the PC sent.
class Regelparameter : public Dialogstrecke
{
  protected:
    // The base class comes first because the emulator it provides is used right after. The cast
    // limits the time scale to a ModelCard; another kind of card is left as it is.
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        REGLERDIALOG_WERTE();
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            if (auto *m = dynamic_cast<emu::ModelCard *>(&c))
                m->testTimeScale() = 50.0;
        });
    }
    // Operating mode and version are globals that tests here alter, so they are put back before
    // the base class takes its part down.
    void TearDown() override
    {
        betriebsModus.fill('0');
        versionNr[0] = ';';
        Dialogstrecke::TearDown();
    }
    // Group F of axis 0 on the card in raw units (resolution 0.001).
    void fahrwerteAufKarte(const char *pos1, const char *pos2, const char *geschw)
    {
        // The first two values are fixed at 1000000, which is 1000 at the resolution of 0.001;
        // only the positions and the speed differ between the tests.
        aufKarteSetzen(0, GRUPPE_F, ' ', "1000000");
        aufKarteSetzen(0, GRUPPE_F, '!', "1000000");
        aufKarteSetzen(0, GRUPPE_F, '"', pos1);
        aufKarteSetzen(0, GRUPPE_F, '#', pos2);
        aufKarteSetzen(0, GRUPPE_F, '$', geschw);
    }
    // Returns the model's position in raw units, or 0 if the card is no ModelCard. A test should
    // therefore expect a position other than 0.
    double testPosition(int axis)
    {
        double pos = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
            if (auto *m = dynamic_cast<emu::ModelCard *>(&c))
                pos = m->testPosition(axis);
        });
        return pos;
    }
    // Invalid is returned when no ModelCard answers, so a check for Automatic fails in that case
    // instead of passing by chance.
    emu::Mode modus()
    {
        emu::Mode m = emu::Mode::Invalid;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
            if (auto *mc = dynamic_cast<emu::ModelCard *>(&c))
                m = mc->modes().mode();
        });
        return m;
    }
    // The position of byte b in the PC's bytes from `ab` on (npos none).
    std::size_t nach(int b, std::size_t ab = 0) const { return fromPc().find(char(b), ab); }
};

TEST_F(Regelparameter, GainsOfBothSetsGoToTheCardAndOkSaves)
{
    // Taken before the dialog runs, as the reference for showing that a change in set 0 leaves set
    // 1 on the card alone.
    const auto pAnteilSatz1 = aufKarte(0, GRUPPE_E, '"', 1);
    // The dialog opens on set 1, so the first value lands there; picking index 0 switches to set 0
    // before the second is typed. Tab leaves the field, which is what gets the value read and
    // sent.
    ScriptAnswers({TypeInto("STELLV", "12.34"), PressKey("Tab"), ruhen(), ruhen(), PickIndex("REGDIFF", 0),
                   weiter(), TypeInto("P_ANT", "7.5"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE")});
    REGPAR();
    EXPECT_DOUBLE_EQ(stellVer[0][1], 12.34);
    EXPECT_DOUBLE_EQ(stellVer[0][0], 10) << "the other set keeps its value";
    EXPECT_DOUBLE_EQ(pAnteil[0][0], 7.5);
    // On the wire in units of the card's percent factor.
    EXPECT_EQ(aufKarte(0, GRUPPE_E, '!', 1), "98.72");
    // The factor is 8: 12.34 arrives as 98.72 and 7.5 as 60.
    EXPECT_EQ(aufKarte(0, GRUPPE_E, '"', 0), "60");
    EXPECT_EQ(aufKarte(0, GRUPPE_E, '"', 1), pAnteilSatz1) << "set 1 untouched on the card";
    // OK sends 0xA4 and Cancel sends 0xA5, so the pair of counts tells which way the dialog was
    // left.
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(received(0xA5), 0);
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_DOUBLE_EQ(kommTimeout, 1.0);
}

TEST_F(Regelparameter, ATestValueGoesToTheCardAndCancelTakesEverythingBack)
{
    // The card is read while the dialog is still open, since Cancel takes the value back. At the
    // resolution of 0.001, 12.5 is 12500 raw units.
    ScriptAnswers({TypeInto("POS1", "12.5"), PressKey("Tab"), ruhen(), ruhen(),
                   Do([this](int) { EXPECT_EQ(aufKarte(0, GRUPPE_F, '"'), "12500"); }), Press("ABBR_TASTE")});
    REGPAR();
    EXPECT_DOUBLE_EQ(regPos1[0], 0) << "Cancel restored it";
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(Regelparameter, ValuesOutsideTheirLimitsBecomeTheLimit)
{
    // wert points to the global that the field is read into, which lets one loop check fields of
    // different arrays.
    struct Fall {
        const char *feld;
        const char *eingabe;
        double *wert;
        double erwartet;
    };
    agesch[0] = 120.004;
    abesch[0] = 300.006;
    cbegr[0] = 1;
    negWegBegr[0] = -20.004;
    posWegBegr[0] = 50.006;
    const Fall faelle[] = {
        {"GESCHW", "999", &regGeschw[0], 120.0},    // the automatic speed, rounded
        {"BESCHL", "5000", &regBeschl[0], 300.01},  // the automatic acceleration
        {"POS1", "80", &regPos1[0], 50.01},         // the stroke limits while limited
        {"POS2", "-30", &regPos2[0], -20.0},
        {"STELLV", "600", &stellVer[0][1], 500.0},  // the dialog's own limit
    };
    // Each row opens the dialog anew. The limit is picked up after the message is answered but
    // before Cancel, because Cancel restores the old value and a check after REGPAR would miss it.
    for (const Fall &f : faelle) {
        double gesehen = 0;
        ScriptAnswers({TypeInto(f.feld, f.eingabe), PressKey("Return"), MELDUNG_OK, ruhen(), ruhen(),
                       Do([&](int) { gesehen = *f.wert; }), Press("ABBR_TASTE")});
        REGPAR();
        EXPECT_NEAR(gesehen, f.erwartet, 1e-9) << f.feld;
    }
    cbegr[0] = 0;
    double gesehen = 0;
    // No message answer is queued this time: 80 lies above posWegBegr but is accepted as typed
    // while cbegr is 0.
    ScriptAnswers({TypeInto("POS1", "80"), PressKey("Tab"), ruhen(), ruhen(),
                   Do([&](int) { gesehen = regPos1[0]; }), Press("ABBR_TASTE")});
    REGPAR();
    EXPECT_DOUBLE_EQ(gesehen, 80) << "without the limitation the stroke limits do not apply";
}

// A field left out of range by a click on a button: the range message,
// the field corrected and focused, and the click not carried out.
TEST_F(Regelparameter, AClickThatLeavesAFieldOutOfRangeIsNotCarriedOut)
{
    // vorher holds the steps that make the button usable; the start button needs the test travel
    // enabled first, OK needs nothing.
    struct Fall {
        const char *name;
        std::vector<Answer> vorher;
        const char *feld;
        const char *eingabe;
        int knopf;
        int befehl; // what the click would have sent
    };
    const Fall faelle[] = {
        {"OK", {}, "STELLV", "600", P_REGPAR_OK_TASTE, 0xA4},
        {"test travel start", {Press("TESTFAHREN"), ruhen()}, "POS1", "999999", P_REGPAR_STARTPOS1, 0xAF},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The log and the shown windows are emptied for each row, so the counts and the last
        // message below belong to this row alone.
        link.emu.clearLog();
        ClearShownWindows();
        // The start values contradict the expected ones, for example fokus 0 against feld -1, so
        // the checks fail if the step that fills them never runs.
        int fokus = 0, feld = -1, oben = 0, gesendet = -1, aktiv = -1;
        std::vector<Answer> schritte = f.vorher;
        schritte.insert(schritte.end(),
                        {TypeInto(f.feld, f.eingabe), Do([&f](int p) {
                             // Focus moves to the button before the commit, as with a real click.
                             // That order makes the field lose the focus with its bad value still
                             // in it.
                             SetActiveCtrl(p, f.knopf); // the mouse goes down on the button
                             EXPECT_EQ(UserCommit(p, f.knopf), 1);
                         }),
                         MELDUNG_OK, ruhen(), ruhen(), Do([&](int p) {
                             fokus = GetActiveCtrl(p);
                             feld = FindCtrlByName(p, f.feld);
                             oben = TopPopup() == p;
                             gesendet = received(f.befehl);
                             aktiv = wert(p, P_REGPAR_STARTPOS1);
                         }),
                         Press("ABBR_TASTE")});
        ScriptAnswers(schritte);
        REGPAR();
        // No answer left over means that the range message did appear and took its MELDUNG_OK, and
        // that Cancel was reached.
        EXPECT_EQ(PendingAnswers(), 0);
        ASSERT_NE(LastMessage(), nullptr);
        // rfind with start position 0 can match only at the beginning, so this checks the prefix
        // of the message.
        EXPECT_EQ(LastMessage()->text.rfind("Einstellbereich:", 0), 0u);
        EXPECT_EQ(oben, 1) << "the dialog stays open";
        EXPECT_EQ(fokus, feld) << "the focus stays on the corrected field";
        EXPECT_EQ(gesendet, 0) << "the click is dropped";
        EXPECT_EQ(aktiv, 0) << "no move started";
        EXPECT_EQ(received(0xA4), 0);
        EXPECT_EQ(received(0xA5), 1) << "Cancel still works";
    }
}

// Tab follows the dialog's field table: axis, set, the test travel's
// buttons, the gains, the test values, OK and Cancel (the hidden and the
// dimmed passed by).
TEST_F(Regelparameter, TabFollowsTheFieldTable)
{
    std::vector<int> folge;
    // The travel is enabled first so that the two start buttons are no longer dimmed and take part
    // in the order. From the axis field, 16 Tabs pass 15 other fields and the last one comes back
    // to the axis, which also proves the wrap-around.
    ScriptAnswers({Press("TESTFAHREN"), ruhen(), Do([&](int p) {
                       SetActiveCtrl(p, P_REGPAR_ACHSE);
                       for (int i = 0; i < 16; ++i) {
                           KeyOn(p, "Tab");
                           folge.push_back(GetActiveCtrl(p));
                       }
                   }),
                   Press("ABBR_TASTE")});
    REGPAR();
    const std::vector<int> erwartet = {
        P_REGPAR_REGDIFF, P_REGPAR_TESTFAHREN, P_REGPAR_STARTPOS1, P_REGPAR_STARTPOS2, P_REGPAR_STELLV,
        P_REGPAR_P_ANT,   P_REGPAR_I_ZEIT,     P_REGPAR_I_ANT,     P_REGPAR_BESCHL,    P_REGPAR_VERZOEG,
        P_REGPAR_POS1,    P_REGPAR_POS2,       P_REGPAR_GESCHW,    P_REGPAR_OK_TASTE,  P_REGPAR_ABBR_TASTE,
        P_REGPAR_ACHSE};
    EXPECT_EQ(folge, erwartet);
}

// Alt and a caption's letter go to its field in each language, and the
// field left behind is read and sent first, as when a click leaves it.
TEST_F(Regelparameter, ACaptionsLetterGoesToItsFieldAndTheLeftValueIsSentFirst)
{
    // The two strings are the keys for the I_ZEIT and GESCHW fields; they differ because the
    // captions do.
    struct Fall {
        int sprache;
        const char *nachstellzeit, *geschwindigkeit;
    };
    const Fall faelle[] = {{0, "Alt+Z", "Alt+W"}, {1, "Alt+R", "Alt+S"}, {2, "Alt+E", "Alt+S"}};
    for (const Fall &f : faelle) {
        sprache = f.sprache;
        SCOPED_TRACE(f.sprache);
        int zeit = 0, geschw = 0;
        double gelesen = 0;
        std::string gesendet;
        // There is no Tab after the typing: the Alt key itself has to leave P_ANT and trigger the
        // reading. The dialog is on set 1, so 7.5 goes to pAnteil[0][1] and to the card as 7.5 * 8
        // = 60.
        ScriptAnswers({TypeInto("P_ANT", "7.5"), PressKey(f.nachstellzeit), ruhen(), ruhen(), Do([&](int p) {
                           zeit = GetActiveCtrl(p);
                           gelesen = pAnteil[0][1];
                           // A value missing on the card becomes an empty string, which fails the
                           // comparison with "60" below.
                           gesendet = aufKarte(0, GRUPPE_E, '"', 1).value_or("");
                       }),
                       PressKey(f.geschwindigkeit), Do([&](int p) { geschw = GetActiveCtrl(p); }),
                       Press("ABBR_TASTE")});
        REGPAR();
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_EQ(zeit, P_REGPAR_I_ZEIT);
        EXPECT_EQ(geschw, P_REGPAR_GESCHW);
        EXPECT_DOUBLE_EQ(gelesen, 7.5);
        EXPECT_EQ(gesendet, "60");
    }
}

TEST_F(Regelparameter, TheTestTravelMovesTheAxisUntilTheCardReportsItsEnd)
{
    // Position 1 lies at 2000 raw units, so a card that never moved, standing at 0, cannot satisfy
    // the position check.
    fahrwerteAufKarte("2000", "0", "20000");
    int startNachEnde = -1;
    // The end of the move is not known in advance, so the closing steps are queued only once
    // STARTPOS1 has gone back to 0. Queued at once, OK would cut the travel short.
    ScriptAnswers({Press("TESTFAHREN"),
                   Do([this](int p) {
                       EXPECT_NE(modus(), emu::Mode::Automatic) << "the card is in test mode";
                       EXPECT_EQ(wert(p, P_REGPAR_TESTFAHREN), 1);
                       EXPECT_EQ(CtrlLabel(p, P_REGPAR_TESTFAHREN), "Spe__rren");
                   }),
                   Press("STARTPOS1"),
                   wartenBis([](int p) { return wert(p, P_REGPAR_STARTPOS1) == 0; },
                             [&] {
                                 ScriptAnswers({Do([&](int p) { startNachEnde = wert(p, P_REGPAR_STARTPOS1); }),
                                                Press("OK_TASTE")});
                             })});
    REGPAR();
    EXPECT_EQ(startNachEnde, 0);
    EXPECT_EQ(received(0xAF), 1);
    EXPECT_NEAR(testPosition(0), 2000, 1e-6) << "the axis stands in position 1";
    // After the command: the live reading (0xE0), then the stop pulse, two image writes.
    const std::size_t af = nach(0xAF);
    // Each position found is the starting point of the next search, so the test stops here if the
    // command is missing. The chain proves the order of the bytes and not just their presence.
    ASSERT_NE(af, std::string::npos);
    const std::size_t e0 = nach(0xE0, af);
    ASSERT_NE(e0, std::string::npos);
    EXPECT_NE(nach(0xC9, nach(0xC9, e0) + 1), std::string::npos);
    EXPECT_EQ(modus(), emu::Mode::Automatic) << "OK took the card out of test mode";
    // The card's inputs must equal the PC's image again, so nothing forced for the travel remains
    // after OK.
    EXPECT_EQ(aufKarte(0, GRUPPE_K, ' '), std::string(digEin[0].sv()));
    EXPECT_EQ(received(0xA4), 1);
}

TEST_F(Regelparameter, ChoosingPositionOneDuringAMoveToTwoStopsItFirst)
{
    // Distance over speed is 5000000 / 1000 = 5000 here, against 2000 / 20000 = 0.1 in the test
    // before, so the move is still running when the other button is pressed.
    fahrwerteAufKarte("0", "5000000", "1000"); // long enough to be under way
    ScriptAnswers({Press("TESTFAHREN"), Press("STARTPOS2"), weiter(), weiter(), Press("STARTPOS1"),
                   Do([](int p) {
                       // The two start buttons exclude each other: choosing position 1 releases
                       // the button of position 2.
                       EXPECT_EQ(wert(p, P_REGPAR_STARTPOS2), 0);
                       EXPECT_EQ(wert(p, P_REGPAR_STARTPOS1), 1);
                   }),
                   Press("ABBR_TASTE")});
    REGPAR();
    const std::size_t b0 = nach(0xB0);
    ASSERT_NE(b0, std::string::npos);
    const std::size_t af = nach(0xAF, b0);
    ASSERT_NE(af, std::string::npos) << "GOTO_POS1 after GOTO_POS2";
    // The cut runs from 0xB0 up to but not including 0xAF, so only image writes between the two
    // move commands count. Two are needed, one to set the stop and one to take it back.
    const std::string dazwischen = fromPc().substr(b0, af - b0);
    EXPECT_GE(std::count(dazwischen.begin(), dazwischen.end(), '\xC9'), 2) << "a stop pulse between them";
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(modus(), emu::Mode::Automatic);
}

TEST_F(Regelparameter, AnOlderCardGetsItsInputsForcedAndBack)
{
    // The version character decides how the card is handled: with '8' the travel works by forcing
    // inputs. TearDown sets ';' again.
    versionNr[0] = '8';
    // A copy is needed, as digEin itself is compared with it after the dialog has closed.
    const std::string vorher(digEin[0].sv());
    std::string imTest;
    // The card's image is read between the two presses of TESTFAHREN, the only time the forced
    // inputs are there to be seen.
    ScriptAnswers({Press("TESTFAHREN"), Do([&](int) { imTest = aufKarte(0, GRUPPE_K, ' ').value_or(""); }),
                   Press("TESTFAHREN"), weiter(), Press("ABBR_TASTE")});
    REGPAR();
    // The highest place read below is 13, so at least 14 characters must be there before the loops
    // index the string.
    ASSERT_GE(imTest.size(), 14u) << imTest;
    for (std::size_t i : {0u, 4u})
        EXPECT_EQ(imTest[i], '1') << i;
    // These are the same places that TESTBILD_EIN clears in the test of the window-free rules.
    for (std::size_t i : {1u, 8u, 9u, 10u, 11u, 13u})
        EXPECT_EQ(imTest[i], '0') << i;
    EXPECT_EQ(aufKarte(0, GRUPPE_K, ' '), vorher) << "disabling sent the saved image again";
    EXPECT_EQ(std::string(digEin[0].sv()), vorher);
}

TEST_F(Regelparameter, SingleAxisAsksFirstAndIsRefusedOnANetworkSlave)
{
    // With '0' as first digit the single-axis button would be dimmed and the presses below would
    // have no effect to test.
    reglertyp[0][0] = '1';
    // The question is answered both ways in one run: Cancel must release the button again, OK must
    // leave it pressed. The second try also shows that a refusal does not block a later one.
    ScriptAnswers({Press("TESTFAHREN"), Press("EINZACHSE"), FRAGE_ABBR, weiter(),
                   Do([](int p) { EXPECT_EQ(wert(p, P_REGPAR_EINZACHSE), 0) << "Cancel sets it back"; }),
                   Press("EINZACHSE"), FRAGE_OK, weiter(),
                   Do([](int p) { EXPECT_EQ(wert(p, P_REGPAR_EINZACHSE), 1); }), Press("OK_TASTE")});
    REGPAR();
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_NE(meldungen()[0].find("Gleichlaufregelung"), std::string::npos);
    EXPECT_EQ(modus(), emu::Mode::Automatic);

    // A slave refuses the manual modes; an older card is only forced.
    ClearShownWindows();
    // Both settings matter: '8' selects the older card, and the '1' at place 12 of the
    // configuration makes it a slave. The press now meets a plain message instead of the question,
    // and the button goes back to 0.
    versionNr[0] = '8';
    hwKonfig[0][12] = '1';
    ScriptAnswers({Press("TESTFAHREN"), Press("EINZACHSE"), MELDUNG_OK, weiter(),
                   Do([](int p) { EXPECT_EQ(wert(p, P_REGPAR_EINZACHSE), 0); }), Press("ABBR_TASTE")});
    REGPAR();
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_NE(meldungen()[0].find("'Slave'"), std::string::npos);
}

TEST_F(Regelparameter, OffLineTheValuesStayAndTheTravelCannotBeEnabled)
{
    // Cleared before REGPAR, so the dialog already opens without a link.
    onlineFlag[0] = '0';
    int gedimmt = 0;
    ScriptAnswers({TypeInto("I_ZEIT", "2.5"), PressKey("Tab"), ruhen(), ruhen(),
                   Do([&](int p) { GetCtrlAttribute(p, P_REGPAR_TESTFAHREN, Attr::Dimmed, &gedimmt); }),
                   Press("OK_TASTE")});
    REGPAR();
    EXPECT_EQ(gedimmt, 1);
    // The value still reaches the global for set 1, the set the dialog opens on, and OK marks the
    // data as changed although the card got nothing.
    EXPECT_DOUBLE_EQ(iZeit[0][1], 2.5);
    EXPECT_EQ(fromPc(), "") << "nothing is sent off line";
    EXPECT_EQ(datenGeaendert[0], '1');
}

// In network mode without a master the dialog refuses to open: the card
// gets nothing, not even the set selector, and the user is told why.
TEST_F(Regelparameter, WithoutANetworkMasterNothingIsSentAndTheRefusalIsShown)
{
    // netzOnline differs between the rows to show that the refusal does not depend on the network
    // being connected.
    struct Fall {
        int sprache, netzOnline;
        const char *text;
    };
    const Fall faelle[] = {
        {0, 0,
         "Keine Master-Reglerkarte gefunden\nBitte schalten Sie den Netzbetrieb aus\n(Menü 'Datei_Netz')"},
        {1, 1, "No Master regulation card found\nPlease switch off network\n(Menu 'File_Network')"},
        {2, 0, "Pas de carte-maître trouvée\nVeuillez supprimer le service réseau\n(Menu 'Fichier_Réseau')"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        NETZACHSEN_EINRICHTEN(1, "22");
        netzOnline = f.netzOnline;
        sprache = f.sprache;
        // The dialog otherwise opens on set 1, so starting from 0 reveals a selector that was
        // changed before the refusal.
        regParGruppe = 0;
        ClearShownWindows();
        link.emu.clearLog();
        ScriptAnswers({MELDUNG_OK});
        REGPAR();
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_EQ(fromPc(), "") << "no selector written to a card the dialog does not edit";
        EXPECT_EQ(meldungen(), std::vector<std::string>{f.text});
        // The one window is the message itself; a second would be the panel.
        EXPECT_EQ(ShownWindows().size(), 1u) << "no panel shown";
        EXPECT_EQ(regParGruppe, 0) << "the selector as it was";
        EXPECT_DOUBLE_EQ(kommTimeout, 1.0);
        // Drops an unused answer, so that a row without its message does not feed the next one.
        ClearAnswers();
    }
    // The network state is global and would send later tests into network mode, so it is switched
    // off here.
    netzOnline = 0;
    NETZACHSEN_EINRICHTEN(0);
}

TEST_F(Regelparameter, CaptionsAreWholeAndApartInEachLanguage)
{
    // The French gain caption has three lines above its field.
    for (int s : {0, 1, 2}) {
        sprache = s;
        // The placeholder is overwritten by the check inside the dialog; if that never runs, the
        // comparison with an empty list fails.
        std::vector<std::string> fehler = {"not looked at"};
        ScriptAnswers({Do([&](int p) { fehler = textFehler(p); }), Press("ABBR_TASTE")});
        REGPAR();
        EXPECT_EQ(fehler, std::vector<std::string>{}) << "language " << s;
    }
}

TEST_F(Regelparameter, ScreenshotsInGermanAndEnglish)
{
    for (int s : {0, 1}) {
        sprache = s;
        // Every text whole, the Cancel button in the picture's language.
        ScriptAnswers({Do([s](int p) {
            const char *datei = s ? "regelparameter_en.png" : "regelparameter_de.png";
            EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
            EXPECT_EQ(CtrlLabel(p, P_REGPAR_ABBR_TASTE), s ? "__Cancel" : "__Abbrechen");
            // Cancel is committed within the same step, so the dialog closes here without a
            // further queued answer.
            EXPECT_EQ(UserCommit(p, P_REGPAR_ABBR_TASTE), 1);
        })});
        REGPAR();
    }
    // The log is not cleared between the languages, so one Cancel for each makes two.
    EXPECT_EQ(received(0xA5), 2);
}

} // namespace
