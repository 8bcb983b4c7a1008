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
#include "platform/Zeit.h"
#include "profiles/Generator.h"
#include "profiles/Profilspeicher.h"
#include "resources/generator.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Haltnutzer.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Testfrist.h"
#include "tests/support/Textbreite.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace uitest;

namespace
{


class Generator : public Dialogstrecke
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        INIT_PROFILE();
        agesch[0] = agesch[1] = 1000;
        abesch[0] = abesch[1] = 100000;
        cbegr[0] = cbegr[1] = 0;
        sollSigTyp[0] = 10;
        wegEinheit[0] = wegEinheit[1] = 1;
        tippSchritt = -0.1;
        // Start at 5, on to 20 (with a stop) and back to 8.
        PROFIL_ANHAENGEN(0, {SATZ(5, 100, 1000, 1000), SATZ(20, 100, 1000, 1000, 0.2), SATZ(8, 100, 1000, 1000)});
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.profiles.profiles[0] = {{"5000", "100000", "1000000", "1000000", "0", "0"},
                                      {"20000", "100000", "1000000", "1000000", "0.2", "0"},
                                      {"8000", "100000", "1000000", "1000000", "0", "0"}};
            c.profiles.storeToEeprom();
            c.drive.timeScale = 20.0;
        });
        link.emu.clearLog();
    }
    void TearDown() override
    {
        INIT_PROFILE();
        tippSchritt = -0.1;
        Dialogstrecke::TearDown();
    }
    emu::Profile aufKarteProfil(int p)
    {
        emu::Profile r;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { r = c.profiles.profiles[std::size_t(p)]; });
        return r;
    }
    double kartenwert(int p, int i, int feld)
    {
        const emu::Profile pr = aufKarteProfil(p);
        return i < int(pr.size()) ? std::stod(pr[std::size_t(i)][std::size_t(feld)]) : -1;
    }
    int anfragen(int code)
    {
        int n = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { n = c.profiles.requests(code); });
        return n;
    }
    double lage()
    {
        double p = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { p = c.drive.position(0); });
        return p;
    }
    // Waits (the window standing still) until the emulated axis is at raw.
    Answer bisLage(double raw)
    {
        return Do([this, raw](int) {
            WARTEN_BIS([&] { return std::abs(lage() - raw) <= 0.5; }, 30, [] { Delay(0.02); });
            EXPECT_NEAR(lage(), raw, 0.5);
        });
    }
    static int wertVon(int panel, int ctrl)
    {
        int v = 0;
        GetCtrlVal(panel, ctrl, &v);
        return v;
    }
    static int sichtbarIn(int panel, int ctrl)
    {
        int v = -1;
        GetCtrlAttribute(panel, ctrl, Attr::Visible, &v);
        return v;
    }
};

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

// The generator forces the card's inputs while it is open. Whatever way it
// closes, the card's EEPROM never gets the forced inputs and the user's
// inputs are in the card's working memory again.
class GeneratorEingaenge : public Generator
{
  protected:
    // The user's inputs: each of the first nine differs from the forced ones.
    static constexpr const char *FREI = "222222222";
    static constexpr const char *GEZWUNGEN = "010010000";

    void SetUp() override
    {
        Generator::SetUp();
        kartentypNr[0] = '1'; // a card steered through its digital inputs
        const std::string bild = aufKarte(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE).value_or("");
        ASSERT_GE(bild.size(), 9u);
        benutzer = FREI + bild.substr(9);
        ausgangslage();
    }
    // The user's inputs on the PC, in the card's memory and in its EEPROM.
    void ausgangslage()
    {
        aufKarteSetzen(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE, benutzer);
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.eeprom = c.image;
            c.eepromStores = 0;
            c.drive.enabled = true;
            c.drive.place(0, 0);
        });
        digEin[0] = benutzer;
        link.emu.clearLog();
    }
    std::string eepromBild()
    {
        std::string b = "<none>";
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
            if (c.eeprom)
                b = (*c.eeprom)[0][emu::groupKey(PARA_GRP_K_TO_MC)].texts[ERSTER_BYTE_CODE];
        });
        return b;
    }
    std::string bildAufKarte() { return aufKarte(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE).value_or("<none>"); }
    // Checks, inside the window, that the card holds the forced inputs.
    Answer gezwungen()
    {
        return Do([this](int) { EXPECT_EQ(bildAufKarte().substr(0, 9), GEZWUNGEN) << "forced while open"; });
    }
    // The images written to the card before its last EEPROM store, in order.
    std::vector<std::string> bilderVorDemSpeichern() const
    {
        const std::string pc = fromPc();
        const std::string kopf = std::string("\xA2") + char(PARA_GRP_K_TO_MC) + "\xF1\t \t\xF1\t";
        const std::size_t ende = pc.rfind(char(SAVE_TO_EEPROM));
        std::vector<std::string> r;
        for (std::size_t i = pc.find(kopf); i != std::string::npos && i < ende; i = pc.find(kopf, i + 1)) {
            const std::size_t von = i + kopf.size();
            r.push_back(pc.substr(von, pc.find('\t', von) - von));
        }
        return r;
    }
    // After the window: the user's inputs in the card's memory, in its
    // EEPROM (a reload through the link gives them back) and on the PC.
    void eingaengeZurueck()
    {
        EXPECT_EQ(eepromBild(), benutzer) << "the EEPROM holds the user's inputs";
        EXPECT_EQ(bildAufKarte(), benutzer) << "the card's memory holds the user's inputs";
        EXPECT_EQ(std::string(digEin[0].sv()), benutzer);
        EXPECT_EQ(BEFEHL_SENDEN(LOAD_FROM_EEPROM, 0), 0);
        EXPECT_EQ(bildAufKarte(), benutzer) << "a reload from the EEPROM keeps them";
    }
    std::string benutzer;
};

TEST_F(GeneratorEingaenge, OkAndCancelLeaveTheUsersInputsOnTheCardAndInItsEeprom)
{
    struct Fall {
        const char *name;
        std::vector<Answer> schritte;
        int gespeichert; // EEPROM stores
    };
    const std::vector<Fall> faelle = {
        {"OK without a change", {Press("OK_TASTE")}, 1},
        {"OK after a take-over",
         {TypeInto("GESCHW", "200"), PressKey("Tab"), ruhen(), ruhen(), Press("UEBERNEHM_TASTE"),
          Press("OK_TASTE")},
         1},
        {"OK after a test travel",
         {Press("FREIG"), Press("GOTO_SOLLPOS"), bisLage(5000), Press("OK_TASTE")},
         1},
        {"Cancel", {Press("ABBR_TASTE")}, 0},
        {"Cancel after an insert", {Press("EINFUEG_TASTE"), Press("ABBR_TASTE"), FRAGE_OK}, 0},
        {"Escape", {Do([](int p) { UserKey(p, "Escape"); })}, 0},
        {"close box, then Cancel", {CloseWindow(), weiter(), Press("ABBR_TASTE")}, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ausgangslage();
        std::vector<Answer> a = {gezwungen()};
        a.insert(a.end(), f.schritte.begin(), f.schritte.end());
        ScriptAnswers(a);
        EXPECT_EQ(PROFIL_GENERATOR(), 0);
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
        EXPECT_EQ(received(SAVE_TO_EEPROM), f.gespeichert);
        if (f.gespeichert) {
            const auto bilder = bilderVorDemSpeichern();
            ASSERT_FALSE(bilder.empty());
            EXPECT_EQ(bilder.back(), benutzer) << "the user's inputs went to the card before the store";
        }
        eingaengeZurueck();
    }
}

// Stopped at the profiles' limit test, OK leaves the window open with the
// inputs forced again; Cancel then closes it as always.
TEST_F(GeneratorEingaenge, OkStoppedAtTheLimitTestKeepsTheInputsForced)
{
    PROFIL_ANHAENGEN(1, {SATZ(5, 5000)}); // faster than the axis may go
    ScriptAnswers({gezwungen(), TypeInto("GESCHW", "200"), PressKey("Tab"), ruhen(), ruhen(),
                   Press("UEBERNEHM_TASTE"), Press("OK_TASTE"), FRAGE_ABBR, weiter(), gezwungen(),
                   Press("ABBR_TASTE"), FRAGE_OK});
    EXPECT_EQ(PROFIL_GENERATOR(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0);
    eingaengeZurueck();
}

// When the user's inputs cannot be put back on the card at OK, nothing is
// stored: the EEPROM keeps the user's inputs, and the user is told.
TEST_F(GeneratorEingaenge, OkStoresNothingWhenTheInputsCouldNotBePutBack)
{
    ScriptAnswers({gezwungen(), Do([this](int p) {
                       link.emu.addFault(
                           {.kind = emu::FaultKind::WrongEcho, .byte = PARA_GRP_K_TO_MC, .times = -1});
                       UserCommit(p, P_GENERAT_OK_TASTE);
                   }),
                   MELDUNG_OK, MELDUNG_OK});
    EXPECT_EQ(PROFIL_GENERATOR(), 0);
    link.emu.clearFaults();
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0) << "nothing stored";
    EXPECT_EQ(eepromBild(), benutzer) << "the EEPROM keeps the user's inputs";
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen().front(), "Bitte Achsregler überprüfen\noder rücksetzen!") << "the link's failure, told";
    EXPECT_EQ(onlineFlag[0], '0') << "and the card broken off";
    EXPECT_EQ(meldungen().back(), "Die Eingänge konnten in der Karte\nnicht zurückgesetzt werden.\n"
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
