// The descriptor lists read through the group read from the emulated card.
#include "communication/Befehle.h"
#include "communication/Deskriptor.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "tests/communication/Deskriptorlage.h"
#include "tests/support/Meldungsmitschrift.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using emu::DescriptorList;
using emu::DescriptorLists;

// Runs the shared descriptor cases over the plain Kartenleitung, where messages are recorded and
// answered by the script instead of being shown in a window.
class Deskriptoren : public DeskriptorLage<Kartenleitung>
{
  protected:
    // The tests reach the recorder through its static members, but the object must live as long as
    // the test does.
    Meldungsmitschrift meldungen;
};

// The ring starts behind the pointer: with five records and pointer 2 the card sends 3, 4, 0, 1,
// 2. The table must still end up in index order, so entry i has to be channel i whatever came
// first.
TEST_F(Deskriptoren, AnalysisChannelsComeInTheCardsRingOrder)
{
    liste(ANALYSE_CONFIG_TO_PC, kanaele(5, 2));
    EXPECT_EQ(WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anzAnalyseKanal[0], 5);
    EXPECT_EQ(analyseKanalGelesen[0], '1');
    EXPECT_EQ(rahmen(ANALYSE_CONFIG_TO_PC), 6) << "the pointer, then records 3, 4, 0, 1, 2";
    ASSERT_EQ(analyseKanal[0].size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const AnalyseKanalInfo &k = analyseKanal[0][static_cast<std::size_t>(i)];
        // The scale differs per channel, from 1.5 for channel 0 to 5.5 for channel 4, so a swapped
        // record shows here as well as in the name.
        EXPECT_DOUBLE_EQ(k.Skalfaktor, i + 1.5);
        EXPECT_DOUBLE_EQ(k.Aufloesung, 0.01);
        EXPECT_EQ(k.Dezimalstellen, 2);
        EXPECT_EQ(k.Messwertname.sv(), fmt::format("K{}", i));
        EXPECT_EQ(k.Messwerteinheit.sv(), "mm");
    }
    EXPECT_EQ(Meldungsmitschrift::letzte(), nullptr);
}

TEST_F(Deskriptoren, NamesInTheCardsDosCharactersArriveAsTheProgramsText)
{
    // The literals are split behind \x81 because a hex escape takes in every hex digit that
    // follows, and the c of "ck" would become part of the code.
    liste(ANALYSE_CONFIG_TO_PC, DescriptorLists::numbered({{"1", "1", "0", "Dr\x81"
                                                                          "ck \x8E",
                                                             "\xE6"
                                                             "m"},
                                                            {"1", "1", "0", std::string(24, '\x84'), "\xB3"}}));
    WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    ASSERT_EQ(anzAnalyseKanal[0], 2);
    EXPECT_EQ(analyseKanal[0][0].Messwertname.sv(), "Drück Ä");
    EXPECT_EQ(analyseKanal[0][0].Messwerteinheit.sv(), "µm");
    // The field length counts characters, not bytes: in UTF-8 an ä takes two bytes, so a limit of
    // 24 bytes would leave only twelve of them.
    EXPECT_EQ(analyseKanal[0][1].Messwertname.sv(), std::string_view("ääääääääääääääääääääääää"))
        << "24 characters";
    EXPECT_EQ(analyseKanal[0][1].Messwerteinheit.sv(), "#") << "a code the card's set has no mapping for";
}

TEST_F(Deskriptoren, NamesLoseTrailingBlanksAndAreCutToTheirFields)
{
    // The first record tests the trimming on its own, the second the cut: "Ein sehr langer
    // Messwert" is exactly 24 characters, and "Millimeter" is exactly 10.
    liste(ANALYSE_CONFIG_TO_PC,
          DescriptorLists::numbered({{"1", "1", "0", "Druck A   ", "bar  "},
                                     {"1", "1", "0", "Ein sehr langer Messwertname", "Millimeter/s"}}));
    WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    ASSERT_EQ(anzAnalyseKanal[0], 2);
    EXPECT_EQ(analyseKanal[0][0].Messwertname.sv(), "Druck A");
    EXPECT_EQ(analyseKanal[0][0].Messwerteinheit.sv(), "bar");
    EXPECT_EQ(analyseKanal[0][1].Messwertname.sv(), "Ein sehr langer Messwert") << "24 characters";
    EXPECT_EQ(analyseKanal[0][1].Messwerteinheit.sv(), "Millimeter") << "10 characters";
}

namespace deskriptor_test
{
// Names and units at their full length in the card's DOS characters, and
// blanks before and after the cut.
struct VollerName {
    // karte holds the bytes as the card sends them, name the text expected after conversion,
    // cutting and trimming.
    std::string karte, name;
};
// The first two names are exactly 24 characters and must survive whole. The third loses " und" to
// the cut. In the fourth the cut falls behind two blanks, which must go as well, leaving 22
// characters; trimming only before the cut would keep them. The trailing 0x1B bytes of the fifth
// do not reach the text.
const VollerName volleMessnamen[] = {
    {"Dr\x81" "cke der Achse links A", "Drücke der Achse links A"},
    {"\x82\x8A\x85\x87\x83\x88\x8C\x93\x96\x89\x8B\x81\x84\x94\x8E\x99\x9A\x90\x80\x82\x8A\x85\x87\x83",
     "éèàçâêîôûëïüäöÄÖÜÉÇéèàçâ"},
    {"Dr\x81" "cke der Achse links A und", "Drücke der Achse links A"},
    {"Dr\x81" "cke der Achse links  und", "Drücke der Achse links"},
    {"Kraft \x8E\x1B\x1B\x1B", "Kraft Ä"},
};
// The first unit fills its ten characters exactly; the second has an eleventh, which is cut.
const VollerName volleEinheiten[] = {
    {"\x84\x94\x81 \xE6m/s \x9A", "äöü µm/s Ü"},
    {"\x84\x94\x81 \xE6m/s \x9A\x9A", "äöü µm/s Ü"},
};
} // namespace deskriptor_test

// Five names times two units give ten records, few enough for both the analysis table (20) and the
// PZD table (16), so that nothing is refused for its length.
TEST_F(Deskriptoren, NamesAndUnitsKeepTheirFullLengthInCharacters)
{
    // This local variable hides the fixture's helper kanaele() for the rest of the test.
    Records kanaele, pzd;
    for (const deskriptor_test::VollerName &n : deskriptor_test::volleMessnamen) {
        for (const deskriptor_test::VollerName &e : deskriptor_test::volleEinheiten) {
            kanaele.push_back({"1", "1", "0", n.karte, e.karte});
            // The two lists order their fields differently: a PZD record starts with name and
            // unit, followed by decimals and scale, while an analysis record ends with name and
            // unit.
            pzd.push_back({n.karte, e.karte, "0", "1"});
        }
    }
    liste(ANALYSE_CONFIG_TO_PC, DescriptorLists::numbered(kanaele));
    liste(BUS_PZD_CONFIG_TO_PC, DescriptorLists::numbered(pzd));
    WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    ASSERT_EQ(WERTE_LESEN(BUS_PZD_CONFIG_TO_PC, 1, 0, 0), 0);
    ASSERT_EQ(anzAnalyseKanal[0], static_cast<int>(kanaele.size()));
    ASSERT_EQ(anzBusPzd[0][0], static_cast<int>(pzd.size()));
    for (std::size_t i = 0; i < kanaele.size(); ++i) {
        // Undoes the nested loops above, in which the unit changes fastest: record 7 has name 3
        // and unit 1.
        const deskriptor_test::VollerName &n = deskriptor_test::volleMessnamen[i / 2],
                                          &e = deskriptor_test::volleEinheiten[i % 2];
        SCOPED_TRACE(n.name);
        EXPECT_EQ(analyseKanal[0][i].Messwertname.sv(), n.name);
        EXPECT_EQ(analyseKanal[0][i].Messwerteinheit.sv(), e.name);
        EXPECT_EQ(busPzdKonfig[0][0][i].Messwertname.sv(), n.name);
        EXPECT_EQ(busPzdKonfig[0][0][i].Messwerteinheit.sv(), e.name);
    }
}

TEST_F(Deskriptoren, BusStateNamesKeepTheirFourteenCharacters)
{
    // "Überlast Köpfe" is exactly 14 characters; the second name loses its " A" to the cut, and
    // the third has 15 codes, of which the last is dropped.
    liste(BUS_ZUSTAND_CONFIG_TO_PC,
          DescriptorLists::numbered({{"\x9A" "berlast K\x94" "pfe"}, {"\x9A" "berlast K\x94" "pfe A"},
                                     {"\x82\x8A\x85\x87\x83\x88\x8C\x93\x96\x89\x8B\x81\x84\x94\x8E"}}));
    ASSERT_EQ(WERTE_LESEN(BUS_ZUSTAND_CONFIG_TO_PC, 1, 0, 0), 0);
    ASSERT_EQ(anzBusZustand[0], 3);
    EXPECT_EQ(busZustandKonfig[0][0].sv(), "Überlast Köpfe");
    EXPECT_EQ(busZustandKonfig[0][1].sv(), "Überlast Köpfe");
    EXPECT_EQ(busZustandKonfig[0][2].sv(), "éèàçâêîôûëïüäö");
}

// The full table and one more than it holds.
TEST_F(Deskriptoren, TwentyChannelsFitTwentyOneAreRefused)
{
    // With the pointer on the last record the ring starts at record 0, so the only thing tested is
    // the length.
    liste(ANALYSE_CONFIG_TO_PC, kanaele(20, 19));
    WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    EXPECT_EQ(anzAnalyseKanal[0], 20);
    EXPECT_EQ(Meldungsmitschrift::letzte(), nullptr);

    // Mode 0 empties the list, so the twenty channels of the first read cannot pass for the
    // outcome of the second.
    ANAL_MESSPAR_INDIV(0);
    liste(ANALYSE_CONFIG_TO_PC, kanaele(21, 20));
    // The message comes up inside the read, so its answer has to be queued before the call.
    Meldungsmitschrift::antworten({ANTWORT_OK});
    WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    EXPECT_EQ(anzAnalyseKanal[0], 0);
    EXPECT_TRUE(analyseKanal[0].empty());
    // A refused list stays marked as unread, unlike the list of a card that has none, which is
    // marked '1' with count 0.
    EXPECT_EQ(analyseKanalGelesen[0], '0');
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_EQ(Meldungsmitschrift::letzte()->icon, 5);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text,
              "Die Messparameter des Achsreglers sind fehlerhaft\n(Menü 'Analyse Individuelle Daten')");
}

TEST_F(Deskriptoren, BrokenRingsEmptyTheListAndAreReported)
{
    // pointer names the record behind which the ring starts, and so decides whether the faulty
    // record comes first or after good ones.
    struct Fall {
        const char *was;
        Records records;
        int pointer;
    };
    // In the first case the indices arrive as 0, 1, 3, so the gap shows at the third record. In
    // the second a good record precedes the bad one. In the third, pointer 0 makes the bad record
    // 1 the first to arrive.
    const std::vector<Fall> faelle = {
        {"index 3 after 1",
         {{"0", "1", "1", "0", "a", ""}, {"1", "1", "1", "0", "b", ""}, {"3", "1", "1", "0", "c", ""}},
         2},
        {"index not a number", {{"0", "1", "1", "0", "a", ""}, {"x", "1", "1", "0", "b", ""}}, 1},
        {"scale not a number", {{"0", "1", "1", "0", "a", ""}, {"1", "hoch", "1", "0", "b", ""}}, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ANAL_MESSPAR_INDIV(0);
        // Forgets the message of the case before, which would otherwise satisfy the check for a
        // message below.
        Meldungsmitschrift::leeren();
        // Filled by hand, because these records carry their own index and two of the indices have
        // to be wrong.
        DescriptorList l;
        l.records = f.records;
        l.pointer = f.pointer;
        liste(ANALYSE_CONFIG_TO_PC, l);
        Meldungsmitschrift::antworten({ANTWORT_OK});
        WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
        EXPECT_EQ(anzAnalyseKanal[0], 0);
        EXPECT_TRUE(analyseKanal[0].empty());
        ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
        EXPECT_EQ(Meldungsmitschrift::letzte()->icon, 5);
        // No answer left over means that the message really was put up and answered.
        EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0);
    }
}

TEST_F(Deskriptoren, NoListReadAlreadyAndOldCardsAskNothing)
{
    // The card has none: -1 to the first request.
    EXPECT_EQ(WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anzAnalyseKanal[0], 0);
    // Having no list is a valid outcome, so it counts as read and the entry point below does not
    // ask again.
    EXPECT_EQ(analyseKanalGelesen[0], '1');
    EXPECT_EQ(rahmen(ANALYSE_CONFIG_TO_PC), 1);

    // Read already: the entry point asks nothing.
    link.emu.clearLog();
    LESE_ANALYSE_CONFIG_TO_PC();
    EXPECT_EQ(rahmen(ANALYSE_CONFIG_TO_PC), 0);

    // A card below level '5' has no lists at all.
    kommStufe[0] = '4';
    // The flag is taken back and the card is given lists, so that only the level can be what keeps
    // the read silent.
    analyseKanalGelesen[0] = '0';
    liste(ANALYSE_CONFIG_TO_PC, kanaele(3, 0));
    liste(BUS_BAUDRATE_CONFIG_TO_PC, DescriptorLists::numbered({{"9600"}}));
    WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    WERTE_LESEN(BUS_BAUDRATE_CONFIG_TO_PC, 1, 0, 0);
    EXPECT_EQ(rahmen(ANALYSE_CONFIG_TO_PC) + rahmen(BUS_BAUDRATE_CONFIG_TO_PC), 0);
    EXPECT_EQ(anzAnalyseKanal[0], 0);
    EXPECT_EQ(anzBusBaud[0], 0);
    EXPECT_EQ(Meldungsmitschrift::letzte(), nullptr);
}

TEST_F(Deskriptoren, BusListsByBusAndAxis)
{
    // The last two arguments are the bus and the axis. The same command gets two entries for axis
    // 1 and one for axis 0, so a mix-up shows in the count.
    liste(BUS_PZD_CONFIG_TO_PC,
          DescriptorLists::numbered({{"Istwert", "mm", "2", "0.01"}, {"Status", "", "-2", "1"}}), 1, 1);
    liste(BUS_PZD_CONFIG_TO_PC, DescriptorLists::numbered({{"Soll", "bar", "1", "0.1"}}), 1, 0);
    liste(BUS_ZUSTAND_CONFIG_TO_PC,
          DescriptorLists::numbered({{"WD-Status"}, {"DP-Status"}, {"Ein langer Zustandsname"}}), 1);
    liste(BUS_ADR_CONFIG_TO_PC, DescriptorLists::numbered({{"3", "99"}}), 1);
    liste(BUS_TELEGRAMM_CONFIG_TO_PC, DescriptorLists::numbered({{"1"}, {"3"}, {"5"}}), 1);
    // This sets the choice on the program's side only; the card learns of it through 0xBC, which
    // therefore has to go out before the read.
    b_busWahl = 1;
    achse(1);
    ASSERT_EQ(WERTE_SENDEN(0xBC, 1, ' '), 0) << "the card is told the bus";
    EXPECT_EQ(WERTE_LESEN(BUS_PZD_CONFIG_TO_PC, 5, 0, 0), 0) << "0x90..0x94 in one read";
    ASSERT_EQ(anzBusPzd[1][1], 2);
    EXPECT_EQ(busPzdKonfig[1][1][0].Messwertname.sv(), "Istwert");
    EXPECT_EQ(busPzdKonfig[1][1][1].Dezimalstellen, -2);
    EXPECT_DOUBLE_EQ(busPzdKonfig[1][1][0].Skalfaktor, 0.01);
    // -1 stands for a list not read, while 0, as for the baud rates below, means that the card was
    // asked and has none.
    EXPECT_EQ(anzBusPzd[1][0], -1) << "the other axis is not touched";
    ASSERT_EQ(anzBusZustand[1], 3);
    EXPECT_EQ(busZustandKonfig[1][2].sv(), "Ein langer Zus") << "14 characters";
    ASSERT_EQ(anzBusAdr[1], 1);
    EXPECT_EQ(busAdrBereich[1][0].min, 3);
    EXPECT_EQ(busAdrBereich[1][0].max, 99);
    EXPECT_EQ(anzBusBaud[1], 0) << "the card has no baud-rate list";
    ASSERT_EQ(anzBusTelegramm[1], 3);
    EXPECT_EQ(busTelegrammListe[1][2], 5);
    EXPECT_EQ(Meldungsmitschrift::letzte(), nullptr);
}

// Each bus list one entry over its table: refused, emptied and reported.
TEST_F(Deskriptoren, BusListsLongerThanTheirTablesAreRefused)
{
    // eintraege is one more than the table holds, werte the number of fields in a record without
    // its index. anzahl points at the global count, so the value is fetched after each read and
    // not when the table is built.
    struct Fall {
        int command;
        int eintraege;
        int werte;
        const int *anzahl;
    };
    const std::vector<Fall> faelle = {
        {BUS_PZD_CONFIG_TO_PC, 17, 4, &anzBusPzd[0][0]},
        {BUS_ZUSTAND_CONFIG_TO_PC, 9, 1, &anzBusZustand[0]},
        {BUS_ADR_CONFIG_TO_PC, 2, 2, &anzBusAdr[0]},
        {BUS_BAUDRATE_CONFIG_TO_PC, 16, 1, &anzBusBaud[0]},
        {BUS_TELEGRAMM_CONFIG_TO_PC, 16, 1, &anzBusTelegramm[0]},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.command);
        Meldungsmitschrift::leeren();
        // Every field is "1", a valid text and a valid number alike, so nothing but the length can
        // cause the refusal.
        Records r(static_cast<std::size_t>(f.eintraege),
                  std::vector<std::string>(static_cast<std::size_t>(f.werte), "1"));
        liste(f.command, DescriptorLists::numbered(r));
        Meldungsmitschrift::antworten({ANTWORT_OK});
        WERTE_LESEN(f.command, 1, 0, 0);
        EXPECT_EQ(*f.anzahl, 0);
        ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
        EXPECT_EQ(Meldungsmitschrift::letzte()->text,
                  "Die Bus-Konfigsdaten des Achsreglers sind fehlerhaft\n(Menü 'Hilfe Bus-Diagnose')");

        // One fewer fits.
        r.pop_back();
        liste(f.command, DescriptorLists::numbered(r));
        WERTE_LESEN(f.command, 1, 0, 0);
        // The same list is accepted straight after its refusal, without being cleared in between:
        // 17 PZD entries are refused, then 16 are stored.
        EXPECT_EQ(*f.anzahl, f.eintraege - 1);
    }
}

TEST_F(Deskriptoren, ModesOtherThanReadAndClear)
{
    // A mode that is neither read nor clear is turned down with its own code. Clearing sets the
    // count to -1, and none of the three calls sends a byte.
    EXPECT_EQ(ANAL_MESSPAR_INDIV(2), DESKRIPTOR_MODUS);
    EXPECT_EQ(BUSBAUDRATE_CONFIG_INDIV(-1), DESKRIPTOR_MODUS);
    EXPECT_EQ(BUSTELEGRAMM_CONFIG_INDIV(0), DESKRIPTOR_GELEERT);
    EXPECT_EQ(anzBusTelegramm[0], -1);
    EXPECT_EQ(fromPc(), "");
}

} // namespace
