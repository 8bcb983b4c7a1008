// The command/actual signal dialog against a card on the emulator and off
// line: the live change send of group D, the pressure-set selector, the
// questions of OK before anything changes, Cancel, a card that drops off;
// the panel for each card and kind that lays it out differently; its look
// in German and English; in a network, OK's store on each card written to.
#include "analysis/Analysekanal.h"
#include "analysis/Aufzpuffer.h"
#include "communication/Achswechsel.h"
#include "communication/Linkglobals.h"
#include "dialogs/Signale.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "platform/Zeit.h"
#include "resources/signale.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Netzstrecke.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>

using namespace uitest;

namespace
{

[[maybe_unused]] constexpr int GRUPPE_D_LESEN = 0xD3;

std::vector<std::string> selektorenIn(const std::string &bytes);

// Network axis n as axis a of its card: an analog actual value on an input
// of volts (each axis its own), the load pressure on the current inputs.
void achseEinrichten(std::size_t n, int a)
{
    wegEinheit[n] = 1;
    sollSigTyp[n] = 7;
    sollBenEing[n] = 0;
    sollAufl[n] = 0.01;
    istSigTyp[n] = 5;
    istBenEing[n] = 2 + 2 * a;
    istAufl[n] = 0.01;
    offsetMesssys[n] = 0;
    lastDrEinheit[n] = 0;
    lastDrMessart[n] = 0;
    lastDrZylV[n] = 1;
    abesch[n] = agesch[n] = 1;
    for (std::size_t s = 0; s < 2; ++s) {
        lastDrSigTyp[n][s] = 9; // 4-20 mA on the current inputs
        lastDrBenEing[n][s] = a == 0 ? 1 + 2 * int(s) : 6 + int(s);
        lastDrAufl[n][s] = 1;
        lastDrOffset[n][s] = 0;
    }
    achsname[n] = "<<DEFAULT>>";
}

class Signale : public KartenStrecke
{
  protected:
    explicit Signale(emu::CardSpec spec = spannungseingaenge()) : KartenStrecke(spec) {}
    void SetUp() override
    {
        KartenStrecke::SetUp();
        sprache = 0;
        nrAktA = 0;
        datenGeaendert.fill('0');
        aufzStatus = 0;
        drIstGruppe = 0;
        regzufkt[0][0] = '0'; // no load-pressure limitation, whatever a test before chose
        for (int a = 0; a < 2; ++a)
            achseEinrichten(std::size_t(a), a);
        link.emu.clearLog();
    }
    void TearDown() override
    {
        sprache = 0;
        aufzStatus = 0;
        KartenStrecke::TearDown();
    }
    std::vector<std::string> selektoren() const { return selektorenIn(fromPc()); }
};

// The value a ring shows, and the attributes of a control.
int ringWert(int p, int ctrl)
{
    int v = -1;
    GetCtrlVal(p, ctrl, &v);
    return v;
}
int attr(int p, int ctrl, Attr a)
{
    int v = -1;
    GetCtrlAttribute(p, ctrl, a, &v);
    return v;
}
// The pressure-set selectors written to the card, in order.
std::vector<std::string> selektorenIn(const std::string &bytes)
{
    std::vector<std::string> werte;
    const std::string marke = "*\t\xF1\t";
    for (std::size_t i = bytes.find(marke); i != std::string::npos; i = bytes.find(marke, i + 1)) {
        const std::size_t von = i + marke.size(), bis = bytes.find('\t', von);
        werte.push_back(bytes.substr(von, bis - von));
    }
    return werte;
}
Answer abbrechen()
{
    return Do([](int p) { EXPECT_EQ(UserCommit(p, P_EINGANG1_ABBR_TASTE), 1); });
}

TEST_F(Signale, OffLineScreenshotsInGermanAndEnglishAndNothingSent)
{
    onlineFlag[0] = '0';
    for (int s : {0, 1}) {
        sprache = s;
        std::string titel, kopf;
        ScriptAnswers({Do([&, s](int p) {
            GetPanelAttribute(p, Attr::Title, &titel);
            kopf = CtrlText(p, P_EINGANG1_SOLLTEXT);
            EXPECT_TRUE(SaveScreenshot(p, s ? "signale_en.png" : "signale_de.png"));
            EXPECT_EQ(attr(p, P_EINGANG1_SKAL_TASTE, Attr::Dimmed), 1) << "no scaling off line";
        }), abbrechen()});
        SOLLISTKONF();
        EXPECT_EQ(titel, s ? "Command/Actual Val. - Configuration" : "Sollwert/Istwert - Konfiguration");
        EXPECT_EQ(kopf, s ? "Position Command value" : "Position-Sollwert");
    }
    EXPECT_EQ(fromPc(), "") << "nothing is sent off line";
}

// The largest card: a unit chosen for axis 0 is the unit of both axes,
// goes to the card by the change send and OK stores it.
TEST_F(Signale, AUnitGoesToBothAxesOnTheCardAndOkSaves)
{
    ScriptAnswers({Do([](int p) {
                       int i = -1;
                       GetIndexFromValue(p, P_EINGANG1_EWEGGR, &i, 2);
                       ASSERT_GE(i, 0);
                       EXPECT_EQ(UserSetIndex(p, P_EINGANG1_EWEGGR, i), 1);
                   }),
                   ruhen(), ruhen(), Press("OK_TASTE")});
    SOLLISTKONF();
    EXPECT_EQ(wegEinheit[0], 2);
    EXPECT_EQ(wegEinheit[1], 2);
    EXPECT_EQ(aufKarte(0, GRUPPE_D_LESEN, 0x20), "2");
    EXPECT_EQ(aufKarte(1, GRUPPE_D_LESEN, 0x20), "2");
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(received(0xA5), 0);
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Signale, CancelPutsEverythingBackAndReloadsTheCard)
{
    ScriptAnswers({Do([](int p) {
                       int i = -1;
                       GetIndexFromValue(p, P_EINGANG1_SIGTYP, &i, 6);
                       ASSERT_GE(i, 0);
                       EXPECT_EQ(UserSetIndex(p, P_EINGANG1_SIGTYP, i), 1);
                   }),
                   ruhen(), ruhen(), Do([](int) { EXPECT_EQ(sollSigTyp[0], 6); }), abbrechen()});
    SOLLISTKONF();
    EXPECT_EQ(sollSigTyp[0], 7);
    EXPECT_EQ(sollSigTyp[1], 7);
    EXPECT_EQ(aufKarte(0, GRUPPE_D_LESEN, 0x21), "6") << "the live send reached the card";
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(datenGeaendert[0], '0');
}

// Pressure 2 sends the selector 1 and shows the second set; the axis ring
// committed on the same axis keeps both in step.
TEST_F(Signale, ThePressureSetFollowsTheKindAndStaysOnTheSameAxis)
{
    lastDrSigTyp[0][1] = 8;
    int gezeigt = -1, gezeigtDanach = -1;
    ScriptAnswers({PickIndex("SIGART", 3), ruhen(), Do([&](int p) {
                       gezeigt = ringWert(p, P_EINGANG1_SIGTYP);
                       EXPECT_EQ(UserCommit(p, P_EINGANG1_ACHSE), 1);
                   }),
                   ruhen(), Do([&](int p) { gezeigtDanach = ringWert(p, P_EINGANG1_SIGTYP); }), abbrechen()});
    SOLLISTKONF();
    EXPECT_EQ(gezeigt, 8);
    EXPECT_EQ(gezeigtDanach, 8);
    EXPECT_EQ(drIstGruppe, 1) << "the set shown is the set the card has";
    EXPECT_EQ(selektoren(), (std::vector<std::string>{"0", "1"})) << "on entry, for pressure 2; none on the same axis";
}

TEST_F(Signale, OffsetIsEditableForTheActualValueOnly)
{
    int offsetSoll = -1, offsetIst = -1, skal = -1;
    ScriptAnswers({Do([&](int p) { offsetSoll = attr(p, P_EINGANG1_OFFSET, Attr::Dimmed); }), PickIndex("SIGART", 1),
                   ruhen(), Do([&](int p) {
                       offsetIst = attr(p, P_EINGANG1_OFFSET, Attr::Dimmed);
                       skal = attr(p, P_EINGANG1_SKAL_TASTE, Attr::Dimmed);
                   }),
                   abbrechen()});
    SOLLISTKONF();
    EXPECT_EQ(offsetSoll, 1);
    EXPECT_EQ(offsetIst, 0);
    EXPECT_EQ(skal, 0) << "0-10 VDC on line: the scaling aid may open";
}

// OK's questions come before anything changes: declined, nothing is
// discarded, fitted, saved or marked.
TEST_F(Signale, DeclinedRecordingQuestionChangesNothing)
{
    aufzStatus = 2;
    ScriptAnswers({Do([](int p) {
                       int i = -1;
                       GetIndexFromValue(p, P_EINGANG1_EWEGGR, &i, 2);
                       EXPECT_EQ(UserSetIndex(p, P_EINGANG1_EWEGGR, i), 1);
                   }),
                   ruhen(), Press("OK_TASTE"), FRAGE_ABBR, ruhen(),
                   Do([](int) { EXPECT_EQ(datenGeaendert[0], '0'); }), abbrechen()});
    SOLLISTKONF();
    EXPECT_EQ(aufzStatus, 2) << "the recording is kept";
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(datenGeaendert[0], '0');
    EXPECT_EQ(meldungen().front(), "Ihre Aufzeichnungsdaten werden gelöscht !");
}

TEST_F(Signale, DriveLimitQuestionDeclinedMarksNothingAcceptedFitsAndSends)
{
    abesch[0] = 100; // above 1270 x 0.01
    ScriptAnswers({Press("OK_TASTE"), FRAGE_ABBR, ruhen(),
                   Do([](int) {
                       EXPECT_EQ(datenGeaendert[0], '0');
                       EXPECT_DOUBLE_EQ(abesch[0], 100);
                   }),
                   Press("OK_TASTE"), FRAGE_OK});
    SOLLISTKONF();
    ASSERT_GE(meldungen().size(), 2u);
    EXPECT_NE(meldungen()[0].find("'Parameter_Antrieb_Begrenzungen'"), std::string::npos);
    EXPECT_LT(abesch[0], 100) << "fitted to the drive limits";
    EXPECT_GE(received(0xC5), 1) << "group F";
    EXPECT_GE(received(0xC7), 1) << "group H";
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1') << "the fitted values count as changed";
}

// A changed resolution rescales the card's analysis channels: OK marks
// them to be read again; OK without such a change keeps them.
TEST_F(Signale, OkAfterAResolutionChangeHasTheAnalysisChannelsReadAgain)
{
    struct Fall {
        const char *name;
        int art;           // item of the kind ring
        const char *aufl;  // typed into the resolution, nullptr nothing
        char gelesen;      // the card's channels after OK
    };
    const Fall faelle[] = {
        {"actual value", 1, "0.2", '0'},
        {"command value", 0, "0.5", '0'},
        {"no resolution changed", 1, nullptr, '1'},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        analyseKanalGelesen.fill('1');
        std::vector<Answer> schritte = {PickIndex("SIGART", f.art), ruhen()};
        if (f.aufl)
            schritte.insert(schritte.end(), {TypeInto("AUFL", f.aufl), PressKey("Tab"), ruhen(), ruhen()});
        schritte.push_back(Press("OK_TASTE"));
        ScriptAnswers(schritte);
        SOLLISTKONF();
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_EQ(analyseKanalGelesen[0], f.gelesen);
        EXPECT_EQ(analyseKanalGelesen[1], '1') << "another card keeps its channels";
    }
    analyseKanalGelesen.fill('0');
}

TEST_F(Signale, ACodeTheCardShouldNotHoldIsRefused)
{
    struct Fall {
        int *wert;
        int code;
        const char *text;
    };
    const Fall faelle[] = {{&wegEinheit[0], 7, "Parameter 51 = 7"},
                           {&istSigTyp[0], 15, "Parameter 56 = 15"},
                           {&lastDrSigTyp[0][1], -1, "Parameter 63 = -1"}};
    for (const Fall &f : faelle) {
        const int vorher = *f.wert;
        *f.wert = f.code;
        link.emu.clearLog();
        ClearShownWindows();
        ScriptAnswers({MELDUNG_OK});
        SOLLISTKONF();
        ASSERT_FALSE(meldungen().empty());
        EXPECT_NE(meldungen().back().find(f.text), std::string::npos) << meldungen().back();
        EXPECT_EQ(*f.wert, f.code) << "nothing changed";
        EXPECT_EQ(fromPc(), "") << "nothing sent";
        *f.wert = vorher;
    }
}

TEST_F(Signale, ACardThatDropsOffWhileSendingLeavesTheDialogClosable)
{
    const KurzePausen pausen; // about what is left, not how long the link waits
    ScriptAnswers({Do([this](int p) {
                       link.emu.addFault({.kind = emu::FaultKind::Silence, .times = -1});
                       int i = -1;
                       GetIndexFromValue(p, P_EINGANG1_EWEGGR, &i, 2);
                       EXPECT_EQ(UserSetIndex(p, P_EINGANG1_EWEGGR, i), 1);
                   }),
                   MELDUNG_OK, ruhen(), abbrechen()});
    SOLLISTKONF();
    EXPECT_EQ(onlineFlag[0], '0') << "broken off";
    EXPECT_EQ(wegEinheit[0], 1) << "Cancel restored it";
    EXPECT_EQ(datenGeaendert[0], '0');
    link.emu.clearFaults();
}

class SignaleOhneDrucksatz : public Signale
{
  protected:
    SignaleOhneDrucksatz() : Signale(emu::cardSpec("QM4KN", ';')) {}
};

TEST_F(SignaleOhneDrucksatz, NoSelectorGoesToACardWithoutIt)
{
    std::string kinds;
    ScriptAnswers({Do([&](int p) { kinds = std::to_string(attr(p, P_EINGANG1_SIGART, Attr::NumItems)); }),
                   abbrechen()});
    SOLLISTKONF();
    EXPECT_EQ(kinds, "2");
    EXPECT_EQ(befehle(0xC3, 0xC3), "") << "no write of group D";
}

class SignaleLastdruck : public Signale
{
  protected:
    SignaleLastdruck() : Signale(emu::cardSpec("QM4RR", ';')) {}
};

TEST_F(SignaleLastdruck, TheLoadPressureLayoutAndBack)
{
    regzufkt[0][0] = '1';
    struct Zeile {
        int ctrl, top0, top1, sichtbar0, sichtbar1;
    };
    const Zeile zeilen[] = {
        {P_EINGANG1_SIGTYP, 196, 196, 1, 1},   {P_EINGANG1_BENEING, 231, 364, 1, 0},
        {P_EINGANG1_AUFL, 264, 264, 1, 1},     {P_EINGANG1_OFFSET, 297, 393, 1, 0},
        {P_EINGANG1_OFFSET_T1, 299, 395, 0, 0} /* hidden for the command value */, {P_EINGANG1_DRMESSART, 364, 231, 0, 1},
        {P_EINGANG1_ZYLFLVERH, 393, 297, 0, 1}, {P_EINGANG1_EINDOPPELP, 394, 298, 0, 1},
    };
    auto merken = [&](std::vector<std::array<int, 2>> &v) {
        return Do([&v, &zeilen](int p) {
            for (const Zeile &z : zeilen)
                v.push_back({attr(p, z.ctrl, Attr::Top), attr(p, z.ctrl, Attr::Visible)});
        });
    };
    std::vector<std::array<int, 2>> vorher, druck, zurueck;
    int einheiten = 0, zylDimmed = -1, zylNachher = -1;
    std::string kopf, einheit0;
    ScriptAnswers({merken(vorher), PickIndex("SIGART", 2), ruhen(), merken(druck), Do([&](int p) {
                       einheiten = attr(p, P_EINGANG1_EWEGGR, Attr::NumItems);
                       GetLabelFromIndex(p, P_EINGANG1_EWEGGR, 0, &einheit0);
                       kopf = CtrlText(p, P_EINGANG1_SOLLTEXT);
                       zylDimmed = attr(p, P_EINGANG1_ZYLFLVERH, Attr::Dimmed);
                       EXPECT_TRUE(SaveScreenshot(p, "signale_lastdruck_de.png"));
                   }),
                   PickIndex("DRMESSART", 1), ruhen(),
                   Do([&](int p) { zylNachher = attr(p, P_EINGANG1_ZYLFLVERH, Attr::Dimmed); }),
                   PickIndex("SIGART", 0), ruhen(), merken(zurueck), abbrechen()});
    SOLLISTKONF();
    ASSERT_EQ(druck.size(), std::size(zeilen));
    for (std::size_t i = 0; i < std::size(zeilen); ++i) {
        EXPECT_EQ(vorher[i], (std::array<int, 2>{zeilen[i].top0, zeilen[i].sichtbar0})) << i;
        EXPECT_EQ(druck[i], (std::array<int, 2>{zeilen[i].top1, zeilen[i].sichtbar1})) << i;
        EXPECT_EQ(zurueck[i], vorher[i]) << i;
    }
    EXPECT_EQ(einheiten, 6);
    EXPECT_EQ(einheit0, "bar");
    EXPECT_EQ(kopf, "Lastdruck-Istwert");
    EXPECT_EQ(zylDimmed, 1) << "differential sensor";
    EXPECT_EQ(zylNachher, 0) << "two sensors";
    EXPECT_EQ(lastDrMessart[0], 0) << "Cancel restored it";
}

// Not a check: how long the largest card's dialog takes to open and lay
// out, and the processor time of the open dialog (with the emulated card
// in this process) while the user does nothing for a second.
TEST_F(Signale, TimingOfOpeningAndIdle)
{
    const auto start = std::chrono::steady_clock::now();
    double oeffnenMs = 0, cpuAnteil = 0;
    std::clock_t c0 = 0;
    std::chrono::steady_clock::time_point t0;
    std::function<void(int)> leer = [&](int) {
        if (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(1)) {
            ScriptAnswers({Do(leer)}); // the dialog's own turns between
            return;
        }
        cpuAnteil = double(std::clock() - c0) / CLOCKS_PER_SEC;
        ScriptAnswers({abbrechen()});
    };
    ScriptAnswers({Do([&](int) {
        oeffnenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        c0 = std::clock();
        t0 = std::chrono::steady_clock::now();
        ScriptAnswers({Do(leer)});
    })});
    SOLLISTKONF();
    std::printf("signal dialog, largest card: open and laid out in %.1f ms; idle on line %.0f %% of a core\n",
                oeffnenMs, cpuAnteil * 100);
    EXPECT_GT(oeffnenMs, 0);
    onlineFlag[0] = '0';
    for (int i = 0; i < 3; ++i) {
        const auto s0 = std::chrono::steady_clock::now();
        ScriptAnswers({Do([&](int) {
                           oeffnenMs =
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count();
                       }),
                       abbrechen()});
        SOLLISTKONF();
        std::printf("signal dialog, largest card, off line: open and laid out in %.1f ms\n", oeffnenMs);
    }
}

// In a network OK fits the drive limits of an axis on another card than
// the current one: each card stores what it got, the fitted card its
// limits and the current card its edits, and the link ends on the current.
class SignaleNetz : public Netzstrecke
{
  protected:
    static constexpr int MASTER = 0, KNOTEN = 2;
    SignaleNetz() : Netzstrecke(spannungseingaenge()) {}
    void SetUp() override
    {
        Netzstrecke::SetUp();
        sprache = 0;
        aufzStatus = 0;
        drIstGruppe = 0;
        datenGeaendert.fill('0');
        for (int slot : {0, 2, 5}) {
            regzufkt[slot][0] = '0';
            for (int a = 0; a < 2; ++a)
                achseEinrichten(std::size_t(NR_NETZ_ACHSE(slot, a, 0)), a);
        }
        nrAktA = NR_NETZ_ACHSE(MASTER, 0, 0);
        ASSERT_GE(ACHS_WECHSEL(0), 0);
        link.emu.clearLog();
    }
    int speicherungen(int slot)
    {
        int n = -1;
        link.emu.withCard(slot, [&](emu::Card &c) { n = c.eepromStores; });
        return n;
    }
};

TEST_F(SignaleNetz, OkStoresOnTheFittedCardAndOnTheCurrentOne)
{
    const auto knotenAchse = std::size_t(NR_NETZ_ACHSE(KNOTEN, 0, 0));
    abesch[knotenAchse] = 100; // above 1270 x 0.01
    ScriptAnswers({Press("OK_TASTE"), FRAGE_OK});
    SOLLISTKONF();
    EXPECT_LT(abesch[knotenAchse], 100) << "fitted to the drive limits";
    EXPECT_EQ(speicherungen(KNOTEN), 1) << "node 2 stores its fitted limits";
    EXPECT_EQ(speicherungen(MASTER), 1) << "the current card stores its edits";
    EXPECT_EQ(speicherungen(5), 0) << "nothing written to node 5";
    EXPECT_EQ(nrAktA, NR_NETZ_ACHSE(MASTER, 0, 0));
    EXPECT_EQ(link.emu.addressedNode(), MASTER) << "the link back on the current card";
}

} // namespace
