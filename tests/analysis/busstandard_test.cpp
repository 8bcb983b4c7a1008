/*
 * Pins the built-in node-address ranges, baud rates and telegram types of the internal bus (index
 * 0) and the external bus (index 1), which has the wider range and the longer lists.
 */
#include "analysis/Busstandard.h"

#include <gtest/gtest.h>

namespace
{

TEST(Busstandard, DefaultListsOfBothBuses)
{
    const BusStandardListen &intern = busStandard[0];
    EXPECT_EQ(intern.adresseMin, 0);
    EXPECT_EQ(intern.adresseMax, 10);
    ASSERT_EQ(intern.baudraten.size(), 2u);
    EXPECT_EQ(intern.baudraten.front(), 9600);
    EXPECT_EQ(intern.baudraten.back(), 19200);
    EXPECT_TRUE(intern.telegramme.empty());

    const BusStandardListen &extern_ = busStandard[1];
    EXPECT_EQ(extern_.adresseMin, 0);
    EXPECT_EQ(extern_.adresseMax, 125);
    ASSERT_EQ(extern_.baudraten.size(), 10u);
    EXPECT_EQ(extern_.baudraten.front(), 9600);
    EXPECT_EQ(extern_.baudraten[2], 45450);
    EXPECT_EQ(extern_.baudraten[6], 1500000);
    EXPECT_EQ(extern_.baudraten.back(), 12000000);
    // The size is asserted first because reading an element past the end of a shorter list would
    // be undefined.
    ASSERT_EQ(extern_.telegramme.size(), 2u);
    EXPECT_EQ(extern_.telegramme[0], 1);
    EXPECT_EQ(extern_.telegramme[1], 2);
}

} // namespace
