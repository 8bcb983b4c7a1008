// Writes whose echo the card cuts, once or on every answer, for each kind
// of write of the mode changes, the profile transfer, the test travel of
// the generator, the recording and the live edits of the dialogs. A cut
// echo is written again and the card holds what was sent; an echo that
// stays cut ends with the link error in the user's language and the card
// off line, never as done.
#include "analysis/Vorgabewerte.h"
#include "communication/Aufztransfer.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Mutationen.h"
#include "communication/Profilfahrt.h"
#include "communication/Profiluebertragung.h"
#include "communication/Testfahrt.h"
#include "communication/Werttext.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Basislagen.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Dialogwerte.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Streckenlagen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace abgeschnittene_echos
{

// One kind of write under its fault: `befehl` the command of the frame,
// `skip` the answers let through before it (an earlier write of the same
// command), `mal` 1 once or -1 on every answer. A cut echo waits out the
// time-out; where a transfer raises it for long (the EEPROM store) the
// echo comes wrong instead, which fails at once.
struct Schreibfall {
    const char *name;
    int befehl;
    int skip = 0;
    emu::FaultKind art = emu::FaultKind::CutText;
    int mal = 1;
    int variante = 0; // what the suite does with the write
};

std::vector<Schreibfall> beideMale(std::vector<Schreibfall> arten)
{
    std::vector<Schreibfall> f;
    for (Schreibfall a : arten) {
        a.mal = 1;
        f.push_back(a);
        a.mal = -1;
        f.push_back(a);
    }
    return f;
}

std::string fallName(const ::testing::TestParamInfo<Schreibfall> &info)
{
    std::string n = std::string(info.param.mal == 1 ? "once_" : "always_") + info.param.name;
    for (char &c : n)
        if (c == ' ')
            c = '_';
    return n;
}

const std::string LINKFEHLER = "Please check or reset\nthe axis controller!";

class Echoschnitt : public Dialogstrecke, public ::testing::WithParamInterface<Schreibfall>
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        sprache = 1;
    }
    bool einmal() const { return GetParam().mal == 1; }
    void schneiden()
    {
        const Schreibfall &f = GetParam();
        link.emu.setFaults({{.kind = f.art, .command = f.befehl, .skip = f.skip, .times = f.mal}});
    }
    // The transfer under the fault, each message answered by its OK.
    int unter(const std::function<int()> &uebertragung)
    {
        schneiden();
        ScriptAnswers(std::vector<Answer>(6, Press(MELDUNG_OK)));
        const int r = uebertragung();
        ClearAnswers();
        getroffen = link.emu.faultHits(0);
        link.emu.clearFaults();
        return r;
    }
    bool linkfehlerGemeldet() const
    {
        for (const ShownWindow &w : ShownWindows())
            if (w.kind >= 0 && w.text == LINKFEHLER)
                return true;
        return false;
    }
    // Once: done, on line, nothing told. Always: not done, off line, told.
    void wieDerFallSagt(bool erledigt)
    {
        EXPECT_GT(getroffen, 0) << "the write was cut";
        if (einmal()) {
            EXPECT_TRUE(erledigt) << "a cut echo is written again";
            EXPECT_EQ(onlineFlag[0], '1');
            EXPECT_FALSE(linkfehlerGemeldet());
            return;
        }
        EXPECT_FALSE(erledigt) << "never done";
        EXPECT_EQ(onlineFlag[0], '0') << "broken off";
        EXPECT_TRUE(linkfehlerGemeldet()) << "told in the user's language";
    }
    const KurzePausen pausen; // about what is sent again, not how long the link waits
    int getroffen = 0;
};

// --- mode changes ----------------------------------------------------------------------------

constexpr int OFFEN = 0;    // open loop on both axes of the card
constexpr int TESTLAUF = 1; // test travel of one axis

using Betriebsartschnitt = Automatiklage<Echoschnitt>;

TEST_P(Betriebsartschnitt, TheSwitchIsTakenOrFailsWithTheLinkError)
{
    const bool offen = GetParam().variante == OFFEN;
    const int r = unter([&] {
        return offen ? OPENLOOP_EIN_AUS(1, gespeichert, 1)
                     : HAND_EINRICHTEN_EIN_AUS(MODUS_TEST_EINZEL, gespeichert);
    });
    wieDerFallSagt(r == 0);
    if (einmal()) {
        EXPECT_EQ(betriebsModus[0], offen ? '1' : '3');
        EXPECT_EQ(karte().modes().mode(), offen ? emu::Mode::OpenLoop : emu::Mode::TestSingle);
        if (offen) {
            EXPECT_EQ(aufKarte(0, PRESET_TO_MC, 0x22), std::string("0"));
            EXPECT_EQ(aufKarte(1, PRESET_TO_MC, 0x22), std::string("0")) << "the second axis switched too";
        }
    } else {
        EXPECT_EQ(r, MODUS_GESCHEITERT);
        EXPECT_EQ(betriebsModus[0], '0') << "a card broken off stays automatic";
    }
}

INSTANTIATE_TEST_SUITE_P(Schreiben, Betriebsartschnitt,
                         ::testing::ValuesIn(beideMale({
                             {.name = "axis selection", .befehl = PARA_GRP_B_TO_MC, .variante = OFFEN},
                             {.name = "valve currents", .befehl = PRESET_TO_MC, .variante = OFFEN},
                             {.name = "input image", .befehl = PARA_GRP_K_TO_MC, .variante = OFFEN},
                             {.name = "control mode", .befehl = PRESET_TO_MC, .variante = TESTLAUF},
                             {.name = "test image", .befehl = PARA_GRP_K_TO_MC, .variante = TESTLAUF},
                         })),
                         fallName);

} // namespace abgeschnittene_echos

namespace abgeschnittene_echos
{

// --- profile transfer ------------------------------------------------------------------------

constexpr int LEER = 0;      // an empty store sent: only the begin mark
constexpr int SPEICHERN = 1; // a store sent: the card's EEPROM store at its end
constexpr int LESEN = 2;     // the card's profiles read

// The texts the directory request gets back: the echo of its one value.
constexpr int VERZEICHNIS_TEXTE = 1;

class Profilschnitt : public Echoschnitt
{
  protected:
    void SetUp() override
    {
        Echoschnitt::SetUp();
        INIT_PROFILE();
        for (int a = 0; a < ANZ_NETZACHSEN; ++a) {
            istAufl[a] = 0.001;
            agesch[a] = 1000.0;
            abesch[a] = 5000.0;
        }
        if (GetParam().variante != LEER)
            PROFIL_ANHAENGEN(0, {SATZ(12.5, 100, 200, 300, 0.5, 1), SATZ(3, 10, 20, 30, 0, 0)});
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.profiles.profiles[7] = {{"5000", "100000", "1000000", "1000000", "0", "0"}};
        });
    }
    void TearDown() override
    {
        INIT_PROFILE();
        Echoschnitt::TearDown();
    }
    std::size_t aufKarte(int p)
    {
        std::size_t n = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { n = c.profiles.profiles[p].size(); });
        return n;
    }
    int speicherungen()
    {
        int n = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { n = c.eepromStores; });
        return n;
    }
};

TEST_P(Profilschnitt, TheTransferEndsDoneOnlyWhenTheCardHasItAll)
{
    const int variante = GetParam().variante;
    if (variante == LESEN) {
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.profiles.profiles[7] = {};
            c.profiles.profiles[2] = {{"1000", "10000", "20000", "30000", "0.25", "1"}};
        });
    }
    const int r = unter([variante] { return UEBERTRAGUNG_PROFILE(variante == LESEN ? 0 : 1); });
    const int erledigt = variante == LEER ? -1 : 0; // an empty store has nothing to transfer
    wieDerFallSagt(r == erledigt);
    if (!einmal()) {
        EXPECT_NE(r, -1) << "a failed mark is no empty store";
        // (A store whose echo came wrong may well have been carried out.)
        if (GetParam().befehl == PARAM_INFO_TO_MC || variante == LEER) {
            EXPECT_EQ(speicherungen(), 0) << "nothing stored";
        }
        return;
    }
    switch (variante) {
    case LEER:
        EXPECT_EQ(aufKarte(7), 0u) << "the card's profiles emptied";
        break;
    case SPEICHERN:
        EXPECT_EQ(aufKarte(0), 2u);
        EXPECT_EQ(aufKarte(7), 0u);
        EXPECT_GE(speicherungen(), 1);
        break;
    default:
        ASSERT_FALSE(SEQUENZ_ENDE(profilListe[2]));
        EXPECT_DOUBLE_EQ(profilListe[2]->sollPos, 1.0);
        EXPECT_TRUE(SEQUENZ_ENDE(profilListe[2]->naechste));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schreiben, Profilschnitt,
    ::testing::ValuesIn(beideMale({
        {.name = "empty stores mark", .befehl = PARA_GRP_P_TO_MC, .variante = LEER},
        {.name = "record before the store",
         .befehl = PARAM_INFO_TO_MC,
         .art = emu::FaultKind::WrongEcho,
         .variante = SPEICHERN},
        {.name = "store", .befehl = SAVE_TO_EEPROM, .art = emu::FaultKind::WrongEcho, .variante = SPEICHERN},
        {.name = "directory request", .befehl = PARA_GRP_P_TO_MC, .variante = LESEN},
        {.name = "sequence request",
         .befehl = PARA_GRP_P_TO_MC,
         .skip = VERZEICHNIS_TEXTE,
         .variante = LESEN},
    })),
    fallName);

// --- the generator's test travel -------------------------------------------------------------

constexpr int WEITER = 0; // a paused run resumed: the run input and the start pulse
constexpr int KETTE = 1;  // a chain started: its first sequence named, then the start pulse

class Fahrtschnitt : public Echoschnitt
{
  protected:
    void SetUp() override
    {
        Echoschnitt::SetUp();
        INIT_PROFILE();
        istAufl.fill(0.001);
        digEin[0] = "000000000000000000";
        sollSigTyp[0] = 10;
        PROFIL_ANHAENGEN(0, {SATZ(5, 100, 1000, 1000), SATZ(20, 100, 1000, 1000)});
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.profiles.profiles[0] = {{"5000", "100000", "1000000", "1000000", "0", "0"},
                                      {"20000", "100000", "1000000", "1000000", "0", "0"}};
            c.drive.enabled = true;
            c.drive.timeScale = 5.0;
        });
        profilNr = seqNr = 0;
        ASSERT_EQ(PROFIL_STOP(0, z, 0), 0) << "armed: enable and run on";
        link.emu.clearLog();
    }
    void TearDown() override
    {
        INIT_PROFILE();
        Echoschnitt::TearDown();
    }
    ProfilFahrtZustand z;
};

TEST_P(Fahrtschnitt, TheCommandReachesTheCardOrFailsWithTheLinkError)
{
    int modus = GetParam().variante == WEITER ? FAHRT_KETTE + 1 : FAHRT_KETTE;
    beaFlag = 8;
    const int r = unter([&] { return PROFIL_KOMMANDO(modus, GetParam().variante == WEITER ? 1 : 2); });
    wieDerFallSagt(r == 0);
    if (einmal()) {
        EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE)->substr(4, 1), "1") << "the run input on";
    }
}

// The controller dialog's test travel stopped: the stop input pulsed
// through the image, the stop released again.
using Stoppschnitt = Echoschnitt;

TEST_P(Stoppschnitt, TheStopPulseReachesTheCardOrFailsWithTheLinkError)
{
    digEin[0] = "112112222222222222";
    digEinGesendet = digEin[0].sv();
    int live = 0;
    const int r = unter([&] { return TEST_FAHREN_STOP(0, &live, nrAktA); });
    wieDerFallSagt(r == 0);
    if (einmal()) {
        EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE)->substr(4, 1), "1") << "the stop released";
    }
}

INSTANTIATE_TEST_SUITE_P(Schreiben, Stoppschnitt,
                         ::testing::ValuesIn(beideMale({{.name = "stop input", .befehl = PARA_GRP_K_TO_MC}})),
                         fallName);

INSTANTIATE_TEST_SUITE_P(Schreiben, Fahrtschnitt,
                         ::testing::ValuesIn(beideMale({
                             {.name = "run input", .befehl = PARA_GRP_K_TO_MC, .variante = WEITER},
                             {.name = "chain start", .befehl = PARA_GRP_P_TO_MC, .variante = KETTE},
                         })),
                         fallName);

// --- recording -------------------------------------------------------------------------------

class Aufzschnitt : public Echoschnitt
{
  protected:
    void SetUp() override
    {
        Echoschnitt::SetUp();
        ASSERT_TRUE(AUFZ_ZWEI_KANAELE(link, t));
        link.emu.clearLog();
    }
    void TearDown() override
    {
        t.modus = AUFZ_RUHE;
        AUFZ_LESEN(t);
        Echoschnitt::TearDown();
    }
    AufzTransfer t;
};

TEST_P(Aufzschnitt, TheRecorderCommandIsTakenOrFailsWithTheLinkError)
{
    const int r = unter([this] { return SIGAUFZ_AUFZEICH_KOMMANDO(t, GetParam().variante); });
    wieDerFallSagt(r == 0);
    if (einmal()) {
        EXPECT_NE(t.modus, AUFZ_BLOCKIERT);
    } else {
        EXPECT_EQ(t.modus, AUFZ_BLOCKIERT);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schreiben, Aufzschnitt,
    ::testing::ValuesIn(beideMale({
        {.name = "channel mask", .befehl = PARA_GRP_O_TO_MC, .variante = AUFZ_BEF_MASKE},
        {.name = "trigger start", .befehl = PARA_GRP_O_TO_MC, .variante = AUFZ_BEF_START},
    })),
    fallName);

} // namespace abgeschnittene_echos

namespace abgeschnittene_echos
{

// --- live edits ------------------------------------------------------------------------------

constexpr int WERT = 0;      // a valve value typed: sent at once, then OK
constexpr int OK = 1;        // OK: the record and the EEPROM store
constexpr int ABBRECHEN = 2; // Cancel: the EEPROM load
constexpr int OFFEN_AUS = 3; // the controller switched off: open loop, then Cancel

class Dialogschnitt : public Echoschnitt
{
  protected:
    void SetUp() override
    {
        Echoschnitt::SetUp();
        VENTILDIALOG_WERTE();
        digEin[0] = "112112222222222222";
        link.emu.clearLog();
    }
    void TearDown() override
    {
        MODUS_WECHSEL(0, digEin, 1);
        Echoschnitt::TearDown();
    }
    // The user's steps, the link error's OK where the write fails for good.
    std::vector<Answer> schritte()
    {
        const bool fehlt = !einmal();
        std::vector<Answer> a;
        const auto gemeldet = [&] {
            if (fehlt)
                a.push_back(Press(MELDUNG_OK));
        };
        switch (GetParam().variante) {
        case WERT:
            a = {TypeInto("DITHFREQ", "57"), PressKey("Tab")};
            gemeldet();
            a.insert(a.end(), {ruhen(), ruhen(), Press("OK_TASTE")});
            break;
        case OK:
            a = {Press("OK_TASTE")};
            gemeldet();
            break;
        case ABBRECHEN:
            a = {Press("ABBR_TASTE")};
            gemeldet();
            break;
        default:
            a = {PickIndex("REGLEREA", 0), FRAGE_OK};
            gemeldet();
            a.push_back(weiter());
            a.push_back(Do([this](int) { reglerNachSchalter = reglerEin[0]; }));
            a.push_back(Press("ABBR_TASTE"));
        }
        return a;
    }
    int reglerNachSchalter = -1;
};

TEST_P(Dialogschnitt, TheEditReachesTheCardOrTheDialogEndsWithTheLinkError)
{
    schneiden();
    ScriptAnswers(schritte());
    VENTPAR();
    getroffen = link.emu.faultHits(0);
    link.emu.clearFaults();
    const int variante = GetParam().variante;
    const bool gespeichert = received(SAVE_TO_EEPROM) > 0;
    switch (variante) {
    case WERT:
        wieDerFallSagt(gespeichert);
        if (einmal()) {
            EXPECT_EQ(aufKarte(0, PARA_GRP_C_TO_PC, '('), std::string("30"));
        }
        break;
    case OK:
        wieDerFallSagt(gespeichert);
        break;
    case ABBRECHEN:
        wieDerFallSagt(received(LOAD_FROM_EEPROM) > 0 && onlineFlag[0] == '1');
        break;
    default:
        wieDerFallSagt(reglerNachSchalter == 0);
        if (!einmal()) {
            EXPECT_EQ(reglerNachSchalter, 1) << "a switch the card did not take is not shown as taken";
        }
    }
    if (!einmal() && variante != ABBRECHEN) {
        EXPECT_FALSE(gespeichert) << "a card broken off stores nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Schreiben, Dialogschnitt,
                         ::testing::ValuesIn(beideMale({
                             {.name = "valve value", .befehl = PARA_GRP_C_TO_MC, .variante = WERT},
                             {.name = "record before the store", .befehl = PARAM_INFO_TO_MC, .variante = OK},
                             {.name = "load on cancel",
                              .befehl = LOAD_FROM_EEPROM,
                              .art = emu::FaultKind::WrongEcho,
                              .variante = ABBRECHEN},
                             {.name = "controller off", .befehl = PRESET_TO_MC, .variante = OFFEN_AUS},
                         })),
                         fallName);

} // namespace abgeschnittene_echos

namespace abgeschnittene_echos
{

// --- the axis selection before a live edit ---------------------------------------------------

constexpr int LAEUFE = 0;    // a run of changes, each run its own write
constexpr int TELEGRAMM = 1; // the changes in one group telegram

// The card addresses axis 0; the edit belongs to axis 1, so its write
// follows the selection of axis 1.
class Auswahlschnitt : public Echoschnitt
{
  protected:
    void SetUp() override
    {
        Echoschnitt::SetUp();
        ASSERT_EQ(DEFAULT_WERTE(), 0);
        kartenFaktoren();
        gewaehlteKarte = 0;
        gewaehlteAchse = 0;
        achse(0);
        nrAktiveAchse = 1;
        nrAktA = NR_NETZ_ACHSE(0, 1, 0);
        link.emu.clearLog();
    }
    SendeListe liste;
};

TEST_P(Auswahlschnitt, TheEditLandsOnItsOwnAxisOrNowhere)
{
    const auto a = static_cast<std::size_t>(nrAktA);
    const bool laeufe = GetParam().variante == LAEUFE;
    const int befehl = laeufe ? PARA_GRP_D_TO_MC : PARA_GRP_C_TO_MC;
    const int code = laeufe ? 0x20 : 0x26;
    const auto vorher0 = aufKarte(0, befehl + 0x10, code);
    std::array<int, ANZ_WERTE> dezimalen{};
    dezimalen[7] = 1;
    int r = 0;
    if (laeufe) {
        ASSERT_EQ(INIT_SENDEN(liste, befehl, 1, 4), 4);
        wegEinheit[a] = wegEinheit[a] == 2 ? 1 : 2;
        r = unter([&] { return MUTATION_SENDEN_1(liste, befehl, 1, 4); });
    } else {
        regventGain[a] = 2.0;
        ASSERT_EQ(INIT_SENDEN(liste, befehl, 6, 2), 2);
        regventGain[a] = 2.5;
        r = unter([&] { return MUTATION_SENDEN_2(liste, befehl, 6, 2, 13, dezimalen); });
    }
    wieDerFallSagt(r == 0);
    const std::string gesendet = laeufe ? std::to_string(wegEinheit[a]) : "2.5";
    if (einmal()) {
        EXPECT_EQ(aufKarte(1, befehl + 0x10, code), gesendet);
    }
    EXPECT_EQ(aufKarte(0, befehl + 0x10, code), vorher0) << "nothing lands on the axis left behind";
}

INSTANTIATE_TEST_SUITE_P(Schreiben, Auswahlschnitt,
                         ::testing::ValuesIn(beideMale({
                             {.name = "runs of changes", .befehl = PARA_GRP_B_TO_MC, .variante = LAEUFE},
                             {.name = "group telegram", .befehl = PARA_GRP_B_TO_MC, .variante = TELEGRAMM},
                         })),
                         fallName);

} // namespace abgeschnittene_echos

namespace abgeschnittene_echos
{

// --- the controller dialog's change send -----------------------------------------------------

constexpr int SATZWAHL = 0;  // the set selector sent on entry
constexpr int GRUPPE = 1;    // a gain of the set: the group telegram of its changes
constexpr int FAHRWERTE = 2; // a test position: a run of changes

// The dialog waits 5 s for an echo: its echoes come wrong instead of cut.
class Reglerschnitt : public Echoschnitt
{
  protected:
    void SetUp() override
    {
        Echoschnitt::SetUp();
        REGLERDIALOG_WERTE();
    }
    void TearDown() override
    {
        betriebsModus.fill('0');
        Echoschnitt::TearDown();
    }
};

TEST_P(Reglerschnitt, OkStoresOnlyWhatTheCardTook)
{
    const int variante = GetParam().variante;
    const bool fehlt = !einmal();
    std::vector<Answer> a;
    if (variante == SATZWAHL && fehlt)
        a.push_back(Press(MELDUNG_OK));
    if (variante == FAHRWERTE)
        a.insert(a.end(), {TypeInto("POS1", "12.5"), PressKey("Tab")});
    else
        a.insert(a.end(), {TypeInto("STELLV", "12.34"), PressKey("Tab")});
    if (variante != SATZWAHL && fehlt)
        a.push_back(Press(MELDUNG_OK));
    a.insert(a.end(), {ruhen(), ruhen(), Press("OK_TASTE")});
    if (variante == GRUPPE && fehlt) // OK sends the edit once more before it stores
        a.push_back(Press(MELDUNG_OK));
    schneiden();
    ScriptAnswers(a);
    REGPAR();
    getroffen = link.emu.faultHits(0);
    link.emu.clearFaults();
    const bool gespeichert = received(SAVE_TO_EEPROM) > 0;
    wieDerFallSagt(gespeichert);
    if (einmal()) {
        if (variante == FAHRWERTE) {
            EXPECT_EQ(aufKarte(0, PARA_GRP_F_TO_PC, '"'), std::string("12500"));
        } else {
            EXPECT_EQ(aufKarte(0, PARA_GRP_E_TO_PC, '!', 1), std::string("98.72"));
        }
    }
}

// The answers of the entry's selector write: the command's echo, the two
// markers and the byte code of its one value, the value's echo and the end byte's.
constexpr int SATZWAHL_ANTWORTEN = 6;

// The entry's selector write, then the edits' (its answers let through).
INSTANTIATE_TEST_SUITE_P(Schreiben, Reglerschnitt,
                         ::testing::ValuesIn(beideMale({
                             {.name = "set selector",
                              .befehl = PARA_GRP_E_TO_MC,
                              .art = emu::FaultKind::WrongEcho,
                              .variante = SATZWAHL},
                             {.name = "gain telegram",
                              .befehl = PARA_GRP_E_TO_MC,
                              .skip = SATZWAHL_ANTWORTEN,
                              .art = emu::FaultKind::WrongEcho,
                              .variante = GRUPPE},
                             {.name = "test position",
                              .befehl = PARA_GRP_F_TO_MC,
                              .art = emu::FaultKind::WrongEcho,
                              .variante = FAHRWERTE},
                         })),
                         fallName);

} // namespace abgeschnittene_echos
