// The profile generator against a card on the emulator and off line:
// edits go to the card at once, OK stores them, Cancel puts card and store
// back; the store's limit; a click on the graph; the test travel moves the
// emulated axis, and a stop of it is taken at once while the program waits
// for the card; the refusals; its look in German and English.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Linkglobals.h"
#include "dialogs/Generator.h"
#include "dialogs/Profilgraph.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/UiGraph.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "profiles/Generator.h"
#include "profiles/Profilspeicher.h"
#include "resources/generator.h"
#include "tests/dialogs/Generatorlage.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Haltnutzer.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Testfrist.h"
#include "tests/support/Textbreite.h"
#include "tests/support/netzachsen_hilfe.h"

#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace uitest;

namespace
{

TEST_F(Generator, ATakeOverGoesToTheCardAtOnceAndOkStoresIt)
{
    ScriptAnswers({TypeInto("GESCHW", "200"), PressKey("Tab"), ruhen(), ruhen(), Press("UEBERNEHM_TASTE"),
                   Do([this](int) { EXPECT_DOUBLE_EQ(kartenwert(0, 0, 1), 200000) << "sent before OK"; }),
                   Press("OK_TASTE")});
    EXPECT_EQ(PROFIL_GENERATOR(), 0);
    EXPECT_DOUBLE_EQ(profilListe[0]->geschw, 200);
    EXPECT_EQ(ANZ_SEQUENZEN(0, 1), 3);
    EXPECT_EQ(aufKarteProfil(0).size(), 3u);
    EXPECT_DOUBLE_EQ(kartenwert(0, 0, 1), 200000);
    EXPECT_DOUBLE_EQ(kartenwert(0, 1, 0), 20000) << "the rest as it was";
    EXPECT_EQ(received(0xA4), 1) << "stored once, at the end";
    EXPECT_EQ(received(0xA5), 0);
    EXPECT_EQ(datenGeaendert[0], '1');
    EXPECT_EQ(digEin[0].sv().substr(0, 9), std::string(aufKarte(0, 0xC9, 0x20)->substr(0, 9)))
        << "the entry image is back on the card";
}

TEST_F(Generator, CancelPutsStoreAndCardBack)
{
    ScriptAnswers({Press("EINFUEG_TASTE"),
                   Do([this](int) { EXPECT_EQ(aufKarteProfil(0).size(), 4u) << "inserted on the card"; }),
                   Press("SEQ_UP"), Press("LOESCH_TASTE"), Press("ABBR_TASTE"), FRAGE_OK});
    PROFIL_GENERATOR();
    ASSERT_FALSE(meldungen().empty());
    EXPECT_EQ(meldungen().back(), "Alle Aenderungen in den Profilen\nwerden rückgängig gemacht !");
    EXPECT_EQ(ANZ_SEQUENZEN(0, 1), 3);
    EXPECT_DOUBLE_EQ(profilListe[0]->naechste->sollPos, 20);
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(aufKarteProfil(0).size(), 3u) << "the card reloaded its EEPROM";
    EXPECT_DOUBLE_EQ(kartenwert(0, 1, 0), 20000);
    EXPECT_EQ(datenGeaendert[0], '0');
}

TEST_F(Generator, LeavingAnEditedSequenceAsksAboutItsNumber)
{
    ScriptAnswers({TypeInto("GESCHW", "150"), PressKey("Tab"), ruhen(), ruhen(), Press("SEQ_UP"), "TASTE_JA", weiter(),
                   Do([](int p) { EXPECT_EQ(wertVon(p, P_GENERAT_SEQNR), 2); }), Press("SEQ_UP"), 
                   Press("ABBR_TASTE"), FRAGE_ABBR, weiter(), Press("ABBR_TASTE"), FRAGE_OK});
    PROFIL_GENERATOR();
    const auto m = meldungen();
    ASSERT_GE(m.size(), 1u);
    EXPECT_EQ(m[0], "Möchten Sie die Änderungen in Sequenz Nr. 1 übernehmen ?");
    EXPECT_EQ(m.size(), 3u) << "the unchanged sequence 2 was left without a question";
    EXPECT_DOUBLE_EQ(profilListe[0]->geschw, 100) << "Cancel restored it";
}

TEST_F(Generator, AFullStoreRefusesTheInsertAndSendsNothing)
{
    std::vector<Sequenz> viele;
    for (int i = 0; i < MAX_SEQUENZEN - 3; ++i)
        viele.push_back(SATZ(i, 10));
    PROFIL_ANHAENGEN(1, viele);
    ScriptAnswers({Press("EINFUEG_TASTE"), MELDUNG_OK, weiter(), Press("ABBR_TASTE")});
    PROFIL_GENERATOR();
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 1u) << "no warning on Cancel: nothing changed";
    EXPECT_EQ(m[0], "Die maximale Anzahl Sequenzen ist überschritten !");
    EXPECT_EQ(anfragen(1), 0) << "no insert reached the card";
    EXPECT_EQ(ANZ_SEQUENZEN(0, 0), MAX_SEQUENZEN);
}

TEST_F(Generator, AClickOnTheGraphPicksTheSequenceUnderIt)
{
    ScriptAnswers({Do([](int p) {
                       // Halfway along the move from 5 to 20, at its top speed.
                       EXPECT_EQ(UserMouse(p, P_GENERAT_GRAPH, EV_LEFT_CLICK, 12.5, 100), 1);
                   }),
                   weiter(), weiter(),
                   Do([](int p) {
                       EXPECT_EQ(wertVon(p, P_GENERAT_SEQNR), 2);
                       double ziel = 0;
                       GetCtrlVal(p, P_GENERAT_SOLLPOS, &ziel);
                       EXPECT_DOUBLE_EQ(ziel, 20);
                   }),
                   Press("ABBR_TASTE")});
    PROFIL_GENERATOR();
    EXPECT_EQ(seqNr, 1);
}

TEST_F(Generator, TheDiagramTypeIsChosenByButtonOrRightClick)
{
    auto zeigt = [](const char *name, int wegzeit) {
        return Do([name, wegzeit](int p) {
            std::string titel;
            GetCtrlAttribute(p, P_GENERAT_GRAPH, Attr::XName, &titel);
            EXPECT_EQ(titel, name);
            int sichtbar = -1;
            GetCtrlAttribute(p, P_GENERAT_WEGZEIT, Attr::Visible, &sichtbar);
            EXPECT_EQ(sichtbar, wegzeit);
        });
    };
    ScriptAnswers({zeigt("Position [mm]", 0), Press("DIAGRAMM"), Press("WAHL_S_T"), weiter(), zeigt("Zeit [s]", 1),
                   Do([](int p) { EXPECT_EQ(UserMouse(p, P_GENERAT_GRAPH, EV_RIGHT_CLICK, 1, 10), 1); }),
                   Press("WAHL_V_S"), weiter(), zeigt("Position [mm]", 0), Press("ABBR_TASTE")});
    PROFIL_GENERATOR();
}

// The diagram popup opens over the generator, its drawing area at (300,
// 300) of the generator's, wherever the generator is.
TEST_F(Generator, TheDiagramPopupOpensAtItsPlaceInTheGenerator)
{
    int generator = 0;
    QPoint erwartet, gesehen;
    ScriptAnswers({Do([&](int p) {
                       generator = p;
                       erwartet = PanelWidget(p)->mapToGlobal(QPoint(300, 300));
                       EXPECT_EQ(UserMouse(p, P_GENERAT_GRAPH, EV_RIGHT_CLICK, 1, 10), 1);
                   }),
                   Do([&](int p) {
                       EXPECT_NE(p, generator);
                       gesehen = PanelWidget(p)->mapToGlobal(QPoint(0, 0));
                       EXPECT_EQ(UserKey(p, "Escape"), 1);
                   }),
                   Press("ABBR_TASTE")});
    PROFIL_GENERATOR();
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_NE(erwartet, QPoint(300, 300)) << "the generator lies elsewhere than the screen's corner";
    EXPECT_EQ(std::pair(gesehen.x(), gesehen.y()), std::pair(erwartet.x(), erwartet.y()));
}

TEST_F(Generator, TheTestTravelMovesTheEmulatedAxis)
{
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        c.drive.enabled = true;
        c.drive.place(0, 0);
    });
    kartentypNr[0] = '1'; // a card steered through its digital inputs
    ScriptAnswers({Press("FREIG"), Press("GOTO_SOLLPOS"), bisLage(5000),
                   // Jogging opens once the card reports the target reached.
                   Press("VOR"), Press("VOR"), Press("VOR"), Do([](int) { Delay(0.6); }), ruhen(), ruhen(), ruhen(),
                   ruhen(), bisLage(5300),
                   Press("ABBR_TASTE")});
    PROFIL_GENERATOR();
    EXPECT_NEAR(lage(), 5300, 0.5);
    EXPECT_DOUBLE_EQ(profilListe[0]->sollPos, 5) << "jogging moves the axis, not the record";
}

// A travel the user stops while the program waits for the card, on a line
// that fails the travel's status reads: the stop (a click, or a key) is
// taken at once, the card gets nothing before the stop's frame but the
// break of the frame it was left in, and no link error comes; the card
// stays on line.
class GeneratorHalt : public Generator
{
  protected:
    // How the line fails once the travel runs: the card no longer answers
    // the status request, or it answers every request late.
    enum class Leitung { Stumm, Langsam };
    // The user's stop.
    enum class Halt { GotoAus, GotoTaste, FreigabeAus, GanzesProfil, Escape, StartAlsStop };
    struct Fall {
        const char *name;
        Halt halt;
        Leitung leitung;
    };

    void SetUp() override
    {
        Generator::SetUp();
        kartentypNr[0] = '1'; // a card steered through its digital inputs
    }
    void TearDown() override
    {
        nutzer.heilen();
        Generator::TearDown();
    }
    bool faehrt()
    {
        bool m = false;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { m = c.drive.moving(0); });
        return m;
    }
    void leitungStoeren(Leitung l, int anfrage)
    {
        if (l == Leitung::Stumm)
            nutzer.antwortBleibtAus({.kind = emu::FaultKind::NoEcho, .byte = anfrage, .times = -1});
        else
            nutzer.langsam(LATENZ);
    }
    void stoppen(int p, Halt h)
    {
        switch (h) {
        case Halt::GotoAus: MausKlick(p, P_GENERAT_GOTO_SOLLPOS); break;
        case Halt::GotoTaste: UserKey(p, "Alt+H"); break; // "Ge__he zu Sollwert"
        case Halt::FreigabeAus: MausKlick(p, P_GENERAT_FREIG); break;
        case Halt::GanzesProfil: MausKlick(p, P_GENERAT_PROFIL_GANZ); break;
        case Halt::Escape: UserKey(p, "Escape"); break;
        case Halt::StartAlsStop: MausKlick(p, P_GENERAT_START); break;
        }
    }
    // The travel of the case: a direct move, or the whole profile for the
    // Stop of a run; then the line fails and the user stops it while the
    // program waits for the card's status (slot 19, or 10 of a whole profile).
    void fahren(const Fall &f)
    {
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.drive.enabled = true;
            c.drive.place(0, 0);
            c.drive.timeScale = 0.001; // the travel lasts for minutes
        });
        const bool ganz = f.halt == Halt::StartAlsStop;
        const int anfrage = emu::measuredByte(ganz ? 10 : 19);
        std::vector<Answer> a = {Press("FREIG")};
        if (ganz)
            a.insert(a.end(), {Press("PROFIL_GANZ"), Press("START")});
        else
            a.push_back(Press("GOTO_SOLLPOS"));
        a.push_back(Do([this, f, anfrage](int p) {
            ASSERT_TRUE(faehrt()) << "the card travels";
            leitungStoeren(f.leitung, anfrage);
            nutzer.beginnen({[this, anfrage] { return nutzer.karteSchuldet(anfrage); },
                             [this, p, f] { stoppen(p, f.halt); }, [this] { return !faehrt(); },
                             [this, p, f] {
                                 nutzer.heilen();
                                 if (f.halt != Halt::Escape)
                                     UserCommit(p, P_GENERAT_ABBR_TASTE);
                             }},
                            TESTFRIST(60));
        }));
        ScriptAnswers(a);
        PROFIL_GENERATOR();
        nutzer.beenden();
    }

    // The window's link time-out.
    static constexpr double ZEITLIMIT = 5.0;
    // A slow line: each answer starts this late.
    static constexpr double LATENZ = 0.2;
    Haltnutzer nutzer{link.emu};
};

TEST_F(GeneratorHalt, AStopWhileTheProgramWaitsForTheCardReachesItAtOnce)
{
    const Fall faelle[] = {
        {"direct move off, card silent", Halt::GotoAus, Leitung::Stumm},
        {"direct move off by its key, card silent", Halt::GotoTaste, Leitung::Stumm},
        {"drive disabled, card silent", Halt::FreigabeAus, Leitung::Stumm},
        {"whole profile chosen, card silent", Halt::GanzesProfil, Leitung::Stumm},
        {"Escape, card silent", Halt::Escape, Leitung::Stumm},
        {"run stopped, card silent", Halt::StartAlsStop, Leitung::Stumm},
        {"direct move off, slow line", Halt::GotoAus, Leitung::Langsam},
        {"run stopped, slow line", Halt::StartAlsStop, Leitung::Langsam},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ClearShownWindows();
        fahren(f);
        nutzer.pruefen(f.name, PARA_GRP_K_TO_MC, ZEITLIMIT);
        EXPECT_EQ(meldungen(), std::vector<std::string>{});
    }
}

TEST_F(Generator, OffLineEditsStayOnThePc)
{
    onlineFlag[0] = '0';
    ScriptAnswers({TypeInto("SOLLPOS", "7"), PressKey("Tab"), ruhen(), ruhen(), Press("UEBERNEHM_TASTE"), Press("OK_TASTE")});
    PROFIL_GENERATOR();
    EXPECT_DOUBLE_EQ(profilListe[0]->sollPos, 7);
    EXPECT_EQ(fromPc(), "") << "nothing is sent off line";
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Generator, ASlaveCardIsRefused)
{
    onlineFlag[0] = '0';
    hwKonfig[0].z[12] = '1';
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(PROFIL_GENERATOR(), 1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text.rfind("Die aktuelle Hardware-Konfiguration zeigt ein Slave-QM4", 0), 0u);
    EXPECT_EQ(ShownWindows().size(), 1u) << "no window opened";
}

TEST_F(Generator, CaptionsAreWholeAndApartInEachLanguage)
{
    // The French caption of the touch operation has two lines.
    onlineFlag[0] = '0';
    for (int s : {0, 1, 2}) {
        sprache = s;
        std::vector<std::string> fehler = {"not looked at"};
        ScriptAnswers({Do([&](int p) { fehler = textFehler(p); }), Press("ABBR_TASTE")});
        PROFIL_GENERATOR();
        EXPECT_EQ(fehler, std::vector<std::string>{}) << "language " << s;
    }
}

TEST_F(Generator, ScreenshotsOfAChainInGermanAndEnglish)
{
    onlineFlag[0] = '0';
    for (int s : {0, 1}) {
        sprache = s;
        // The second sequence of the chain on the position diagram, then
        // the time diagram with its travel-time field; every text whole.
        ScriptAnswers({Press("SEQ_UP"), ruhen(), ruhen(), Do([s](int p) {
                           const char *datei = s ? "generator_en.png" : "generator_de.png";
                           EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
                           EXPECT_EQ(wertVon(p, P_GENERAT_SEQNR), 2) << "the chain's second sequence";
                           EXPECT_EQ(sichtbarIn(p, P_GENERAT_WEGZEIT), 0);
                       }),
                       Press("DIAGRAMM"), Press("WAHL_S_T"), weiter(), Do([s](int p) {
                           const char *datei = s ? "generator_zeit_en.png" : "generator_zeit_de.png";
                           EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
                           std::string achse;
                           GetCtrlAttribute(p, P_GENERAT_GRAPH, Attr::XName, &achse);
                           EXPECT_EQ(achse, s ? "Time [s]" : "Zeit [s]");
                           EXPECT_EQ(sichtbarIn(p, P_GENERAT_WEGZEIT), 1);
                       }),
                       Press("ABBR_TASTE")});
        PROFIL_GENERATOR();
    }
}


// In network operation the warning about the current sequence checks the
// limits of the profile's network axis, as the field colours do.
TEST_F(Generator, TheSequenceWarningUsesTheLimitsOfTheProfilesNetworkAxis)
{
    NETZACHSEN_EINRICHTEN(1, "11");
    hwKonfig[1] = hwKonfig[0];
    kartentypNr[1] = kartentypNr[0];
    versionNr[1] = versionNr[0];
    kommStufe[1] = kommStufe[0];
    achsAnzahl[1] = achsAnzahl[0];
    onlineFlag[1] = '0';
    QM4_nummer = 1;
    nrAktA = 2;
    agesch[2] = agesch[3] = 50; // slower than the first record's 100
    wegEinheit[2] = wegEinheit[3] = 1;
    ScriptAnswers({Do([](int p) {
                       if (const int ok = FindCtrlByName(p, MELDUNG_OK); ok > 0)
                           UserCommit(p, ok);
                   }),
                   Press("ABBR_TASTE")});
    PROFIL_GENERATOR();
    const auto m = meldungen();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].rfind("ACHTUNG: Ein oder mehrere Parameter liegen", 0), 0u) << m[0];
    QM4_nummer = 0;
    NETZACHSEN_EINRICHTEN(0);
}

// The home travel of the whole profile puts the first record on the card
// with a temporary stop time; when putting it back fails at OK the card's
// EEPROM must not keep that record: nothing is stored, and the user is told.
TEST_F(Generator, OkStoresNothingWhenTheFirstRecordCouldNotBePutBack)
{
    kartentypNr[0] = '1'; // a card steered through its digital inputs
    double stopAufKarte = -1;
    ScriptAnswers({Press("FREIG"), Press("PROFIL_GANZ"), Press("HOME"), Do([&](int) {
                       stopAufKarte = kartenwert(0, 0, 4);
                       // From here the record no longer fits the card's text: the restore fails.
                       profilListe[0]->sollPos = sequenz.sollPos = 1e30;
                   }),
                   Press("OK_TASTE"), MELDUNG_OK, MELDUNG_OK});
    EXPECT_EQ(PROFIL_GENERATOR(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_DOUBLE_EQ(stopAufKarte, 0.1) << "the temporary stop time went to the card";
    EXPECT_EQ(received(0xA4), 0) << "nothing stored in the EEPROM";
    const auto m = meldungen();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back(), "Die Stopzeit der ersten Sequenz konnte in der Karte\nnicht zurückgesetzt werden.\n"
                        "Die Profile wurden nicht im EEPROM gespeichert !");
    EXPECT_EQ(datenGeaendert[0], '1') << "the PC keeps the profiles";
}

class Diagrammwahl : public UiTest
{
};

// The popup of the diagram types by its keys: the arrows move the choice,
// Enter takes it, Escape puts the type back but still reports a moved choice.
TEST_F(Diagrammwahl, TheKeysMoveTakeOrPutBackTheChoice)
{
    struct Fall {
        std::vector<std::string> tasten;
        int vorher, nachher, ergebnis;
    };
    const Fall faelle[] = {
        {{"Escape"}, DIAGRAMM_V_S, DIAGRAMM_V_S, 0},
        {{"Down", "Escape"}, DIAGRAMM_V_S, DIAGRAMM_V_S, 1},
        {{"Up", "Up", "Escape"}, DIAGRAMM_S_T, DIAGRAMM_S_T, 1},
        {{"Down", "Return"}, DIAGRAMM_V_S, DIAGRAMM_S_T, 1},
        {{"Return"}, DIAGRAMM_S_T, DIAGRAMM_S_T, 0},
    };
    for (const Fall &f : faelle) {
        std::vector<Answer> a;
        for (const std::string &t : f.tasten)
            a.push_back(PressKey(t));
        ScriptAnswers(a);
        int typ = f.vorher;
        EXPECT_EQ(GRAPH_KONTEXT_MENU(0, 0, &typ), f.ergebnis) << f.tasten.size() << " " << f.tasten.back();
        EXPECT_EQ(typ, f.nachher) << f.tasten.size() << " " << f.tasten.back();
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
    }
}

} // namespace
