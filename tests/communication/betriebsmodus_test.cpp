// The operating modes of a card: the transition table, the steps of a
// switch on the wire, the card's own mode on the emulator, and the guarded
// entries with their refusals.
#include "analysis/Vorgabewerte.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Werttext.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "tests/support/Basislagen.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Meldungsmitschrift.h"
#include "tests/support/Schreibrahmen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr const char *automatikBild = AUTOMATIKBILD;

// Fixture for mode switches on a card that starts in automatic. betriebsModus holds the program's
// view as a digit per card, while kartenModus() asks the emulated card, so a test can compare
// both. gespeichert is the input image that a return to automatic puts back.
class Betriebsmodus : public Automatiklage<Kartenleitung>
{
  protected:
    explicit Betriebsmodus(emu::CardSpec spec = emu::cardSpec("QM4KK", ';'))
        : Automatiklage<Kartenleitung>(std::move(spec))
    {
    }
    // The images written to the card, in order.
    std::vector<std::string> bilder() const
    {
        // Collects the first value of each image frame since the log was last cleared. Frames
        // without values are skipped, because werte[0] would not exist.
        std::vector<std::string> b;
        for (const Schreibrahmen &r : SCHREIBRAHMEN(fromPc()))
            if (r.befehl == PARA_GRP_K_TO_MC && !r.werte.empty())
                b.push_back(r.werte[0].second);
        return b;
    }
    emu::Mode kartenModus() { return karte().modes().mode(); }

    Meldungsmitschrift meldungen;
};

TEST_F(Betriebsmodus, OnlyTheTablesTransitionsAreMade)
{
    // [requested][current]
    const bool erlaubt[6][6] = {
        {true, true, true, true, true, true},      {true, false, false, false, false, false},
        {true, false, false, false, false, true}, {true, false, false, false, true, false},
        {true, false, false, true, false, false}, {true, false, true, false, false, false},
    };
    // Tries the 21 refused pairs; the allowed ones are skipped here. Automatic can be reached from
    // every mode, open loop from automatic alone, and the two manual modes and the two test modes
    // each swap within their pair.
    for (int soll = 0; soll < 6; ++soll)
        for (int jetzt = 0; jetzt < 6; ++jetzt) {
            SCOPED_TRACE(testing::Message() << jetzt << " -> " << soll);
            if (erlaubt[soll][jetzt])
                continue;
            betriebsModus[0] = static_cast<char>('0' + jetzt);
            EXPECT_EQ(MODUS_WECHSEL(soll, gespeichert, 0), 0);
            EXPECT_EQ(fromPc(), "");
            EXPECT_EQ(betriebsModus[0], '0' + jetzt);
        }
    // An unknown mode gives -1, while a known but refused one gives 0.
    EXPECT_EQ(MODUS_WECHSEL(6, gespeichert, 0), -1);
    onlineFlag[0] = '0';
    // Automatic to mode 2 is allowed by the table, so the off-line flag alone stops this switch.
    betriebsModus[0] = '0';
    EXPECT_EQ(MODUS_WECHSEL(2, gespeichert, 0), 0) << "off line";
    EXPECT_EQ(fromPc(), "");
}

TEST_F(Betriebsmodus, ResetThenTestTravelAndBack)
{
    betriebsModus.fill('4');
    // With 1 as last argument nothing is sent and mode 3 is not entered; the modes of all cards go
    // back to '0'.
    EXPECT_EQ(MODUS_WECHSEL(3, gespeichert, 1), 1);
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(betriebsModus[5], '0');

    EXPECT_EQ(MODUS_WECHSEL(MODUS_TEST_EINZEL, gespeichert, 0), 1);
    EXPECT_EQ(betriebsModus[0], '3');
    EXPECT_EQ(SCHREIBRAHMEN_TEXT(fromPc(), 0xB4, 0xB4), "B4 23=-5") << "the test control mode";
    EXPECT_EQ(kartenModus(), emu::Mode::TestSingle);
    // The enable is off through the whole switch and back at its end.
    const std::vector<std::string> b = bilder();
    ASSERT_EQ(b.size(), 3u);
    // Position 0 is the enable: 0 in the first two images and 1 in the third, which otherwise
    // equals the second.
    EXPECT_EQ(b[0], "012112222222222222");
    EXPECT_EQ(b[1], "002112222000210222") << "manual image, single axis, stop on";
    EXPECT_EQ(b[2], "102112222000210222");

    link.emu.clearLog();
    EXPECT_EQ(MODUS_WECHSEL(MODUS_TEST_GLEICHLAUF, gespeichert, 0), 1) << "single axis and synchronism swap";
    EXPECT_EQ(kartenModus(), emu::Mode::TestSync);
    EXPECT_EQ(MODUS_WECHSEL(MODUS_AUTOMATIK, gespeichert, 0), 1);
    EXPECT_EQ(digEin[0].sv(), automatikBild) << "the saved image again";
    EXPECT_EQ(kartenModus(), emu::Mode::Automatic);
    // The log still contains the swap from single axis to synchronism. A single write to B4
    // therefore shows that the swap left the test control mode alone and the return to automatic
    // set it to 0.
    EXPECT_EQ(SCHREIBRAHMEN_TEXT(fromPc(), 0xB4, 0xB4), "B4 23=0");
}

TEST_F(Betriebsmodus, OpenLoopSwitchesEveryAxisOfTheCard)
{
    struct Fall {
        char stufe;
        std::string rahmen;
    };
    // The three switch-offs are written for the first axis, C1 21=1 addresses the second, they are
    // repeated there, and C1 21=0 returns to the start. At stage '8' a CC frame precedes each
    // group.
    const Fall faelle[] = {
        {';', "B4 20=0 21=0 22=0 | C1 21=1 | B4 20=0 21=0 22=0 | C1 21=0"},
        {'8', "CC 20=0 | B4 20=0 21=0 22=0 | C1 21=1 | CC 20=0 | B4 20=0 21=0 22=0 | C1 21=0"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.stufe);
        karteTauschen(emu::cardSpec("QM4KK", f.stufe));
        // Each pass starts again on card 0, axis 0, because the globals still hold the state of
        // the previous card.
        gewaehlteKarte = 0;
        gewaehlteAchse = 0;
        achse(0);
        digEinGesendet = "";
        link.emu.clearLog();
        EXPECT_EQ(MODUS_WECHSEL(MODUS_OPEN_LOOP, gespeichert, 0), 1);
        EXPECT_EQ(SCHREIBRAHMEN_TEXT(fromPc(), 0xB4, 0xCC).find("C9") == std::string::npos, false);
        // The image frames are left out, so what remains is the order of the other writes.
        std::string ohneBild;
        for (const Schreibrahmen &r : SCHREIBRAHMEN(fromPc()))
            if (r.befehl != PARA_GRP_K_TO_MC)
                ohneBild += (ohneBild.empty() ? "" : " | ") + r.text();
        EXPECT_EQ(ohneBild, f.rahmen);
        EXPECT_EQ(nrAktA, 0) << "the start axis addressed again";
        EXPECT_EQ(reglerEin[0], 0);
        EXPECT_EQ(reglerEin[1], 0);
        // The stages are compared as characters, and ';' comes after '9', so it ranks above '8'
        // and '6'.
        if (f.stufe >= '6') {
            EXPECT_EQ(kartenModus(), emu::Mode::OpenLoop);
        }
        link.emu.clearLog();
        EXPECT_EQ(MODUS_WECHSEL(MODUS_AUTOMATIK, gespeichert, 0), 1);
        // The return to automatic must release the valves of both axes, not just of the one
        // addressed.
        EXPECT_EQ(magfrei[0], 1);
        EXPECT_EQ(magfrei[1], 1);
    }
}

TEST_F(Betriebsmodus, TheManualImageByCardType)
{
    digEin[0] = "111112222111111222";
    gespeichert = digEin;
    kartentypNr[0] = '8';
    EXPECT_EQ(MODUS_WECHSEL(MODUS_HAND_EINZEL, gespeichert, 0), 1);
    // Compared with the image before, positions 3 and 4 go to 0 for this card type, while type '4'
    // below keeps them at 1. Position 13 is 1 for a single axis and 0 for synchronism. Positions
    // holding 2 stay as they are.
    EXPECT_EQ(digEin[0].sv(), "101002222000110222") << "start pulse and stop off";
    // Going through automatic restores the saved image, so the second card type starts from the
    // same inputs as the first.
    EXPECT_EQ(MODUS_WECHSEL(MODUS_AUTOMATIK, gespeichert, 0), 1);
    kartentypNr[0] = '4';
    EXPECT_EQ(MODUS_WECHSEL(MODUS_HAND_GLEICHLAUF, gespeichert, 0), 1);
    EXPECT_EQ(digEin[0].sv(), "101112222000100222") << "stop on, the start pulse as it was";
    EXPECT_EQ(kartenModus(), emu::Mode::ManualSync);
}

TEST_F(Betriebsmodus, TheCardRefusesWhatItsTableDoesNotAllow)
{
    ASSERT_EQ(MODUS_WECHSEL(MODUS_HAND_EINZEL, gespeichert, 0), 1);
    link.emu.clearLog();
    EXPECT_EQ(MODUS_WECHSEL(MODUS_OPEN_LOOP, gespeichert, 0), 0) << "refused by the program first";
    EXPECT_EQ(fromPc(), "");

    // Straight on the wire, the card refuses the valve switch-off in manual operation.
    EXPECT_EQ(link.openTransfer(PRESET_TO_MC), true);
    // Writing on the link directly bypasses MODUS_WECHSEL, so the answer comes from the card's own
    // table.
    EXPECT_EQ(link.writeValue(0x22, "0"), "?");
    EXPECT_NE(aufKarte(0, 0xB4, 0x22), std::string("0")) << "not stored";
    // One refusal in all, since the switch refused by the program never reached the card.
    EXPECT_EQ(karte().modes().refusals(), 1);
    EXPECT_EQ(kartenModus(), emu::Mode::ManualSingle);
}

TEST_F(Betriebsmodus, ACardThatDropsOffKeepsAutomatic)
{
    // Deaf after the first image write.
    link.emu.setFaults({{.kind = emu::FaultKind::Silence, .times = -1, .param = 40}});
    // The reply must be queued before the call, because the lost card raises a message during the
    // switch.
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(MODUS_WECHSEL(MODUS_HAND_EINZEL, gespeichert, 0), 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(betriebsModus[0], '0') << "not stored for a card that is gone";
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_EQ(Meldungsmitschrift::letzte()->icon, 5);
}

TEST_F(Betriebsmodus, TheGuardedEntriesRefuseWithTheirMessage)
{
    struct Fall {
        const char *name;
        int modus;
        bool openLoop;
        char online, hardware;
        int netzBetriebWahl;
        const char *meldung; // part of the message, nullptr none
    };
    const Fall faelle[] = {
        {"manual, card off line", 2, false, '0', '0', 0, "mit der gewählten Achse"},
        {"manual, network chosen, not connected", 5, false, '1', '0', 1, "mit dem Master QM4"},
        {"manual on slave hardware", 2, false, '1', '1', 0, "Der Handbetrieb ist nur"},
        {"open loop, card off line", 1, true, '0', '0', 0, "mit der gewählten Achse"},
        {"open loop on slave hardware", 1, true, '1', '1', 0, "Die Ventilbetätigung"},
        {"open loop off, card off line: silent", 0, true, '0', '0', 0, nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Every pass sets all three conditions, so no case inherits anything from the one before.
        onlineFlag[0] = f.online;
        hwKonfig[0][12] = f.hardware;
        netzBetrieb = f.netzBetriebWahl;
        // Without this the silent case would still find the message of the case before it.
        Meldungsmitschrift::leeren();
        if (f.meldung)
            Meldungsmitschrift::antworten({ANTWORT_OK});
        link.emu.clearLog();
        const int r = f.openLoop ? OPENLOOP_EIN_AUS(f.modus, gespeichert, 1) : HAND_EINRICHTEN_EIN_AUS(f.modus, gespeichert);
        // These entries return 1 for a refusal, even a silent one, whereas MODUS_WECHSEL returns 1
        // for a switch carried out.
        EXPECT_EQ(r, 1);
        EXPECT_EQ(fromPc(), "");
        if (f.meldung) {
            ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
            EXPECT_NE(Meldungsmitschrift::letzte()->text.find(f.meldung), std::string::npos) << Meldungsmitschrift::letzte()->text;
        } else {
            EXPECT_EQ(Meldungsmitschrift::letzte(), nullptr);
        }
    }
    // The conditions are put back first, so the -2 below comes from the mode alone: each entry
    // rejects a mode that belongs to the other.
    netzBetrieb = 0;
    hwKonfig[0][12] = '0';
    onlineFlag[0] = '1';
    EXPECT_EQ(HAND_EINRICHTEN_EIN_AUS(1, gespeichert), -2);
    EXPECT_EQ(OPENLOOP_EIN_AUS(2, gespeichert, 0), -2);
}

TEST_F(Betriebsmodus, ManualSingleAxisNamesTheAxisInTheImage)
{
    achse(1);
    EXPECT_EQ(HAND_EINRICHTEN_EIN_AUS(MODUS_HAND_EINZEL, gespeichert), 0);
    EXPECT_EQ(betriebsModus[0], '2');
    // Position 8 carries the number of the chosen axis, here 1, both in the program's image and in
    // the last one sent.
    EXPECT_EQ(digEin[0][8], '1');
    EXPECT_EQ(bilder().back()[8], '1');
    EXPECT_EQ(nrAktA, 1);
    // The guards let the call pass, but the table has no way from manual to open loop. The result
    // 0 therefore does not prove a switch; the mode has to be checked.
    EXPECT_EQ(OPENLOOP_EIN_AUS(1, gespeichert, 1), 0) << "carried out, the switch itself refused";
    EXPECT_EQ(betriebsModus[0], '2');
    EXPECT_EQ(HAND_EINRICHTEN_EIN_AUS(MODUS_AUTOMATIK, gespeichert), 0);
    EXPECT_EQ(betriebsModus[0], '0');
}

} // namespace
