// The parameter file's text and its parse: the writer's byte layout, a set
// written and read back value for value, the older version classes, and
// damaged or hostile files.
#include "analysis/Vorgabewerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Pardatei.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Zeichensatz.h"
#include "parameter/Zeilenquelle.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Ausgangslage.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// Cuts at the line feed only and keeps the carriage return, so tests can check the line ends
// themselves: "a\r\nb" gives "a\r" and "b". A line feed at the very end adds no empty line.
std::vector<std::string> zeilen(const std::string &text)
{
    std::vector<std::string> z;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        z.push_back(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        pos = nl == std::string::npos ? text.size() : nl + 1;
    }
    return z;
}

namespace pardatei_test
{
// text n times.
std::string wiederholt(std::string_view text, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += text;
    return s;
}
} // namespace pardatei_test

// The way back from zeilen, provided the caller has first taken the carriage returns off;
// otherwise each line would end in two.
std::string datei(const std::vector<std::string> &z)
{
    std::string t;
    for (const auto &s : z) {
        t += s + "\r\n";
    }
    return t;
}

// Every value line of the slot gets a value of its own, so that a value
// read into the wrong place shows.
void werteSetzen(int slot)
{
    // k runs on over both axes and is not reset, so a number that lands in the other axis shows
    // too. The first int is 1 * 3 - 50 = -47, while 1.25 a step gives doubles with a fraction.
    // Characters repeat after 26 steps.
    int k = 1;
    for (int a = 0; a < 2; ++a) {
        // PARDATEI_WERT finds its values through these globals, so slot and axis must be selected
        // before the first address is asked for.
        QM4_nummer = slot;
        nrAktiveAchse = a;
        nrAktA = NR_NETZ_ACHSE(slot, a, 0);
        achsname[nrAktA] = a == 0 ? "Höhe Ost" : "Öffnung €";
        for (int i = 7; i < ANZ_PARAMETER && parNummern[i] <= 209; ++i) {
            int maxElement = 0;
            const int p = parNummern[i];
            // Skips what a file of the current class does not hold for this axis. For the rest
            // maxElement is the highest index, not a count, hence the <= in the loop below.
            if (p == 8 || !SELECT_PAR_LADEN(p, a, EIGENE_DATEI_KLASSE, nullptr, &maxElement, nullptr)) {
                continue;
            }
            for (int e = 0; e <= maxElement; ++e, ++k) {
                int typ = -1;
                // The call also sets typ, which decides the type to write through the address.
                void *adr = const_cast<void *>(PARDATEI_WERT(&typ, p, e));
                ASSERT_NE(adr, nullptr) << p << " " << e;
                if (typ == TYP_INT) {
                    *static_cast<int *>(adr) = k * 3 - 50;
                } else if (typ == TYP_DOUBLE) {
                    *static_cast<double *>(adr) = k * 1.25 - 40.5;
                } else if (typ == TYP_ZEICHEN) {
                    *static_cast<char *>(adr) = p == 18 ? static_cast<char>('0' + a) : static_cast<char>('A' + k % 26);
                } else {
                    textSetzen(static_cast<char *>(adr), 32, p == 131 ? "012012012012012012" : "210210");
                }
            }
        }
    }
    // Selects the first axis again, so that later code does not go on working with the second.
    nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
    nrAktiveAchse = 0;
}

void profileSetzen()
{
    // The first, one in the middle and the last of the sixteen profiles. Profile 3 belongs to the
    // second axis, so a lost axis number shows; the others stay empty between them.
    for (int p : {0, 3, 15}) {
        profilNr = p;
        profilAchse[p] = p == 3 ? 1 : 0;
        Sequenz *s = profilListe[p];
        for (int r = 0; r < 3; ++r) {
            sequenz = Sequenz{p + r + 0.5, 100.0 * r, 12.125, -7.0, 0.25, r};
            // Takes the values from the global sequenz and returns the entry it filled; the next
            // step goes into the one that follows, which is why the order of r is the order in the
            // list.
            s = SEQUENZ_UEBERNEHMEN(s)->naechste;
        }
    }
    profilNr = 0;
}

// Header values with umlauts and sharp s in several fields, so that a field which misses the
// change of character set shows. The third remark stays empty because an empty line must survive
// reading too.
void kopfSetzen(int slot)
{
    dateidatum[slot] = "31-12-2024";
    dateizeit[slot] = "23:59:58";
    dateiname = "prüfstand.par";
    kartentyp[slot] = "QM4KK";
    netzKonfig = "20000000000000002";
    bearbeiter = "Jürgen Groß";
    Bemerkungen[0] = "Ölstand geprüft";
    Bemerkungen[1] = "zweite";
    Bemerkungen[2] = "";
}

// A decimal comma, as a German desktop has it.
struct Komma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Each test starts from the default set of two axes in slot 0. Reading goes in two steps: lesen
// parses a text and applies blocks and profiles, while the header waits in the ParDateiInhalt
// until kopfUebernehmen puts it into the globals.
class Pardatei : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AUSGANGSLAGE();
        // The number of axes has to be known before INIT_NETZ_ACHSEN, and the default values are
        // filled in after it.
        anzHwAchsen[0] = 2;
        INIT_NETZ_ACHSEN();
        ASSERT_EQ(DEFAULT_WERTE(), 0);
    }
    // Parses text and puts it into slot 0 on top of a fresh default set.
    int lesen(const std::string &text, ParDateiInhalt &inhalt)
    {
        // Wipes what the test wrote into the globals, so a value found afterwards came from the
        // text or from the defaults and is not a leftover.
        SetUp();
        ZeilenQuelle q(text);
        const int r = PARDATEI_LESEN(q, inhalt, false);
        // A text that is refused changes nothing: the default set stays. Damage alone does not
        // stop the transfer, as a damaged file can still give PARSE_GANZ.
        if (r == PARSE_GANZ) {
            for (int a = 0; a < 2; ++a) {
                PARDATEI_BLOCK_UEBERNEHMEN(inhalt.bloecke[a], a, NR_NETZ_ACHSE(0, a, 0));
            }
            achsAktiv[0] = 3; // both axes controlled: profiles keep their axis
            PARDATEI_PROFILE_UEBERNEHMEN(inhalt);
        }
        return r;
    }
    // The header read put into the current set, as loading a file does.
    static void kopfUebernehmen(const ParDateiInhalt &inhalt)
    {
        // Must cover each header field the writer uses, or the comparison of the second text with
        // the first would fail on the default left in it.
        dateiname = inhalt.name;
        dateidatum[0] = inhalt.datum;
        dateizeit[0] = inhalt.zeit;
        kartentyp[0] = inhalt.kartentyp;
        hwKonfig[0] = inhalt.hwKonfig;
        netzKonfig = inhalt.netzKonfig;
        bearbeiter = inhalt.bearbeiter;
        for (std::size_t i = 0; i < 3; ++i)
            Bemerkungen[i] = inhalt.bemerkungen[i];
    }
};

TEST_F(Pardatei, EmptyProfilesGive272CrLfLinesInTheFixedForms)
{
    kopfSetzen(0);
    const std::string text = PARDATEI_TEXT();
    const auto z = zeilen(text);
    // 12 header lines, 131 for the first axis, 97 for the second, and two for each of the 16
    // profiles: 12 + 131 + 97 + 32 = 272.
    ASSERT_EQ(z.size(), 272u);
    for (const auto &s : z) {
        ASSERT_TRUE(!s.empty() && s.back() == '\r') << s;
    }
    EXPECT_EQ(z[0], "VEXO QM4/QM5\r");
    EXPECT_EQ(z[1], "1.8\r");
    EXPECT_EQ(z[2], "31-12-2024\r");
    // The literal is split because the f after \xFC would be read as a further hex digit.
    EXPECT_EQ(z[4], "pr\xFC" "fstand.par\r"); // Windows-1252
    EXPECT_EQ(z[7], "20000000000000002\r");
    EXPECT_EQ(z[8], "J\xFCrgen Gro\xDF\r");
    // The second axis block starts after 12 + 131 lines with its axis name.
    EXPECT_EQ(z[12 + 131], "<<DEFAULT>>\r");
    // An empty profile is two lines, its count 0 and the end mark E.
    for (std::size_t i = 240; i < 272; i += 2) {
        EXPECT_EQ(z[i], "0\r");
        EXPECT_EQ(z[i + 1], "E\r");
    }
}

TEST_F(Pardatei, NumbersKeepTheirFormsUnderAGermanLocale)
{
    const char *vorher = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since the next setlocale may overwrite the string the pointer refers to.
    const std::string gemerkt = vorher ? vorher : "C";
    // Fails where the German locale is not installed. The C++ locale set below needs nothing
    // installed, so a decimal comma is in force in either case.
    const bool deutsch = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const std::locale vorherCpp = std::locale::global(std::locale(std::locale::classic(), new Komma));
    imin_A[0] = 0.5;
    imax_A[0] = -12.0;
    sollSigTyp[0] = -3;
    const auto z = zeilen(PARDATEI_TEXT());
    std::setlocale(LC_ALL, gemerkt.c_str());
    // Axis 0: name, 9, 10 x2, 11 x2, 12 x2, 18, 19 x5, 31, then 32 and 33.
    EXPECT_EQ(z[12 + 15], "0.500000\r");
    EXPECT_EQ(z[12 + 16], "-12.000000\r");
    EXPECT_EQ(z[12 + 28], "-3\r"); // 52 after 32-39, 40-43, 51
    std::locale::global(vorherCpp);
    EXPECT_TRUE(deutsch || true) << "without a German C locale only the C++ one was German";
}

TEST_F(Pardatei, ASetWrittenAndReadBackGivesTheSameFileForEveryCardKind)
{
    for (const char *typ : {"QM4KK", "QM5S", "QM4DR", ""}) {
        for (short achsen : {1, 2}) {
            SetUp();
            // The axis count is changed after SetUp, so the network axes have to be set up again
            // before any value is written. The character at index 10 of the hardware configuration
            // has to say the same number.
            anzHwAchsen[0] = achsen;
            hwKonfig[0][10] = static_cast<char>('0' + achsen);
            INIT_NETZ_ACHSEN();
            kopfSetzen(0);
            kartentyp[0] = typ;
            werteSetzen(0);
            profileSetzen();
            // Written before lesen, which resets the globals to the defaults; from here on this
            // string is the only copy of the values.
            const std::string geschrieben = PARDATEI_TEXT();
            ParDateiInhalt inhalt;
            ASSERT_EQ(lesen(geschrieben, inhalt), PARSE_GANZ);
            EXPECT_FALSE(inhalt.beschaedigt);
            EXPECT_EQ(inhalt.bearbeiter, "Jürgen Groß");
            EXPECT_EQ(inhalt.bemerkungen[0], "Ölstand geprüft");
            EXPECT_EQ(inhalt.kartentyp, typ);
            EXPECT_EQ(achsname[1].sv(), "Öffnung €");
            kopfUebernehmen(inhalt);
            // Since werteSetzen gave neighbouring values different contents, two that changed
            // places would make the texts differ, even if both were read without complaint.
            EXPECT_EQ(PARDATEI_TEXT(), geschrieben) << typ << " " << achsen;
        }
    }
}

// The texts of the file at their full length in accented letters: one
// byte a character in the file, every character back after reading, and
// the same file written again.
TEST_F(Pardatei, FullLengthTextsInAccentedLettersKeepEveryCharacter)
{
    struct Fall {
        std::size_t zeile; // 0-based line of the file
        std::string text;  // the program's text, at its full length
    };
    const Fall faelle[] = {
        {8, "Prüfung Öl-Aggregat Süd éèàçÄß"},
        {9, pardatei_test::wiederholt("ü", 30)},
        {10, "àéèçâêîôûëïüÿœ€…‰Šž ÄÖÜäöüßéèà"},
        {11, "ÄÖÜ"},
        {12, "Größenprüfung Süd ä"},
        {12 + 131, pardatei_test::wiederholt("€", 19)},
    };
    // The order is fixed by the uses below: 0 is the editor, 1 to 3 are the remarks, 4 and 5 the
    // names of the two axes.
    std::vector<std::string> texte;
    for (const Fall &f : faelle)
        texte.push_back(f.text);
    kopfSetzen(0);
    bearbeiter = texte[0];
    for (std::size_t i = 0; i < 3; ++i)
        Bemerkungen[i] = texte[i + 1];
    achsname[NR_NETZ_ACHSE(0, 0, 0)] = texte[4];
    achsname[NR_NETZ_ACHSE(0, 1, 0)] = texte[5];
    const std::string geschrieben = PARDATEI_TEXT();
    const auto z = zeilen(geschrieben);
    // The euro name shows the point best: 19 characters are 57 bytes in UTF-8 but 19 in the file,
    // so a limit counted in UTF-8 bytes would cut it.
    for (std::size_t i = 0; i < texte.size(); ++i)
        EXPECT_EQ(z[faelle[i].zeile], UTF8_ZU_WINDOWS(texte[i]) + "\r") << "line " << faelle[i].zeile;
    EXPECT_EQ(z[8].size(), 31u) << "30 single bytes";
    EXPECT_EQ(z[12].size(), 20u) << "19 single bytes";

    ParDateiInhalt inhalt;
    ASSERT_EQ(lesen(geschrieben, inhalt), PARSE_GANZ);
    kopfUebernehmen(inhalt);
    EXPECT_EQ(bearbeiter.sv(), texte[0]);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Bemerkungen[i].sv(), texte[i + 1]);
    EXPECT_EQ(achsname[NR_NETZ_ACHSE(0, 0, 0)].sv(), texte[4]);
    EXPECT_EQ(achsname[NR_NETZ_ACHSE(0, 1, 0)].sv(), texte[5]);
    EXPECT_EQ(PARDATEI_TEXT(), geschrieben) << "saved again byte for byte";
}

TEST_F(Pardatei, TextsLongerThanTheirFieldsAreCutToTheirCharacters)
{
    kopfSetzen(0);
    std::vector<std::string> z = zeilen(PARDATEI_TEXT());
    // datei adds a line end of its own to each line.
    for (std::string &s : z)
        s.pop_back(); // the CR
    // One byte more than the 30 characters of the editor field; the axis name below gets 21 where
    // 19 fit. The surplus is dropped, the following lines keep their places, and the file still
    // counts as whole.
    z[8] = std::string(31, '\xDC');
    z[12] = std::string(21, '\xC4');
    ParDateiInhalt inhalt;
    ASSERT_EQ(lesen(datei(z), inhalt), PARSE_GANZ);
    kopfUebernehmen(inhalt);
    const std::string ue = pardatei_test::wiederholt("Ü", 30), ae = pardatei_test::wiederholt("Ä", 19);
    EXPECT_EQ(bearbeiter.sv(), ue) << "30 characters";
    EXPECT_EQ(achsname[NR_NETZ_ACHSE(0, 0, 0)].sv(), ae) << "19 characters";
    // The same limit holds for a plain assignment: 31 characters go in and 30 stay.
    bearbeiter = ue + "Ü";
    EXPECT_EQ(bearbeiter.sv(), ue) << "the store holds 30";
}

TEST_F(Pardatei, VersionClassesAndProductLines)
{
    // Several versions share one class, here 1.6 and 1.8 in class 9. An unknown or empty version
    // gives -1, even when it is only one step newer.
    EXPECT_EQ(PAR_DATEI_VERSION_NUMMER("1.8"), 9);
    EXPECT_EQ(PAR_DATEI_VERSION_NUMMER("1.6"), 9);
    EXPECT_EQ(PAR_DATEI_VERSION_NUMMER("0.3A"), 0);
    EXPECT_EQ(PAR_DATEI_VERSION_NUMMER("0.4c"), 3);
    EXPECT_EQ(PAR_DATEI_VERSION_NUMMER("1.9"), -1);
    EXPECT_EQ(PAR_DATEI_VERSION_NUMMER(""), -1);
    // The product line is compared without regard to case, but a trailing blank already makes it
    // invalid.
    EXPECT_TRUE(PRODUKT_ZEILE_GUELTIG("vexo qm4/qm5"));
    EXPECT_TRUE(PRODUKT_ZEILE_GUELTIG("VEXO QM430"));
    EXPECT_FALSE(PRODUKT_ZEILE_GUELTIG("VEXO QM4/QM5 "));
    EXPECT_FALSE(PRODUKT_ZEILE_GUELTIG(""));
}

// Header lines of a file of class k and its version text.
std::vector<std::string> kopf(const char *version, int k)
{
    // The header grows with the class: six lines for all, the hardware configuration from class 3,
    // the network configuration from class 9, then four texts. Class 6 thus has 11 lines and class
    // 9 has 12.
    std::vector<std::string> z = {"VEXO QM4/QM5", version, "01-02-2020", "10:11:12", "alt.par", "QM4KK"};
    if (k >= 3) {
        z.push_back("010100111A20XXXX");
    }
    if (k >= 9) {
        z.push_back("20000000000000002");
    }
    for (const char *t : {"op", "r1", "r2", "r3"}) {
        z.push_back(t);
    }
    return z;
}

TEST_F(Pardatei, OldClassesReadTheirOwnLayout)
{
    // A class-6 file: 60 stands after 93, the bus address sets both buses,
    // no 98 (the coarse limit follows the fine one).
    std::vector<std::string> z = kopf("1.3", 6);
    z.push_back("Achse A");
    z.push_back("-1"); // bus address of both buses
    z.push_back("0");  // controller type
    // A copy, because LADEWERT_VERSIONEN rearranges the order it is given. The last check of the
    // test makes sure that the shared table kept its own.
    std::array<std::int16_t, 139> ordnung = parNummern;
    ASSERT_EQ(LADEWERT_VERSIONEN(6, ordnung), 0);
    const auto i93 = std::find(ordnung.begin(), ordnung.end(), 93);
    ASSERT_EQ(*(i93 + 1), 60);
    int k = 0;
    // Starts at 19, since the lines before it were added by hand above, and ends after 209, the
    // last number that belongs to an axis block.
    for (auto it = std::find(ordnung.begin(), ordnung.end(), 19); *it <= 209; ++it) {
        int maxElement = 0;
        if (!SELECT_PAR_LADEN(*it, 0, 6, nullptr, &maxElement, nullptr)) {
            continue;
        }
        const ParEintrag *e = PAR_EINTRAG(*it);
        // Parameters 60 and 93 get values that occur nowhere else, 7.5 and 99, against a plain 1
        // for the other numbers. Read in the order of today's class the two would not reach their
        // own variables.
        for (int el = 0; el <= maxElement; ++el, ++k) {
            if (*it == 60) {
                z.push_back("7.5");
            } else if (*it == 93) {
                z.push_back("99.0");
            } else if (e->typ == TYP_ZEICHEN) {
                z.push_back("1");
            } else if (e->typ == TYP_TEXT) {
                z.push_back("0101");
            } else {
                z.push_back("1");
            }
        }
    }
    ParDateiInhalt inhalt;
    ASSERT_EQ(lesen(datei(z), inhalt), PARSE_GANZ);
    EXPECT_EQ(inhalt.klasse, 6);
    // Only the first axis block is in the text. The missing second one marks the file as damaged
    // but does not stop the first from being used.
    EXPECT_TRUE(inhalt.beschaedigt); // ends inside the second block
    EXPECT_EQ(b_adresse[0][0], 1);
    EXPECT_EQ(b_adresse[0][1], 1);
    EXPECT_DOUBLE_EQ(offsetMesssys[nrAktA], 7.5);
    EXPECT_DOUBLE_EQ(schlFehl[nrAktA], 99.0);
    EXPECT_DOUBLE_EQ(schlFehlGrob[nrAktA], 99.0);
    EXPECT_LT(PAR_INDEX(60), PAR_INDEX(93)); // the global order is untouched
}

TEST_F(Pardatei, LineFormsOfTheReader)
{
    kopfSetzen(0);
    auto z = zeilen(PARDATEI_TEXT());
    for (auto &s : z) {
        s.pop_back(); // LF files are read as well
    }
    // 9 (network ID) as "010", 32 (first double) as "nan".
    z[12 + 1] = "010";
    // Text that strtod would accept but that is no usable value: the parameter keeps its default
    // and the file is marked as damaged.
    z[12 + 15] = "nan";
    std::string text;
    for (const auto &s : z) {
        text += s + "\n";
    }
    // Read before lesen, while the default set of SetUp is still in place; lesen fills in the same
    // defaults again.
    const double vorgabe = imin_A[0];
    ParDateiInhalt inhalt;
    ASSERT_EQ(lesen(text, inhalt), PARSE_GANZ);
    EXPECT_EQ(b_netzID[0], 10);
    EXPECT_DOUBLE_EQ(imin_A[0], vorgabe);
    EXPECT_TRUE(inhalt.beschaedigt);
}

// Result and damage mark are separate: a refused file reports its reason in ergebnis and leaves
// beschaedigt false, while a file that was read can still be damaged.
struct Kaputt {
    const char *name;
    std::string text;
    int ergebnis;
    bool beschaedigt;
};

TEST_F(Pardatei, DamagedAndHostileFilesAreReadSafely)
{
    kopfSetzen(0);
    const std::string gut = PARDATEI_TEXT();
    const std::string halb = gut.substr(0, gut.size() / 3);
    std::string langeZeile = gut;
    // The filling goes in front of the first line end after byte 200, so one line becomes far too
    // long while the number of lines, and with it the place of each later value, stays the same.
    langeZeile.insert(gut.find("\r\n", 200), std::string(100000, 'x'));
    std::string binaer(4096, '\0');
    for (std::size_t i = 0; i < binaer.size(); ++i) {
        // 7 is odd, so i * 7 runs through all 256 byte values, including zero and the line feed.
        binaer[i] = static_cast<char>(i * 7);
    }
    // The last row cuts the text where the first empty profile begins. Sixteen of them take 96
    // bytes, so the search from 200 bytes before the end finds the first. Missing profiles alone
    // are no damage.
    const std::vector<Kaputt> faelle = {
        {"empty", "", PARSE_FREMD, false},
        {"binary", binaer, PARSE_FREMD, false},
        {"version 2.0", "VEXO QM4/QM5\r\n2.0\r\n", PARSE_VERSION, false},
        {"cut in an axis block", halb, PARSE_GANZ, true},
        {"a line of 100000 characters", langeZeile, PARSE_GANZ, true},
        {"no profiles", gut.substr(0, gut.find("0\r\nE\r\n", gut.size() - 200)), PARSE_GANZ, false},
    };
    for (const auto &f : faelle) {
        ParDateiInhalt inhalt;
        EXPECT_EQ(lesen(f.text, inhalt), f.ergebnis) << f.name;
        EXPECT_EQ(inhalt.beschaedigt, f.beschaedigt) << f.name;
    }
}

TEST_F(Pardatei, AHundredMegabyteFileIsReadOnlyAsFarAsItsLayoutGoes)
{
    kopfSetzen(0);
    const std::string pfad = ::testing::TempDir() + "gross.par";
    std::FILE *f = std::fopen(pfad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string gut = PARDATEI_TEXT();
    // The six bytes left out are "0\r\nE\r\n", the lines of the last empty profile. The sevens
    // therefore stand where its count is expected.
    std::fwrite(gut.data(), 1, gut.size() - 6, f); // without the last "E"
    const std::string block(1 << 20, '7');
    // No line end anywhere in these blocks, so the reader meets a single line of 100 MiB.
    for (int i = 0; i < 100; ++i) {
        std::fwrite(block.data(), 1, block.size(), f);
    }
    // Closing writes out what is still buffered before the file is opened again for reading.
    std::fclose(f);
    f = std::fopen(pfad.c_str(), "rb");
    ZeilenQuelle q(f);
    ParDateiInhalt inhalt;
    EXPECT_EQ(PARDATEI_LESEN(q, inhalt, false), PARSE_GANZ);
    EXPECT_TRUE(inhalt.beschaedigt);
    // The file is closed here by the test that opened it, after the last read through q.
    std::fclose(f);
    std::remove(pfad.c_str());
}

TEST(Zeichensatz, Windows1252RoundTrip)
{
    std::string alle;
    // Zero is left out; the other 255 bytes must all come back, also the five to which
    // Windows-1252 gives no character.
    for (int c = 1; c < 256; ++c) {
        alle += static_cast<char>(c);
    }
    EXPECT_EQ(UTF8_ZU_WINDOWS(WINDOWS_ZU_UTF8(alle)), alle);
    EXPECT_EQ(WINDOWS_ZU_UTF8("\x80\xE4"), "€ä");
    EXPECT_EQ(UTF8_ZU_WINDOWS("日本"), "??");
}

TEST(Zeichensatz, WhichCharactersTheSetCarries)
{
    // The question mark itself is in the set. As UTF8_ZU_WINDOWS also writes it for what is
    // lacking, its output cannot tell the two cases apart, but this function can.
    for (char32_t c : {U'a', U'?', U'ä', U'ÿ', U'€', U'…', U'Ÿ', U'\u00A0'})
        EXPECT_TRUE(IN_WINDOWS_1252(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'Ω', U'→', U'日', U'\u0100', U'\U0001F600', U'\uFFFD'})
        EXPECT_FALSE(IN_WINDOWS_1252(c)) << static_cast<unsigned>(c);
}

TEST(Zeilenquelle, CutsLinesAndDropsATrailingCr)
{
    ZeilenQuelle q(std::string_view("abc\r\nabcdef\r\n\r\nx"));
    std::string z;
    EXPECT_EQ(q.lesen(z, 10), 3);
    EXPECT_EQ(z, "abc");
    // The limit cuts the line, and the rest of it is skipped: the next read gives the empty line,
    // not "ef". An empty line returns 0 and so differs from ZEILE_ENDE, and the last line counts
    // without a line feed.
    EXPECT_EQ(q.lesen(z, 4), 4);
    EXPECT_EQ(z, "abcd");
    EXPECT_EQ(q.lesen(z, 4), 0);
    EXPECT_EQ(q.lesen(z, 4), 1);
    EXPECT_EQ(q.lesen(z, 4), ZEILE_ENDE);
}

// The lines of a file read through a block of any size are the lines of
// its text: a line, its CR or its cut may stand across two blocks.
TEST(Zeilenquelle, AFileReadThroughAnyBlockGivesTheLinesOfItsText)
{
    const std::string text = "abc\r\nabcdefghij\r\n\r\nx\ry\n" + std::string(40, 'l') + "\r\nende";
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
    // The source reads through the descriptor, past the stream's buffer, so the text has to be in
    // the file first.
    std::fflush(f);
    // With a block of one byte, CR and LF never come together, while 64 takes several lines at
    // once.
    for (std::size_t groesse : {1, 2, 3, 4, 5, 7, 16, 64}) {
        SCOPED_TRACE(groesse);
        // Each pass reads up to the end of the file, so the position has to go back to the start.
        ASSERT_EQ(::lseek(fileno(f), 0, SEEK_SET), 0);
        std::vector<char> block(groesse);
        // The same text read from memory is the yardstick, with the same limit of 6, so the long
        // lines are cut in both.
        ZeilenQuelle aus(fileno(f), block), soll{std::string_view(text)};
        std::string z, w;
        for (int n; (n = soll.lesen(w, 6)) != ZEILE_ENDE;) {
            EXPECT_EQ(aus.lesen(z, 6), n);
            EXPECT_EQ(z, w);
        }
        EXPECT_EQ(aus.lesen(z, 6), ZEILE_ENDE);
        EXPECT_EQ(aus.zeilen(), soll.zeilen());
    }
    std::fclose(f);
    // What cannot be read is an error, not an end.
    const int ordner = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(ordner, 0);
    std::array<char, 8> block{};
    ZeilenQuelle q(ordner, block);
    std::string z;
    EXPECT_EQ(q.lesen(z, 10), ZEILE_FEHLER);
    ::close(ordner);
}

} // namespace
