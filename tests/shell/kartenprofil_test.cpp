// The card-kind window, putting back the card type and hardware profile
// after a failed take-over, the special-controller notes and the check of
// card-type texts.
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "shell/Kartenprofil.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"

#include <string>
#include <vector>

using namespace uitest;

namespace
{

class Kartenprofil : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AUSGANGSLAGE();
        sprache = 1;
    }
};

// The visible rows of the open card-kind window.
std::vector<int> zeilen(int panel)
{
    std::vector<int> out;
    for (int c = 2; c < 40; ++c) {
        int typ = 0, sichtbar = 0;
        if (GetCtrlAttribute(panel, c, Attr::CtrlType, &typ) == 0 && typ == CTRL_RADIO &&
            GetCtrlAttribute(panel, c, Attr::Visible, &sichtbar) == 0 && sichtbar)
            out.push_back(c);
    }
    return out;
}

int wert(int panel, int ctrl)
{
    int v = -1;
    GetCtrlVal(panel, ctrl, &v);
    return v;
}

TEST_F(Kartenprofil, CardKindWindowLayoutAndChoice)
{
    bool angesehen = false;
    ScriptAnswers({Do([&](int p) {
                       angesehen = true;
                       std::string titel;
                       GetPanelAttribute(p, Attr::Title, &titel);
                       EXPECT_EQ(titel, "Selection of the card type");
                       auto z = zeilen(p);
                       ASSERT_EQ(z.size(), 2u);
                       EXPECT_EQ(CtrlInt(p, z[0], Attr::Top), 30);
                       EXPECT_EQ(CtrlInt(p, z[1], Attr::Top), 60);
                       EXPECT_EQ(CtrlInt(p, z[0], Attr::Left), 60);
                       EXPECT_EQ(CtrlLabel(p, z[0]), "QM4 2-Axis controller");
                       EXPECT_EQ(CtrlLabel(p, z[1]), "QM5 1-Axis controller");
                       EXPECT_EQ(wert(p, z[0]), 1);
                       EXPECT_EQ(wert(p, z[1]), 0);
                       const int ok = Ctrl(p, "OK_TASTE");
                       EXPECT_EQ(CtrlInt(p, ok, Attr::Top), 120);
                       int breite = 0, hoehe = 0;
                       GetPanelAttribute(p, Attr::Width, &breite);
                       GetPanelAttribute(p, Attr::Height, &hoehe);
                       // 21 characters of the longer label, 8 pixels each.
                       EXPECT_EQ(breite, 60 + 20 + 8 * 21 + 60 + 2);
                       EXPECT_EQ(hoehe, 150 + CtrlInt(p, ok, Attr::Height));
                       EXPECT_EQ(CtrlInt(p, ok, Attr::Left), (breite - CtrlInt(p, ok, Attr::Width)) / 2);
                       EXPECT_EQ(GetActiveCtrl(p), ok);
                   }),
                   Press("OK_TASTE").On("P_FUNKTION")});
    EXPECT_EQ(KARTENTYP_WAHL(-1, "11"), 2);
    EXPECT_TRUE(angesehen);

    // Choosing the second row; the choice is exclusive, and choosing it
    // again keeps it.
    ScriptAnswers({Do([](int p) { UserCommit(p, zeilen(p)[1]); }),
                   Do([](int p) { UserCommit(p, zeilen(p)[1]); }), Do([](int p) {
                       auto z = zeilen(p);
                       EXPECT_EQ(wert(p, z[0]), 0);
                       EXPECT_EQ(wert(p, z[1]), 1);
                       UserCommit(p, Ctrl(p, "OK_TASTE"));
                   })});
    EXPECT_EQ(KARTENTYP_WAHL(-1, "11"), 1);
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(Kartenprofil, PreselectionAndOffer)
{
    struct Fall {
        int vorwahl;
        const char *angebot;
        std::size_t zeilen;
        int ergebnis;
    };
    const Fall faelle[] = {
        {'1', "11", 2, 2}, // the digit character is not the number 1
        {1, "11", 2, 1},   {-1, "01", 1, 1}, {1, "10", 1, 2}, {0, "1", 1, 2},
    };
    for (const auto &f : faelle) {
        std::size_t gesehen = 0;
        ScriptAnswers({Do([&](int p) { gesehen = zeilen(p).size(); }), Press("OK_TASTE").On("P_FUNKTION")});
        EXPECT_EQ(KARTENTYP_WAHL(f.vorwahl, f.angebot), f.ergebnis) << f.vorwahl << f.angebot;
        EXPECT_EQ(gesehen, f.zeilen);
    }
}

TEST_F(Kartenprofil, ArrowKeysMoveTheChoiceOverTheOfferedRows)
{
    struct Fall {
        int vorwahl;
        const char *angebot;
        std::vector<const char *> tasten;
        int ergebnis;
    };
    const Fall faelle[] = {
        {-1, "11", {"Down"}, 1},
        {-1, "11", {"Down", "Down"}, 1}, // stays on the last row
        {1, "11", {"Up"}, 2},
        {1, "11", {"Up", "Up", "Down"}, 1},
        {-1, "10", {"Down"}, 2}, // a row not offered is never chosen
    };
    for (const auto &f : faelle) {
        std::vector<Answer> a;
        for (const char *t : f.tasten) {
            a.push_back(PressKey(t));
        }
        a.push_back(Press("OK_TASTE").On("P_FUNKTION"));
        ScriptAnswers(a);
        EXPECT_EQ(KARTENTYP_WAHL(f.vorwahl, f.angebot), f.ergebnis) << f.vorwahl << f.angebot << f.tasten.size();
    }
    // With the focus on a row the arrows move the choice too.
    ScriptAnswers({Do([](int p) { SetActiveCtrl(p, zeilen(p)[0]); }), PressKey("Down"),
                   Do([](int p) { EXPECT_EQ(wert(p, zeilen(p)[1]), 1); }), PressKey("Return")});
    EXPECT_EQ(KARTENTYP_WAHL(-1, "11"), 1);
}

TEST_F(Kartenprofil, CardTypeTextsWithControlCharactersAreRefused)
{
    kartentyp[0] = "QM430";
    kartentypNr[0] = '1';
    EXPECT_EQ(KARTENTYP_SETZEN("QM4KK"), 0);
    EXPECT_EQ(kartentyp[0].sv(), "QM4KK");
    EXPECT_EQ(kartentypNr[0], '4');
    for (const char *schlecht : {"QM4\aKK", "QM\n4KK", "\x1b[2J", "QM4K\x7f", "\tQM4KK"}) {
        EXPECT_EQ(KARTENTYP_SETZEN(schlecht), -1) << schlecht;
        EXPECT_EQ(kartentyp[0].sv(), "QM4KK");
        EXPECT_EQ(kartentypNr[0], '4');
    }
    EXPECT_EQ(KARTENTYP_SETZEN("QM4 Prüfstand 12345"), 0); // not a control character; cut to 15
    EXPECT_EQ(kartentyp[0].sv(), "QM4 Prüfstand 1") << "15 characters";
    EXPECT_EQ(kartentypNr[0], '0');
}

TEST_F(Kartenprofil, ProfileResetAsksOnlyAboutWhatChanged)
{
    kartentyp[0] = "QM4KK";
    softwareVersion[0] = "1.8";
    QM4_SW_Version[0] = "1.8.0.10";
    versionNr[0] = '2';
    hwKonfig[0] = "010100111A20XXXX";
    // Nothing changed, and a card below class 3 keeps its profile unasked.
    EXPECT_EQ(KARTEN_PROFIL_RUECKSETZEN("QM4KK", "1.8", "010100111A10XXXX"), 0);
    EXPECT_TRUE(ShownWindows().empty());
    EXPECT_EQ(hwKonfig[0].sv(), "010100111A20XXXX");

    // Yes keeps the newly read type.
    ScriptAnswers({"TASTE_JA"});
    KARTEN_PROFIL_RUECKSETZEN("QM430", "1.7", "010100111A20XXXX");
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Do you want to keep\nthe newly read card type ?");
    EXPECT_EQ(LastMessage()->kind, 2);
    EXPECT_EQ(kartentyp[0].sv(), "QM4KK");

    // No puts the old one back, and the class of the old version.
    ScriptAnswers({"TASTE_NEIN"});
    KARTEN_PROFIL_RUECKSETZEN("QM430", "1.7", "010100111A20XXXX");
    EXPECT_EQ(kartentyp[0].sv(), "QM430");
    EXPECT_EQ(softwareVersion[0].sv(), "1.7");
    EXPECT_EQ(versionNr[0], ':');

    // A kept type with control characters is not put back.
    ScriptAnswers({"TASTE_NEIN"});
    KARTEN_PROFIL_RUECKSETZEN("QM\r\nKK", "1.6", "010100111A20XXXX");
    EXPECT_EQ(kartentyp[0].sv(), "QM430");

    // From class 3 on a changed profile is offered: refused, the old one
    // comes back.
    ScriptAnswers({"TASTE_NEIN"});
    KARTEN_PROFIL_RUECKSETZEN("QM430", "1.7", "010100111A10XXXX");
    EXPECT_EQ(LastMessage()->text, "Do you want to keep\nthe newly read hardware profile ?");
    EXPECT_EQ(hwKonfig[0].sv(), "010100111A10XXXX");
}

TEST_F(Kartenprofil, SpecialControllerNotes)
{
    kartentyp[0] = "QM4KE";
    ScriptAnswers({"TASTE_NEIN"});
    MELDUNG_KARTEN_TYP(0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text,
              "Regulator type: QM4KE\nThe connected axis regulator is a special regulator !");
    sprache = 0;
    ScriptAnswers({"TASTE_NEIN"});
    MELDUNG_KARTEN_TYP(1);
    EXPECT_EQ(
        LastMessage()->text,
        "Der angeschlossene Achsregler ist ein Spezialregler !\nNur einige Menüs unter 'Datei' stehen zur "
        "Verfügung.\nZurück zum Standard Vexo über das Menü 'Datei_Neu'.");
    EXPECT_EQ(LastMessage()->kind, 0);
    // A card type with control characters stays out of the note.
    kartentyp[0] = "QM\nKE";
    ScriptAnswers({"TASTE_NEIN"});
    MELDUNG_KARTEN_TYP(0);
    EXPECT_EQ(LastMessage()->text, "Achsreglertyp: \nDer angeschlossene Achsregler ist ein Spezialregler !");
    const auto gezeigt = ShownWindows().size();
    EXPECT_EQ(MELDUNG_KARTEN_TYP(5), 5);
    EXPECT_EQ(ShownWindows().size(), gezeigt);
}

} // namespace
