// The command/actual signal dialog in a network: OK fits the drive limits
// of an axis on another card than the current one, and each card stores
// what it got, the fitted card its limits and the current card its edits.
#include "analysis/Aufzpuffer.h"
#include "communication/Achswechsel.h"
#include "communication/Linkglobals.h"
#include "dialogs/Signale.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Netzstrecke.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace signalenetz_test
{

constexpr int MASTER = 0, KNOTEN = 2;

class SignaleNetz : public Netzstrecke
{
  protected:
    SignaleNetz() : Netzstrecke(spannungseingaenge()) {}
    void SetUp() override
    {
        Netzstrecke::SetUp();
        sprache = 0;
        aufzStatus = 0;
        drIstGruppe = 0;
        datenGeaendert.fill('0');
        for (int slot : {0, 2, 5}) {
            regzufkt[slot][0] = '0';
            for (int a = 0; a < 2; ++a)
                achseEinrichten(std::size_t(NR_NETZ_ACHSE(slot, a, 0)), a);
        }
        nrAktA = NR_NETZ_ACHSE(MASTER, 0, 0);
        ASSERT_GE(ACHS_WECHSEL(0), 0);
        link.emu.clearLog();
    }
    void TearDown() override
    {
        sprache = 0;
        Netzstrecke::TearDown();
    }
    // An analog actual value on an input of volts, each axis its own.
    static void achseEinrichten(std::size_t n, int a)
    {
        wegEinheit[n] = 1;
        sollSigTyp[n] = 7;
        sollBenEing[n] = 0;
        sollAufl[n] = 0.01;
        istSigTyp[n] = 5;
        istBenEing[n] = 2 + 2 * a;
        istAufl[n] = 0.01;
        offsetMesssys[n] = 0;
        lastDrEinheit[n] = 0;
        lastDrMessart[n] = 0;
        lastDrZylV[n] = 1;
        abesch[n] = agesch[n] = 1;
        for (int s = 0; s < 2; ++s) {
            lastDrSigTyp[n][std::size_t(s)] = 9;
            lastDrBenEing[n][std::size_t(s)] = a == 0 ? 1 + 2 * s : 6 + s;
            lastDrAufl[n][std::size_t(s)] = 1;
            lastDrOffset[n][std::size_t(s)] = 0;
        }
        achsname[n] = "<<DEFAULT>>";
    }
    int speicherungen(int slot)
    {
        int n = -1;
        link.emu.withCard(slot, [&](emu::Card &c) { n = c.eepromStores; });
        return n;
    }
};

TEST_F(SignaleNetz, OkStoresOnTheFittedCardAndOnTheCurrentOne)
{
    const auto knotenAchse = std::size_t(NR_NETZ_ACHSE(KNOTEN, 0, 0));
    abesch[knotenAchse] = 100; // above 1270 x 0.01
    ScriptAnswers({Press("OK_TASTE"), FRAGE_OK});
    SOLLISTKONF();
    EXPECT_LT(abesch[knotenAchse], 100) << "fitted to the drive limits";
    EXPECT_EQ(speicherungen(KNOTEN), 1) << "node 2 stores its fitted limits";
    EXPECT_EQ(speicherungen(MASTER), 1) << "the current card stores its edits";
    EXPECT_EQ(speicherungen(5), 0) << "nothing written to node 5";
    EXPECT_EQ(nrAktA, NR_NETZ_ACHSE(MASTER, 0, 0));
    EXPECT_EQ(link.emu.addressedNode(), MASTER) << "the link back on the current card";
}

} // namespace signalenetz_test
