// The profile store sent into and read from a card of the emulator.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Profiluebertragung.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "profiles/Profilspeicher.h"
#include "profiles/Sequenzspeicher.h"
#include "resources/hilfe.h"
#include "tests/support/Basislagen.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace profiluebertragung_test
{

using namespace uitest;

// Sends the PC's profile store into an emulated card and reads it back with UEBERTRAGUNG_PROFILE,
// 1 to send and 0 to read, then compares store, card and link state. The call returns only when
// its windows are closed, so a test scripts its answers beforehand. Results are 0 for done or off
// line, -1 for nothing to transfer, 1 for a failed link, 2 for cancelled, 3 and 4 for faulty data,
// 5 for a full store. A read that ends otherwise than with 0 leaves the PC's profiles as they
// were. The card holds raw values, scaled by the resolution of the profile's axis.
constexpr const char *FEHLERHAFT = "Profile sind fehlerhaft!";

Sequenz satz(double ziel, double geschw, double beschl, double verz, double stop, int ausgang)
{
    return SATZ(ziel, geschw, beschl, verz, stop, ausgang);
}

void anhaengen(int p, const std::vector<Sequenz> &saetze)
{
    PROFIL_ANHAENGEN(p, saetze);
}

// A card sequence from its six wire texts.
emu::ProfileSequence karteSatz(std::string ziel, std::string geschw, std::string ausgang = "0")
{
    // Acceleration 200, deceleration 300 and stop time 0.5 are the same in each sequence, which
    // tells scaled from unscaled values: at a resolution of 0.01 they come back as 2, 3 and still
    // 0.5.
    return {std::move(ziel), std::move(geschw), "200", "300", "0.5", std::move(ausgang)};
}

class Profiluebertragung : public Profillage<KartenStrecke>
{
  protected:
    using Profillage<KartenStrecke>::Profillage;

    void TearDown() override
    {
        sequenzSpeicherGrenze(-1);
        Profillage<KartenStrecke>::TearDown();
    }

    // The reference is used outside the emulator's lock, so it suits looks at the card between
    // transfers; aufKarte is the way to change the memory.
    emu::ProfileMemory &speicher(int node = emu::Emulator::WIRED) { return karte(node).profiles; }
    // Runs f on the card's profile memory under the emulator's lock.
    void aufKarte(const std::function<void(emu::ProfileMemory &)> &f, int node = emu::Emulator::WIRED)
    {
        link.emu.withCard(node, [&](emu::Card &c) { f(c.profiles); });
    }
    bool fensterGezeigt() const
    {
        // Goes through the windows recorded since the last ClearShownWindows, so the window of an
        // earlier transfer counts until the record is cleared.
        for (const ShownWindow &w : ShownWindows())
            if (w.panel == "P_UEB_PROF")
                return true;
        return false;
    }
};

// The bar as each look for Cancel finds it.
std::vector<Answer> balkenMitschreiben(std::vector<int> &balken, int polls)
{
    // One answer for each look the transfer takes at Cancel, so polls must match the number of
    // looks, or the answers scripted after these meet the wrong one. balken is held by reference
    // and must outlive the transfer.
    std::vector<Answer> a;
    for (int i = 0; i < polls; ++i)
        a.push_back(Do([&balken](int panel) {
                        int v = -1;
                        GetCtrlVal(panel, P_UEB_PROF_PROZENT, &v);
                        balken.push_back(v);
                    }).On("P_UEB_PROF"));
    return a;
}

TEST_F(Profiluebertragung, SentAndReadBackTheStoreAndTheCardAgree)
{
    anhaengen(0, {satz(12.5, 100, 200, 300, 0.5, 1), satz(-3.25, 50, 100, 150, 0, 0)});
    anhaengen(5, {satz(1, 10, 20, 30, 1.25, 0), satz(2, 11, 21, 31, 0, 1), satz(3, 12, 22, 32, 2, 0)});
    const auto profil0 = PROFIL_INHALT(0), profil5 = PROFIL_INHALT(5);
    std::vector<int> balken;
    ScriptAnswers(balkenMitschreiben(balken, 5));
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 0);
    // Two and three sequences make five, 100 / 5 = 20 for each; a look comes before its sequence
    // is counted, hence 0 first and 80 last.
    EXPECT_EQ(balken, (std::vector<int>{0, 20, 40, 60, 80})) << "one fifth of the bar per sequence";
    EXPECT_EQ(profilNr, 0);
    EXPECT_EQ(seqNr, 0);
    EXPECT_TRUE(fensterGezeigt());
    aufKarte([](emu::ProfileMemory &m) {
        EXPECT_EQ(m.requests(-1), 1) << "one begin mark";
        EXPECT_EQ(m.requests(3), 2) << "one first sequence per profile";
        EXPECT_EQ(m.requests(4), 3);
        EXPECT_EQ(m.mask(), 0x21);
        ASSERT_EQ(m.profiles[0].size(), 2u);
        // Target, speed, acceleration and deceleration are divided by 0.001, 12.5 giving 12500;
        // stop time and output go over unscaled.
        EXPECT_EQ(m.profiles[0][0],
                  (emu::ProfileSequence{"12500", "100000", "200000", "300000", "0.5", "1"}));
        EXPECT_EQ(m.profiles[0][1][0], "-3250");
        EXPECT_EQ(m.profiles[5].size(), 3u);
    });
    EXPECT_EQ(received(SAVE_TO_EEPROM), 1) << "the card stores what it got";
    // The last place of each byte in the log is compared. A missing PARAM_INFO_TO_MC gives npos,
    // the largest value, and fails the check too.
    EXPECT_LT(fromPc().rfind(static_cast<char>(PARAM_INFO_TO_MC)),
              fromPc().rfind(static_cast<char>(SAVE_TO_EEPROM)))
        << "with the record information first";

    // With the store emptied, what is compared below can come only from the card, and with the log
    // cleared the SAVE_TO_EEPROM of the send does not count for the read.
    INIT_PROFILE();
    link.emu.clearLog();
    ClearShownWindows();
    balken.clear();
    ScriptAnswers(balkenMitschreiben(balken, 7));
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 0);
    // Five sequences and an end mark for each of the two profiles make seven looks. The marks add
    // nothing to the bar, so 0 and 40 come twice and 80 stays the last value.
    EXPECT_EQ(balken, (std::vector<int>{0, 0, 20, 40, 40, 60, 80})) << "an end mark takes its step back";
    EXPECT_EQ(PROFIL_INHALT(0), profil0);
    EXPECT_EQ(PROFIL_INHALT(5), profil5);
    EXPECT_EQ(PROFIL_INHALT(1), (std::vector<std::vector<double>>{}));
    EXPECT_EQ(profilNr, 0);
    EXPECT_EQ(seqNr, 0);
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0);
}

TEST_F(Profiluebertragung, NothingToTransfer)
{
    // An empty store still sends the begin mark, at which the card drops its profiles: -1 does not
    // mean that the card was left alone.
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), -1) << "an empty store";
    aufKarte([](emu::ProfileMemory &m) {
        EXPECT_EQ(m.requests(-1), 1) << "the card still empties its profiles";
        EXPECT_EQ(m.requests(3) + m.requests(4), 0);
    });
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0);
    EXPECT_EQ(befehle(0xC0, 0xDF), "CE");

    anhaengen(3, {satz(1, 2, 3, 4, 0, 1)});
    link.emu.clearLog();
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), -1) << "a card without sequences";
    EXPECT_EQ(befehle(0xC0, 0xDF), "CE DE") << "only the directory";
    EXPECT_EQ(PROFIL_INHALT(3).size(), 1u) << "the store is left as it was";
    EXPECT_FALSE(fensterGezeigt());
    EXPECT_TRUE(ShownWindows().empty());
}

TEST_F(Profiluebertragung, OffLineNothingHappens)
{
    anhaengen(0, {satz(1, 2, 3, 4, 0, 1)});
    onlineFlag[0] = '0';
    // Off line gives 0 just as a finished transfer does, so only the empty log and the kept
    // profile show that nothing was done.
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 0);
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 0);
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(PROFIL_INHALT(0).size(), 1u);
    EXPECT_TRUE(ShownWindows().empty());
}

TEST_F(Profiluebertragung, AFailedDirectoryReadGivesOne)
{
    anhaengen(2, {satz(1, 2, 3, 4, 0, 1)});
    aufKarte([](emu::ProfileMemory &m) { m.profiles[0] = {karteSatz("5", "6")}; });
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_P_TO_PC, .times = -1});
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 1);
    EXPECT_EQ(PROFIL_INHALT(2).size(), 1u) << "nothing deleted";
    EXPECT_EQ(onlineFlag[0], '0') << "the link was broken off";
    EXPECT_FALSE(fensterGezeigt());
}

TEST_F(Profiluebertragung, CancelStopsBothWays)
{
    anhaengen(0, {satz(1, 2, 3, 4, 0, 1), satz(2, 2, 3, 4, 0, 1), satz(3, 2, 3, 4, 0, 1)});
    std::vector<int> balken;
    // Two looks pass and the third presses Cancel, so two of the three sequences are on the card.
    std::vector<Answer> a = balkenMitschreiben(balken, 2);
    a.push_back(Press("ABBR").On("P_UEB_PROF"));
    ScriptAnswers(a);
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 2);
    EXPECT_EQ(speicher().profiles[0].size(), 2u) << "what was sent before Cancel";
    EXPECT_EQ(received(SAVE_TO_EEPROM), 1) << "and the card stores it all the same";
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(LastMessage()->kind, -1) << "no message but the please-wait note";

    aufKarte([](emu::ProfileMemory &m) { m.profiles[0].push_back(karteSatz("9", "9")); });
    ClearShownWindows();
    a = balkenMitschreiben(balken, 1);
    a.push_back(Press("ABBR").On("P_UEB_PROF"));
    ScriptAnswers(a);
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 2);
    EXPECT_EQ(PROFIL_INHALT(0).size(), 3u) << "the PC's profiles stay until the card's are complete";
    EXPECT_EQ(LastMessage(), nullptr);
    EXPECT_EQ(onlineFlag[0], '0') << "a read left half done breaks the link off";
}

// After the Cancel the card answers: its store is awaited as long as it
// takes, beyond the short wait for a card that may be gone.
TEST_F(Profiluebertragung, ACancelledSendAwaitsTheStoreOfACardThatAnswers)
{
    anhaengen(0, {satz(1, 2, 3, 4, 0, 1), satz(2, 2, 3, 4, 0, 1), satz(3, 2, 3, 4, 0, 1)});
    link.emu.addFault({.kind = emu::FaultKind::SlowEeprom, .param = 3000});
    std::vector<int> balken;
    std::vector<Answer> a = balkenMitschreiben(balken, 2);
    a.push_back(Press("ABBR").On("P_UEB_PROF"));
    ScriptAnswers(a);
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 2);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 1);
    // One hit proves that the delay took place; without this check the test would also pass on a
    // card that stores at once.
    EXPECT_EQ(link.emu.faultHits(0), 1) << "the store was echoed late";
    EXPECT_EQ(onlineFlag[0], '1') << "and its echo awaited";
    EXPECT_EQ(LastMessage()->kind, -1) << "no message but the please-wait note";
}

TEST_F(Profiluebertragung, AFullStoreStopsTheRead)
{
    // Profile 15 belongs to an axis of another card, so the read keeps it.
    profilAchse[15] = 2;
    // One place is left free and the card offers three sequences: the first fits, the second is
    // one too many, and profile 1 is no longer read.
    anhaengen(15, std::vector<Sequenz>(MAX_SEQUENZEN - 1, satz(1, 2, 3, 4, 0, 0)));
    aufKarte([](emu::ProfileMemory &m) {
        m.profiles[0] = {karteSatz("1", "2"), karteSatz("3", "4")};
        m.profiles[1] = {karteSatz("5", "6")};
    });
    ScriptAnswers({MELDUNG_OK, MELDUNG_OK});
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 5);
    // Ends the test before the index size() - 2 can wrap round on a shorter list.
    ASSERT_GE(ShownWindows().size(), 2u);
    EXPECT_EQ(ShownWindows()[ShownWindows().size() - 2].text,
              "Die maximale Anzahl Sequenzen ist überschritten !");
    EXPECT_EQ(LastMessage()->text, "Speicher voll!");
    EXPECT_EQ(PROFIL_INHALT(0).size(), 0u) << "nothing of an incomplete read is taken";
    EXPECT_EQ(PROFIL_INHALT(1).size(), 0u) << "no further profile is read";
    EXPECT_EQ(PROFIL_INHALT(15).size(), static_cast<std::size_t>(MAX_SEQUENZEN - 1))
        << "the PC's profiles kept";
    EXPECT_EQ(onlineFlag[0], '1') << "a full store is no link failure";
}

struct FehlerFall {
    const char *name;
    std::function<void(emu::ProfileMemory &)> karte;
    int ergebnis;
    bool abgebrochen;           // the read went past the directory and broke the link off
    std::vector<double> ziele0; // targets of profile 0 afterwards
};

TEST_F(Profiluebertragung, FaultyProfilesFromTheCard)
{
    // The card holds two sequences, one each in profiles 0 and 1, before a case alters it: an
    // announced 4 is thus too many and a 1 too few, both with result 4. A total out of range is
    // refused with the directory, before any sequence is read, so the link stays up; the other
    // faults show during the read and break it off.
    const FehlerFall faelle[] = {
        {"more than the store can hold",
         [](emu::ProfileMemory &m) { m.reportedTotal = 101; },
         3,
         false,
         {7.0}},
        {"a negative total", [](emu::ProfileMemory &m) { m.reportedTotal = -1; }, 3, false, {7.0}},
        {"an output outside 0..2",
         [](emu::ProfileMemory &m) {
             // The bad output is in the last sequence, so those before it were good, and still
             // none of them may reach the store.
             m.profiles[1] = {karteSatz("1", "1"), karteSatz("2", "2", "7")};
         },
         3,
         true,
         {7.0}},
        {"another profile than asked for", [](emu::ProfileMemory &m) { m.misnumbered = true; }, 3, true, {7.0}},
        {"fewer sequences than announced",
         [](emu::ProfileMemory &m) { m.reportedTotal = 4; },
         4,
         true,
         {7.0}},
        {"more sequences than announced",
         [](emu::ProfileMemory &m) { m.reportedTotal = 1; },
         4,
         true,
         {7.0}},
    };
    for (const FehlerFall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The case before may have broken the link off, so the card is entered as identified
        // again.
        KartenStrecke::alsIdentifiziert(karte().spec());
        INIT_PROFILE();
        anhaengen(0, {satz(7, 7, 7, 7, 0, 0)});
        // The memory is set up anew because a changed total or misnumbered would last into the
        // next case. f.karte runs last, as it alters what was just filled in.
        aufKarte([&](emu::ProfileMemory &m) {
            m = emu::ProfileMemory{};
            m.profiles[0] = {karteSatz("1", "1")};
            m.profiles[1] = {karteSatz("2", "2")};
            f.karte(m);
        });
        ClearShownWindows();
        ScriptAnswers({MELDUNG_OK});
        EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), f.ergebnis);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, FEHLERHAFT);
        EXPECT_EQ(LastMessage()->title, "VEXO QM4/QM5 Mitteilung");
        std::vector<double> ziele;
        for (const auto &werte : PROFIL_INHALT(0))
            ziele.push_back(werte[0]);
        EXPECT_EQ(ziele, f.ziele0) << "a faulty read leaves the PC's profile as it was";
        EXPECT_EQ(onlineFlag[0], f.abgebrochen ? '0' : '1');
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
    }
}

TEST_F(Profiluebertragung, AProfileOnTheCardsSecondAxisIsReplacedWhole)
{
    // The stored axis is the card's own: every profile of the store belongs to the card read.
    profilAchse[4] = 1;
    // The card's second axis gets a resolution of its own: 900 * 0.01 = 9 and 800 * 0.01 = 8,
    // where 0.001 would give 0.9 and 0.8.
    istAufl[static_cast<std::size_t>(NR_NETZ_ACHSE(0, 1, 0))] = 0.01;
    anhaengen(4, {satz(1, 1, 1, 1, 0, 0), satz(2, 2, 2, 2, 0, 0), satz(3, 3, 3, 3, 0, 0)});
    aufKarte([](emu::ProfileMemory &m) { m.profiles[4] = {karteSatz("900", "800")}; });
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 0);
    const auto p4 = PROFIL_INHALT(4);
    ASSERT_EQ(p4.size(), 1u) << "the records of before are gone";
    EXPECT_EQ(p4[0], (std::vector<double>{9.0, 8.0, 2.0, 3.0, 0.5, 0.0})) << "scaled with the card's axis 1";
    EXPECT_EQ(profilAchse[4], 1);
}

TEST_F(Profiluebertragung, ProfilesOutsideTheDriveLimits)
{
    anhaengen(0, {satz(1, 2000, 3, 4, 0, 1)});
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 2) << "not sent on Cancel";
    // Not a byte has gone out, the begin mark included, so after Cancel the card still has its
    // profiles.
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(LastMessage()->kind, 1);

    ScriptAnswers({"TASTE_JA"});
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 0) << "sent on OK";
    EXPECT_EQ(speicher().profiles[0].size(), 1u);

    // The card now holds the sequence with the speed 2000. The read does not ask whether to go on:
    // it warns and still gives 0.
    ClearShownWindows();
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 0);
    EXPECT_EQ(LastMessage()->text, "ACHTUNG: Die Parameter eines oder mehrerer Profile\nliegen ausserhalb "
                                   "der festgelegten Grenzwerte !");
}

TEST_F(Profiluebertragung, TextsInTheUsersLanguage)
{
    sprache = 2;
    anhaengen(0, {satz(1, 2, 3, 4, 0, 1)});
    std::vector<std::string> texte;
    ScriptAnswers({Do([&texte](int panel) {
                       texte.push_back(CtrlLabel(panel, P_UEB_PROF_PROZENT));
                       texte.push_back(CtrlLabel(panel, P_UEB_PROF_PROFIL_NR));
                       texte.push_back(CtrlLabel(panel, P_UEB_PROF_SEQUENZ_NR));
                       texte.push_back(CtrlLabel(panel, P_UEB_PROF_ABBR));
                   }).On("P_UEB_PROF")});
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 0);
    EXPECT_EQ(texte,
              (std::vector<std::string>{"Transmettre Profils", "No. Profil", "No. Séquence", "__Annuler"}));
    sprache = 0;
}

TEST_F(Profiluebertragung, AFailedWriteEndsTheSend)
{
    anhaengen(0, {satz(1, 2, 3, 4, 0, 1), satz(2, 2, 3, 4, 0, 1), satz(3, 2, 3, 4, 0, 1)});
    // The begin mark and the first sequence go through.
    link.emu.addFault({.kind = emu::FaultKind::WrongEcho, .byte = PARA_GRP_P_TO_MC, .skip = 2, .times = -1});
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 1);
    EXPECT_EQ(speicher().profiles[0].size(), 1u);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0) << "a card broken off is not told to store";
    // profilNr and seqNr pick the record to be sent, so they must be back at 0 after a failure as
    // well.
    EXPECT_EQ(profilNr, 0);
    EXPECT_EQ(seqNr, 0);
}

TEST_F(Profiluebertragung, ASequenceReadScalesWithTheAxisOfItsProfile)
{
    istAufl[1] = 0.01;
    profilAchse[6] = 1;
    aufKarte([](emu::ProfileMemory &m) { m.profiles[6] = {karteSatz("250", "40", "1")}; });
    profilNr = 6;
    seqNr = 0;
    beaFlag = 5;
    ASSERT_EQ(WERTE_SENDEN(PARA_GRP_P_TO_MC, 3, 0x21), 0);
    // The number is set to another profile on purpose: only the 6 in the card's reply can select
    // axis 1. 250 * 0.01 = 2.5, whereas axis 0 would give 0.25.
    profilNr = 0;
    ASSERT_EQ(WERTE_LESEN(PARA_GRP_P_TO_PC, 9, 0x21, 0), 0);
    EXPECT_EQ(profilNr, 6) << "the profile as the card names it picks the axis";
    EXPECT_DOUBLE_EQ(sequenz.sollPos, 2.5);
    EXPECT_DOUBLE_EQ(sequenz.geschw, 0.4);
    EXPECT_DOUBLE_EQ(sequenz.verz, 3.0);
    EXPECT_DOUBLE_EQ(sequenz.stopZeit, 0.5);
    EXPECT_EQ(sequenz.seqAusg, 1);

    // Six values from 0x24 on carry no profile number, so profilNr stays 0 and axis 0 scales: 250
    // * 0.001 = 0.25.
    profilNr = 0;
    ASSERT_EQ(WERTE_LESEN(PARA_GRP_P_TO_PC, 6, 0x24, 0), 0);
    EXPECT_DOUBLE_EQ(sequenz.sollPos, 0.25) << "without position 2: the current profile's axis";

    // Profile 20 has no axis: the target keeps the 0.25 of the read before, while the output,
    // which needs no scaling, is taken over as 2.
    profilNr = 20;
    ASSERT_EQ(WERTE_SENDEN(PARA_GRP_P_TO_MC, 3, 0x21), 0);
    ASSERT_EQ(WERTE_LESEN(PARA_GRP_P_TO_PC, 9, 0x21, 0), 0);
    EXPECT_EQ(profilNr, 20);
    EXPECT_DOUBLE_EQ(sequenz.sollPos, 0.25) << "a profile without an axis scales nothing";
    EXPECT_EQ(sequenz.seqAusg, 2) << "the rest is stored";
}

// --- A card behind the master -------------------------------------------------------------

class ProfileImNetz : public Netzlage<Profiluebertragung>
{
  protected:
    // Addresses the card of slot on the link.
    void waehlen(int slot)
    {
        // nrAktA has to name the axis before ACHS_WECHSEL switches the link to its card; the last
        // check asks the emulator itself which node is addressed.
        nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
        ASSERT_GE(nrAktA, 0);
        ASSERT_GE(ACHS_WECHSEL(0), 0);
        ASSERT_EQ(link.emu.addressedNode(), slot);
    }
};

TEST_F(ProfileImNetz, EachCardKeepsItsOwnProfiles)
{
    // The profiles' axes are the card's own, whichever node the store belongs to.
    profilAchse[0] = 1;
    profilAchse[1] = 0;
    anhaengen(0, {satz(1, 2, 3, 4, 0, 1), satz(5, 6, 7, 8, 0, 0)});
    anhaengen(1, {satz(9, 9, 9, 9, 0, 0)});
    waehlen(5);
    // Target 1 / 0.01 = 100 on the card. The resolution is set for axis 1 of slot 5 alone, so the
    // 100 shows that the addressed node's entry is used.
    istAufl[static_cast<std::size_t>(NR_NETZ_ACHSE(5, 1, 0))] = 0.01;
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 0);
    EXPECT_EQ(speicher(5).mask(), 0x3) << "the whole store goes to the addressed card";
    EXPECT_EQ(speicher(0).total() + speicher(2).total(), 0);
    aufKarte([](emu::ProfileMemory &m) { EXPECT_EQ(m.profiles[0][0][0], "100") << "on the node's axis 1"; }, 5);

    // Node 2 gets only a profile 1, on axis 0: 4000 * 0.001 = 4 and 5 * 0.001 = 0.005. Profile 0,
    // filled before the send to node 5, must not show up after this read.
    aufKarte([](emu::ProfileMemory &m) { m.profiles[1] = {karteSatz("4000", "5")}; }, 2);
    waehlen(2);
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 0);
    EXPECT_EQ(PROFIL_INHALT(1), (std::vector<std::vector<double>>{{4.0, 0.005, 0.2, 0.3, 0.5, 0.0}}));
    EXPECT_TRUE(PROFIL_INHALT(0).empty()) << "the node's store holds its own profiles only";
    EXPECT_EQ(profilAchse[1], 0);
}

} // namespace profiluebertragung_test
