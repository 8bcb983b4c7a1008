// The frames of the byte protocol that go the same on both ports: the
// emulator on a pseudo-terminal and the in-memory port with its scripted
// card. One table per frame, run on each; what only one port can see (the
// card's protocol state, the flushes) is checked by that port.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/SkriptPort.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <type_traits>

namespace serhand_ports
{

// The card emulator on a pseudo-terminal, the transfer opened and the
// card's log cleared.
class AmEmulator : public LinkFixture
{
  protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
        link.emu.clearLog();
    }
    // The texts of group C the card holds, by byte code.
    void halten(const std::map<int, std::string> &texte)
    {
        for (const auto &[code, text] : texte)
            link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, code, text);
    }
    // The status-change prefix the card puts before its echoes.
    void praefix(int p) { link.emu.setStatusPrefix(p); }
    std::string gesendet() const { return fromPc(); }
    void vergessen() { link.emu.clearLog(); }
    void leseendeBesehen(int)
    {
        EXPECT_EQ(stateBecomes("open"), "open") << "the transfer stays open for the next frame";
    }
    void schreibendeBesehen()
    {
        EXPECT_EQ(link.emu.value(0, 0, PARA_GRP_C_TO_PC, 0x20).value_or("<none>"), "2.5");
        EXPECT_EQ(link.emu.value(0, 0, PARA_GRP_C_TO_PC, 0x21).value_or("<none>"), "!");
        EXPECT_EQ(stateBecomes("open"), "open");
    }
};

// The in-memory port; its card echoes every byte until told otherwise.
class ImSpeicher : public ::testing::Test
{
  protected:
    void halten(std::map<int, std::string> texte) { port.karte = LESEKARTE(std::move(texte)); }
    void praefix(int p)
    {
        port.karte = [p](int byte, int) {
            return std::string{static_cast<char>(p), static_cast<char>(byte)};
        };
    }
    std::string gesendet() const { return port.geschrieben; }
    void vergessen() { port.geschrieben.clear(); }
    void leseendeBesehen(int werte)
    {
        EXPECT_EQ(port.geleert(), werte) << "the input is flushed before each value request";
    }
    void schreibendeBesehen() {}
    SkriptPort port;
};

struct Portname {
    template <class Port> static std::string GetName(int)
    {
        return std::is_same_v<Port, AmEmulator> ? "pty" : "memory";
    }
};

template <class Port> class Portrahmen : public Port
{
};

using Ports = ::testing::Types<AmEmulator, ImSpeicher>;
TYPED_TEST_SUITE(Portrahmen, Ports, Portname);

TYPED_TEST(Portrahmen, ReadFrameByteForByte)
{
    this->halten({{0x20, "1.5"}, {0x21, "12345"}, {0x22, "-7"}});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(wert[1], "1.5");
    EXPECT_EQ(wert[2], "12345");
    EXPECT_EQ(wert[3], "-7");
    EXPECT_TRUE(wert.nichtEmpfangen(4));
    EXPECT_EQ(this->gesendet(),
              bytes({PARA_GRP_C_TO_PC, 0xF1, 0x20, 0xF0, 0xF1, 0x21, 0xF0, 0xF1, 0x22, 0xF0, 0xF2}));
    this->leseendeBesehen(3);
}

TYPED_TEST(Portrahmen, GroupReadSkipsNegativeSelections)
{
    this->halten({{0x20, "1.5"}, {0x21, "12345"}, {0x22, "-7"}});
    std::array<signed char, ANZ_WERTE> sel{};
    sel.fill(-1);
    sel[1] = 0;
    sel[3] = 0;
    EXPECT_EQ(GRUPPE_TO_PC(PARA_GRP_C_TO_PC, sel, 3), 0);
    EXPECT_EQ(wert[1], "1.5");
    EXPECT_TRUE(wert.nichtEmpfangen(2));
    EXPECT_EQ(wert[3], "-7");
    EXPECT_EQ(this->gesendet(), bytes({PARA_GRP_C_TO_PC, 0xF1, 0x20, 0xF0, 0xF1, 0x22, 0xF0, 0xF2}));
}

TYPED_TEST(Portrahmen, WriteFrameByteForByte)
{
    WERT_LOESCHEN(0);
    wert.setzen(1, "2.5");
    wert.setzen(2, "!"); // a one-character value equal to byte code 0x21
    EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 2), 0);
    // The command; per value marker, byte code, marker and text, each with
    // its TAB; the end byte with its TAB.
    const std::string rahmen = bytes({PARA_GRP_C_TO_MC, 0xF1, 9, 0x20, 9, 0xF1, 9}) + "2.5\t" +
                               bytes({0xF1, 9, 0x21, 9, 0xF1, 9}) + "!\t" + bytes({0xF2, 9});
    EXPECT_EQ(this->gesendet(), rahmen);
    this->schreibendeBesehen();
}

TYPED_TEST(Portrahmen, StatusPrefixRaisesItsFlagsAndTheNextByteIsTheEcho)
{
    struct Fall {
        int prefix;
        const char *vorher;
        const char *nachher;
    };
    const Fall faelle[] = {
        {0x12, "0200002", "0210002"},
        {0x13, "0200002", "0201002"},
        {0x14, "0200002", "0211002"},
        {0x14, "0220002", "0221002"}, // a latched '2' stays
    };
    for (const Fall &f : faelle) {
        for (std::size_t i = 0; i < 7; ++i)
            statusZeichen[i] = f.vorher[i];
        this->praefix(f.prefix);
        this->vergessen();
        EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0) << f.prefix;
        EXPECT_EQ(std::string(statusZeichen.data(), 7), std::string(f.nachher).replace(1, 1, 1, '1'))
            << f.prefix;
        EXPECT_EQ(this->gesendet(), bytes({MC_ON})) << "sent once";
    }
}

} // namespace serhand_ports
