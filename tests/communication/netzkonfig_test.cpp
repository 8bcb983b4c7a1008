// The network configuration: its validity rules with their warnings, and
// the acceptance of an edited configuration.
#include "communication/Netzkonfig.h"

#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

// Checks the rules for a network configuration text and what becomes of an edited one.
// TEST_NETZ_KONFIG returns the number of the broken rule, or 0, and shows its message on request;
// NETZ_KONFIG_AENDERN then either takes the edit and renumbers the axes or puts the old text back.
// The text has one role character for each of the sixteen IDs and a seventeenth for the mode of
// the network. Language, configuration, line flags and axis tables are globals, so they are set
// anew for each case and reset after each test.
class Netzkonfiguration : public ::testing::Test
{
  protected:
    Meldungsmitschrift meldungen;

    void SetUp() override { AUSGANGSLAGE(); }
    void TearDown() override
    {
        sprache = 0;
        AUSGANGSLAGE();
    }
    // Null when nothing has been shown since the record was cleared, so tests check the pointer
    // before they read through it.
    static const GezeigteMeldung *LastMessage() { return Meldungsmitschrift::letzte(); }
};

// A configuration text, the number of the rule it breaks and the message in each language, indexed
// by the value of sprache.
struct Regelfall {
    const char *konfig;
    int ergebnis;
    std::array<const char *, 3> meldung; // German, English, French; none for 0
};

// Role '3' is the master and '4' a card in error. The first text for rule 1 is one character
// short, the second has the unknown role '5'. Rule 5 is reached through the mode as well as
// through a role, and rule 6 by mode '0' where '2' is accepted.
const Regelfall regelfaelle[] = {
    {"30000000000000002", 0, {}},
    {"31220000000001002", 0, {}},
    {"3000000000000000",
     1,
     {"Die Netzwerkparameter sind ungültig !", "The network parameters are invalid !",
      "Les paramètres de réseau sont invalables !"}},
    {"30005000000000002",
     1,
     {"Die Netzwerkparameter sind ungültig !", "The network parameters are invalid !",
      "Les paramètres de réseau sont invalables !"}},
    {"30000300000000002",
     2,
     {"Die Netzkonfiguration enthält mehr als ein Master !",
      "The network configuration contains more as one master !",
      "Plusieurs maîtres dans la configuration réseau !"}},
    {"01200000000000002",
     3,
     {"Die Netzkonfiguration enthält keinen Master !",
      "The network configuration doesn't contain any master !",
      "Pas de maître dans la configuration réseau !"}},
    {"00030000000000002",
     4,
     {"Die Netzkonfiguration enthält keinen Master\nauf der Position ID-Nr. gleich Null !",
      "The network configuration doesn't contain a master\non position ID-Nr. zero !",
      "Pas de maître dans la configuration réseau\nà la position du id-no. zéro !"}},
    {"30000000000000004",
     5,
     {"Das Netzwerk ist fehlerhaft !", "Error in network !", "Le réseau est défectueux !"}},
    {"30400000000000002",
     5,
     {"Das Netzwerk ist fehlerhaft !", "Error in network !", "Le réseau est défectueux !"}},
    {"30000000000000000",
     6,
     {"Diese Vexo Version unterstützt lediglich\n'Netz-Gleichlauf Mittelwert' !",
      "The actual Vexo version supports only\n'Network synchronism average value' !",
      "La version actuelle de Vexo ne soutient que\n'Synchronisme par réseau, val. moyenne' !"}},
};

TEST_F(Netzkonfiguration, TheFirstBrokenRuleIsReportedInTheUsersLanguage)
{
    for (const Regelfall &f : regelfaelle) {
        SCOPED_TRACE(f.konfig);
        EXPECT_EQ(TEST_NETZ_KONFIG(f.konfig, 0), f.ergebnis);
        // Valid texts skip the loop, since their message entries are null and must not be
        // compared.
        for (int s = 0; s < 3 && f.ergebnis != 0; ++s) {
            sprache = s;
            Meldungsmitschrift::leeren();
            // The answer has to be waiting before the call, because the message is shown and
            // answered inside it.
            Meldungsmitschrift::antworten({ANTWORT_OK});
            EXPECT_EQ(TEST_NETZ_KONFIG(f.konfig, 1), f.ergebnis);
            ASSERT_NE(LastMessage(), nullptr);
            EXPECT_EQ(LastMessage()->text, f.meldung[s]);
            EXPECT_EQ(LastMessage()->title, txtMeldungsTitel[s]);
            EXPECT_EQ(LastMessage()->kind, 0);
            EXPECT_EQ(LastMessage()->icon, 4);
        }
        sprache = 0;
        // Without clearing, the message of the last language would still be found and the check
        // for silence would fail.
        Meldungsmitschrift::leeren();
        TEST_NETZ_KONFIG(f.konfig, 0);
        EXPECT_EQ(LastMessage(), nullptr) << "silent without showMessage";
    }
}

// One edit from alt to neu under a given line state. The result is 1 when it is taken, also with a
// mere warning, and -1 when it is undone.
struct Aenderung {
    const char *fall;
    int verbunden;    // netzOnline
    bool karteOnline; // a card of the network is on line
    const char *alt;
    const char *neu;
    int ergebnis;
    const char *meldung; // English; "" none
};

constexpr const char *ausschalten = "Please first switch off network connection,\n(Menu 'File_Network').";

// Rules 4 and 6 warn but let the edit through, while rules 1 and 5 reject it. A change in which
// cards take part is refused only when the network is connected and a card is on line. Going from
// role '2' to '1' keeps the card in and so passes even then.
const Aenderung aenderungen[] = {
    {"invalid text", 0, false, "30000000000000002", "3000000000000000", -1,
     "The network parameters are invalid !"},
    {"a node in error", 0, false, "30000000000000002", "32400000000000002", -1, "Error in network !"},
    {"master off ID 0 only warns", 0, false, "30000000000000002", "00030000000000002", 1,
     "The network configuration doesn't contain a master\non position ID-Nr. zero !"},
    {"a mode other than the mean only warns", 0, false, "30000000000000002", "32000000000000001", 1,
     "The actual Vexo version supports only\n'Network synchronism average value' !"},
    {"a card added while one is on line", 1, true, "30000000000000002", "32000000000000002", -1, ausschalten},
    {"a card removed while one is on line", 1, true, "32000000000000002", "30000000000000002", -1,
     ausschalten},
    {"a card added while connected, none on line", 1, false, "30000000000000002", "32000000000000002", 1, ""},
    {"a card added, network not connected", 0, true, "30000000000000002", "32000000000000002", 1, ""},
    {"a role change that keeps the card in", 1, true, "32000000000000002", "31000000000000002", 1, ""},
};

TEST_F(Netzkonfiguration, AnEditIsTakenOrUndone)
{
    sprache = 1;
    netzBetrieb = 1;
    for (const Aenderung &f : aenderungen) {
        SCOPED_TRACE(f.fall);
        netzOnline = f.verbunden;
        onlineFlag.fill('0');
        onlineFlag[0] = f.karteOnline ? '1' : '0';
        gewaehlteKarte = gewaehlteAchse = 0; // network axis 0 is addressed already
        netzKonfig = f.alt;
        INIT_NETZ_ACHSEN();
        // A copy taken after numbering by the old text, to show that a refused edit leaves the
        // table untouched.
        const auto tabelleVorher = netzachseKarte;
        Meldungsmitschrift::leeren();
        if (*f.meldung)
            Meldungsmitschrift::antworten({ANTWORT_OK});
        // The call may write the old text back into its argument, so it gets a string of its own
        // and not the table entry.
        std::string neu = f.neu;
        EXPECT_EQ(NETZ_KONFIG_AENDERN(neu, f.alt, 1), f.ergebnis);
        if (*f.meldung) {
            ASSERT_NE(LastMessage(), nullptr);
            EXPECT_EQ(LastMessage()->text, f.meldung);
        } else {
            EXPECT_EQ(LastMessage(), nullptr);
        }
        if (f.ergebnis == 1) {
            EXPECT_EQ(neu, f.neu);
            EXPECT_EQ(netzKonfig.sv(), f.neu);
        } else {
            EXPECT_EQ(neu, f.alt) << "the edit is undone";
            EXPECT_EQ(netzKonfig.sv(), f.alt);
            EXPECT_EQ(netzachseKarte, tabelleVorher) << "the numbering stays";
        }
    }
}

TEST_F(Netzkonfiguration, AnAcceptedConfigurationRenumbersAndAddressesAxisZero)
{
    netzBetrieb = 1;
    netzKonfig = "32000000000000002";
    INIT_NETZ_ACHSEN();
    // The current axis starts as the second axis of card 1, which is network axis 3 in the old
    // numbering. The new configuration has no card 1, so card, axis and network axis must all
    // change.
    QM4_nummer = 1;
    nrAktiveAchse = 1;
    nrAktA = 3;
    Meldungsmitschrift::antworten({ANTWORT_OK});
    std::string neu = "00032000000000002"; // the master at ID 3, a node at 4
    EXPECT_EQ(NETZ_KONFIG_AENDERN(neu, netzKonfig.sv(), 1), 1);
    EXPECT_EQ(LastMessage()->icon, 4) << "the missing master at 0 is a warning only";
    // Cards 3 and 4 now own the pairs 0/1 and 2/3, and from 4 on the numbers are free.
    EXPECT_EQ(netzachseKarte[0], '3');
    EXPECT_EQ(netzachseKarte[2], '4');
    EXPECT_EQ(netzachseKarte[4], '.');
    EXPECT_EQ(nrAktA, 0);
    EXPECT_EQ(QM4_nummer, 3) << "the card of network axis 0 in the new numbering";
    EXPECT_EQ(nrAktiveAchse, 0);
}

} // namespace
