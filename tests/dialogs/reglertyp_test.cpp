// The controller-type dialog against a card on the emulator and off line:
// a type change sent to every hardware axis of the card, the card rewritten
// or the change undone, OK and Cancel; its look
// in German and English.
#include "communication/Linkglobals.h"
#include "dialogs/Dialoghaken.h"
#include "dialogs/Konfig.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "platform/UiProbe.h"
#include "resources/konfig.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

#include <vector>

using namespace uitest;

namespace
{

constexpr int GRUPPE_A_LESEN = 0xD0;

// Confirms the check's notes until its question whether to go off line,
// then gives that question `antwort` and goes on with `danach`.
struct BisOffLineFrage {
    const char *antwort;
    std::vector<Answer> danach;
    void operator()(int p) const
    {
        std::string name;
        GetPanelAttribute(p, Attr::ConstantName, &name);
        if (name == "P_REGLTYP") { // the dialog's own turn before the check
            ScriptAnswers({Do(*this)});
            return;
        }
        if (CtrlText(p, Ctrl(p, "TEXTMSG")).find("'Off Line'") == std::string::npos) {
            ScriptAnswers({MELDUNG_OK, Do(*this)});
            return;
        }
        std::vector<Answer> weiter{antwort};
        weiter.insert(weiter.end(), danach.begin(), danach.end());
        ScriptAnswers(weiter);
    }
};

class Reglertyp : public Dialogstrecke
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        vorher = dialogHaken;
        dialogHaken.karteNeuSchreiben = [](int) {
            ++geschrieben;
            return ergebnis;
        };
        geschrieben = 0;
        ergebnis = 0;
        datNeuLesen[0] = '0';
        regzufkt[0] = {'0', '0', '0', '0', '0'};
        reglertyp[0] = {'0', '0'};
        achsAnzahl[0] = achsAktiv[0] = 1;
        INIT_NETZ_ACHSEN();
    }
    void TearDown() override
    {
        dialogHaken = vorher;
        reglertyp[0] = {'0', '0'};
        Dialogstrecke::TearDown();
    }
    // The values the type ring offers.
    static std::vector<int> angeboten(int p)
    {
        int n = 0;
        GetNumListItems(p, P_REGLTYP_REGTYP, &n);
        std::vector<int> v;
        for (int i = 0; i < n; ++i) {
            int wert = -1;
            GetValueFromIndex(p, P_REGLTYP_REGTYP, i, &wert);
            v.push_back(wert);
        }
        return v;
    }
    static int indexVon(int p, int typ)
    {
        int i = -1;
        GetIndexFromValue(p, P_REGLTYP_REGTYP, &i, typ);
        return i;
    }
    Dialoghaken vorher{};
    static inline int geschrieben = 0;
    static inline int ergebnis = 0;
};

TEST_F(Reglertyp, OffLineTheChangeStaysAndCancelRestoresIt)
{
    onlineFlag[0] = '0';
    int typNachWahl = -1, achsAktivNachWahl = 0;
    ScriptAnswers({PickIndex("REGTYP", 1), ruhen(), Do([&](int) {
                       typNachWahl = reglertyp[0][0];
                       achsAktivNachWahl = achsAktiv[0];
                   }),
                   Press("ABBR_TASTE")});
    REGLERTYP();
    EXPECT_EQ(typNachWahl, '2') << "an off-line card keeps the change";
    EXPECT_EQ(achsAktivNachWahl, 3) << "a synchronism type controls both axes";
    EXPECT_EQ(geschrieben, 0);
    EXPECT_EQ(reglertyp[0][0], '0') << "Cancel restored it";
    EXPECT_EQ(achsAktiv[0], 1);
    EXPECT_EQ(fromPc(), "");
}

// On line a type goes to both hardware axes at once; the parameter set
// the check then corrects would differ from the card's: declining to go
// off line takes the type back on the card.
TEST_F(Reglertyp, OnLineATypeGoesToEveryAxisAndDecliningTheCorrectedSetTakesItBack)
{
    std::optional<std::string> achse0, achse1;
    ScriptAnswers({PickIndex("REGTYP", 1), Do([&](int) {
                       achse0 = aufKarte(0, GRUPPE_A_LESEN, ' ');
                       achse1 = aufKarte(1, GRUPPE_A_LESEN, ' ');
                   }),
                   Do(BisOffLineFrage{FRAGE_ABBR, {ruhen(), Press("ABBR_TASTE")}})});
    REGLERTYP();
    EXPECT_EQ(achse0, "2");
    EXPECT_EQ(achse1, "2") << "the second hardware axis too";
    EXPECT_EQ(befehle(0xC0, 0xC0), "C0 C0 C0 C0") << "one write per axis, there and back";
    EXPECT_EQ(aufKarte(0, GRUPPE_A_LESEN, ' '), "0");
    EXPECT_EQ(aufKarte(1, GRUPPE_A_LESEN, ' '), "0");
    EXPECT_EQ(reglertyp[0][0], '0');
    EXPECT_EQ(geschrieben, 0);
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(Reglertyp, AcceptingTheCorrectedSetTakesTheCardOffLineWithTheNewType)
{
    ScriptAnswers({PickIndex("REGTYP", 1), Do(BisOffLineFrage{FRAGE_OK, {MELDUNG_OK, ruhen(), Press("OK_TASTE")}})});
    REGLERTYP();
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(reglertyp[0][0], '2');
    EXPECT_EQ(aufKarte(0, GRUPPE_A_LESEN, ' '), "2");
    EXPECT_EQ(received(0xA4), 0) << "nothing stored on a card gone off line";
    EXPECT_EQ(datenGeaendert[0], '1');
    ASSERT_FALSE(meldungen().empty());
    EXPECT_NE(meldungen().back().find("programmieren"), std::string::npos);
}

// The picture frame shows the block diagram of the type chosen: position
// control, synchronism (both principles), pressure control.
TEST_F(Reglertyp, EachTypeShowsItsBlockDiagram)
{
    onlineFlag[0] = '0';
    struct Durchgehen {
        std::vector<std::pair<int, std::string>> *gezeigt;
        int naechster;
        void operator()(int p) const
        {
            gezeigt->emplace_back(wertImRing(p), ShownDrawing(p, P_REGLTYP_BLOCKDIA));
            int n = 0;
            GetNumListItems(p, P_REGLTYP_REGTYP, &n);
            if (naechster < n) {
                EXPECT_EQ(UserSetIndex(p, P_REGLTYP_REGTYP, naechster), 1);
                ScriptAnswers({ruhen(), Do(Durchgehen{gezeigt, naechster + 1})});
            } else {
                EXPECT_EQ(UserCommit(p, P_REGLTYP_ABBR_TASTE), 1);
            }
        }
        static int wertImRing(int p)
        {
            int v = -1;
            GetCtrlVal(p, P_REGLTYP_REGTYP, &v);
            return v;
        }
    };
    std::vector<std::pair<int, std::string>> gezeigt;
    ScriptAnswers({Do(Durchgehen{&gezeigt, 0})});
    REGLERTYP();
    const char *const bilder[] = {"LAGEREG.BMP", "GLREGMIT.BMP", "GLREGMIT.BMP", "DRUCKREG.BMP"};
    ASSERT_GE(gezeigt.size(), 3u) << "the entry type and at least two chosen";
    for (const auto &[typ, bild] : gezeigt) {
        ASSERT_GE(typ, 0);
        ASSERT_LE(typ, 3);
        EXPECT_EQ(bild, bilder[typ]) << "type " << typ;
    }
}

TEST_F(Reglertyp, EveryCaptionIsWholeInEachLanguage)
{
    for (int s : {0, 1, 2}) {
        sprache = s;
        std::vector<std::string> cut = {"not looked at"};
        ScriptAnswers({Do([&](int p) {
            // Shown only where the card offers the function; its caption is set anyway.
            SetCtrlAttribute(p, P_REGLTYP_ZUSATZF_0, Attr::Visible, 1);
            cut = abgeschnitteneTexte(p);
            EXPECT_EQ(UserCommit(p, P_REGLTYP_ABBR_TASTE), 1);
        })});
        REGLERTYP();
        EXPECT_EQ(cut, std::vector<std::string>{}) << "language " << s;
    }
}

TEST_F(Reglertyp, ScreenshotsInGermanAndEnglish)
{
    for (int s : {0, 1}) {
        sprache = s;
        // Every text whole, the Cancel button in the picture's language.
        ScriptAnswers({Do([s](int p) {
            const char *datei = s ? "reglertyp_en.png" : "reglertyp_de.png";
            EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
            EXPECT_EQ(CtrlLabel(p, P_REGLTYP_ABBR_TASTE), s ? "__Cancel" : "__Abbrechen");
            EXPECT_EQ(UserCommit(p, P_REGLTYP_ABBR_TASTE), 1);
        })});
        REGLERTYP();
    }
    EXPECT_EQ(received(0xA5), 2);
}

// The type to axis 1 first, then axis 0, under a wrong echo of the axis
// selection: `mal` the answers hit (three: one selection failed, sent
// again after the resynchronisation), -1 every one. Each axis gets its
// type, or the link error ends it with the card off line and no type
// reaches the axis left behind.
using ReglertypSchnitt = Auswahlfall<Reglertyp>;

TEST_P(ReglertypSchnitt, TheTypeLandsOnEachAxisOrNowhere)
{
    sprache = 1;
    const bool bleibt = immer();
    achse(0);
    gewaehlteKarte = gewaehlteAchse = 0; // the card addresses axis 0: the entry sends no selection
    const auto vorher0 = aufKarte(0, GRUPPE_A_LESEN, ' '), vorher1 = aufKarte(1, GRUPPE_A_LESEN, ' ');
    link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
    // Once the corrected set is taken off line with the card's new type.
    if (bleibt)
        ScriptAnswers({PickIndex("REGTYP", 1), MELDUNG_OK, ruhen(), Press("ABBR_TASTE")});
    else
        ScriptAnswers(
            {PickIndex("REGTYP", 1),
             Do(BisOffLineFrage{FRAGE_OK, {MELDUNG_OK, ruhen(), Press("OK_TASTE")}})});
    REGLERTYP();
    EXPECT_GT(link.emu.faultHits(0), 0) << "the selection was hit";
    link.emu.clearFaults();
    const bool gemeldet = LINKFEHLER_GEZEIGT();
    EXPECT_EQ(gemeldet, bleibt) << "the link error told in the user's language, only when it stays";
    EXPECT_EQ(onlineFlag[0], '0');
    if (!bleibt) {
        EXPECT_EQ(aufKarte(0, GRUPPE_A_LESEN, ' '), "2");
        EXPECT_EQ(aufKarte(1, GRUPPE_A_LESEN, ' '), "2") << "the second hardware axis got its own";
        return;
    }
    EXPECT_EQ(befehle(0xC0, 0xC0), "") << "no type sent after the selection failed";
    EXPECT_EQ(aufKarte(0, GRUPPE_A_LESEN, ' '), vorher0) << "nothing lands on the axis left behind";
    EXPECT_EQ(aufKarte(1, GRUPPE_A_LESEN, ' '), vorher1);
}

INSTANTIATE_TEST_SUITE_P(Auswahl, ReglertypSchnitt, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace
