// The actual-value scaling aid, opened from the signal dialog against a
// card on the emulator: the axis in open loop while it is open and back
// in automatic on every way out, the drive words, the two captures, the
// resolution and offset written through their own addresses, and the
// rejections that start the capture again.
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "dialogs/Signale.h"
#include "emulator/LiveData.h"
#include "parameter/Parfile.h"
#include "platform/Zeit.h"
#include "resources/signale.h"
#include "tests/support/KartenStrecke.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

constexpr const char *FRAGE_OK = "TASTE_JA";

Answer ruhen()
{
    return Do([](int) { Delay(0.15); });
}

class Skalierhilfe : public KartenStrecke
{
  protected:
    void SetUp() override
    {
        KartenStrecke::SetUp();
        sprache = 0;
        nrAktA = 0;
        datenGeaendert.fill('0');
        for (int a = 0; a < 2; ++a) {
            wegEinheit[a] = 1;
            sollSigTyp[a] = 7;
            sollBenEing[a] = 0;
            sollAufl[a] = 0.1;
            istSigTyp[a] = 5;
            istBenEing[a] = 2 + 2 * a;
            istAufl[a] = 1;
            offsetMesssys[a] = 0;
            abesch[a] = agesch[a] = 1;
            for (int s = 0; s < 2; ++s) {
                lastDrSigTyp[a][s] = 9;
                lastDrBenEing[a][s] = a == 0 ? 1 + 2 * s : 6 + s;
                lastDrAufl[a][s] = 1;
            }
            achsname[a] = "<<DEFAULT>>";
        }
        // The image a card in automatic has: no input forced.
        digEin[0] = std::string(26, '2');
        aufKarteSetzen(0, 0xD3, ')', "0"); // the card holds the offset the program has
        aufKarteSetzen(0, 0xD3, '(', "1");
        link.emu.clearLog();
    }
    void TearDown() override
    {
        sprache = 0;
        KartenStrecke::TearDown();
    }
    // The card's actual position in raw units, as the axis stands.
    Answer stehtBei(long roh)
    {
        return Do([this, roh](int) {
            link.emu.setMeasured(emu::Emulator::WIRED, 0, emu::MEASURE_COMMAND, 3, std::to_string(roh));
        });
    }
    // The aid opened from the actual value of the signal dialog.
    static std::vector<Answer> oeffnen()
    {
        return {PickIndex("SIGART", 1), ruhen(), Press("SKAL_TASTE"), FRAGE_OK};
    }
    static std::vector<Answer> erfassen(const char *wert, const char *feld)
    {
        return {TypeInto(feld, wert), Do([feld](int p) { EXPECT_EQ(UserCommit(p, FindCtrlByName(p, feld)), 1); }),
                ruhen()};
    }
    int modusDerKarte() { return int(karte().modes().mode()); }
    Answer imOpenLoop()
    {
        return Do([this](int) {
            EXPECT_EQ(betriebsModus[0], '1') << "open loop while the aid is open";
            EXPECT_EQ(modusDerKarte(), int(emu::Mode::OpenLoop));
        });
    }
};

std::vector<Answer> operator+(std::vector<Answer> a, const std::vector<Answer> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Skalierhilfe, TwoPositionsGiveResolutionAndOffsetWrittenThroughTheirOwnAddresses)
{
    double aufl = 0, offset = 0;
    int notizArt = -100;
    ScriptAnswers(oeffnen() + std::vector<Answer>{stehtBei(1000), imOpenLoop()} + erfassen("0", "POS_IST1") +
                  std::vector<Answer>{stehtBei(3000)} + erfassen("1000", "POS_IST2") +
                  std::vector<Answer>{Press("BERECHNEN"), Do([&](int) { notizArt = LastMessage()->kind; }),
                                      MELDUNG_OK, ruhen(), Do([&](int p) {
                                          GetCtrlVal(p, P_EINGANG1_AUFL, &aufl);
                                          GetCtrlVal(p, P_EINGANG1_OFFSET, &offset);
                                      }),
                                      Press("OK_TASTE")});
    SOLLISTKONF();
    EXPECT_EQ(notizArt, 0) << "the note has OK only";
    EXPECT_NEAR(istAufl[0], 0.5, 1e-9) << "1000 display units over 2000 raw";
    EXPECT_NEAR(offsetMesssys[0], 500, 1e-9) << "3000 x 0.5 - 1000";
    EXPECT_NEAR(aufl, 0.5, 1e-9);
    EXPECT_NEAR(offset, 500, 1e-9);
    EXPECT_EQ(aufKarte(0, 0xD3, '('), "0.5");
    EXPECT_EQ(aufKarte(0, 0xD3, ')'), "1000") << "in card units of the new resolution";
    EXPECT_EQ(befehle(0xC6, 0xC6), "") << "group G '#' is another parameter on this card";
    EXPECT_EQ(betriebsModus[0], '0');
    EXPECT_EQ(modusDerKarte(), int(emu::Mode::Automatic));
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1');
}

} // namespace
