// The group read against a card of a real generation.
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Brings up the emulated card on axis 0 with an empty log. The tests place raw values on the card,
// read them, and check both the stored values and the bytes that went out.
class Gruppenlesen : public Kartenleitung
{
  protected:
    void SetUp() override
    {
        Kartenleitung::SetUp();
        achse(0);
        link.emu.clearLog();
    }
    void TearDown() override
    {
        // Network mode and the change marks are globals; left set, they would alter the reads of
        // the tests that follow.
        netzBetrieb = netzOnline = 0;
        datenGeaendert.fill('0');
        Kartenleitung::TearDown();
    }
    Meldungsmitschrift meldungen;
};

TEST_F(Gruppenlesen, AnOffLineCardIsNotAsked)
{
    onlineFlag[0] = '0';
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 1), LESEN_OFFLINE);
    EXPECT_EQ(fromPc(), "");
}

TEST_F(Gruppenlesen, AReadFromAByteCodeStoresOnlyThoseValues)
{
    // Four different values are preset, so that each one the read must leave alone can be told
    // apart afterwards.
    imin_A[nrAktA] = 1.0;
    imax_A[nrAktA] = 2.0;
    imin_B[nrAktA] = 3.0;
    imax_B[nrAktA] = 4.0;
    aufKarteSetzen(0, 0xD2, 0x22, "20");
    aufKarteSetzen(0, 0xD2, 0x23, "40");
    // With a byte code as third argument the second counts values, here 0x22 and 0x23; with 0
    // there it counts groups. The raw 20 and 40 are stored times 0.5 as 10 and 20.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_C_TO_PC, 2, 0x22, 0), 0);
    EXPECT_EQ(imin_A[nrAktA], 1.0);
    EXPECT_EQ(imax_A[nrAktA], 10.0);
    EXPECT_EQ(imin_B[nrAktA], 20.0);
    EXPECT_EQ(imax_B[nrAktA], 4.0);
}

TEST_F(Gruppenlesen, AMaskedReadLeavesItsTextsForTheCaller)
{
    // -1 leaves a value out and 0 chooses it. Entry 1 belongs to byte code 0x20, so entries 2 and
    // 5 ask for 0x21 and 0x24.
    std::array<signed char, ANZ_WERTE> maske{};
    maske.fill(-1);
    EXPECT_EQ(GRUPPE_LESEN(PARA_GRP_C_TO_PC, maske, 1), 0);
    EXPECT_EQ(fromPc(), "") << "nothing chosen, nothing sent";
    maske[2] = 0;
    maske[5] = 0;
    aufKarteSetzen(0, 0xD2, 0x21, "31");
    aufKarteSetzen(0, 0xD2, 0x24, "34");
    imin_A[nrAktA] = 1.0;
    // Clears the texts first, so that entry 3 can be seen as not received and no text of an
    // earlier read is taken for a new one.
    WERT_LOESCHEN(1);
    ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0); // the caller opens the transfer
    link.emu.clearLog();
    EXPECT_EQ(GRUPPE_LESEN(PARA_GRP_C_TO_PC, maske, 1), 0);
    EXPECT_EQ(wert[2], "31");
    EXPECT_EQ(wert[5], "34");
    EXPECT_TRUE(wert.nichtEmpfangen(3));
    EXPECT_EQ(imin_A[nrAktA], 1.0) << "stored by the caller, not here";
    // The masked read works inside a transfer the caller has opened and will close, so it must
    // send neither MC_ON nor MC_OFF itself.
    EXPECT_EQ(received(MC_ON) + received(MC_OFF), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 2);
    STEUER_BEFEHLE(MC_OFF, 0);
}

TEST_F(Gruppenlesen, ANaNIsTheNumberOfNinesTimesItsFactor)
{
    aufKarteSetzen(0, 0xD2, 0x21, "NaN");
    aufKarteSetzen(0, 0xD3, 0x20, "NaN"); // an integer: kept
    wegEinheit[nrAktA] = 2;
    // Reads two groups, C and D, because the two NaN values lie in different ones.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_C_TO_PC, 2, 0, 0), 0);
    // The number is 29 nines, and the factor 0.5 of this value still applies to it.
    EXPECT_DOUBLE_EQ(imin_A[nrAktA], std::stod(std::string(29, '9')) * 0.5);
    EXPECT_EQ(wegEinheit[nrAktA], 2);
}

TEST_F(Gruppenlesen, AFailureCuredByTheResynchronisationRepeatsTheStep)
{
    // Three lost echoes use up the command's own attempts. The resynchronisation follows, and the
    // repeated step then finds the fault spent.
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_I_TO_PC, .times = 3});
    aufKarteSetzen(0, 0xD8, 0x20, "77");
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_I_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(cref[nrAktA], 77);
    EXPECT_EQ(received(RESYNC_ABBRUCH), 1);

    link.emu.clearLog();
    // times = -1 never runs out, so the step also fails after its one resynchronisation and the
    // card is broken off.
    link.emu.setFaults({{.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_I_TO_PC, .times = -1}});
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_I_TO_PC, 1, 0, 0), 1);
    EXPECT_EQ(received(RESYNC_ABBRUCH), 1) << "one resynchronisation, then the message";
    // A transfer that was broken off is not closed on the card any more.
    EXPECT_EQ(received(MC_OFF), 0);
    EXPECT_EQ(onlineFlag[0], '0');
}

TEST_F(Gruppenlesen, ACommandWithoutDecoderOnlyOpensAndCloses)
{
    EXPECT_EQ(WERTE_LESEN(PARAM_INFO_TO_MC, 1, 0, 0), 0);
    // The two bytes are MC_ON and MC_OFF with nothing between them, and the read still reports
    // success.
    EXPECT_EQ(fromPc(), std::string("\xA2\xA3"));
}

TEST_F(Gruppenlesen, AnotherNodeNumberIsAnIdentityError)
{
    // In network mode the node number in group B has to match the program's own: 0 is expected and
    // the card answers 4. The mismatch takes the card off line before any value is stored.
    netzBetrieb = 1;
    QM4_nummer = 0;
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) { c.netzId = 4; });
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_B_TO_PC, 1, 0, 0), LESEN_IDENTITAET);
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text, "Fehler in der gelesenen ID-Nummer oder\nAchsnummer !");
    EXPECT_EQ(QM4_nummer, 0) << "nothing taken from the wrong card";
    EXPECT_EQ(onlineFlag[0], '0');
}

TEST_F(Gruppenlesen, OldLoadPressureCardsHaveOneSetAndTheOffsetInGroupG)
{
    karteTauschen(emu::cardSpec("QM4KK", '6'));
    // Presets that show which values the read of group D leaves alone and which it copies from set
    // 0 to set 1.
    offsetMesssys[nrAktA] = 7.5;
    lastDrOffset[nrAktA] = {2.5, 3.5};
    aufKarteSetzen(0, 0xD3, 0x28, "2");  // istAufl
    aufKarteSetzen(0, 0xD3, 0x2B, "6");  // card position 12: lastDrBenEing
    aufKarteSetzen(0, 0xD3, 0x2F, "9");  // card position 16: lastDrMessart
    aufKarteSetzen(0, 0xD6, 0x23, "40"); // the offset in group G
    aufKarteSetzen(0, 0xD6, 0x24, "3");  // refArt
    // Group D has to be read before group G, because the offset there is scaled with the istAufl
    // that comes from D.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_D_TO_PC, 1, 0, 0), 0);
    // The group command follows MC_ON directly; no set selector 0xC3 goes out, as this card has
    // only one set.
    EXPECT_EQ(fromPc().substr(0, 3), std::string("\xA2\xD3\xF1"));
    EXPECT_EQ(received(WERT_ANFORDERN), 16) << "16 values from 0x20";
    EXPECT_EQ(lastDrBenEing[nrAktA][0], 6);
    EXPECT_EQ(lastDrBenEing[nrAktA][1], 6) << "set 0 copied into set 1";
    EXPECT_EQ(lastDrMessart[nrAktA], 9);
    EXPECT_EQ(offsetMesssys[nrAktA], 7.5);
    EXPECT_EQ(lastDrOffset[nrAktA][0], 2.5);
    // Set 1 had 3.5. The copy of set 0 covers this value too, although the card did not send it.
    EXPECT_EQ(lastDrOffset[nrAktA][1], 2.5);
    EXPECT_EQ(drIstGruppe, 0);
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_G_TO_PC, 1, 0, 0), 0);
    // The raw 40 of group G times the istAufl of 2 read above gives 80.
    EXPECT_DOUBLE_EQ(offsetMesssys[nrAktA], 80.0) << "times istAufl";
    EXPECT_EQ(refArt[nrAktA], 3);
    // The reference kind alone: the older card has it one place further on.
    refArt[nrAktA] = 0;
    offsetMesssys[nrAktA] = 7.5;
    // Code 0x23 means the reference kind on the program's side, but this card keeps it at 0x24 and
    // has the offset at 0x23. Without the shift the 40 would end up in refArt.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_G_TO_PC, 1, 0x23, 0), 0);
    EXPECT_EQ(refArt[nrAktA], 3);
    EXPECT_EQ(offsetMesssys[nrAktA], 7.5);
    // A range begun at 0x22 takes in the offset again, so it is back at 80.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_G_TO_PC, 3, 0x22, 0), 0);
    EXPECT_DOUBLE_EQ(offsetMesssys[nrAktA], 80.0);
    EXPECT_EQ(karte().strayPositions(), 0);
}

TEST_F(Gruppenlesen, OtherCardTypesBelowLevel7ReadNineSignalValues)
{
    // This type has no load-pressure part at level '6', so group D ends after nine values where
    // the load-pressure card above is asked for 16.
    karteTauschen(emu::cardSpec("QM4KN", '6'));
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_D_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(WERT_ANFORDERN), 9);
}

// Card types 2 and 3 hold the load-pressure part of group D as type 4
// does: it is read as it is written, both sets from level '7', and a card
// without it (type 1) is asked for its ten values and sent no set selector.
TEST_F(Gruppenlesen, TheLoadPressurePartIsReadWhereItIsWritten)
{
    struct Fall {
        const char *typ;
        char stufe;
        int anfragen; // values asked for
        int waehler;  // set selector writes
    };
    // From level '7' both sets are read, 19 values each with the load-pressure part and ten
    // without it. Level '6' has one set of 16 and needs no selector.
    for (const Fall &f :
         {Fall{"QM4KG", ';', 2 * 19, 2}, Fall{"QM4RR", ';', 2 * 19, 2}, Fall{"QM4KG", '6', 16, 0},
          Fall{"QM4RR", '6', 16, 0}, Fall{"QM430", ';', 2 * 10, 0}}) {
        SCOPED_TRACE(std::string(f.typ) + " " + f.stufe);
        karteTauschen(emu::cardSpec(f.typ, f.stufe));
        const bool lastdruck = std::string(f.typ) != "QM430";
        // Levels are compared as characters, and ';' comes after '9' in ASCII, so it counts as
        // above '7'. From there on both values lie two codes further up than on older cards.
        const int einheit = f.stufe >= '7' ? 0x2B : 0x29, eingang = f.stufe >= '7' ? 0x2D : 0x2B;
        aufKarteSetzen(0, PARA_GRP_D_TO_PC, einheit, "4");
        aufKarteSetzen(0, PARA_GRP_D_TO_PC, eingang, "8", 0);
        if (f.stufe >= '7')
            aufKarteSetzen(0, PARA_GRP_D_TO_PC, eingang, "6", 1);
        lastDrEinheit[nrAktA] = 0;
        // Presets the card does not send, so a part that was not read is recognised by the 5 and 7
        // still being there.
        lastDrBenEing[nrAktA] = {5, 7};
        link.emu.clearLog();
        EXPECT_EQ(WERTE_LESEN(PARA_GRP_D_TO_PC, 1, 0, 0), 0);
        EXPECT_EQ(received(WERT_ANFORDERN), f.anfragen);
        EXPECT_EQ(received(PARA_GRP_D_TO_MC), f.waehler);
        EXPECT_EQ(lastDrEinheit[nrAktA], lastdruck ? 4 : 0);
        EXPECT_EQ(lastDrBenEing[nrAktA][0], lastdruck ? 8 : 5);
        // Three outcomes: 7 is the preset left alone without load pressure, 6 the card's own
        // second set, and 8 the first set copied on an older card.
        const int zweiter = !lastdruck ? 7 : f.stufe >= '7' ? 6 : 8; // an older card's one set twice
        EXPECT_EQ(lastDrBenEing[nrAktA][1], zweiter);
        EXPECT_EQ(karte().strayPositions(), 0);
    }
}

TEST_F(Gruppenlesen, ControllerSetsLandWhereTheCardSays)
{
    // The raw 16 is placed in set 1 only; times 0.125 it becomes 2.0.
    aufKarteSetzen(0, 0xD4, 0x21, "16", 1);
    // Switches the set on the card behind the program's back, while regParGruppe still says 0. The
    // cast needs the wired card to be a ModelCard, as it is in this fixture.
    link.emu.withCard(emu::Emulator::WIRED,
                      [](emu::Card &c) { static_cast<emu::ModelCard &>(c).writeValue(0, 0xC4, 0x20, "1"); });
    regParGruppe = 0;
    // The first of the two values, at 0x20, is the card's set number, and it decides where the
    // second is stored. Going by the program's own 0 would put the value into the wrong set.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_E_TO_PC, 2, 0x20, 0), 0);
    EXPECT_EQ(regParGruppe, 1);
    EXPECT_DOUBLE_EQ(stellVer[nrAktA][1], 2.0);

    // A selector write that does not arrive: the echo differs, the whole group again.
    link.emu.clearLog();
    // Three lost echoes make the selector write fail, so a resynchronisation is needed. Going on
    // without the repeat could store one set's values under the other.
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = PARA_GRP_E_TO_MC, .times = 3});
    aufKarteSetzen(0, 0xD4, 0x21, "8", 0);
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_E_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(RESYNC_ABBRUCH), 1);
    EXPECT_DOUBLE_EQ(stellVer[nrAktA][0], 1.0);
    EXPECT_DOUBLE_EQ(stellVer[nrAktA][1], 2.0);
    // The whole group visits both sets, yet afterwards the chosen set is again the one the card
    // had.
    EXPECT_EQ(regParGruppe, 1);
}

TEST_F(Gruppenlesen, OldControllerGroupHasNoSelector)
{
    karteTauschen(emu::cardSpec("QM4RR", '3'));
    // In this layout 0x20 already holds a controller value, not a set number. Taken as a number,
    // 24 would name a set that does not exist; as a value it is 24 times 0.125, or 3.0.
    aufKarteSetzen(0, 0xD4, 0x20, "24"); // the first value of the old layout
    regParGruppe = 1;
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_E_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(received(PARA_GRP_E_TO_MC), 0);
    EXPECT_DOUBLE_EQ(stellVer[nrAktA][0], 3.0);
    EXPECT_DOUBLE_EQ(stellVer[nrAktA][1], 3.0) << "set 0 copied";
    // With one set only, the choice of set 1 made before the read cannot stand.
    EXPECT_EQ(regParGruppe, 0);
    EXPECT_EQ(karte().strayPositions(), 0);
}

TEST_F(Gruppenlesen, PressureControllerScalesByTheCardType)
{
    karteTauschen(emu::cardSpec("QM4KL", '5'));
    // Group Q is read alone, so the scales normally taken from group D are preset here, with
    // different values to tell which one was used.
    istAufl[nrAktA] = 0.5;
    lastDrAufl[nrAktA] = {0.1, 0.2};
    aufKarteSetzen(0, 0xDF, 0x21, "7", 0);
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_Q_TO_PC, 1, 0, 0), 0);
    // 7 times istAufl 0.5 on this card; on the QM4KK below, the same raw 7 is scaled with
    // lastDrAufl of set 0, 0.1, to 0.7.
    EXPECT_DOUBLE_EQ(drRegBereich[nrAktA][0], 3.5);
    EXPECT_EQ(drRegParGruppe, 0);
    karteTauschen(emu::cardSpec("QM4KK", '5'));
    // The swap puts in a new card, so the raw value has to be placed on it again.
    aufKarteSetzen(0, 0xDF, 0x21, "7", 0);
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_Q_TO_PC, 1, 0, 0), 0);
    EXPECT_DOUBLE_EQ(drRegBereich[nrAktA][0], 0.7);
    karteTauschen(emu::cardSpec("QM4KG", '9'));
    link.emu.clearLog();
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_Q_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(befehle(0xD0, 0xDF), "") << "no pressure controller on this card";
}

TEST_F(Gruppenlesen, DigitalImages)
{
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_K_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(digEin[0], "01010101010101010110101010");
    EXPECT_EQ(digEin[0].sv().size(), 26u);
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_M_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(digAus[0], "10101001010101");
    link.emu.clearLog();
    // A group the card does not need is passed over without a request, and the result is still 0.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_L_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(befehle(0xD0, 0xDF), "") << "group L is read only from older cards";

    karteTauschen(emu::cardSpec("QM430", '5'));
    link.emu.clearLog();
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_K_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(befehle(0xD0, 0xDF), "D9 DA") << "inputs 10..18 follow in group L";
    // The first nine characters come from group K and the next nine from L; both must land in the
    // one image without a gap.
    EXPECT_EQ(digEin[0].sv().substr(0, 18), "010101010101010101");
}

// A change announced during a step goes to the network poll, which settles
// it (here: no master configured, so it warns); a change still pending after
// the poll (latched) stops the read of the slave.
TEST_F(Gruppenlesen, ANetworkSlaveWithAPendingChangeIsNotReadAndSaysSo)
{
    struct Fall {
        const char *name;
        bool angekuendigt; // announced by the card, else latched before
        int ergebnis;
        const char *befehle;
    };
    const Fall faelle[] = {
        {"announced, settled by the poll", true, 0, "D8 D9"},
        {"latched", false, UEBERTRAGUNG_UNVOLLSTAENDIG, "D8"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        netzBetrieb = netzOnline = 1;
        hwKonfig[0][12] = '1';
        // Different from what a completed step would store, so an unchanged 5 shows that no value
        // was exchanged.
        cref[nrAktA] = 5;
        link.emu.clearLog();
        if (f.angekuendigt) {
            // Nothing is pending at the start; the change arrives only with the card's status
            // during the transfer.
            statusZeichen[SZ_NETZ_MELDUNG] = '0';
            link.emu.setStatusPrefix(0x12);
            Meldungsmitschrift::antworten({ANTWORT_OK}); // the poll finds no master configured
        } else {
            // Here the change is already latched when the read starts, so the poll does not settle
            // it.
            statusZeichen[SZ_NETZ_MELDUNG] = '2';
        }
        // Two groups are requested, so the second command shows whether the read went on after the
        // step that saw the change.
        EXPECT_EQ(WERTE_LESEN(PARA_GRP_I_TO_PC, 2, 0, 0), f.ergebnis);
        EXPECT_EQ(cref[nrAktA], 5) << "the step that saw the change exchanged no values";
        EXPECT_EQ(befehle(0xD0, 0xDF), f.befehle) << "group N is asked only once settled";
    }
}

// A card that names a set outside 0..1 does not choose where values go.
TEST_F(Gruppenlesen, SetsOutsideTheirRangeIndexNothing)
{
    // The plain Card stores whatever it is given, which lets it answer with set number 7.
    link.emu.setCard(std::make_unique<emu::Card>(0));
    link.emu.setValue(0, 0, 0xD4, 0x20, "7");
    link.emu.setValue(0, 0, 0xD4, 0x21, "40");
    stellVer[nrAktA] = {1.0, 1.0};
    Meldungsmitschrift::antworten({ANTWORT_OK});
    // The set number is refused before the value behind it is stored; otherwise the raw 40 would
    // appear as 5.0 in one of the sets.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_E_TO_PC, 2, 0x20, 0), 1);
    EXPECT_EQ(regParGruppe, 0);
    EXPECT_EQ(stellVer[nrAktA][0], 1.0);
    EXPECT_EQ(stellVer[nrAktA][1], 1.0);

    // The refusal above broke the card off, so the link is opened again and the level and card
    // type are restored by hand before the next read.
    onlineFlag[0] = '1';
    ASSERT_EQ(OPEN_COM(1), 0);
    kommStufe[0] = ';'; // as before the break-off
    kartentypNr[0] = '5';
    // A negative number is the other side of the range and must be refused just like one that is
    // too large.
    link.emu.setValue(0, 0, 0xDF, 0x20, "-3");
    link.emu.setValue(0, 0, 0xDF, 0x21, "40");
    drRegBereich[nrAktA] = {1.0, 1.0};
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_Q_TO_PC, 3, 0x20, 0), 1);
    EXPECT_EQ(drRegParGruppe, 0);
    EXPECT_EQ(drRegBereich[nrAktA][0], 1.0);
}

// The progress steps of an all-groups read as the pop-up is asked for
// them: the bar's count, and how many recording channels the card was
// asked for by then; Cancel is pressed at the step taken after the
// channel named (-1 never).
struct Fortschrittsprobe {
    // The hook is a plain function without an object, so its records and settings are static. They
    // outlive a read and have to be reset before the next one.
    static inline std::vector<std::pair<int, int>> schritte;
    static inline int abbrechenNach = -1;
    static inline const EmulatorPort *link = nullptr;
    static int haken(std::string_view, int done, int, int step)
    {
        // Only the progress steps are recorded; any other call is answered with 0, which lets the
        // read go on.
        if (step != FORTSCHRITT_STAND)
            return 0;
        // Channels are counted from the log of sent bytes, so the count starts at the last
        // clearLog.
        const std::string an = link->emu.fromPc();
        const int kanaele = static_cast<int>(std::count(an.begin(), an.end(), static_cast<char>(PARA_GRP_O_TO_PC)));
        schritte.emplace_back(done, kanaele);
        // Channels count from 0 and requests from 1: to cancel after channel 1, the hook answers 1
        // once two requests have gone out.
        return abbrechenNach >= 0 && kanaele == abbrechenNach + 1 ? 1 : 0;
    }
};

// The recording group is read channel by channel, and each channel's read
// is a step of the bar; Cancel at one ends the read after that channel,
// which is not stored.
TEST_F(Gruppenlesen, TheRecordingChannelsStepTheBarAndCancelEndsAfterOne)
{
    for (int k = 0; k < 6; ++k)
        aufKarteSetzen(0, PARA_GRP_O_TO_PC, 0x22, std::to_string(10 + k), k); // sigAufzTyp
    // The hook is global, so the former one is kept and put back after the second read.
    const auto vorher = linkHaken.fortschritt;
    linkHaken.fortschritt = Fortschrittsprobe::haken;
    Fortschrittsprobe::link = &link;
    Fortschrittsprobe::schritte.clear();
    Fortschrittsprobe::abbrechenNach = -1;
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 0), 0);
    const auto &s = Fortschrittsprobe::schritte;
    for (int k = 1; k <= 6; ++k) {
        const auto n = std::count_if(s.begin(), s.end(), [k](auto p) { return p.second == k; });
        if (k < 6)
            EXPECT_EQ(n, 1) << "one step after channel " << k - 1;
        else
            EXPECT_GE(n, 2) << "one after the last channel and the group's";
    }
    // The counts must run 0, 1, 2 and so on; a step that did not move the bar or moved it twice
    // would break the row.
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].first, static_cast<int>(i)) << "the bar counts every step";
    EXPECT_LE(static_cast<int>(s.size()), 20) << "within the total";
    EXPECT_EQ(sigAufzTyp[5], 15);

    // Zeroed so that the 10 and the 0 checked below can only come from the cancelled read.
    for (int k = 0; k < 6; ++k)
        sigAufzTyp[static_cast<std::size_t>(k)] = 0;
    // Without this the six requests of the first read would still be counted, and the hook would
    // never see exactly two.
    link.emu.clearLog();
    Fortschrittsprobe::schritte.clear();
    Fortschrittsprobe::abbrechenNach = 1;
    // Cancel has a result of its own, 2, apart from 0 for success and 1 for a failed transfer.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 0), 2);
    linkHaken.fortschritt = vorher;
    EXPECT_EQ(received(PARA_GRP_O_TO_PC), 2) << "no channel after it";
    EXPECT_EQ(sigAufzTyp[0], 10) << "the channel before is stored";
    EXPECT_EQ(sigAufzTyp[1], 0) << "the cancelled channel is not";
    const std::string an = fromPc();
    // The search starts at the last channel request, so an MC_OFF sent before it does not count.
    EXPECT_EQ(an.find(static_cast<char>(MC_OFF), an.rfind(static_cast<char>(PARA_GRP_O_TO_PC))),
              std::string::npos)
        << "no MC_OFF after Cancel";
}

} // namespace
