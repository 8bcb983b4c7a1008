/*
 * Checks the date, string and path helpers and the file choice logic, with the clock and the file
 * popup replaced by functions that play back scripts. Those functions take their answers from
 * vectors at namespace scope, advance a counter on each call and repeat the last entry once the
 * script is used up. A test must therefore fill the vector and reset its counter before the call
 * it checks: the clock test does so by hand, the dialog tests through auswahl. The Dateiauswahl
 * fixture also sets the global sprache to 0 around each test, because the message texts depend on
 * it.
 */
#include "parameter/Dateiauswahl.h"
#include "parameter/Datum.h"
#include "parameter/Heaptext.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

TEST(Datum, SwapsDayAndMonth)
{
    std::string ziel = "alt";
    EXPECT_EQ(MAKE_DATE(ziel, "12-31-2024"), 0);
    EXPECT_EQ(ziel, "31-12-2024");
    // Source and target are the same string here, so the result must not be assembled in the
    // target while the source is still being read.
    EXPECT_EQ(MAKE_DATE(ziel, ziel), 0);
    EXPECT_EQ(ziel, "12-31-2024");
}

// A damaged date from a file is never read beyond its end.
TEST(Datum, ShortDateGivesTheFieldsItHolds)
{
    std::string ziel;
    // The fields are taken by position, not by separator: the characters at 2 and 5 are skipped
    // and dashes written in their place. "12-3" thus yields the first field "12", the second "3"
    // and an empty year, put together as "3-12-". The target is written even though the result is
    // -1.
    EXPECT_EQ(MAKE_DATE(ziel, "00.00.00"), -1);
    EXPECT_EQ(ziel, "00-00-00");
    EXPECT_EQ(MAKE_DATE(ziel, "12-3"), -1);
    EXPECT_EQ(ziel, "3-12-");
    EXPECT_EQ(MAKE_DATE(ziel, ""), -1);
    EXPECT_EQ(ziel, "--");
}

// The clock as a script of reads.
std::vector<std::string> daten, zeiten;
std::size_t datumLesungen = 0, zeitLesungen = 0;
std::string naechstesDatum()
{
    // The index stops at the last entry, so further reads repeat it. The vector must not be empty:
    // size() - 1 would wrap to a huge number and the index would run past the end. naechsteZeit
    // and popupSkript work the same way.
    return daten[std::min(datumLesungen++, daten.size() - 1)];
}
std::string naechsteZeit()
{
    return zeiten[std::min(zeitLesungen++, zeiten.size() - 1)];
}

TEST(Datum, DateAndTimeOfTheSameMomentAcrossMidnight)
{
    // Midnight falls between the reads. Pairing the first date, 12-31-2024, with 00:00:00 would
    // name a moment almost a day too early, so the date has to be read a second time.
    daten = {"12-31-2024", "01-01-2025"};
    zeiten = {"23:59:59", "00:00:00", "00:00:00"};
    datumLesungen = zeitLesungen = 0;
    std::string datum, zeit;
    DATE_TIME(datum, zeit, naechstesDatum, naechsteZeit);
    EXPECT_EQ(datum, "01-01-2025");
    EXPECT_EQ(zeit, "00:00:00");
    EXPECT_EQ(datumLesungen, 2u);

    // The time moves on by a second within the same day. The single date read still holds, and the
    // later of the two times is reported.
    daten = {"06-15-2024"};
    zeiten = {"12:00:00", "12:00:01"};
    datumLesungen = zeitLesungen = 0;
    DATE_TIME(datum, zeit, naechstesDatum, naechsteZeit);
    EXPECT_EQ(datum, "06-15-2024");
    EXPECT_EQ(zeit, "12:00:01");
    EXPECT_EQ(datumLesungen, 1u);
}

TEST(Datum, PlatformClock)
{
    std::string datum, zeit;
    DATE_TIME(datum, zeit);
    // The real clock gives a different value on each run, so only the lengths of a ten-character
    // date and an eight-character time are checked.
    EXPECT_EQ(datum.size(), 10u);
    EXPECT_EQ(zeit.size(), 8u);
}

TEST(Heaptext, CopyReplacesTheVariablesText)
{
    // The 30 is a size, not a length: the new string is empty. Sizes of -1 and 1 << 30 also give
    // an empty string instead of an exception.
    std::string name = MAKE_STRING(30);
    EXPECT_EQ(name, "");
    EXPECT_EQ(&COPY_STRING(name, "noname"), &name);
    EXPECT_EQ(name, "noname");
    // The percent sign has to arrive unchanged, which would fail if the text were used as a format
    // string.
    COPY_STRING(name, "100 % voll");
    EXPECT_EQ(name, "100 % voll");
    COPY_STRING(name, std::string_view(name).substr(4)); // a part of itself
    EXPECT_EQ(name, "% voll");
    DEL_STRING(name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(MAKE_STRING(-1), "");
    EXPECT_EQ(MAKE_STRING(1 << 30), "");
}

TEST(Heaptext, Blanks)
{
    EXPECT_EQ(SPACE(0), "");
    EXPECT_EQ(SPACE(3), "   ");
    EXPECT_EQ(SPACE(80), std::string(80, ' '));
    // Lengths from 0 to 80 are filled with blanks. One outside that range gives an empty string,
    // not one cut to 80.
    EXPECT_EQ(SPACE(81), "");
    EXPECT_EQ(SPACE(-1), "");
}

TEST(Pfad, SplitAtTheLastSeparator)
{
    struct Fall {
        const char *pfad;
        int ergebnis;
        const char *verzeichnis, *name;
    };
    // The last slash or backslash divides the path, whichever comes later, even when both kinds
    // are mixed. A file directly under "/" keeps "/" as its directory, and a path ending in a
    // separator gives an empty name. With 0 (no separator) or -1 the two outputs keep "vorher".
    const Fall faelle[] = {
        {"/home/service/par/achse1.par", 1, "/home/service/par", "achse1.par"},
        {"/achse1.par", 1, "/", "achse1.par"},
        {"C:\\VEXO\\Daten\\achse1.par", 1, "C:\\VEXO\\Daten", "achse1.par"},
        {"/home/u/C:\\alt\\achse1.par", 1, "/home/u/C:\\alt", "achse1.par"},
        {"C:\\alt/neu.par", 1, "C:\\alt", "neu.par"},
        {"/home/u/", 1, "/home/u", ""},
        {"achse1.par", 0, "vorher", "vorher"},
        {"", 0, "vorher", "vorher"},
        {"\\achse1.par", -1, "vorher", "vorher"},
    };
    for (const Fall &f : faelle) {
        std::string verzeichnis = "vorher", name = "vorher";
        EXPECT_EQ(PFAD_TEILEN(f.pfad, verzeichnis, name), f.ergebnis) << f.pfad;
        EXPECT_EQ(verzeichnis, f.verzeichnis) << f.pfad;
        EXPECT_EQ(name, f.name) << f.pfad;
    }
}

class Dateiauswahl : public ::testing::Test
{
  protected:
    void SetUp() override { sprache = 0; }
    void TearDown() override { sprache = 0; }

    // Works on the fixture's own strings, so directory, name and message carry over from one call
    // to the next within a test.
    int pruefen(int popup, std::string_view pfad, int speichern)
    {
        return DATEI_AUSWAHL_PRUEFEN(popup, pfad, verzeichnis, name, speichern, meldung);
    }
    std::string verzeichnis = "/start", name = "alt.par", meldung;
};

TEST_F(Dateiauswahl, AnswersWhenReading)
{
    EXPECT_EQ(pruefen(1, "/daten/a.par", 0), 1);
    EXPECT_EQ(verzeichnis, "/daten");
    EXPECT_EQ(name, "a.par");
    EXPECT_EQ(meldung, "");
    // The popup's 2 stands for a file that does not exist. That is refused when reading, but it is
    // an ordinary new file when writing.
    EXPECT_EQ(pruefen(2, "/daten/fehlt.par", 0), AUSWAHL_NOCHMAL);
    EXPECT_EQ(meldung, "Datei nicht gefunden");
    EXPECT_EQ(pruefen(0, "", 0), 0);
    EXPECT_EQ(meldung, "");
    // A negative popup result asks for another round without a message, unlike the missing file
    // above.
    EXPECT_EQ(pruefen(-4, "", 0), AUSWAHL_NOCHMAL);
    EXPECT_EQ(meldung, "");
}

TEST_F(Dateiauswahl, AnswersWhenWriting)
{
    EXPECT_EQ(pruefen(2, "/daten/neu.par", 1), 2);
    EXPECT_EQ(name, "neu.par");
    // The message stays empty here: the result AUSWAHL_FRAGEN alone tells the caller to ask before
    // overwriting.
    EXPECT_EQ(pruefen(1, "/daten/alt.par", 1), AUSWAHL_FRAGEN);
    EXPECT_EQ(meldung, "");
}

TEST_F(Dateiauswahl, RefusedPathsAndNamesInThreeLanguages)
{
    const Text3 ungueltig = {"Pfad oder Dateiname ungültig", "Path or Filename not valid",
                             "Chemin ou fichier non valable"};
    const Text3 zuLang = {"Dateiname zu lang\n(max. 24 Zeichen)", "Filename too long\n(max. 24 characters)",
                          "Nom du fichier trop long\n(max. 24 caractères)"};
    const Text3 fehlt = {"Datei nicht gefunden", "File not found", "Fichier non trouvé"};
    // The global sprache is itself the loop counter, so it stands at 3 afterwards and must be set
    // back before it is used as an index again.
    for (sprache = 0; sprache < 3; ++sprache) {
        EXPECT_EQ(pruefen(1, "\\a.par", 0), AUSWAHL_NOCHMAL);
        EXPECT_EQ(meldung, ungueltig[sprache]);
        // The name has 25 characters, one more than allowed.
        EXPECT_EQ(pruefen(2, "/d/1234567890123456789012345", 1), AUSWAHL_NOCHMAL);
        EXPECT_EQ(meldung, zuLang[sprache]);
        EXPECT_EQ(pruefen(2, "/d/x.par", 0), AUSWAHL_NOCHMAL);
        EXPECT_EQ(meldung, fehlt[sprache]);
    }
    sprache = 0;
    // 24 characters are accepted, counted as characters, not bytes.
    EXPECT_EQ(pruefen(2, "/d/123456789012345678901234", 1), 2);
    // This name has 23 characters but 25 bytes in UTF-8, since each of its two umlauts takes two.
    // A limit counted in bytes would refuse it.
    EXPECT_EQ(pruefen(2, "/d/Prüfstand_Hubwerk_ä.par", 1), 2);
    EXPECT_EQ(name, "Prüfstand_Hubwerk_ä.par");
}

TEST_F(Dateiauswahl, MessageTexts)
{
    EXPECT_STREQ(txtParameterLaden[0], "Bitte etwas Geduld. Die Parameter\nwerden geladen...");
    EXPECT_STREQ(txtParameterLaden[2], "Veuillez patienter.\nLes paramètres sont chargés...");
    EXPECT_STREQ(txtParameterSpeichern[1], "Please wait. Parameters are saved...");
    EXPECT_STREQ(txtParameterSpeichern[2], "Veuillez patienter.\nLes paramètres sont sauvegardés...");
}

// The popup as a script of answers: result and the path it writes.
std::vector<std::pair<int, std::string>> antworten;
std::size_t gezeigt = 0;
int popupSkript(std::string &pfad, std::string_view, std::string_view, std::string_view, std::string_view,
                int)
{
    const auto &a = antworten[std::min(gezeigt++, antworten.size() - 1)];
    pfad = a.second;
    return a.first;
}

int auswahl(std::string &verzeichnis, std::string &name, int speichern, int zurueck,
            std::vector<std::pair<int, std::string>> skript)
{
    antworten = std::move(skript);
    gezeigt = 0;
    std::string pfad;
    return DATEI_AUSWAHL(verzeichnis, name, pfad, "*.txt", "*.txt", "Export", speichern, zurueck,
                         popupSkript);
}

TEST_F(Dateiauswahl, DialogEndsWithTheChosenFile)
{
    EXPECT_EQ(auswahl(verzeichnis, name, 1, 0, {{2, "/export/aufz.txt"}}), 2);
    EXPECT_EQ(verzeichnis, "/export");
    EXPECT_EQ(name, "aufz.txt");
    // The first answer is an error, so the popup is shown again and the second answer decides;
    // gezeigt confirms the two rounds.
    EXPECT_EQ(auswahl(verzeichnis, name, 0, 1, {{-1, ""}, {1, "/daten/b.h86"}}), 1);
    EXPECT_EQ(name, "b.h86");
    EXPECT_EQ(gezeigt, 2u);
}

TEST_F(Dateiauswahl, CancelPutsTheNameBackAndTheDirectoryWhenAsked)
{
    // The failed first round still writes a path and so moves the directory to "/anderswo" before
    // the second round cancels. Without that there would be nothing for the restoring flag to
    // undo.
    const std::vector<std::pair<int, std::string>> skript = {{-1, "/anderswo/x.txt"}, {0, ""}};
    EXPECT_EQ(auswahl(verzeichnis, name, 1, 0, skript), 0);
    EXPECT_EQ(name, "alt.par");
    EXPECT_EQ(verzeichnis, "/anderswo");

    // The run before left "/anderswo" here, so the starting directory is set again before the flag
    // is tried with 1.
    verzeichnis = "/start";
    EXPECT_EQ(auswahl(verzeichnis, name, 1, 1, skript), 0);
    EXPECT_EQ(name, "alt.par");
    EXPECT_EQ(verzeichnis, "/start");
}

} // namespace
