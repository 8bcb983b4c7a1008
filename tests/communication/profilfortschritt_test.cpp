// The profile transfer without windows: its popup goes through the link's
// hook, which without a shell shows nothing and never cancels, so the
// store still reaches the card and comes back whole.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/Profiluebertragung.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Basislagen.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Meldungsmitschrift.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class Profilfortschritt : public Profillage<Kartenleitung>
{
  protected:
    Meldungsmitschrift meldungen;
};

TEST_F(Profilfortschritt, WithoutAShellThePopupStaysClosedAndNeverCancels)
{
    int panel = 0;
    for (int schritt : {PROFIL_FENSTER_ZEIGEN_SENDEN, PROFIL_FENSTER_BALKEN, PROFIL_FENSTER_ABBRUCH,
                        PROFIL_FENSTER_SCHLIESSEN}) {
        EXPECT_EQ(linkHaken.profilFenster(&panel, schritt, 50), 0) << schritt;
        EXPECT_EQ(panel, 0) << schritt;
    }
}

TEST_F(Profilfortschritt, SentAndReadBackWithoutWindows)
{
    PROFIL_ANHAENGEN(0, {SATZ(12.5, 100, 200, 300, 0.5, 1), SATZ(-3.25, 50, 100, 150, 0, 0)});
    PROFIL_ANHAENGEN(5, {SATZ(1, 10, 20, 30, 1.25, 0)});
    const auto profil0 = PROFIL_INHALT(0), profil5 = PROFIL_INHALT(5);
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(1), 0);
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        EXPECT_EQ(c.profiles.mask(), 0x21);
        EXPECT_EQ(c.profiles.profiles[0].size(), 2u);
    });
    EXPECT_EQ(received(SAVE_TO_EEPROM), 1);

    INIT_PROFILE();
    EXPECT_EQ(UEBERTRAGUNG_PROFILE(0), 0);
    EXPECT_EQ(PROFIL_INHALT(0), profil0);
    EXPECT_EQ(PROFIL_INHALT(5), profil5);
    EXPECT_EQ(onlineFlag[0], '1');
    // Only the wait note of the card's store, and it is gone again.
    for (const GezeigteMeldung &m : Meldungsmitschrift::gezeigt())
        EXPECT_EQ(m.kind, -1) << m.text;
    EXPECT_EQ(Meldungsmitschrift::offeneNotizen(), 0);
}

} // namespace
