#include "platform/Zeit.h"

#include <gtest/gtest.h>

#include <regex>

TEST(Zeit, DelayAdvancesTheTimer)
{
    double start = Timer();
    Delay(0.05);
    EXPECT_GE(Timer() - start, 0.049);
}

TEST(Zeit, DateIsMonthFirstAndTimeIsClockTime)
{
    EXPECT_TRUE(std::regex_match(DateStr(), std::regex(R"((0[1-9]|1[0-2])-[0-3][0-9]-[0-9]{4})")));
    EXPECT_TRUE(std::regex_match(TimeStr(), std::regex(R"([0-2][0-9]:[0-5][0-9]:[0-5][0-9])")));
}
