// The descriptor lists and the progress pop-up of their read.
#include "communication/Befehle.h"
#include "analysis/Analysekanal.h"
#include "communication/Gruppelesen.h"
#include "parameter/Kartendaten.h"
#include "tests/communication/Deskriptorlage.h"
#include "tests/support/KartenStrecke.h"

#include <gtest/gtest.h>

namespace
{

using namespace uitest;

using Deskriptoren = DeskriptorLage<KartenStrecke>;

// The pop-up exists only while the read runs, so its answer is scripted beforehand.
TEST_F(Deskriptoren, CancelOnTheProgressPopUpEmptiesTheListQuietly)
{
    liste(ANALYSE_CONFIG_TO_PC, kanaele(5, 4));
    ScriptAnswers({Press("ABBR").On("P_STATUS")});
    WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    // A cancelled read leaves count 0 and flag '0', so the list stays marked as not read, and it
    // raises no message about faulty data.
    EXPECT_EQ(anzAnalyseKanal[0], 0);
    EXPECT_EQ(analyseKanalGelesen[0], '0');
    EXPECT_EQ(LastMessage(), nullptr);
    EXPECT_EQ(TopPopup(), 0) << "the progress pop-up is gone";
}

} // namespace
