// Finding a card with the windows around it: nothing shown on the way, the
// transfer progress pop-up, and a network behind a master card.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Verbindung.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "platform/Serial.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "tests/communication/Verbindungslage.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kartenstart.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace uitest;

// Runs the shared card set-up over KartenStrecke, so messages are scripted and read back as
// windows. The second constructor lets a derived fixture bring its own emulator settings.
class Verbindung : public VerbindungsLage<KartenStrecke>
{
  protected:
    Verbindung() = default;
    explicit Verbindung(emu::EmulatorSettings s) : VerbindungsLage(std::move(s)) {}
};

TEST_F(Verbindung, ACardAtAnotherRateIsFoundAndIdentified)
{
    // Card and PC start at different rates, so the first rate cannot succeed; the search has to
    // leave the rate it found in baudrate.
    link.emu.setCardBaud(19200);
    baudrate = 9600;
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), KARTE_BEREIT);
    EXPECT_EQ(baudrate, 19200);
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(kartentyp[0], "QM4KK");
    EXPECT_EQ(kartentypNr[0], '4');
    EXPECT_EQ(anzDigEin[0], 26);
    EXPECT_EQ(softwareVersion[0], "V1.8");
    EXPECT_EQ(kommStufe[0], ';');
    EXPECT_EQ(versionNr[0], ';');
    EXPECT_EQ(hwKonfig[0].sv(), emu::LARGE_IO_HW_CONFIG) << "the card's own";
    EXPECT_EQ(anzHwAchsen[0], 2);
    // A successful search must stay silent, even though it had to change the rate on the way.
    EXPECT_EQ(ShownWindows().size(), 0u) << "nothing to tell";
}

TEST_F(Verbindung, ATransferProgressOfTwoThirds)
{
    // The pop-up must be opened before its state is set. Two of three steps are 200 / 3 = 66.67
    // per cent, shown as 66 because the fraction is cut off, not rounded.
    STATUS_UEBERTRAGUNG("Test", 0, 3, FORTSCHRITT_OEFFNEN);
    EXPECT_EQ(STATUS_UEBERTRAGUNG("Test", 2, 3, FORTSCHRITT_STAND), 0);
    int v = -1;
    GetCtrlVal(panel_P_STATUS, P_STATUS_PROZENT, &v);
    EXPECT_EQ(v, 66);
    STATUS_UEBERTRAGUNG("Test", 0, 0, FORTSCHRITT_SCHLIESSEN);
    // Opened this way the pop-up has no visible cancel button and a height of 130. The variables
    // below start at values other than the expected ones, so a read that changes nothing cannot
    // pass.
    STATUS_UEBERTRAGUNG("Test", 0, 0, FORTSCHRITT_OHNE_ABBRUCH);
    int hoehe = 0, sichtbar = 1;
    GetPanelAttribute(panel_P_STATUS, Attr::Height, &hoehe);
    GetCtrlAttribute(panel_P_STATUS, P_STATUS_ABBR, Attr::Visible, &sichtbar);
    EXPECT_EQ(hoehe, 130);
    EXPECT_EQ(sichtbar, 0);
    STATUS_UEBERTRAGUNG("Test", 0, 0, FORTSCHRITT_SCHLIESSEN);
}

// --- A network behind a master card ------------------------------------------------------

class Netz : public Verbindung
{
  protected:
    Netz() : Verbindung(MODELLNETZ()) {}
    // The PC's network: master in slot 0, nodes in 2 and 5.
    static void netzBetriebEin()
    {
        netzBetrieb = 1;
        // The position in the string is the slot: characters 0, 2 and 5 are set, the same slots
        // that get their axes below.
        netzKonfig = "30200200000000000";
        for (int slot : {0, 2, 5}) {
            anzHwAchsen[slot] = 2;
            achsAktiv[slot] = 3;
        }
        // Comes after the slots are filled in; NR_NETZ_ACHSE is asked for an axis number only
        // after this call.
        INIT_NETZ_ACHSEN();
    }
};

TEST_F(Netz, TheMasterIsAskedForItsOwnNetworkId)
{
    EXPECT_EQ(link.emu.addressedNode(), 0);
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), KARTE_BEREIT);
    EXPECT_EQ(kartentyp[0], "QM4KK") << "addressed directly it reports its plain type";
    EXPECT_EQ(hwKonfig[0][12], '2');
    // Between 0xC0 and 0xCF the PC sent a single command, C1, so no other card was addressed.
    EXPECT_EQ(befehle(0xC0, 0xCF), "C1") << "the wired card itself: -1";
}

TEST_F(Netz, ANodeIsReachedThroughTheMaster)
{
    // The network tables must stand before NR_NETZ_ACHSE can turn slot 5, axis 1 into a number.
    // ACHS_WECHSEL takes that number from nrAktA and resolves it back into QM4_nummer 5 and
    // nrAktiveAchse 1.
    netzBetriebEin();
    netzOnline = 1;
    for (int slot : {0, 2, 5})
        alsIdentifiziert(karte(slot).spec(), slot);
    aufKarteSetzen(1, PARA_GRP_C_TO_PC, 0x21, "44", 0, 5);
    nrAktA = NR_NETZ_ACHSE(5, 1, 0);
    // A negative number would index imin_A out of range further down, so the test stops here.
    ASSERT_GE(nrAktA, 0);
    EXPECT_EQ(ACHS_WECHSEL(0), 1);
    EXPECT_EQ(QM4_nummer, 5);
    EXPECT_EQ(nrAktiveAchse, 1);
    EXPECT_EQ(link.emu.addressedNode(), 5);
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_B_TO_PC, 1, 0, 0), 0) << "the card is the addressed one";
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_C_TO_PC, 1, 0, 0), 0);
    // The 44 stored on the node's card arrives as 22.0, half the raw number, which shows that the
    // value came from card 5 and was scaled.
    EXPECT_DOUBLE_EQ(imin_A[nrAktA], 22.0);
    // The node identified over the network.
    unbekannt(5);
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_IM_NETZ, 1), KARTE_BEREIT);
    EXPECT_EQ(kartentypNr[5], '4');
    // Character 12 is '1' for a node, where the master's configuration had '2'.
    EXPECT_EQ(hwKonfig[5][12], '1');
}

TEST_F(Netz, AnInvalidNetworkIdWhileConnected)
{
    netzOnline = 1;
    emu::CardSpec s = karte().spec();
    s.networkIdInvalid = true;
    karteSetzen(s);
    // The answer has to be queued first, because KOMMUNIKATION_TEST returns only after its message
    // has been answered.
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_IM_NETZ, 1), NETZADRESSE_FALSCH);
    EXPECT_NE(LastMessage()->text.find("Zuteilung der Netzwerkadressen"), std::string::npos);
}

TEST_F(Netz, AWiredCardWithAnInvalidAxisNumberEndsTheIdentification)
{
    // The wired card is changed in place, under withCard, so its type and configuration stay valid
    // and the axis number alone stops the identification.
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        c.axisCode = 0x7F; // the axis position answers its stored text
        static_cast<emu::ModelCard &>(c).setIn(0, PARA_GRP_B_TO_PC, 0x21, 0, "5");
    });
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), NETZADRESSE_FALSCH);
    EXPECT_EQ(LastMessage()->text,
              "Der unmittelbar angeschlossene Achsregler\nweist eine ungültige Achsnummer "
              "auf.\nNetzbetrieb nicht möglich !");
    EXPECT_EQ(onlineFlag[0], '0');
}

TEST_F(Netz, AMasterWhoseConfigurationSaysOtherwise)
{
    emu::CardSpec s = emu::networkCard(emu::cardSpec("QM4KK", '9'), true);
    // The card is still built as a network card, but character 12 is neither the master's '2' nor
    // the node's '1'. The contradiction ends in KEIN_MASTER.
    s.hwConfig[12] = 'X';
    karteSetzen(s);
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), KEIN_MASTER);
    EXPECT_NE(LastMessage()->text.find("gelesene Hardware-Konfiguration"), std::string::npos);
}

} // namespace
