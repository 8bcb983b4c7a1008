// A card without an external bus, read and written against the emulator:
// the read leaves what the card did not send, the write leaves the PC's
// set showing no bus at all. A newer card says so in its configuration,
// an older one by the bus text "NULL".
#include "communication/Linkglobals.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "shell/Kartenlink.h"
#include "shell/Kartenprogramm.h"
#include "tests/support/KartenStrecke.h"

#include <gtest/gtest.h>

namespace
{

constexpr int EXTERN = 1;

class Kartenbus : public KartenStrecke, public ::testing::WithParamInterface<char>
{
  protected:
    Kartenbus() : KartenStrecke(emu::cardSpec("QM4KK", GetParam())) {}
    void SetUp() override
    {
        KartenStrecke::SetUp();
        uebertragungsModus = 2; // the whole set with the bus, no profiles
        achse(0);
        if (alt())
            aufKarteSetzen(0, 0xBB, 0x20, "NULL");
    }
    void TearDown() override
    {
        uebertragungsModus = 0;
        achsGelesen[0] = 0;
        KartenStrecke::TearDown();
    }
    static bool alt() { return GetParam() < '8'; }
    // A bus as an earlier card left it, and nothing of this card moved yet.
    static void frueherVorhanden()
    {
        b_adresse[0][EXTERN] = 7;
        b_baudRate[0][EXTERN] = 9600;
        telTyp() = 2;
        achsGelesen[0] = 0;
    }
    // The telegram type goes with the card's first axis.
    static int &telTyp() { return b_telTyp[static_cast<std::size_t>(NR_NETZ_ACHSE(0, 0, 0))][EXTERN]; }
};

TEST_P(Kartenbus, TheReadKeepsWhatItDidNotGetAndTheWriteShowsNoBus)
{
    frueherVorhanden();
    ASSERT_EQ(QM4_PARAMETER_LESEN(1), 0);
    if (alt()) {
        ASSERT_EQ(b_busTyp.sv(), "NULL");
    }
    EXPECT_EQ(b_adresse[0][EXTERN], -1);
    EXPECT_EQ(b_baudRate[0][EXTERN], alt() ? 9600 : 1) << "an older card's read keeps the baud rate";
    EXPECT_EQ(telTyp(), 2) << "the read keeps the telegram type";

    frueherVorhanden();
    ACHSREGLER_PARAMETRIEREN(1);
    EXPECT_EQ(b_adresse[0][EXTERN], -1);
    EXPECT_EQ(b_baudRate[0][EXTERN], 1);
    EXPECT_EQ(telTyp(), 0) << "the write shows no telegram type either";
    EXPECT_EQ(karte().strayReads(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stufen, Kartenbus, testing::Values(';', '5'),
                         [](const auto &info) { return info.param == ';' ? std::string("neu") : std::string("Stufe5"); });

} // namespace
