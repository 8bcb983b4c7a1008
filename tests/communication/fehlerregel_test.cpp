// The one retry of every transfer on the in-memory port: which faults a
// step survives, how often it is tried, and what ends in the break-off.
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Modellhaken.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/SkriptPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fehlerregel_test
{

std::vector<std::string> meldungen; // texts of the messages shown, status notes left out

int meldungMerken(int kind, int, int, std::string_view, std::string_view text, int)
{
    if (kind >= 0)
        meldungen.emplace_back(text);
    return 0;
}

class Regel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        meldungen.clear();
        vorher_ = modellHaken.meldung;
        modellHaken.meldung = meldungMerken;
    }
    void TearDown() override { modellHaken.meldung = vorher_; }
    // About what is sent and counted, not how long the link pauses between.
    KurzePausen pausen;
    // A card that answers MC_ON falscheEchos times wrongly, and the
    // resynchronisation when resyncGeht.
    static SkriptPort::Karte karte(int falscheEchos, bool resyncGeht)
    {
        return [=](int byte, int vorher) -> std::string {
            if (byte == MC_ON && vorher < falscheEchos)
                return "\x55";
            if (byte == 0xA0 && !resyncGeht)
                return "";
            if (byte == 0xF0)
                return "\x11";
            return SkriptPort::echo(byte, vorher);
        };
    }

  private:
    decltype(modellHaken.meldung) vorher_ = nullptr;
};

struct Fall {
    const char *name;
    int falscheEchos; // of MC_ON, before it is echoed
    bool resyncGeht;
    Regelart art;
    bool netzwechsel; // a network change pending at the start
    Regelende ende;
    int mcOn;     // MC_ON written
    int resyncs;  // break bytes 0xA8 written
    int gemeldet; // messages shown
    bool offline; // the card was broken off
};

constexpr Regelart ohneAbbruch{.abbruchWahl = KEIN_ABBRUCH};
constexpr Regelart netzRegel{.netzwechselGibtAuf = true};

const Fall faelle[] = {
    {"EchoAtOnce", 0, true, {}, false, Regelende::Erledigt, 1, 0, 0, false},
    {"TwoLostEchoesAreTheCommandsOwnRetries", 2, true, {}, false, Regelende::Erledigt, 3, 0, 0, false},
    {"FirstFailureIsResynchronisedAndRepeated", 3, true, {}, false, Regelende::Erledigt, 4, 1, 0, false},
    {"SecondFailureInARowIsReportedAndBreaksOff", 99, true, {}, false, Regelende::Aufgegeben, 6, 1, 1, true},
    {"FailedResynchronisationGivesUpAtOnce", 99, false, {}, false, Regelende::Aufgegeben, 3, 1, 1, true},
    {"WithoutBreakOffTheCardStaysOnLine", 99, true, ohneAbbruch, false, Regelende::Aufgegeben, 6, 1, 1,
     false},
    {"PendingNetworkChangeGivesUpUnresynchronised", 3, true, netzRegel, true, Regelende::Aufgegeben, 3, 0, 0,
     true},
    {"PendingNetworkChangeOnlyCountsWhereTheTransferSaysSo",
     3,
     true,
     {},
     true,
     Regelende::Erledigt,
     4,
     1,
     0,
     false},
};

TEST_F(Regel, FaultsAndWhatTheRuleMakesOfThem)
{
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        SkriptPort port;
        meldungen.clear();
        port.karte = karte(f.falscheEchos, f.resyncGeht);
        if (f.netzwechsel)
            statusZeichen[SZ_NETZ_MELDUNG] = '1';
        int zaehler = 0;
        EXPECT_EQ(UNTER_FEHLER_REGEL(&zaehler, f.art, [] { return STEUER_BEFEHLE(MC_ON, 0); }), f.ende);
        EXPECT_EQ(port.geschriebenZahl(MC_ON), f.mcOn);
        EXPECT_EQ(port.geschriebenZahl(0xA8), f.resyncs);
        EXPECT_EQ(static_cast<int>(meldungen.size()), f.gemeldet);
        EXPECT_EQ(onlineFlag[0] == '0', f.offline);
    }
}

TEST_F(Regel, TheCounterIsSharedUntilTheCallerClearsIt)
{
    SkriptPort port;
    port.karte = karte(3, true);
    int zaehler = 1; // a frame before failed once
    EXPECT_EQ(UNTER_FEHLER_REGEL(&zaehler, {}, [] { return STEUER_BEFEHLE(MC_ON, 0); }),
              Regelende::Aufgegeben);
    EXPECT_EQ(port.geschriebenZahl(0xA8), 0) << "the second failure in a row is not resynchronised";
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Regel, AStepThatEndsItselfIsNeitherRepeatedNorBrokenOff)
{
    SkriptPort port;
    int laeufe = 0;
    EXPECT_EQ(UNTER_FEHLER_REGEL(nullptr, {}, [&] { return ++laeufe, SCHRITT_ENDE; }), Regelende::Beendet);
    EXPECT_EQ(laeufe, 1);
    EXPECT_TRUE(port.geschrieben.empty());
    EXPECT_EQ(onlineFlag[0], '1');
}

TEST_F(Regel, ACardTheResynchronisationTookOffLineEndsTheStep)
{
    SkriptPort port;
    port.karte = karte(0, true);
    int laeufe = 0;
    // As the network poll of a resynchronisation may take the card off line.
    const auto schritt = [&] {
        ++laeufe;
        onlineFlag[0] = '0';
        return 1;
    };
    const Regelart art{.abbruchWahl = KEIN_ABBRUCH, .offlineEndet = true};
    EXPECT_EQ(UNTER_FEHLER_REGEL(nullptr, art, schritt), Regelende::Offline);
    EXPECT_EQ(laeufe, 1) << "not repeated";
    EXPECT_EQ(port.geschriebenZahl(0xA8), 1);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace fehlerregel_test
