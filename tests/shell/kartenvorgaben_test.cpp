// Every card type the emulator plays, at the newest and at an older level,
// holding the program's own defaults: the start-up read takes it on line
// without a finding, the set read checks clean, and the set read goes back
// into the card whole. (The special controller is read only in part: its
// own tests.) The card with 26 inputs of every generation comes on line
// from the program's defaults also when it starts with values of its own,
// and a value the check refuses is named.
#include "parameter/Kartendaten.h"
#include "parameter/Partest.h"
#include "communication/Gruppesenden.h"
#include "communication/Serhand.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"
#include "shell/Vexo.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Kartenstart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

struct Karte {
    const char *typ;
    char stufe;
};

// The start-up read answered to its end, then the card taken off line
// through the On Line item.
void gelesenUndAbgeschaltet()
{
    uitest::ScriptAnswers(std::vector<uitest::Answer>(4, uitest::Press(OK_TASTE_MELDUNG)));
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    uitest::ClearAnswers();
    ASSERT_EQ(onlineFlag[0], '1');
    uitest::ScriptAnswers({"TASTE_JA"});
    ASSERT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_ONLINE), 1);
    ASSERT_EQ(onlineFlag[0], '0');
}

// The texts of the messages and questions shown so far.
std::vector<std::string> gezeigteMeldungen()
{
    std::vector<std::string> m;
    for (const auto &w : uitest::ShownWindows())
        if (w.kind >= 0)
            m.push_back(w.text);
    return m;
}

// File > New with the card kind as it is and the default hardware profile
// taken where it differs from the card's, then Reprogram through the On
// Line item: the one question, and the card on line.
void vorgabenProgrammieren()
{
    uitest::ClearShownWindows();
    uitest::ScriptAnswers({uitest::Press("OK_TASTE").On("P_FUNKTION"), uitest::Press("TASTE_JA").On("P_FRAGE_I"),
                           uitest::Press(OK_TASTE_MELDUNG).On("P_FRAGE_I")});
    ASSERT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_NEU), 1);
    uitest::ClearAnswers();
    uitest::ClearShownWindows();
    uitest::ScriptAnswers({uitest::Press("TASTE_PR").On("P_ACHS_1"), uitest::Press("TASTE_JA")});
    ASSERT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_ONLINE), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    uitest::ClearAnswers();
    const auto m = gezeigteMeldungen();
    ASSERT_EQ(m.size(), 1u) << m.back();
    EXPECT_EQ(m[0], "Do you really want to reprogram the axis controller\nwith the actual data?");
    EXPECT_EQ(onlineFlag[0], '1');
}

class Kartenvorgaben : public Kartenstart, public ::testing::WithParamInterface<Karte>
{
  protected:
    Kartenvorgaben() : Kartenstart(MODELLKARTE(emu::cardSpec(GetParam().typ, GetParam().stufe))) {}
};

TEST_P(Kartenvorgaben, AreReadAtStartUpWithoutAFinding)
{
    // A finding is answered, so that the read goes on to its end.
    uitest::ScriptAnswers(std::vector<uitest::Answer>(4, uitest::Press(OK_TASTE_MELDUNG)));
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    uitest::ClearAnswers();
    const auto m = meldungen();
    EXPECT_TRUE(m.empty()) << m.front();
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(kartentyp[0].sv(), GetParam().typ);
    EXPECT_EQ(TEST_EINGAENGE(0), 0);
    EXPECT_EQ(TEST_SIGNAL_VERSION(0), 0);
}

TEST_P(Kartenvorgaben, AreWrittenBackAsRead)
{
    uitest::ScriptAnswers(std::vector<uitest::Answer>(4, uitest::Press(OK_TASTE_MELDUNG)));
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    uitest::ClearAnswers();
    ASSERT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(WERTE_SENDEN(0xC0, -1, 0), 0);
    const auto m = meldungen();
    EXPECT_TRUE(m.empty()) << m.front();
    EXPECT_EQ(onlineFlag[0], '1');
}

// The program's defaults made by File > New are valid on every card: the
// card taken off line, a new set, and Reprogram through the On Line item
// writes it without a finding.
TEST_P(Kartenvorgaben, NewDefaultsAreProgrammedWithoutAFinding)
{
    // The pressure controller's own controller type comes with the card
    // kind, which File > New forgets: the check before programming puts
    // it in place (its own tests).
    if (std::string(GetParam().typ) == "QM4KL")
        GTEST_SKIP();
    ASSERT_NO_FATAL_FAILURE(gelesenUndAbgeschaltet());
    vorgabenProgrammieren();
}

// The card with 26 inputs as the emulator starts it, holding values of its
// own that the start-up read corrects: from the program's defaults (File >
// New, the card kind and the default hardware profile taken) Reprogram
// brings it on line, and a take-over then reads the set back without a
// finding.
class EigenesBild : public uitest::UiTest, public ::testing::WithParamInterface<char>
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        START_AUSGANGSLAGE(link);
        daten.schreiben("1201\n1\n1\n"); // English, two axes, 9600 baud, COM 1
    }
    void TearDown() override
    {
        OPEN_COM(0);
        ::unsetenv("VEXO_COM1");
        AUSGANGSLAGE();
        UiTest::TearDown();
    }
    KurzePausen pausen;
    Datenordner daten;
    EmulatorPort link{MODELLKARTE(emu::cardSpec("QM4KK", GetParam()))};
};

TEST_P(EigenesBild, ComesOnLineFromTheProgramsDefaults)
{
    // The corrections of the start-up read, each with its OK.
    uitest::ScriptAnswers(std::vector<uitest::Answer>(6, uitest::Press(OK_TASTE_MELDUNG)));
    VEXO_HOCHFAHREN();
    uitest::ClearAnswers();
    ASSERT_EQ(onlineFlag[0], '0') << "the card's own values were out of range";
    ASSERT_NO_FATAL_FAILURE(vorgabenProgrammieren());
    // Off line, and the card's set taken over.
    uitest::ScriptAnswers({"TASTE_JA"});
    ASSERT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_ONLINE), 1);
    ASSERT_EQ(onlineFlag[0], '0');
    uitest::ClearShownWindows();
    uitest::ScriptAnswers({uitest::Press("TASTE_UEB").On("P_ACHS_1")});
    ASSERT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_ONLINE), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    uitest::ClearAnswers();
    const auto m = gezeigteMeldungen();
    EXPECT_TRUE(m.empty()) << m.front();
    EXPECT_EQ(onlineFlag[0], '1');
}

INSTANTIATE_TEST_SUITE_P(Stufen, EigenesBild, ::testing::Values('0', '3', ';'),
                         [](const auto &info) { return std::to_string(info.param - '0'); });

// A value the check refuses before programming is named with its axis,
// its set and the inputs its signal type may use: the second
// load-pressure input of an older program's defaults on the card with 26
// inputs of version class 3, whose odd inputs alone take current loops.
class AlteKarte : public Kartenstart
{
  protected:
    AlteKarte() : Kartenstart(MODELLKARTE(emu::cardSpec("QM4KK", '3'))) {}
};

TEST_F(AlteKarte, ARefusedInputIsNamedWithItsSetAndRange)
{
    ASSERT_NO_FATAL_FAILURE(gelesenUndAbgeschaltet());
    lastDrBenEing[0][1] = 4;
    uitest::ClearShownWindows();
    // Reprogram, Yes; the refusal; the card type as read is kept.
    uitest::ScriptAnswers({uitest::Press("TASTE_PR").On("P_ACHS_1"), uitest::Press("TASTE_JA").On("P_WARNUNG"),
                           uitest::Press(OK_TASTE_MELDUNG).On("P_WARNUNG"), uitest::Press("TASTE_JA").On("P_FRAGE_I")});
    ASSERT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_ONLINE), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    uitest::ClearAnswers();
    const uitest::ShownWindow *befund = nullptr;
    for (const auto &w : uitest::ShownWindows())
        if (w.text.rfind("The pression signal type", 0) == 0)
            befund = &w;
    ASSERT_NE(befund, nullptr);
    EXPECT_EQ(befund->title, achsname[0].sv()) << "the axis by its name";
    EXPECT_EQ(befund->text, "The pression signal type doesn't\nmatch the entry in use!\n"
                            "Pressure actual Input 2: AnaIn5; Setting range: AnaIn2, 4, 6, 8");
    EXPECT_EQ(onlineFlag[0], '0') << "nothing programmed";
}

INSTANTIATE_TEST_SUITE_P(Karten, Kartenvorgaben,
                         ::testing::Values(Karte{"QM4KK", ';'}, Karte{"QM4KK", '7'}, Karte{"QM4KK", '5'},
                                           Karte{"QM4KK", '3'}, Karte{"QM4KK", '0'},
                                           Karte{"QM4KG", ';'}, Karte{"QM4KG", '5'}, Karte{"QM4RR", ';'}, Karte{"QM430", ';'},
                                           Karte{"QM4KL", ';'}, Karte{"QM4KN", ';'},
                                           Karte{"QM4KA", ';'}),
                         [](const auto &info) {
                             return std::string(info.param.typ) + "_" +
                                    std::to_string(info.param.stufe - '0');
                         });

} // namespace
