// The emulated modem as a real one behaves when its line drops: it says
// "NO CARRIER", on line or escaped to command mode, and in command mode it
// echoes every byte while echo is on.
#include "emulator/Modem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace emu;

namespace
{

// Feeds text to the modem, guard later than the byte before; what it sends back.
std::string tippen(Modem &m, const std::string &text, Modem::Clock::time_point &t, double guard = 0.0)
{
    std::string out;
    for (char c : text) {
        t += std::chrono::duration_cast<Modem::Clock::duration>(std::chrono::duration<double>(guard));
        std::string a;
        double delay = 0.0;
        m.receive(static_cast<unsigned char>(c), t, a, delay);
        out += a;
    }
    return out;
}

} // namespace

TEST(EmulatedModem, ADroppedLineIsToldAndLeavesTheModemEchoing)
{
    struct Fall {
        const char *name;
        bool entkommen; // escaped with "+++" before the drop
        bool echo;      // ATE1, else ATE0
    };
    const Fall faelle[] = {
        {"on line", false, true}, {"escaped", true, true}, {"on line, echo off", false, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Modem m;
        auto t = Modem::Clock::now();
        tippen(m, f.echo ? "ate1\r" : "ate0\r", t);
        EXPECT_NE(tippen(m, "atd1\r", t).find("CONNECT"), std::string::npos);
        ASSERT_TRUE(m.onLine());
        if (f.entkommen) {
            EXPECT_EQ(tippen(m, "+++", t, 1.0), "\r\nOK\r\n");
            ASSERT_FALSE(m.onLine());
        }
        EXPECT_EQ(m.dropLine(), "\r\nNO CARRIER\r\n");
        EXPECT_FALSE(m.lineUp());
        // A card's byte now meets the modem's command mode.
        const std::string probe = "\xA3";
        EXPECT_EQ(tippen(m, probe, t), f.echo ? probe : "");
        EXPECT_EQ(m.dropLine(), "") << "no line, nothing to tell";
    }
}
