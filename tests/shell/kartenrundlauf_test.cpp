// A card read, its set saved to a file and opened again, and programmed
// back with nothing changed holds exactly what it held, in its working
// memory and in its EEPROM, and a second read saves the same file: for
// every card type, wired to the PC and as a node behind a master, through
// the real serial layer against the emulator. The card holds a set of its
// engineer's, valid and off the program's defaults wherever the check lets
// it be, so that a value the program writes without having read it shows.
#include "analysis/Vorgabewerte.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "emulator/ModelCard.h"
#include "parameter/Aufzskal.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Modellhaken.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "parameter/Parwerte.h"
#include "shell/Kartenprogramm.h"
#include "shell/Parameterladen.h"
#include "shell/Vexo.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Dateitext.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Knotenwahl.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/Satzwerte.h"
#include "tests/support/Schreibrahmen.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace uitest;
namespace fs = std::filesystem;

namespace kartenrundlauf_test
{

constexpr int MASTER = 0, KNOTEN = 2;
constexpr int DATUM = 0x20, ZEIT = 0x21, DATEINAME = 0x22; // the card's record of its set
constexpr const char *WIRKLICH = "Do you really want to reprogram the axis controller\nwith the actual data?";
constexpr const char *SONDERREGLER =
    "[The connected axis regulator is a special regulator !\nOnly some menus under "
    "'File' are available.\nBack to standard Vexo by the men\xC3\xBC 'File_New'.] ";

struct Fall {
    const char *typ;
    char stufe;
    bool imNetz;           // a node behind a master
    bool joystick = false; // a joystick input fitted
};

std::string fallName(const ::testing::TestParamInfo<Fall> &info)
{
    return std::string(info.param.typ) + "_" + std::to_string(info.param.stufe - '0') +
           (info.param.joystick ? "_Joystick" : "") + (info.param.imNetz ? "_Knoten" : "_direkt");
}

emu::CardSpec karteVon(const Fall &f)
{
    const emu::CardSpec s = emu::cardSpec(f.typ, f.stufe);
    return f.joystick ? mitJoystickEingang(s) : s;
}

// --- The engineer's set ----------------------------------------------------------------

// One value of the PC's set that goes to the card: its storage and the
// selection it belongs to.
struct Stelle {
    void *ort;
    int typ, laenge, nr, achse, satz, kanal;
};

void waehlen(int slot, const Stelle &s)
{
    QM4_nummer = slot;
    nrAktiveAchse = s.achse;
    nrAktA = NR_NETZ_ACHSE(slot, s.achse, 0);
    regParGruppe = drIstGruppe = drRegParGruppe = s.satz;
    sigAufzKanal = s.kanal;
}

// Values that are no engineer's choice here: record texts, the hardware
// and network configuration, selectors, the bus state, the controller type
// and its functions (they decide which values exist), the images, the
// recording channels' signals (offered by the axes the card controls), the
// profile transfer and the scale constants.
bool festgelegt(int nr)
{
    return nr <= 7 || SATZ_WAHL(nr) || nr == 18 || nr == 19 || nr == 131 || nr == 151 || nr == 173 ||
           nr >= 180;
}

std::vector<Stelle> stellenVon(int slot)
{
    std::vector<Stelle> stellen;
    std::set<void *> gesehen;
    for (int achse : {0, 1})
        for (int i = 0; i < ANZ_PARAMETER; ++i) {
            const int nr = parNummern[static_cast<std::size_t>(i)];
            if (festgelegt(nr))
                continue;
            for (int satz : {0, 1})
                for (int kanal = 0; kanal < 6; ++kanal) {
                    Stelle s{nullptr, -1, 0, nr, achse, satz, kanal};
                    waehlen(slot, s);
                    double skala = 0;
                    s.ort = SELECT_PAR_INFO(&s.typ, &s.laenge, &skala, nr, 0);
                    if (s.ort != nullptr && s.typ != TYP_TEXT && gesehen.insert(s.ort).second)
                        stellen.push_back(s);
                }
        }
    return stellen;
}

std::size_t groesse(const Stelle &s)
{
    return s.typ == TYP_INT ? sizeof(int) : s.typ == TYP_DOUBLE ? sizeof(double) : 1;
}

std::string bytesVon(const std::vector<Stelle> &stellen)
{
    std::string b;
    for (const Stelle &s : stellen)
        b.append(static_cast<const char *>(s.ort), groesse(s));
    return b;
}

// Moves the value off where it is, within its limits, the second set of a
// value far further than the first (a value scaled with the other set's
// resolution shows); false when it has no room.
bool verschieben(int slot, const Stelle &s)
{
    waehlen(slot, s);
    switch (s.typ) {
    case TYP_INT: {
        int &v = *static_cast<int *>(s.ort);
        int lo = 0, hi = 0;
        if (!SELECT_PAR_MIN(&lo, s.nr, 0) || !SELECT_PAR_MAX(&hi, s.nr, 0))
            return false;
        const int weg = std::min(1 + s.satz, hi - lo);
        v = v + weg <= hi ? v + weg : v - weg >= lo ? v - weg : v;
        return lo < hi;
    }
    case TYP_DOUBLE: {
        double &v = *static_cast<double *>(s.ort);
        double lo = 0, hi = 0, schritt = 0;
        int dezimalen = 0;
        if (!SELECT_PAR_MIN(&lo, s.nr, 0) || !SELECT_PAR_MAX(&hi, s.nr, 0) ||
            !SELECT_STEP_PREC(&schritt, &dezimalen, s.nr, 0))
            return false;
        schritt = std::max(schritt, 0.01) * (s.satz == 0 ? 3 : 300);
        v = v + schritt <= hi ? v + schritt : v - schritt >= lo ? v - schritt : v;
        return lo < hi;
    }
    case TYP_ZEICHEN: {
        char &v = *static_cast<char *>(s.ort);
        char lo = 0, hi = 0;
        if (!SELECT_PAR_MIN(&lo, s.nr, 0) || !SELECT_PAR_MAX(&hi, s.nr, 0))
            return false;
        v = v < hi ? char(v + 1) : v > lo ? char(v - 1) : v;
        return lo < hi;
    }
    default:
        return false;
    }
}

// The messages of the whole check while the set is made: counted, not shown.
int befunde = 0;
int befundZaehlen(int, int, int, std::string_view, std::string_view, int)
{
    ++befunde;
    return 2;
}

// The slot's defaults with every value moved that the whole check then
// takes as it is, silently and unchanged; how many were moved.
int satzVerschieben(int slot)
{
    const std::vector<Stelle> stellen = stellenVon(slot);
    const auto meldung = modellHaken.meldung;
    modellHaken.meldung = befundZaehlen;
    int bewegt = 0;
    for (const Stelle &s : stellen) {
        const std::string vorher = bytesVon(stellen);
        const bool frei = verschieben(slot, s);
        QM4_nummer = slot;
        SKAL_FAKTOR_AUFZ(0, 0, 1); // the trigger level in the units of its channel's signal
        const std::string bewegtBild = bytesVon(stellen);
        befunde = 0;
        // A file opened is rounded to the steps: the set is on them.
        const bool angenommen = frei && bewegtBild != vorher && TEST_PAR_TOTAL(0) == 0 && befunde == 0 &&
                                (PARAMETER_SKALIEREN(), bytesVon(stellen) == bewegtBild);
        if (angenommen) {
            ++bewegt;
            continue;
        }
        // Back as it was: the move and what the check corrected.
        std::string alt = vorher;
        std::size_t at = 0;
        for (const Stelle &t : stellen) {
            std::memcpy(t.ort, alt.data() + at, groesse(t));
            at += groesse(t);
        }
    }
    modellHaken.meldung = meldung;
    return bewegt;
}

// Writes the engineer's set into the card of slot: both axes, each with a
// name of its own. 0 or the failing write's result.
int satzSchreiben(int slot)
{
    QM4_nummer = slot;
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    for (int achse : {0, 1}) {
        nrAktiveAchse = achse;
        nrAktA = NR_NETZ_ACHSE(slot, achse, 0);
        achsname[static_cast<std::size_t>(nrAktA)] = "Presse " + std::to_string(achse + 1);
        if (ACHS_WECHSEL(0) < 0)
            return -1;
        if (int r = WERTE_SENDEN(PARAM_INFO_TO_MC, 1, '#'); r != 0)
            return r;
        if (int r = WERTE_SENDEN(PARA_GRP_A_TO_MC, ALLE_GRUPPEN, 0); r != 0)
            return r;
    }
    return 0;
}

class Rundlauf : public Kartenstart, public ::testing::WithParamInterface<Fall>
{
  protected:
    Rundlauf()
        : Kartenstart(GetParam().imNetz ? MODELLNETZ({MASTER, KNOTEN}, emu::cardSpec("QM4KK", ';'))
                                        : MODELLKARTE(karteVon(GetParam())))
    {
    }
    void SetUp() override
    {
        ordner = fs::path(::testing::TempDir()) / ("rundlauf_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        if (GetParam().imNetz) {
            const emu::CardSpec knoten = emu::networkCard(karteVon(GetParam()), false);
            ASSERT_TRUE(link.emu.setCard(std::make_unique<emu::ModelCard>(KNOTEN, knoten)));
        }
        Kartenstart::SetUp();
        ASSERT_NO_FATAL_FAILURE(engineersSatzAufKarte());
        parVerzeichnis = ordner.string();
    }
    void TearDown() override
    {
        Kartenstart::TearDown();
        fs::remove_all(ordner);
    }
    int slot() const { return GetParam().imNetz ? KNOTEN : 0; }

    void engineersSatzAufKarte()
    {
        AUSGANGSLAGE();
        ASSERT_EQ(LINK_AUSGANGSLAGE(link, 0.3), 0);
        if (GetParam().imNetz) {
            netzBetrieb = netzOnline = 1;
            netzKonfig = "30200000000000000";
            ALS_IDENTIFIZIERT(karte(MASTER).spec(), MASTER);
        }
        ALS_IDENTIFIZIERT(karte(slot()).spec(), slot());
        INIT_NETZ_ACHSEN();
        QM4_nummer = slot();
        ASSERT_EQ(DEFAULT_WERTE(), 0);
        ASSERT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
        achsAnzahl[slot()] = 2;
        achsAktiv[slot()] = 3;
        INIT_NETZ_ACHSEN();
        bewegt = satzVerschieben(slot());
        ASSERT_EQ(satzSchreiben(slot()), 0);
        if (GetParam().imNetz) { // the master addressed again, as after a power-up
            QM4_nummer = MASTER;
            nrAktA = NR_NETZ_ACHSE(MASTER, 0, 0);
            ASSERT_GE(ACHS_WECHSEL(0), 0);
        }
        OPEN_COM(0);
        AUSGANGSLAGE();
        START_AUSGANGSLAGE(link);
        // The card at rest, its set stored.
        link.emu.withCard(slot(), [](emu::Card &c) {
            for (int achse : {0, 1})
                for (int code : {0x20, 0x21, 0x22})
                    c.set(achse, PRESET_TO_MC, code, code == 0x22 ? "1" : "0");
            c.eeprom = c.image;
            c.eepromStores = 0;
        });
        link.emu.clearLog();
    }
    emu::ModelCard &karte(int id)
    {
        emu::ModelCard *m = nullptr;
        link.emu.withCard(id, [&](emu::Card &c) { m = dynamic_cast<emu::ModelCard *>(&c); });
        return *m;
    }
    using Bild = std::array<emu::AxisImage, 2>;
    // The card's working memory or EEPROM without its record of the set.
    Bild bild(bool eeprom)
    {
        Bild b;
        link.emu.withCard(slot(), [&](emu::Card &c) { b = eeprom ? c.eeprom.value_or(Bild{}) : c.image; });
        for (auto &achse : b)
            for (int code : {DATUM, ZEIT, DATEINAME})
                achse[PARAM_INFO_TO_PC].texts.erase(code);
        return b;
    }
    // The lines in which two files differ, but those of their record (the
    // date, the time and the name each was saved under): "line: a | b".
    std::string dateiUnterschiede(const std::string &a, const std::string &b)
    {
        std::istringstream ina(dateiText(ordner / a)), inb(dateiText(ordner / b));
        std::string s, za, zb;
        for (int n = 1; std::getline(ina, za), std::getline(inb, zb), ina || inb; ++n, za.clear(), zb.clear())
            if ((n < 3 || n > 5) && za != zb)
                s += fmt::format("\n  {}: {} | {}", n, za, zb);
        return s;
    }

    // Through the On Line / Off Line window, the card taken off line where
    // it is on line: the card's set taken over (TASTE_UEB) or the PC's
    // programmed into it (TASTE_PR, confirmed).
    void imFenster(const char *taste)
    {
        const bool online = onlineFlag[std::size_t(slot())] == '1';
        const bool programm = std::string(taste) == "TASTE_PR";
        if (!GetParam().imNetz) {
            if (online) {
                ScriptAnswers({JA});
                ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
            }
            ClearShownWindows();
            std::vector<Answer> a{Press(taste).On("P_ACHS_1")};
            if (programm)
                a.push_back(JA);
            ScriptAnswers(a);
            ACHSR_NEU_JA_NEIN_1();
        } else {
            // The window stays open: it is closed once the action has ended.
            std::vector<Answer> a{achseImOnlineFenster(KNOTEN)};
            if (online)
                a.insert(a.end(), {Press("TASTE_OFF").On("P_ACHS_1"), JA});
            a.push_back(Do([](int) { ClearShownWindows(); }));
            a.push_back(Press(taste).On("P_ACHS_1"));
            if (programm)
                a.push_back(JA);
            // The off-line button is enabled once the action has ended.
            a.push_back(wartenBis(
                [](int p) {
                    const int aus = FindCtrlByName(p, "TASTE_OFF");
                    return aus > 0 && CtrlInt(p, aus, Attr::Dimmed) == 0;
                },
                [] { ScriptAnswers({Press("TASTE_ABBR").On("P_ACHS_1")}); }, 60));
            ScriptAnswers(a);
            ACHSR_NEU_JA_NEIN_1();
        }
        EXPECT_EQ(PendingAnswers(), 0) << alleMeldungen();
        ClearAnswers();
    }
    void lesen() { imFenster("TASTE_UEB"); }
    void programmieren() { imFenster("TASTE_PR"); }
    void speichern(const std::string &name)
    {
        ScriptAnswers({ChooseFile((ordner / name).string()), Press("OK").On("DATINFO")});
        ASSERT_EQ(WERTE_SPEICHERN(0), 1);
        EXPECT_EQ(PendingAnswers(), 0);
    }

    fs::path ordner;
    int bewegt = 0;
};

std::string unterschiede(const std::array<emu::AxisImage, 2> &a, const std::array<emu::AxisImage, 2> &b)
{
    std::string s;
    for (std::size_t k = 0; k < 2; ++k) {
        std::set<int> gruppen;
        for (const auto &[g, v] : a[k])
            gruppen.insert(g);
        for (const auto &[g, v] : b[k])
            gruppen.insert(g);
        for (int g : gruppen) {
            const auto ga = a[k].find(g), gb = b[k].find(g);
            std::set<int> codes;
            if (ga != a[k].end())
                for (const auto &[c, t] : ga->second.texts)
                    codes.insert(c);
            if (gb != b[k].end())
                for (const auto &[c, t] : gb->second.texts)
                    codes.insert(c);
            for (int c : codes) {
                const auto ta = ga == a[k].end() || !ga->second.texts.count(c) ? std::string("-")
                                                                               : ga->second.texts.at(c);
                const auto tb = gb == b[k].end() || !gb->second.texts.count(c) ? std::string("-")
                                                                               : gb->second.texts.at(c);
                if (ta != tb)
                    s += fmt::format("\n  axis {} group {:#x} code {:#x}: {} -> {}", k, g, c, ta, tb);
            }
        }
    }
    return s;
}

TEST_P(Rundlauf, ACardProgrammedBackWithNothingChangedHoldsWhatItHeld)
{
    EXPECT_GT(bewegt, 60) << "most values off the defaults";
    const Bild ram = bild(false), eeprom = bild(true);
    ScriptAnswers(std::vector<Answer>(4, Press(OK_TASTE_MELDUNG)));
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ClearAnswers();
    if (GetParam().imNetz) { // the start reads the master
        ASSERT_NO_FATAL_FAILURE(lesen());
    }
    EXPECT_EQ(alleMeldungen(), "") << "the set is read without a finding";
    ASSERT_EQ(onlineFlag[std::size_t(slot())], '1');

    // Saved, opened, programmed.
    ASSERT_NO_FATAL_FAILURE(speichern("a.par"));
    ScriptAnswers({ChooseFile((ordner / "a.par").string())});
    ASSERT_EQ(WERTE_LADEN(), 1) << alleMeldungen();
    EXPECT_EQ(PendingAnswers(), 0);
    ClearShownWindows();
    ASSERT_NO_FATAL_FAILURE(programmieren());
    EXPECT_EQ(alleMeldungen(), std::string("[") + WIRKLICH + "] ");
    EXPECT_EQ(unterschiede(ram, bild(false)), "") << "working memory";
    EXPECT_EQ(unterschiede(eeprom, bild(true)), "") << "EEPROM";
    EXPECT_EQ(karte(slot()).strayPositions(), 0) << "nothing asked or written the card does not have";

    // Read again and saved: the same file.
    datenGeaendert[std::size_t(slot())] = '0';
    ASSERT_NO_FATAL_FAILURE(lesen());
    ASSERT_NO_FATAL_FAILURE(speichern("b.par"));
    EXPECT_EQ(dateiUnterschiede("a.par", "b.par"), "");
}

// Every card type at its newest level, wired and behind a master; the
// load-pressure cards of the older layouts of group D; a card with a
// joystick input.
std::vector<Fall> faelle()
{
    std::vector<Fall> f;
    for (bool netz : {false, true})
        for (const char *typ : {"QM430", "QM4KG", "QM4RR", "QM4KK", "QM4KL", "QM4KN", "QM4KA"})
            f.push_back({typ, ';', netz});
    for (const char *typ : {"QM4KG", "QM4RR", "QM4KK"})
        f.push_back({typ, '6', false});
    f.push_back({"QM4KN", ';', false, true});
    f.push_back({"QM4KG", ';', true, true});
    return f;
}

INSTANTIATE_TEST_SUITE_P(Karten, Rundlauf, ::testing::ValuesIn(faelle()), fallName);

// The special controller is identified, but none of its parameters is
// read or written: its card is left as it is.
using Sonderregler = Rundlauf;

TEST_P(Sonderregler, IsNeitherReadNorProgrammed)
{
    const Bild ram = bild(false), eeprom = bild(true);
    ScriptAnswers(std::vector<Answer>(4, Press(OK_TASTE_MELDUNG)));
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ClearAnswers();
    EXPECT_EQ(alleMeldungen(), SONDERREGLER);
    EXPECT_EQ(onlineFlag[0], '0');
    ClearShownWindows();
    // Reprogram, the card type as read kept.
    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), Press(JA).On("P_FRAGE_I")});
    ACHSR_NEU_JA_NEIN_1();
    EXPECT_EQ(PendingAnswers(), 0);
    ClearAnswers();
    EXPECT_EQ(SCHREIBRAHMEN_TEXT(link.emu.fromPc()), "");
    EXPECT_EQ(unterschiede(ram, bild(false)), "");
    EXPECT_EQ(unterschiede(eeprom, bild(true)), "");
}

INSTANTIATE_TEST_SUITE_P(Karten, Sonderregler, ::testing::Values(Fall{"QM4KE", ';', false}), fallName);

} // namespace kartenrundlauf_test
