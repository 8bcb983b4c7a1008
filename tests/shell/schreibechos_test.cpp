// Every kind of write of the card read (at start and when the user takes
// the card's set over) and of the programming, with the card's echo of
// its value cut: once, and the retry gets it through and the card holds
// the right values; always, and the transfer ends as a failure with the
// link's message and the card off line, after one resynchronisation and
// one repeat, and nothing read on a selection the card did not confirm.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "shell/Kartenlink.h"
#include "shell/Kartenprogramm.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Satzwerte.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace uitest;

namespace schreibechos
{

// The card reads and writes a controller-set group, a load-pressure set
// group and a pressure-controller group behind their selectors, and has a
// Profibus fitted, so every kind of write of these transfers goes out.
emu::CardSpec grosseKarte()
{
    emu::CardSpec s = emu::cardSpec("QM4KK", ';');
    s.hwConfig[9] = 'B';
    return s;
}

enum class Weg { Start, Uebernahme, Programm };

struct Schreibart {
    const char *name;
    Weg weg;
    emu::Fault fehler;       // the answer that goes wrong; times from the case
    int nichtDanach;         // a command the failed write must keep from the card (0 none)
    bool zweiAchsen = false; // both axes controlled
};

const Schreibart schreibarten[] = {
    // The start-up read writes the axis choice, the set selectors inside
    // the group read, the magnet release and the bus choice; the take over
    // reads the same way, from its own window and with the PC's set to put
    // back: a selector inside the group read and the bus choice.
    {"start_axis_choice",
     Weg::Start,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_B_TO_MC},
     PARA_GRP_A_TO_PC},
    {"start_load_pressure_set",
     Weg::Start,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_D_TO_MC},
     PARA_GRP_D_TO_PC},
    {"start_controller_set",
     Weg::Start,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_E_TO_MC},
     PARA_GRP_E_TO_PC},
    {"start_recording_channel",
     Weg::Start,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_O_TO_MC},
     PARA_GRP_O_TO_PC},
    {"start_pressure_controller_set",
     Weg::Start,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_Q_TO_MC},
     PARA_GRP_Q_TO_PC},
    {"start_magnet_release", Weg::Start, {.kind = emu::FaultKind::CutText, .command = PRESET_TO_MC}, 0},
    {"start_bus_choice",
     Weg::Start,
     {.kind = emu::FaultKind::CutText, .command = BUS_INFO_TO_MC},
     BUS_INFO_TO_PC},
    {"take_over_controller_set",
     Weg::Uebernahme,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_E_TO_MC},
     PARA_GRP_E_TO_PC},
    {"take_over_bus_choice",
     Weg::Uebernahme,
     {.kind = emu::FaultKind::CutText, .command = BUS_INFO_TO_MC},
     BUS_INFO_TO_PC},
    // The programming writes the axis name, the valve preset, every group
    // (a plain one, one set by set, one channel by channel), the bus
    // choice, and stores the set with its file record.
    {"program_axis_choice",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_B_TO_MC},
     PARAM_INFO_TO_MC},
    {"program_axis_name",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PARAM_INFO_TO_MC},
     PRESET_TO_MC},
    {"program_preset",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PRESET_TO_MC},
     PARA_GRP_A_TO_MC},
    {"program_group",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_A_TO_MC},
     PARA_GRP_C_TO_MC},
    {"program_sets",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_E_TO_MC},
     PARA_GRP_F_TO_MC},
    {"program_channels",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_O_TO_MC},
     PARA_GRP_Q_TO_MC},
    {"program_bus_choice",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = BUS_INFO_TO_MC},
     BUS_INFO_TO_PC},
    // With both axes written, the first is selected again at the end.
    {"program_axis_back",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PARA_GRP_B_TO_MC, .skip = 2},
     0,
     true},
    // The store's file record comes after every axis's name (skip -1).
    {"program_store",
     Weg::Programm,
     {.kind = emu::FaultKind::CutText, .command = PARAM_INFO_TO_MC, .skip = -1},
     SAVE_TO_EEPROM},
};

void PrintTo(const Schreibart &a, std::ostream *os)
{
    *os << a.name;
}

// The lines in which two sets differ.
std::string unterschiede(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    std::string u;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            u += a[i] + " / " + b[i] + "\n";
    return a.size() == b.size() ? u : u + "sizes differ";
}

// The values in which two images of an axis differ: "0xC4/0x21 a / b".
std::string bildUnterschiede(const emu::AxisImage &a, const emu::AxisImage &b)
{
    std::string u;
    for (const auto &[key, gruppe] : a) {
        const auto andere = b.find(key);
        for (const auto &[code, text] : gruppe.texts) {
            const bool da = andere != b.end() && andere->second.texts.count(code) != 0;
            const std::string t = da ? andere->second.texts.at(code) : "(none)";
            if (t != text)
                u += emu::hexByte(key) + "/" + emu::hexByte(code) + " " + text + " / " + t + "\n";
        }
    }
    return u;
}

constexpr const char *PRUEFEN = "Please check or reset\nthe axis controller!";

using Fall = std::tuple<Schreibart, int>;

class Schreibechos : public Kartenstart, public ::testing::WithParamInterface<Fall>
{
  protected:
    Schreibechos() : Kartenstart(MODELLKARTE(grosseKarte())) {}

    const Schreibart &art() const { return std::get<0>(GetParam()); }
    bool immer() const { return std::get<1>(GetParam()) < 0; }
    emu::Fault fehler() const
    {
        emu::Fault f = art().fehler;
        f.times = std::get<1>(GetParam());
        if (f.skip < 0)
            f.skip = achsNamen();
        return f;
    }
    // The axis names the programming writes, one for each controlled axis.
    static int achsNamen() { return (achsAktiv[0] & 1) + ((achsAktiv[0] >> 1) & 1); }
    int befehl() const { return art().fehler.byte >= 0 ? art().fehler.byte : art().fehler.command; }

    // The program started with the card read and on line, kept at the
    // test's short time-out, then taken off line through the item.
    void offLine()
    {
        const double kurz = kommTimeout;
        ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
        kommTimeout = kurz;
        ASSERT_EQ(onlineFlag[0], '1');
        karte = SATZ_VON(0);
        ScriptAnswers({Press("TASTE_JA")});
        ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
        ClearAnswers();
        ASSERT_EQ(onlineFlag[0], '0');
        ClearShownWindows();
        link.emu.clearLog();
    }
    // The card's values, but the record the programming dates.
    emu::AxisImage bild(int achse)
    {
        emu::AxisImage b;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { b = c.image[achse]; });
        b.erase(PARAM_INFO_TO_PC);
        return b;
    }
    // The road of the case under its fault; its result.
    int unterFehler(const std::vector<Answer> &antworten, int (*weg)())
    {
        link.emu.setFaults({fehler()});
        std::vector<Answer> a = antworten;
        a.insert(a.end(), 12, Answer(Press("TASTE_NEIN")));
        ScriptAnswers(a);
        const int r = weg();
        ClearAnswers();
        treffer = link.emu.faultHits(0);
        link.emu.clearFaults();
        return r;
    }
    // Always cut: the link's message, the card off line, the write tried
    // once and once again after the resynchronisation, and the read it
    // selects for not made.
    void gescheitert(int r)
    {
        EXPECT_NE(r, 0);
        EXPECT_EQ(onlineFlag[0], '0') << "broken off";
        EXPECT_NE(alleMeldungen().find(PRUEFEN), std::string::npos) << alleMeldungen();
        EXPECT_EQ(received(befehl()), fehler().skip + 2) << "one try and one repeat, not more";
        if (art().nichtDanach != 0) {
            EXPECT_EQ(received(art().nichtDanach), 0) << "nothing after the failed write";
        }
    }
    void durchgekommen(int r)
    {
        EXPECT_EQ(treffer, 1) << "the echo was cut";
        EXPECT_EQ(r, 0) << alleMeldungen();
        EXPECT_EQ(onlineFlag[0], '1');
        EXPECT_EQ(alleMeldungen().find(PRUEFEN), std::string::npos) << alleMeldungen();
        if (art().weg != Weg::Programm) {
            EXPECT_TRUE(meldungen().empty()) << alleMeldungen();
        }
    }
    void startLesen();
    void uebernehmen();
    void leeren();
    void programmieren();
    std::vector<std::string> karte;
    int treffer = 0;
};

// The start-up read; the card's set as a clean read gives it first,
// where the read is to get through.
void Schreibechos::startLesen()
{
    if (!immer()) {
        ASSERT_EQ(VEXO_INIT(0), 0);
        ACHSREGLER_LESEN(1);
        ASSERT_EQ(onlineFlag[0], '1');
        karte = SATZ_VON(0);
        OPEN_COM(0);
        ResetUi();
        START_AUSGANGSLAGE(link);
    }
    ASSERT_EQ(VEXO_INIT(0), 0);
    link.emu.clearLog();
    const int r = unterFehler({}, [] { return ACHSREGLER_LESEN(1); });
    if (immer()) {
        gescheitert(r);
        return;
    }
    durchgekommen(r);
    EXPECT_EQ(unterschiede(SATZ_VON(0), karte), "");
}

// The take over into a PC set that differs from the card's.
void Schreibechos::uebernehmen()
{
    const auto n = static_cast<std::size_t>(NR_NETZ_ACHSE(0, 0, 0));
    regPos1[n] += 1.0;
    const double pcWert = regPos1[n];
    datenGeaendert[0] = '0';
    const int r = unterFehler({Press("TASTE_UEB").On("P_ACHS_1")}, ACHSR_NEU_JA_NEIN_1);
    if (immer()) {
        gescheitert(r);
        EXPECT_EQ(regPos1[n], pcWert) << "the PC's set put back";
        return;
    }
    durchgekommen(r);
    EXPECT_EQ(unterschiede(SATZ_VON(0), karte), "");
}

// The card's groups emptied: what a programming leaves there is its own.
void Schreibechos::leeren()
{
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        for (auto &achse : c.image)
            for (auto &[key, gruppe] : achse)
                if (key >= PARA_GRP_A_TO_PC && key <= PARA_GRP_Q_TO_PC)
                    gruppe.texts.clear();
    });
}

// The programming; where it is to get through, into an emptied card whose
// image after a clean programming it must leave.
void Schreibechos::programmieren()
{
    if (art().zweiAchsen) {
        achsAnzahl[0] = 2;
        achsAktiv[0] = 3;
        INIT_NETZ_ACHSEN();
    }
    emu::AxisImage sauber0, sauber1;
    if (!immer()) {
        leeren();
        ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), Press("TASTE_JA"), Press("TASTE_NEIN")});
        ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
        ClearAnswers();
        sauber0 = bild(0);
        sauber1 = bild(1);
        ScriptAnswers({Press("TASTE_JA")});
        ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
        ClearAnswers();
        leeren();
        ClearShownWindows();
        link.emu.clearLog();
    }
    const int r = unterFehler({Press("TASTE_PR").On("P_ACHS_1"), Press("TASTE_JA")}, ACHSR_NEU_JA_NEIN_1);
    if (immer()) {
        gescheitert(r);
        return;
    }
    durchgekommen(r);
    EXPECT_EQ(bildUnterschiede(sauber0, bild(0)) + bildUnterschiede(sauber1, bild(1)), "")
        << "the card holds the PC's set";
}

TEST_P(Schreibechos, TheTransferRetriesOnceAndGivesUpWithTheMessage)
{
    switch (art().weg) {
    case Weg::Start:
        startLesen();
        return;
    case Weg::Uebernahme:
        offLine();
        uebernehmen();
        return;
    case Weg::Programm:
        offLine();
        programmieren();
        return;
    }
}

std::string fallName(const ::testing::TestParamInfo<Fall> &info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) < 0 ? "_always" : "_once");
}

INSTANTIATE_TEST_SUITE_P(Echo, Schreibechos,
                         ::testing::Combine(::testing::ValuesIn(schreibarten), ::testing::Values(1, -1)),
                         fallName);

} // namespace schreibechos
