// The start-up's card read against the emulator through the real serial
// layer: a card read and on line, no card, a read that fails or is
// cancelled, the transfer modes, the special controller, differing
// controller types and a network master.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Netzkonfig.h"
#include "communication/Profiluebertragung.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/Serial.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Kartenlink.h"
#include "shell/Shelldienste.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Dialogschritte.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

using namespace uitest;

namespace kartenlink_start_test
{

// Whether the profile transfer is built: off line it answers 0 at once,
// its stand-in -1.
bool profilTransferGebaut()
{
    const auto vorher = onlineFlag;
    onlineFlag.fill('0');
    const bool gebaut = UEBERTRAGUNG_PROFILE(0) == 0;
    onlineFlag = vorher;
    return gebaut;
}

bool enthaelt(const std::string &bytes, std::initializer_list<int> folge)
{
    std::string s;
    for (int b : folge)
        s += static_cast<char>(b);
    return bytes.find(s) != std::string::npos;
}

class KartenlinkStart : public Kartenstart
{
  protected:
    KartenlinkStart() = default;
    explicit KartenlinkStart(emu::EmulatorSettings s) : Kartenstart(std::move(s)) {}
    // The program initialised, the card not read yet.
    void initialisiert()
    {
        ASSERT_EQ(VEXO_INIT(0), 0);
        link.emu.clearLog();
    }
    std::string vomPc() const { return link.emu.fromPc(); }
};

TEST_F(KartenlinkStart, ACardIsReadCheckedAndOnLine)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    EXPECT_TRUE(meldungen().empty()) << meldungen().front();
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(kartentyp[0], "QM4KG");
    EXPECT_EQ(kommStufe[0], ';');
    EXPECT_EQ(achsGelesen[0], 1) << "one controlled axis";
    EXPECT_EQ(datenGeaendert[0], '0');
    EXPECT_EQ(datNeuLesen[0], '1');
    EXPECT_EQ(nrAktiveAchse, 0);
    EXPECT_EQ(nrAktA, 0);
    EXPECT_EQ(achsname[0], "Achse1") << "the axis name came from the card";
    EXPECT_EQ(feld(2), " ON-Line ");
    // The polls start with the card's status flagged for the next one.
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '1');
    EXPECT_EQ(statusZeichen[SZ_PHASE], '2');
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '1');
    // Scale constants first, then the axis chosen on the card, its groups
    // and its magnet release.
    const std::string b = vomPc();
    const auto pos = [&](std::initializer_list<int> f) {
        std::string s;
        for (int x : f)
            s += static_cast<char>(x);
        return b.find(s);
    };
    ASSERT_NE(pos({MC_ON, CONFIG_TO_PC}), std::string::npos);
    ASSERT_NE(pos({MC_ON, PARA_GRP_B_TO_MC}), std::string::npos);
    ASSERT_NE(pos({PARA_GRP_N_TO_PC}), std::string::npos);
    EXPECT_LT(pos({MC_ON, CONFIG_TO_PC}), pos({MC_ON, PARA_GRP_B_TO_MC}));
    EXPECT_LT(pos({MC_ON, PARA_GRP_B_TO_MC}), pos({MC_ON, PARA_GRP_A_TO_PC}));
    EXPECT_NE(pos({MC_ON, PRESET_TO_MC}), std::string::npos);
    EXPECT_EQ(received(PARA_GRP_A_TO_MC), 0) << "nothing of the set written";
}

// The main window with a card on line, for a look at its layout.
TEST_F(KartenlinkStart, ScreenshotOfTheMainWindowOnLine)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    SetTextMeasurer(nullptr);
    VEXO_STATUS_ANZEIGE(0);
    Pump(0.2);
    QWidget *fenster = PanelWidget(panel_MAINPANEL)->window();
    const std::string datei = ::testing::TempDir() + "vexo_online.png";
    EXPECT_TRUE(fenster->grab().save(QString::fromStdString(datei), "PNG"));
    RecordProperty("screenshot", datei);
}

TEST_F(KartenlinkStart, NoDeviceAsksToRepeatThenEndsOffLine)
{
    ::setenv("VEXO_COM1", "/nonexistent/vexo-com1", 1);
    initialisiert();
    // The port's error, Yes to the repeat, the port's error again, No.
    ScriptAnswers({OK_TASTE_MELDUNG, JA, OK_TASTE_MELDUNG, NEIN, OK_TASTE_MELDUNG});
    EXPECT_EQ(ACHSREGLER_LESEN(1), 1);
    const std::vector<std::string> m = meldungen();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[1], "Communication error!\nDo you want to repeat the process?");
    EXPECT_EQ(m[3], m[1]);
    EXPECT_EQ(m[4], "The communication to\nthe axis controller is not possible!");
    EXPECT_EQ(LastMessage()->icon, 0);
    for (const auto &w : ShownWindows())
        if (w.text == m[1]) {
            EXPECT_EQ(w.icon, 3);
        }
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(achsGelesen[0], 0);
    EXPECT_EQ(feld(2), " OFF-Line ");
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0') << "no polls without a card";
}

TEST_F(KartenlinkStart, ASilentCardEndsWhenTheUserGivesUp)
{
    link.emu.setCardBaud(38400); // hears nothing at any of the program's rates
    initialisiert();
    ScriptAnswers({NEIN});
    EXPECT_EQ(ACHSREGLER_LESEN(1), 2);
    ASSERT_EQ(meldungen().size(), 1u) << "the link test's own question only";
    EXPECT_EQ(meldungen()[0], "The axis controller doesn't answer !\nDo you want to retry ?");
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(achsGelesen[0], 0);
    EXPECT_LT(GetInQLen(comPort), 0) << "port closed";
}

TEST_F(KartenlinkStart, AModemWithoutALineGivesUpWithAWarning)
{
    initialisiert();
    modemVerbindung = 0;
    // The modem window opens; closed without dialling, there is no line.
    ScriptAnswers({Press("CLOSE_TASTE"), OK_TASTE_MELDUNG});
    EXPECT_EQ(VERBINDUNG_HERSTELLEN(), 2);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "No communication possible with the axis controller!");
    EXPECT_EQ(LastMessage()->title, "Warning");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_LT(GetInQLen(comPort), 0) << "port closed";
    EXPECT_EQ(vomPc(), "") << "nothing sent";
    EXPECT_EQ(statusZeichen[SZ_PHASE], '2');
    modemVerbindung = -1;
}

// A read that does not go through ends the whole read with its failure:
// the set is neither validated nor taken as the card's (a value out of
// range read before the failure is not corrected and reported). A read
// that went through is validated, and a set that had to be corrected
// leaves the card off line.
struct Fall {
    const char *name;
    std::vector<emu::Fault> fehler;
    std::vector<Answer> antworten;
    char geaendert; // data modified before the read
    int ergebnis;
    std::vector<std::string> meldungen; // "*" any text
    bool gruppenGelesen;                // the group reads started
    bool geprueft;                      // the set was validated
};

TEST_F(KartenlinkStart, AFailedOrCancelledReadIsNeitherValidatedNorTaken)
{
    const std::string abgebrochen = "The axis controller\nhas been disconnected!";
    const std::string speichern = "Would you like to save the data in a file?";
    const std::string korrigiert = "One or more axis controller parameters are out of range\nand have been "
                                   "modified. Please check the modified values\nand reprogram the axis "
                                   "controller (File On Line)\n\n"
                                   "Achse1: Imin A: 500000 → 150; Setting range: 0 ... 952";
    const Fall faelle[] = {
        {"link fails mid-way",
         {{.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_E_TO_PC, .times = -1}},
         {OK_TASTE_MELDUNG},
         '0',
         1,
         {"*"},
         true,
         false},
        {"cancelled on the progress window",
         {},
         {Press("ABBR").On("P_STATUS"), OK_TASTE_MELDUNG},
         '0',
         2,
         {abgebrochen},
         true,
         false},
        {"save first answered Yes, nothing saved",
         {},
         {JA, ChooseFile("")},
         '1',
         3,
         {speichern},
         false,
         false},
        {"save first answered No", {}, {NEIN, OK_TASTE_MELDUNG}, '1', 1, {speichern, korrigiert}, true, true},
        {"read through", {}, {OK_TASTE_MELDUNG}, '0', 1, {korrigiert}, true, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ResetUi();
        ASSERT_EQ(VORGABEN_AUF_KARTE(link), 0);
        // A value out of range in group C, which is read before group E.
        link.emu.setValue(emu::Emulator::WIRED, 0, PARA_GRP_C_TO_PC, 0x21, "999999");
        START_AUSGANGSLAGE(link);
        initialisiert();
        datenGeaendert[0] = f.geaendert;
        link.emu.setFaults(f.fehler);
        ScriptAnswers(f.antworten);
        EXPECT_EQ(ACHSREGLER_LESEN(1), f.ergebnis);
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
        std::vector<std::string> m = meldungen();
        ASSERT_EQ(m.size(), f.meldungen.size()) << (m.empty() ? "" : m.front());
        for (std::size_t i = 0; i < m.size(); ++i)
            if (f.meldungen[i] != "*") {
                EXPECT_EQ(m[i], f.meldungen[i]);
            }
        EXPECT_EQ(onlineFlag[0], '0');
        EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
        EXPECT_EQ(received(PARA_GRP_A_TO_PC) > 0, f.gruppenGelesen);
        if (!f.geprueft) {
            EXPECT_EQ(achsGelesen[0], 0);
            EXPECT_EQ(datenGeaendert[0], f.geaendert) << "not taken as the card's";
        } else {
            EXPECT_EQ(datenGeaendert[0], '0');
        }
        link.emu.clearFaults();
        OPEN_COM(0);
    }
}

// The start-up read names each value it corrected under the summary, in
// the user's language: axis, parameter, the card's value, the new one and
// the range.
TEST_F(KartenlinkStart, TheCorrectionsOfTheStartUpReadAreListed)
{
    const std::array<std::string, 3> summe = {
        "Ein oder mehrere Parameter der Achsreglerkarte\nsind ausserhalb Toleranz und wurden "
        "korrigiert.\nBitte programmieren Sie den Achsregler neu (Datei OnLine)\n\n",
        "One or more axis controller parameters are out of range\nand have been modified. Please check the "
        "modified values\nand reprogram the axis controller (File On Line)\n\n",
        "Un ou plusieurs paramètres du régulateur sont\nhors tolérance et ont été modifiés.\nVeuillez "
        "programmer le régulateur de nouveau (Fichier On Line)\n\n"};
    const std::array<std::string, 3> liste = {"Achse1: Imin A: 500000 → 150; Einstellbereich: 0 ... 952\n"
                                              "Achse1: Imax A: 500000 → 700; Einstellbereich: 0 ... 1802",
                                              "Achse1: Imin A: 500000 → 150; Setting range: 0 ... 952\n"
                                              "Achse1: Imax A: 500000 → 700; Setting range: 0 ... 1802",
                                              "Achse1: Imin A: 500000 → 150; Plage de réglage: 0 ... 952\n"
                                              "Achse1: Imax A: 500000 → 700; Plage de réglage: 0 ... 1802"};
    const std::array<const char *, 3> bild = {"korrekturen_de.png", "korrekturen_en.png",
                                              "korrekturen_fr.png"};
    for (int sp = 0; sp < 3; ++sp) {
        SCOPED_TRACE(sp);
        ResetUi();
        ASSERT_EQ(VORGABEN_AUF_KARTE(link), 0);
        link.emu.setValue(emu::Emulator::WIRED, 0, PARA_GRP_C_TO_PC, 0x21, "999999");
        link.emu.setValue(emu::Emulator::WIRED, 0, PARA_GRP_C_TO_PC, 0x22, "999999");
        START_AUSGANGSLAGE(link);
        initialisiert();
        sprache = sp;
        int breite = 0, textBreite = 0;
        ScriptAnswers({Do([&](int p) {
                           GetPanelAttribute(p, Attr::Width, &breite);
                           GetCtrlAttribute(p, Ctrl(p, "TEXTMSG"), Attr::Width, &textBreite);
                           EXPECT_TRUE(SaveScreenshot(p, bild[std::size_t(sp)]));
                       }).On("P_FRAGE_I"),
                       OK_TASTE_MELDUNG});
        EXPECT_EQ(ACHSREGLER_LESEN(1), 1);
        EXPECT_EQ(PendingAnswers(), 0);
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen().front(), summe[std::size_t(sp)] + liste[std::size_t(sp)]);
        EXPECT_LE(textBreite, breite) << "the list fits the window";
        EXPECT_EQ(onlineFlag[0], '0') << "a corrected set is programmed anew";
        OPEN_COM(0);
    }
    sprache = 1;
}

// What each transfer mode reads, seen on the card's byte log.
TEST_F(KartenlinkStart, TransferModesReadTheirPartOfTheCard)
{
    struct Fall {
        int modus;
        bool voll;    // every group and the whole parameter information
        bool profile; // the profiles are read
    };
    const Fall faelle[] = {
        {0, true, true}, {1, false, false}, {2, true, false}, {3, false, true}, {4, false, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.modus);
        ResetUi();
        START_AUSGANGSLAGE(link);
        initialisiert();
        uebertragungsModus = f.modus;
        // Onto the bus set-up: the address of the external bus as read.
        b_adresse[0][1] = 7;
        ASSERT_EQ(ACHSREGLER_LESEN(1), 0);
        EXPECT_TRUE(meldungen().empty());
        const std::string b = vomPc();
        EXPECT_EQ(received(PARA_GRP_E_TO_PC) > 0, f.voll);
        EXPECT_EQ(enthaelt(b, {PARAM_INFO_TO_PC, 0xF1, 0x20}), f.voll);
        EXPECT_EQ(enthaelt(b, {PARAM_INFO_TO_PC, 0xF1, 0x23}), !f.voll);
        if (!f.voll) {
            // Controller type alone and the signal group.
            EXPECT_TRUE(enthaelt(b, {PARA_GRP_A_TO_PC, 0xF1, 0x20}));
            EXPECT_FALSE(enthaelt(b, {PARA_GRP_A_TO_PC, 0xF1, 0x21}));
            EXPECT_GT(received(PARA_GRP_D_TO_PC), 0);
            EXPECT_EQ(b_adresse[0][1], -1) << "no bus set-up read";
        } else {
            EXPECT_EQ(b_adresse[0][1], -1) << "the card has no external bus";
            EXPECT_EQ(b_baudRate[0][1], 1);
        }
        // The profile transfer reads its directory with a write of 0xCE; the
        // stand-in of the transfer exchanges nothing.
        if (profilTransferGebaut()) {
            EXPECT_EQ(received(PARA_GRP_P_TO_MC) > 0, f.profile);
        }
        OPEN_COM(0);
    }
    uebertragungsModus = 0;
}

class Sonderregler : public KartenlinkStart
{
  protected:
    Sonderregler() : KartenlinkStart(MODELLKARTE(emu::cardSpec("QM4KE", ';'))) {}
};

TEST_F(Sonderregler, IsIdentifiedButNothingIsRead)
{
    initialisiert();
    EXPECT_EQ(ACHSREGLER_LESEN(1), 2);
    EXPECT_TRUE(meldungen().empty());
    EXPECT_EQ(kartentyp[0], "QM4KE");
    EXPECT_EQ(kartentypNr[0], '7');
    EXPECT_EQ(received(CONFIG_TO_PC), 0);
    EXPECT_EQ(received(PARA_GRP_A_TO_PC), 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(achsGelesen[0], 0);
}

TEST_F(KartenlinkStart, DifferingControllerTypesAskToReprogram)
{
    // Axis 0 a synchronism controller, so axis 1 is read too.
    link.emu.setValue(emu::Emulator::WIRED, 0, PARA_GRP_A_TO_PC, 0x20, "2");
    link.emu.setValue(emu::Emulator::WIRED, 1, PARA_GRP_A_TO_PC, 0x20, "0");
    initialisiert();
    ScriptAnswers({OK_TASTE_MELDUNG, OK_TASTE_MELDUNG});
    EXPECT_EQ(ACHSREGLER_LESEN(1), 0);
    const std::vector<std::string> m = meldungen();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(ShownWindows()[ShownWindows().size() - 2].title, "Regulator type conflict");
    EXPECT_EQ(m[1], "Please reprogram the axis controller (File On Line)");
    EXPECT_EQ(LastMessage()->icon, 3);
    EXPECT_EQ(achsGelesen[0], 3) << "both axes read";
    EXPECT_EQ(reglertyp[0][0], reglertyp[0][1]);
    EXPECT_EQ(onlineFlag[0], '1');
}

// A master card with one card behind it.
class Netzmaster : public KartenlinkStart
{
  protected:
    static emu::EmulatorSettings netz()
    {
        emu::EmulatorSettings s = MODELLKARTE();
        s.netzIds = {0, 1};
        return s;
    }
    Netzmaster() : KartenlinkStart(netz()) {}
    void konfiguration(const std::string &k)
    {
        link.emu.setValue(emu::Emulator::WIRED, 0, VERSION_TO_PC, 0x25, k);
    }
};

TEST_F(Netzmaster, AValidConfigurationConnectsTheNetworkWithEveryCardOffLine)
{
    konfiguration("31222222222222222");
    initialisiert();
    // The card was asked for from slot 5; the configuration's master is slot 0.
    QM4_nummer = 5;
    EXPECT_EQ(ACHSREGLER_LESEN(1), 0) << "a good start-up";
    EXPECT_TRUE(meldungen().empty());
    EXPECT_EQ(netzBetrieb, 1);
    EXPECT_EQ(netzOnline, 1);
    EXPECT_EQ(netzKonfig, "31222222222222222");
    EXPECT_EQ(QM4_nummer, 0);
    EXPECT_EQ(kartentyp[0].sv(), kartentyp[5].sv());
    EXPECT_EQ(QM4_SW_Version[0].sv(), QM4_SW_Version[5].sv());
    EXPECT_EQ(hwKonfig[0][12], '2');
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(onlineFlag[k], '0');
        EXPECT_EQ(hwKonfig[k][10], '2');
    }
    EXPECT_EQ(received(PARA_GRP_A_TO_PC), 0) << "no card read";
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '1');
    EXPECT_EQ(statusZeichen[SZ_PHASE], '2');
}

TEST_F(Netzmaster, AMalformedConfigurationKeepsTheNetworkOffLine)
{
    const std::string kaputt = "39222222222222222";
    if (TEST_NETZ_KONFIG(kaputt, 0) != 1)
        GTEST_SKIP() << "the network configuration check is a stand-in";
    konfiguration(kaputt);
    initialisiert();
    ScriptAnswers({OK_TASTE_MELDUNG, OK_TASTE_MELDUNG});
    EXPECT_EQ(ACHSREGLER_LESEN(1), 4);
    const std::vector<std::string> m = meldungen();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "The network parameters are invalid !");
    EXPECT_EQ(m[1], "No on line network service possible !\nMore details in menu 'Configuration_Menu'");
    EXPECT_EQ(LastMessage()->icon, 0);
    EXPECT_EQ(netzKonfig, "44444444444444440");
    EXPECT_EQ(netzOnline, 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(achsGelesen[0], 0);
}

TEST_F(Netzmaster, ALostLinkWhileReadingTheConfigurationLeavesNetworkOperationOff)
{
    konfiguration("31222222222222222");
    initialisiert();
    link.emu.setFaults(
        {{.kind = emu::FaultKind::NoEcho, .byte = 0x25, .command = VERSION_TO_PC, .times = -1}});
    // The link error, No to the repeat question, the note.
    ScriptAnswers({OK_TASTE_MELDUNG, NEIN, OK_TASTE_MELDUNG});
    EXPECT_EQ(ACHSREGLER_LESEN(1), 1);
    const std::vector<std::string> m = meldungen();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1], "Communication error!\nDo you want to repeat the process?");
    EXPECT_EQ(m[2], "The communication to\nthe axis controller is not possible!");
    EXPECT_EQ(netzBetrieb, 0);
    EXPECT_EQ(netzOnline, 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
}

} // namespace kartenlink_start_test
