/*
 * Checks the German, English and French texts shown to the user for link, serial library and
 * firmware loader errors and for the digital inputs, and what a caller gets back after a message.
 * The text builders are compared with fixed tables for a given kind, code and language. The
 * showing functions take the language from the global sprache, and the fixture's recorder notes
 * each message and supplies the answer, which must be queued before the call. Modem state,
 * language and trace switch are globals as well, so the fixture sets them before a test and puts
 * them back after it.
 */
#include "communication/Linkglobals.h"
#include "communication/Textallg.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

namespace
{
using Drei = std::array<const char *, 3>;

// A kind and code as passed to KOMM_FEHLERTEXT_BILDEN, with the texts expected for languages 0, 1
// and 2 in that order.
struct Meldung {
    int kind, code;
    Drei text;
};

class TextallgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The functions under test depend on these globals: -1 means no modem, language 0 is
        // German, and 0 keeps the trace off. A test then sets just what it needs to differ.
        modemVerbindung = -1;
        sprache = 0;
        testAusgabe = 0;
    }
    void TearDown() override
    {
        // Some tests end with changed values, for example TransferErrorsChooseTheirMessage with
        // modemVerbindung at 1; later tests in the same process would see them.
        modemVerbindung = -1;
        sprache = 0;
        testAusgabe = 0;
    }
    // The last message was an error message with this text and OK only.
    static void erwarteFehlermeldung(const std::string &text, const std::string &titel = "Fehler")
    {
        // The pointer is null when nothing was shown. ASSERT_NE then leaves this helper but not
        // the calling test, which goes on with its next line.
        const GezeigteMeldung *m = Meldungsmitschrift::letzte();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->text, text);
        EXPECT_EQ(m->title, titel);
        EXPECT_EQ(m->kind, 0);
        EXPECT_EQ(m->icon, 5);
    }
    // GoogleTest builds a new fixture object for each test, so a recorder lives for one test and
    // exists before SetUp runs.
    Meldungsmitschrift meldungen;
};

// The language number indexes these tables, so the order German, English, French must not change.
const Drei unspezifiziert = {"Nicht spezifierter Kommunikationsfehler", "Unspecified communication error",
                             "Erreur de communication non-spécifiée"};
const Drei achsregler = {"Bitte Achsregler überprüfen\noder rücksetzen!",
                         "Please check or reset\nthe axis controller!",
                         "Veuillez contrôler ou remettre en service\nla carte digitale!"};
const Drei rs232 = {"Bitte RS232 Verbindung überprüfen!\nIst die richtige Schnittstelle gewählt?",
                    "Please check the RS232 connection!\nIs the port correct?",
                    "Contrôler la liaison sérielle RS232!\nAvez-vous choisi le port correct?"};
const Drei modem = {"Die Modemverbindung ist unterbrochen!", "The modem connection is interrupted!",
                    "La liaison de la modem est interrompue!"};

void pruefen(const Meldung &m)
{
    for (int lang = 0; lang < 3; ++lang)
        EXPECT_EQ(m.text[lang], KOMM_FEHLERTEXT_BILDEN(m.kind, m.code, lang))
            << "kind " << m.kind << " code " << m.code << " language " << lang;
}

TEST_F(TextallgTest, EveryMessageInThreeLanguages)
{
    // The kind picks the group of messages and the code the text within it. Negative codes of
    // kinds 1 and 3 add the library's text as a second line, which stays English in all three
    // languages: kind 1 with -7 ends in "Cannot open port". In kind 4, codes 0 and 3 have their
    // own texts, while 1, 77 and, without a modem, 2 give the axis controller text.
    const Meldung cases[] = {
        {0, 0, unspezifiziert},
        {0, -99, unspezifiziert},
        {1,
         0,
         {"Schnittstelle kann nicht geöffnet werden", "Serial port cannot be opened",
          "Le port sériel ne se laisse pas ouvrir"}},
        {1, 1, {"Ungültige Schnittstelle!", "Invalid Port Number!", "Port sériel invalable!"}},
        {1,
         -7,
         {"Schnittstelle kann nicht geöffnet werden\nCannot open port",
          "Serial port cannot be opened\nCannot open port",
          "Le port sériel ne se laisse pas ouvrir\nCannot open port"}},
        {3,
         -3,
         {"Kommunikationsfehler\nPort is not open", "Communication Error\nPort is not open",
          "Erreur de communication\nPort is not open"}},
        {4, 0, rs232},
        {4,
         3,
         {"Fehler in der gelesenen ID-Nummer oder\nAchsnummer !", "Error in read ID-Nummer or axis number !",
          "Erreur dans le numéro ID ou dans\nle numéro d'axe lu!"}},
        {4, 1, achsregler},
        {4, 2, achsregler}, // no modem
        {4, 77, achsregler},
        // Kinds outside the table.
        {2, 0, unspezifiziert},
        {5, 1, unspezifiziert},
        {-1, 0, unspezifiziert},
        {INT_MAX, INT_MIN, unspezifiziert},
    };
    for (const Meldung &m : cases)
        pruefen(m);
}

TEST_F(TextallgTest, ModemTextOnlyWithAModem)
{
    // State 0 counts as a modem just as 1 does, so a plain test for nonzero would be wrong: it
    // would miss 0 and accept -1, which means none.
    for (int state : {0, 1}) {
        modemVerbindung = state;
        pruefen({4, 2, modem});
    }
    modemVerbindung = -1;
    pruefen({4, 2, achsregler});
}

TEST_F(TextallgTest, LanguageOutsideItsRangeIsGerman)
{
    // The languages run from 0 to 2, so 3 and -1 are the first values beyond either end; used as
    // an index they would read outside a table of three.
    EXPECT_EQ(unspezifiziert[0], KOMM_FEHLERTEXT_BILDEN(0, 0, 3));
    EXPECT_EQ(rs232[0], KOMM_FEHLERTEXT_BILDEN(4, 0, -1));
}

struct Fehler {
    int error;
    const char *deutsch; // empty: nothing is shown
};

TEST_F(TextallgTest, TransferErrorsChooseTheirMessage)
{
    // Negative errors give the communication text with the library's line, except -99, which asks
    // the user to check the RS232 connection. Errors 1 to 3 give the texts of kind 4 with the same
    // code, and 0, 4 and INT_MAX give an empty string. INT_MIN has no positive counterpart in an
    // int, so negating it would overflow.
    const Fehler cases[] = {
        {-99, rs232[0]}, // not the library's time-out text
        {-3, "Kommunikationsfehler\nPort is not open"},
        {-8, "Kommunikationsfehler\nUnspecified Communication Error"},
        {INT_MIN, "Kommunikationsfehler\nUnspecified Communication Error"},
        {1, achsregler[0]},
        {2, achsregler[0]},
        {3, "Fehler in der gelesenen ID-Nummer oder\nAchsnummer !"},
        {0, ""},
        {4, ""},
        {INT_MAX, ""},
    };
    for (const Fehler &f : cases)
        EXPECT_EQ(f.deutsch, KOMMUNIKATION_FEHLERMELDUNG_TEXT(f.error, 0)) << f.error;
    // Error 2 gave the axis controller text above, while modemVerbindung was -1; with a modem the
    // same number names the modem connection, here in English.
    modemVerbindung = 1;
    EXPECT_EQ(modem[1], KOMMUNIKATION_FEHLERMELDUNG_TEXT(2, 1));
}

// A transfer refused because the card is off line tells the user that
// nothing went to the card, in the user's language, and not that the link
// or the card failed; the caller goes on with the user's OK.
TEST_F(TextallgTest, OffLineCardHasItsOwnMessage)
{
    const Drei offline = {"Der aktuelle Achsregler ist 'Off-Line'.\nEs wurde nichts übertragen.",
                          "Actual axis regulator is 'Off-Line'.\nNothing was transferred.",
                          "Le régulateur actuel est 'Off-Line'.\nRien n'a été transmis."};
    for (int lang = 0; lang < 3; ++lang) {
        const std::string text = KOMMUNIKATION_FEHLERMELDUNG_TEXT(KOMM_FEHLER_OFFLINE, lang);
        EXPECT_EQ(offline[lang], text) << lang;
        // The equality above already settles the text; these two tell in the failure output which
        // wrong message came instead.
        EXPECT_NE(text, achsregler[lang]) << "not the link error";
        EXPECT_NE(text, unspezifiziert[lang]) << "not an unknown error";
    }
    // The showing function has no language argument and follows sprache, so 1 gives both the
    // English text and the title "Error".
    sprache = 1;
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(KOMMUNIKATION_FEHLERMELDUNG(KOMM_FEHLER_OFFLINE), ANTWORT_OK)
        << "shown, and the caller gets the OK";
    erwarteFehlermeldung(offline[1], "Error");
    EXPECT_EQ(Meldungsmitschrift::gezeigt().size(), 1u) << "one message";
}

TEST_F(TextallgTest, ShowingGoesThroughTheMessageWindow)
{
    // The caller gets the window's answer: OK 2, Escape 0.
    Meldungsmitschrift::antworten({ANTWORT_OK});
    // This function takes a kind and a code, KOMMUNIKATION_FEHLERMELDUNG below a single error
    // number; both pass the window's answer on.
    EXPECT_EQ(2, KOMMUNIKATION_FEHLERTEXT(4, 0));
    erwarteFehlermeldung(rs232[0]);

    Meldungsmitschrift::antworten({ANTWORT_ESCAPE});
    EXPECT_EQ(0, KOMMUNIKATION_FEHLERMELDUNG(-3));
    erwarteFehlermeldung("Kommunikationsfehler\nPort is not open");

    Meldungsmitschrift::antworten({ANTWORT_OK});
    // The window shows one line here, without the "Cannot open port" that KOMM_FEHLERTEXT_BILDEN
    // adds for kind 1 and code -7.
    EXPECT_EQ(2, SCHNITTSTELLEN_FEHLERMELDUNG(1, -7));
    erwarteFehlermeldung("Schnittstelle kann nicht geöffnet werden");

    // Nothing to report: no window at all.
    Meldungsmitschrift::leeren();
    // The result -1 differs from both window answers, 2 and 0, so a caller can tell that nothing
    // was shown from an Escape.
    EXPECT_EQ(-1, KOMMUNIKATION_FEHLERMELDUNG(0));
    EXPECT_EQ(-1, SCHNITTSTELLEN_FEHLERMELDUNG(2, -7));
    EXPECT_TRUE(Meldungsmitschrift::gezeigt().empty());
}

TEST_F(TextallgTest, LibraryErrorTexts)
{
    // Codes without a text of their own, such as -8, share the unspecified one, and so does the
    // positive 1; 0 is success.
    const std::pair<int, const char *> cases[] = {
        {0, "Success"},
        {-1, "Unknown system error"},
        {-99, "I/O operation timed out"},
        {-98, "Default port address not defined for ports 9 through 32"},
        {-305, "Did not receive start of data nor end of transmission when one was expected"},
        {-506, "Invalid packet size"},
        {-508, "CRC error"},
        {-8, "Unspecified Communication Error"},
        {1, "Unspecified Communication Error"},
        {INT_MIN, "Unspecified Communication Error"},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(text, ERROR_TEXT(code)) << code;
    std::string out;
    // This form writes into the caller's string instead of returning the text.
    ERROR_TEXT(out, -3);
    EXPECT_EQ("Port is not open", out);
    // Callers of the original interface kept 81 characters.
    for (int code = -1000; code <= 10; ++code)
        EXPECT_LE(ERROR_TEXT(code).size(), 80u) << code;
}

TEST_F(TextallgTest, FirmwareLoaderTexts)
{
    const Drei vpp = {"Zugriffsfehler. Vermutlich wurde die\nProgrammierspannung Vpp nicht angelegt !",
                      "Access Error. Programming tension Vpp\nis possibly failing !",
                      "Erreur d'accès. La tension de programmation\nVpp est peut-être absente !"};
    const Drei unbekannt = {"Unbekannter Fehler !", "Unknown Error !", "Erreur inconnu !"};
    for (int lang = 0; lang < 3; ++lang) {
        // Codes 2 and 4 are translated, while a code such as 131 gives the same name in all three
        // languages.
        EXPECT_EQ(vpp[lang], SW_DOWNLOAD_ERROR_TEXT(2, lang));
        EXPECT_EQ(unbekannt[lang], SW_DOWNLOAD_ERROR_TEXT(4, lang));
        EXPECT_EQ(unbekannt[lang], SW_DOWNLOAD_ERROR_TEXT(128, lang)); // success has no name
        EXPECT_EQ("NO_CONTACT_WITH_TARGET", SW_DOWNLOAD_ERROR_TEXT(131, lang));
    }
    EXPECT_EQ("HEX_FILE_NOT_FOUND", SW_DOWNLOAD_ERROR_TEXT(129, 0));
    EXPECT_EQ("ILLEGAL_EXTENDED_LINEAR_ADDRESS_RECORD_LENGTH", SW_DOWNLOAD_ERROR_TEXT(2004, 0));
    EXPECT_EQ("COULD_NOT_CREATE_BINARY_DIAGNOSTICS_FILE", SW_DOWNLOAD_ERROR_TEXT(9001, 0));
    // Two fallbacks meet here: -1 is no known code and 7 no language, which gives the unknown
    // error in German.
    EXPECT_EQ(unbekannt[0], SW_DOWNLOAD_ERROR_TEXT(-1, 7));
    // The form with an output string has no language argument; sprache at 2 makes it French.
    sprache = 2;
    std::string out;
    SW_DOWNLOAD_ERROR_TEXT(out, 2);
    EXPECT_EQ(vpp[2], out);
}

TEST_F(TextallgTest, DigitalInputLines)
{
    // The string holds one character per input, counted from 0, and the last argument picks the
    // group of lines. A '2' prints as X. Each successful call replaces the content of lines, so
    // the expected texts hold one group alone.
    std::string lines;
    EXPECT_EQ(0, DIGITALE_EINGAENGE_ZEILEN(lines, "012010222222220000", 1));
    EXPECT_EQ("\nFreigabe Aus\nAutomatik\nEingang 3 X\nStartpuls Aus\nStop Aus", lines);
    // Characters 5..8 form the profile number, character 5 the lowest bit.
    EXPECT_EQ(0, DIGITALE_EINGAENGE_ZEILEN(lines, "000001010000000000", 2));
    // Characters 5 and 7 are '1', so the number is 1 + 4 = 5.
    EXPECT_EQ("\nProfil Nr 5", lines);
    // A single '2' among the four, here in character 8, turns the whole number into X instead of a
    // partial sum.
    EXPECT_EQ(0, DIGITALE_EINGAENGE_ZEILEN(lines, "000000002000000000", 2));
    EXPECT_EQ("\nProfil Nr X", lines);
    // Group 3 begins at character 8: '1' gives Achse2, then '0', '1' and '2' give Aus, Ein and X.
    // The x in character 12 neither fails the call nor gets a line.
    EXPECT_EQ(0, DIGITALE_EINGAENGE_ZEILEN(lines, "000000001012x10000", 3));
    EXPECT_EQ("\nAchse2\nVorwärts Aus\nRückwärts Ein\nSchleichgang X\nEinzelachse\nRef suchen Aus", lines);

    // Group 0 starts with the same inputs as group 1; a '2' in character 1 reads Handbetrieb X,
    // where '1' gave Automatik.
    EXPECT_EQ(0, DIGITALE_EINGAENGE_ZEILEN(lines, std::string(18, '2'), 0));
    EXPECT_EQ(0, lines.find("\nFreigabe X\nHandbetrieb X"));
    // Group 5 is refused even with a well-formed string. After the refused calls lines is empty,
    // so text from an earlier call cannot pass for a result.
    EXPECT_EQ(-1, DIGITALE_EINGAENGE_ZEILEN(lines, std::string(18, '0'), 5));
    EXPECT_EQ(-1, DIGITALE_EINGAENGE_ZEILEN(lines, "0300000000", 1));       // bad character
    EXPECT_EQ(-1, DIGITALE_EINGAENGE_ZEILEN(lines, "0000000000000000", 4)); // too short
    EXPECT_EQ("", lines);
}

TEST_F(TextallgTest, DigitalInputTraceOnlyWhileSwitchedOn)
{
    // The trace outlives a single call and is compared as a whole at the end, so it has to start
    // empty.
    ClearTrace();
    EXPECT_EQ(0, TEXT_DIGITALE_EINGAENGE("x", 9)); // trace off: no check either
    // With the switch on, the same arguments are checked and refused. The refused call adds
    // nothing: the trace ends up with the profile line alone.
    testAusgabe = 1;
    EXPECT_EQ(-1, TEXT_DIGITALE_EINGAENGE("x", 9));
    EXPECT_EQ(0, TEXT_DIGITALE_EINGAENGE("000001010000000000", 2));
    EXPECT_EQ("\nProfil Nr 5", TraceContents());
}
} // namespace
