// The wired card with the window harness around it.
#include "tests/support/KartenStrecke.h"

void KartenStrecke::SetUp()
{
    uitest::ResetUi();
    Kartenleitung::SetUp();
}

void KartenStrecke::TearDown()
{
    Kartenleitung::TearDown();
    EXPECT_EQ(uitest::PendingAnswers(), 0) << "scripted answers left over";
    uitest::ResetUi();
}
