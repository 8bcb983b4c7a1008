// The network error handling with the windows around it: the explanation
// of the network status code from the diagnosis text files comes first,
// then the notice of the error; a single card's notice once per
// connection, a network's fatal error that takes it off line.
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "tests/communication/Statusabfragelage.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Textordner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using emu::Emulator;
using namespace uitest;

// The messages shown (the status notes left out).
std::vector<const ShownWindow *> meldungsfenster()
{
    std::vector<const ShownWindow *> m;
    for (const ShownWindow &w : ShownWindows())
        if (w.kind >= 0)
            m.push_back(&w);
    return m;
}

int meldungsZahl()
{
    return static_cast<int>(meldungsfenster().size());
}

// A network error shows the explanation of its status code first, then
// its own notice: two OKs.
const std::vector<Answer> ZWEI_OK = {MELDUNG_OK, MELDUNG_OK};

// The diagnosis texts of the network status codes the tests raise.
const std::string NETZTEXTE = "[Netz]\n"
                              "3=Knoten fehlt\n"
                              "4=Ring offen\n"
                              "5=Master ohne Knoten\n"
                              "9=Zeitueberschreitung\n"
                              "67=Knoten 3 ausgefallen\n";

class Statusabfrage : public StatusabfrageLage<KartenStrecke>
{
  protected:
    using StatusabfrageLage::StatusabfrageLage;
    void SetUp() override
    {
        StatusabfrageLage::SetUp();
        texte.ueberall(NETZTEXTE);
    }
    Textordner texte;
};

TEST_F(Statusabfrage, ANegativeNetworkStatusBecomesMinusTwoAndIsReportedOnce)
{
    rolle('1');
    link.emu.setNetworkStatus(Emulator::WIRED, -7);
    ScriptAnswers(ZWEI_OK);
    NETZ_STATUS_ABFRAGE(0);
    EXPECT_EQ(data_netzstatus, -2);
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->text, "<Unbekannter Netzfehler>") << "the code is not in the texts";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Nicht-fataler Netzwerkfehler");
    EXPECT_EQ(LastMessage()->text,
              "Der angeschlossene Achsregler meldet einen Netzwerkfehler !\nVielleicht ist "
              "jedoch momentan gar kein Netz in Betrieb.\nDie Kommunikation mit dem "
              "angeschlossenen Regler ist weiterhin möglich.");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(onlineFlag[0], '1') << "the link stays up";
    EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '2');

    link.emu.setNetworkStatus(Emulator::WIRED, -8);
    link.emu.clearLog();
    NETZ_STATUS_ABFRAGE(1);
    EXPECT_TRUE(stumm()) << "further announcements are ignored until a break-off";
    EXPECT_EQ(meldungsZahl(), 2);
}

// The note of a single card comes once per connection; a break-off (-1)
// arms it again.
TEST_F(Statusabfrage, TheSingleCardsNoteIsShownOncePerConnection)
{
    struct Schritt {
        int code;
        int status;
        bool hinweis;
    };
    const Schritt schritte[] = {
        {1, 4, true},  {1, 4, false}, {1, 0, false}, {-1, 0, false},
        {1, 0, false}, {0, 0, false}, {1, 9, true},
    };
    int erwartet = 0;
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(testing::Message() << "code " << s.code << " status " << s.status);
        statusZeichen[SZ_NETZ_MELDUNG] = '0'; // as a network transition leaves it
        data_netzstatus = s.status;
        if (s.hinweis)
            ScriptAnswers(ZWEI_OK);
        EXPECT_EQ(NETZWERK_FEHLER(s.code), 0);
        erwartet += s.hinweis ? 2 : 0;
        EXPECT_EQ(meldungsZahl(), erwartet);
        EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], s.code > 0 ? '2' : '0');
    }
    EXPECT_EQ(onlineFlag[0], '1');
}

TEST_F(Statusabfrage, TheNotesInEveryLanguage)
{
    struct Fall {
        int sprache;
        const char *titel, *text;
    };
    const Fall faelle[] = {
        {1, "Non-fatal network error",
         "The connected regulator is announcing a network error !\nPerhaps however no network is "
         "active.\nThe "
         "communication with the axis regulator keeps possible."},
        {2, "Erreur de réseau non-fatale",
         "Le régulateur d'axes annonce une erreur réseau !\nTout de même il n'y a peut-être pas de service "
         "réseau à ce moment.\nLa communication avec le régulateur reste possible."},
    };
    for (const Fall &f : faelle) {
        sprache = f.sprache;
        NETZWERK_FEHLER(-1);
        statusZeichen[SZ_NETZ_MELDUNG] = '0';
        data_netzstatus = 3;
        ScriptAnswers(ZWEI_OK);
        NETZWERK_FEHLER(1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->title, f.titel);
        EXPECT_EQ(LastMessage()->text, f.text);
    }
}

// Without the text file the explanation is the file's message; the notice
// follows all the same.
TEST_F(Statusabfrage, WithoutTheTextFileTheNoticeStillFollows)
{
    sprache = 1;
    Textordner leer;
    data_netzstatus = 4;
    ScriptAnswers(ZWEI_OK);
    NETZWERK_FEHLER(1);
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->text, "Unable to open file\n'vexodiae.dgn'");
    EXPECT_EQ(meldungsfenster()[1]->title, "Non-fatal network error");
    EXPECT_EQ(onlineFlag[0], '1');
}

// --- A network: master in slot 0, node card in slot 3 --------------------------------

class Netzabfrage : public NetzabfrageLage<Statusabfrage>
{
};

TEST_F(Netzabfrage, ANodeThatFailsIsAFatalNetworkErrorUntilItRecovers)
{
    const int achse = nrAktA;
    ASSERT_TRUE(link.emu.failNode(3, 0x43));
    ScriptAnswers(ZWEI_OK);
    NETZ_STATUS_ABFRAGE(0);
    EXPECT_EQ(data_netzstatus, 0x43) << "the master's network status";
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->title, "Netzwerk Fehler");
    EXPECT_EQ(meldungsfenster()[0]->text, "[Netz]\n67=Knoten 3 ausgefallen") << "explained first";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Fataler Netzwerkfehler");
    EXPECT_EQ(LastMessage()->text,
              "Ein Netzwerkfehler ist aufgetreten.\nBitte Netz ausschalten, einschalten und "
              "Netzverbindung\nwieder herstellen (Menü 'Datei_Netz, Netz verbinden').");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(netzOnline, 0) << "the link is taken off line";
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(onlineFlag[3], '0');
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
    EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '0') << "a new connection watches again";
    EXPECT_EQ(QM4_nummer, 3);
    EXPECT_EQ(nrAktA, achse);

    // The node back, the network connected again: a forced poll finds it sound.
    ASSERT_TRUE(link.emu.recoverNode(3));
    ASSERT_EQ(OPEN_COM(1), 0);
    ASSERT_EQ(KOMM_KURZ_TEST(0), 0); // as going on line: it takes the recovery's announcement
    verbinden();
    NETZ_STATUS_ABFRAGE(1);
    EXPECT_EQ(data_netzstatus, 0);
    EXPECT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(netzOnline, 1);
    EXPECT_EQ(onlineFlag[3], '1');
    EXPECT_EQ(link.emu.addressedNode(), 3);
}

TEST_F(Netzabfrage, TheFatalErrorInEnglish)
{
    sprache = 1;
    link.emu.setNetworkStatus(Emulator::WIRED, 5);
    ScriptAnswers(ZWEI_OK);
    NETZ_STATUS_ABFRAGE(0);
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->title, "Network Error");
    EXPECT_EQ(meldungsfenster()[0]->text, "[Netz]\n5=Master ohne Knoten");
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Fatal network error");
    EXPECT_EQ(LastMessage()->text,
              "A network error occurred.\nPlease switch off the network and consequently "
              "switch on.\nMake network connection again (Menu 'File_Network, Connect')");
}

} // namespace
