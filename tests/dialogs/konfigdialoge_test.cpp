// The valve-type, axis-name, language and serial-port dialogs against a
// card on the emulator and off line, with their looks in German and
// English.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "dialogs/Konfig.h"
#include "parameter/Parfile.h"
#include "platform/UiProbe.h"
#include "resources/konfig.h"
#include "tests/support/Datenordner.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// Runs the four configuration dialogs with scripted steps and compares the program's globals, the
// emulated card and the written settings afterwards. Each script must be queued before its dialog
// function is called, since the steps run while the dialog is open. Entry values matter: Cancel is
// checked against what was set when the dialog opened, which in a test with two dialogs is the
// result of the first. The axis-name rules are also tested directly, without a dialog.
constexpr int INFO_LESEN = 0xB9;

class Konfig : public KartenStrecke
{
  protected:
    // Axis 0 has a name of its own and axis 1 the default marker, so the name tests can tell an
    // edited axis from an untouched one. The log is cleared last to keep setup traffic out of the
    // counts.
    void SetUp() override
    {
        KartenStrecke::SetUp();
        sprache = 0;
        nrAktA = 0;
        datenGeaendert.fill('0');
        ventiltyp[0] = ventiltyp[1] = '0';
        achsname[0] = "Presse";
        achsname[1] = "<<DEFAULT>>";
        link.emu.clearLog();
    }
    // Language, port and baud rate are globals that the dialogs change, so they are put back here
    // for the tests that run afterwards.
    void TearDown() override
    {
        sprache = 0;
        comPort = 1;
        baudrate = 9600;
        KartenStrecke::TearDown();
    }
    // lesen() returns the settings as written; an empty string is the sign that a dialog wrote
    // nothing.
    Datenordner daten;
};

TEST_F(Konfig, ValveTypeOffersTwoTypesSendsAChangeOnceAndOkSaves)
{
    int angebote = 0;
    // The number of offered types has to be read while the panel exists, so it is captured by a
    // step. Type 1 is then picked twice, but only the first pick may produce a C2.
    ScriptAnswers({Do([&](int p) { GetNumListItems(p, P_VENTYP_VENTYP, &angebote); }), PickIndex("VENTYP", 1),
                   PickIndex("VENTYP", 1), Press("OK_TASTE")});
    VENTILTYP();
    EXPECT_EQ(angebote, 2) << "the high-response valve is never offered";
    EXPECT_EQ(ventiltyp[0], '1');
    EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, ' '), "1");
    EXPECT_EQ(befehle(0xC2, 0xC2), "C2") << "the same type again sends nothing";
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1');
}

// The symbol frame shows the drawing of the valve type, also after a
// change; the one of the type never offered is there too, in every
// language.
TEST_F(Konfig, ValveTypeShowsTheSymbolOfItsType)
{
    std::string vorher, nachher;
    std::vector<int> geladen;
    ScriptAnswers({Do([&](int p) { vorher = ShownDrawing(p, P_VENTYP_BLOCKDIA); }), PickIndex("VENTYP", 1),
                   Do([&](int p) {
                       nachher = ShownDrawing(p, P_VENTYP_BLOCKDIA);
                       // Loads the drawing directly for languages 0, 1 and 2, because no pick in
                       // the ring leads to it. Each load must return 0.
                       for (int s : {0, 1, 2}) {
                           geladen.push_back(DisplayDrawing(p, P_VENTYP_BLOCKDIA, "blockbilder.uir", "REGVENT.BMP", s));
                           EXPECT_TRUE(SaveScreenshot(p, "ventiltyp_regelventil_" + std::to_string(s) + ".png"));
                       }
                   }),
                   Press("ABBR_TASTE")});
    VENTILTYP();
    EXPECT_EQ(vorher, "PROPVENT.BMP");
    EXPECT_EQ(nachher, "SERVOVENT.BMP");
    EXPECT_EQ(geladen, (std::vector<int>{0, 0, 0}));
}

TEST_F(Konfig, ValveTypeCancelRestoresBothAxes)
{
    // The type is changed on both axes before Cancel, so restoring only the axis on display would
    // fail. Cancel is still seen as a single 0xA5.
    ScriptAnswers({PickIndex("VENTYP", 1), PickIndex("ACHSE", 1), PickIndex("VENTYP", 1), Press("ABBR_TASTE")});
    VENTILTYP();
    EXPECT_EQ(ventiltyp[0], '0');
    EXPECT_EQ(ventiltyp[1], '0');
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(Konfig, AxisNameTakenOverIsWrittenToTheCard)
{
    // "Hubwerk links " takes 14 characters, which leaves room for five of the eight digits.
    ScriptAnswers({TypeInto("ACHSBEZ", "Hubwerk links 12345678"), Press("NEUACHSBEZ"), Press("OK_TASTE")});
    ACHSWAHL();
    EXPECT_EQ(achsname[0].sv(), "Hubwerk links 12345") << "cut to 19 characters";
    // The literal is split after \x1B because a hex escape takes in every hex digit that follows,
    // and "12345" would become part of it.
    EXPECT_EQ(aufKarte(0, INFO_LESEN, '#'), "Hubwerk\x1Blinks\x1B" "12345") << "blanks go as ESC";
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Konfig, AxisNameOfNineteenAccentedLettersReachesTheCardWhole)
{
    // The cut counts characters, not UTF-8 bytes: "Größenprüfung Süd " is 18 characters long, so
    // "ä" is the nineteenth and the last one kept. On the card each letter takes one byte, such as
    // F6 for "ö".
    ScriptAnswers({TypeInto("ACHSBEZ", "Größenprüfung Süd äöü"), Press("NEUACHSBEZ"), Press("OK_TASTE")});
    ACHSWAHL();
    EXPECT_EQ(achsname[0].sv(), "Größenprüfung Süd ä") << "cut to 19 characters";
    EXPECT_EQ(aufKarte(0, INFO_LESEN, '#'), "Gr\xF6\xDF" "enpr\xFC" "fung\x1BS\xFC" "d\x1B\xE4");
}

TEST_F(Konfig, AxisNamesRefusedOrUntouchedSendNothing)
{
    // SetCtrlVal puts the control character straight into the field. After the refusal the script
    // moves to axis 1 and takes over its unedited name, which must not replace the default marker
    // with a real name.
    ScriptAnswers({Do([](int p) { SetCtrlVal(p, P_ACHSWAHL_ACHSBEZ, "Hub\x01werk"); }), Press("NEUACHSBEZ"),
                   MELDUNG_OK, Do([](int) {}), PickIndex("ACHSLISTE", 1), Press("NEUACHSBEZ"),
                   Press("ABBR_TASTE")});
    ACHSWAHL();
    EXPECT_EQ(achsname[0].sv(), "Presse");
    EXPECT_EQ(achsname[1].sv(), "<<DEFAULT>>") << "an untouched default name stays the default";
    EXPECT_EQ(received(0xBA), 0);
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(nrAktA, 0) << "the axis of the entry again";
}

TEST_F(Konfig, AxisNameGoesOutInTheCardsSetAndOtherCharactersAreRefused)
{
    // The refused name is followed by a valid one in the same dialog, so the refusal must leave
    // the field usable. "Ä…ßü" is stored as C4 85 DF FC, its Windows-1252 bytes.
    ScriptAnswers({TypeInto("ACHSBEZ", "Winkel Ω"), Press("NEUACHSBEZ"), MELDUNG_OK, weiter(),
                   TypeInto("ACHSBEZ", "Ä…ßü"), Press("NEUACHSBEZ"), Press("OK_TASTE")});
    ACHSWAHL();
    EXPECT_EQ(meldungen(), std::vector<std::string>{"Der Achsname enthält Zeichen, die der Achsregler\n"
                                                    "nicht speichern kann !"});
    EXPECT_EQ(achsname[0].sv(), "Ä…ßü");
    EXPECT_EQ(fromPc().find("Winkel"), std::string::npos) << "only the name the card can hold";
    EXPECT_EQ(aufKarte(0, INFO_LESEN, '#'), "\xC4\x85\xDF\xFC") << "one byte a character";

    sprache = 1;
    // The log is emptied so that the 0xBA count covers the second dialog alone. The messages are
    // not reset, hence the expected size of 2 with the English one last.
    link.emu.clearLog();
    ScriptAnswers({TypeInto("ACHSBEZ", "links → rechts"), Press("NEUACHSBEZ"), MELDUNG_OK, weiter(),
                   Press("ABBR_TASTE")});
    ACHSWAHL();
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen().back(), "The axis name contains characters\nthe axis controller cannot store !");
    EXPECT_EQ(received(0xBA), 0);
    EXPECT_EQ(achsname[0].sv(), "Ä…ßü");
}

TEST(Achsname, TheCardsCharacterSet)
{
    // ergebnis 0 means accepted and 1 refused; name is compared only for accepted input.
    struct Fall {
        std::string eingabe;
        int ergebnis;
        std::string name;
    };
    // Names that are too long are cut, not refused, and the limit is in characters: fifteen "Ä"
    // take 30 bytes in UTF-8 and stay whole. A character outside the card's set refuses the whole
    // name. "…" is accepted and has the byte 85 on the card, while the control character U+0085 is
    // refused, so the check cannot go by the byte value alone. The lone \xC3 is an incomplete
    // UTF-8 sequence.
    const Fall faelle[] = {
        {"Presse", 0, "Presse"},
        {"Größe 1", 0, "Größe 1"},
        {"abcdefghijklmnopqrstuvwxyz", 0, "abcdefghijklmnopqrs"},
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", 0, "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ"},
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", 0, "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ"}, // the card holds 19 characters
        {"€€€€€€€€€€€€€€€€€€€€", 0, "€€€€€€€€€€€€€€€€€€€"},
        {"a\tb", 1, ""},
        {"a\x1b" "b", 1, ""},
        {"Preis 5 €", 0, "Preis 5 €"},
        {"Ä…ßü‰", 0, "Ä…ßü‰"},
        {"Winkel Ω", 1, ""},
        {"links → rechts", 1, ""},
        {"Achse \u0100", 1, ""},
        {"a\u0085b", 1, ""}, // a control character of the upper half
        {"\xC3", 1, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        std::string name;
        EXPECT_EQ(ACHSNAME_PRUEFEN(f.eingabe, &name), f.ergebnis);
        if (f.ergebnis == 0) {
            EXPECT_EQ(name, f.name);
        }
    }
}

TEST_F(Konfig, LanguageFollowsTheRingAndCancelGoesBack)
{
    std::string titel, abbr;
    // Title and button text are read before Cancel, which shows that a pick in the ring relabels
    // the open panel at once, without OK.
    ScriptAnswers({PickIndex("SPRACHE", 2), Do([&](int p) {
                       GetPanelAttribute(p, Attr::Title, &titel);
                       abbr = CtrlLabel(p, P_SPRACHE_ABBR_TASTE);
                   }),
                   Press("ABBR_TASTE")});
    SPRACHWAHL();
    EXPECT_EQ(titel, "Choix de la langue");
    EXPECT_EQ(abbr, "__Annuler");
    EXPECT_EQ(sprache, 0);
    EXPECT_EQ(daten.lesen(), "") << "Cancel writes no settings";
    // The second run confirms with OK: the language stays, the settings are written and the
    // current card's data is marked as changed.
    ScriptAnswers({PickIndex("SPRACHE", 1), Press("OK_TASTE")});
    SPRACHWAHL();
    EXPECT_EQ(sprache, 1);
    EXPECT_NE(daten.lesen(), "");
    EXPECT_EQ(datenGeaendert[QM4_nummer], '1');
}

TEST_F(Konfig, SerialPortOffLineNewPortWrittenCancelRestoresBoth)
{
    onlineFlag[0] = '0';
    // Port index 2 gives comPort 3, as the ring starts at port 1, and baud index 2 gives 19200.
    // NEIN answers the question that follows OK.
    ScriptAnswers({PickIndex("SERPORT", 2), PickIndex("BAUDRATE", 2), Press("OK_TASTE"), NEIN});
    KONFIG_COM();
    EXPECT_EQ(comPort, 3);
    EXPECT_EQ(baudrate, 19200);
    // Kept to compare with the settings after the second dialog, whose entry values are now port 3
    // and 19200 and not the initial ones.
    const std::string geschrieben = daten.lesen();
    EXPECT_NE(geschrieben, "");
    // A port tried (the question's test declined) and then Cancel.
    ScriptAnswers({PickIndex("SERPORT", 4), PickIndex("BAUDRATE", 0), Press("OK_TASTE"), "TASTE_JA",
                   MELDUNG_OK, Do([](int) {}), Press("ABBR_TASTE")});
    KONFIG_COM();
    EXPECT_EQ(comPort, 3);
    EXPECT_EQ(baudrate, 19200) << "both back to the entry values";
    EXPECT_EQ(daten.lesen(), geschrieben) << "nothing written after Cancel";
}

TEST_F(Konfig, SerialPortOnLineUnchangedClosesWithoutAQuestion)
{
    // OK is the only scripted step, so the dialog has to close without asking anything.
    ScriptAnswers({Press("OK_TASTE")});
    KONFIG_COM();
    EXPECT_EQ(daten.lesen(), "");
    EXPECT_EQ(onlineFlag[0], '1');
    // With a changed baud rate, OK does ask. Answering no returns to the open dialog, and the
    // Cancel after it must leave 9600 and the link untouched.
    ScriptAnswers({PickIndex("BAUDRATE", 2), Press("OK_TASTE"), "TASTE_NEIN", Do([](int) {}), Press("ABBR_TASTE")});
    KONFIG_COM();
    EXPECT_EQ(baudrate, 9600);
    EXPECT_EQ(onlineFlag[0], '1') << "the link stays";
}

TEST_F(Konfig, ScreenshotsInGermanAndEnglish)
{
    // Pairs each dialog function with its Cancel button, which serves both to check the label and
    // to close the window.
    struct Fenster {
        void (*dialog)();
        const char *name;
        int abbr;
    };
    const Fenster fenster[] = {{VENTILTYP, "ventiltyp", P_VENTYP_ABBR_TASTE},
                               {ACHSWAHL, "achsnamen", P_ACHSWAHL_ABBR_TASTE},
                               {SPRACHWAHL, "sprache", P_SPRACHE_ABBR_TASTE},
                               {KONFIG_COM, "schnittstelle", P_SCHNITT_ABBR_TASTE}};
    for (const Fenster &f : fenster)
        for (int s : {0, 1}) {
            sprache = s;
            // Every text whole, the Cancel button in the picture's language.
            ScriptAnswers({Do([&](int p) {
                const std::string datei = std::string(f.name) + (s ? "_en.png" : "_de.png");
                EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
                EXPECT_EQ(CtrlLabel(p, f.abbr), s ? "__Cancel" : "__Abbrechen") << datei;
                EXPECT_EQ(UserCommit(p, f.abbr), 1);
            })});
            // The step holds f and s by reference; that works because it runs inside this call,
            // before the loops move on.
            f.dialog();
        }
}

} // namespace
