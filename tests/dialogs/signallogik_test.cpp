// The window-free rules of the signal dialog and the scaling aid: the
// type warning's classes, the kinds each card offers, the once-per-axis
// notice, the open-loop drive words and the two-point scaling.
#include "dialogs/Signallogik.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(TypWarnung, OnlyAChangeToAnotherMeasuringSystemIsWarnedAbout)
{
    struct Fall {
        int alt, neu, klasse;
    };
    const Fall faelle[] = {
        {5, 1, 1},   // analog to SSI Gray
        {1, 13, -1}, // Gray and binary are the same system
        {11, 12, -1}, {2, 14, -1}, {12, 2, -1},
        {1, 3, 3},   // Gray to start/stop
        {0, 1, 1},   {3, 0, 0},
        {0, 5, -1},  // to an analog type: nothing to damage
        {1, 10, -1}, // to the profile
        {-1, 0, 0},  // no old type: every digital one
        {-1, 14, 2}, {-1, 7, -1},
        {99, 0, 0},  // an old code out of range counts as none
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(TYPWARNUNG_KLASSE(f.alt, f.neu), f.klasse) << f.alt << " -> " << f.neu;
}

TEST(TypWarnung, TextJoinsLeadClassAndTail)
{
    sprache = 0;
    EXPECT_EQ(TYPWARNUNG_TEXT(1), "Der gewählte Signaltyp: 'SSI-Gray' sollte mit dem angeschlossenen\nMesssystem "
                                  "übereinstimmmen. Eine Fehleinstellung könnte\ndas Messsystem zerstören! Möchten "
                                  "Sie weiterfahren?");
    sprache = 1;
    EXPECT_EQ(TYPWARNUNG_TEXT(2).rfind("The choosen Signal Type: 'SSI-Binary' should match", 0), 0u);
    sprache = 0;
    EXPECT_EQ(TYPWARNUNG_TEXT(-1), "");
}

std::vector<int> arten(const std::vector<SignalArtEintrag> &l)
{
    std::vector<int> a;
    for (const SignalArtEintrag &e : l)
        a.push_back(e.art);
    return a;
}

TEST(Signalarten, KindsAndTextsByCard)
{
    sprache = 0;
    struct Fall {
        char typ, version;
        bool lastdruck;
        std::vector<int> arten;
        std::vector<std::string> texte;
    };
    const std::vector<Fall> faelle = {
        {'1', ';', false, {0, 1}, {"Sollwert", "Istwert"}},
        {'3', ';', false, {0, 1}, {"Sollwert", "Istwert"}},
        {'2', ';', true, {0, 1, 2}, {"Position-Sollwert", "Position-Istwert", "Lastdruck-Istwert"}},
        {'3', '5', true, {0, 1, 2}, {"Position-Sollwert", "Position-Istwert", "Lastdruck-Istwert"}},
        {'4', '7', false, {0, 1, 4, 5}, {"Position-Sollwert", "Position-Istwert", "Druck-Istwert1", "Druck-Istwert2"}},
        {'4', '6', true, {0, 1, 4, 5}, {"Position-Sollwert", "Position-Istwert", "Druck-Istwert", "Druck-Istwert"}},
        {'6', ';', true, {0, 1}, {"Sollwert", "Istwert"}},
    };
    for (const Fall &f : faelle) {
        const auto l = SIGNALARTEN(f.typ, f.version, f.lastdruck);
        EXPECT_EQ(arten(l), f.arten) << f.typ << f.version;
        std::vector<std::string> t;
        for (const SignalArtEintrag &e : l)
            t.push_back(TXT(e.ring));
        EXPECT_EQ(t, f.texte) << f.typ << f.version;
    }
    sprache = 2;
    const auto l = SIGNALARTEN('2', ';', true);
    EXPECT_STREQ(TXT(l[2].ring), "Pression de charge\nValeur réelle");
    EXPECT_STREQ(TXT(l[2].kopf), "Valeur réelle de la pression de charge");
    sprache = 0;
}

TEST(Anpassung, NoticedOncePerCardAxis)
{
    struct Schritt {
        int achse;
        bool geaendert;
        bool melden;
        int marker;
    };
    const Schritt folge[] = {
        {0, false, false, 0}, // nothing replaced: nothing to say
        {0, true, true, 1},   {0, true, false, 1}, // axis 0 once
        {1, true, true, 3},   {1, true, false, 3}, {0, true, false, 3},
    };
    int marker = 0;
    for (const Schritt &s : folge) {
        EXPECT_EQ(ANPASSUNG_MELDEN(&marker, s.achse, s.geaendert), s.melden);
        EXPECT_EQ(marker, s.marker);
    }
    marker = 0;
    EXPECT_TRUE(ANPASSUNG_MELDEN(&marker, 1, true));
    EXPECT_EQ(marker, 2);
    EXPECT_TRUE(ANPASSUNG_MELDEN(&marker, 0, true));
    EXPECT_EQ(marker, 3);
}

TEST(Stromantrieb, WordsAndWhatIsSent)
{
    struct Fall {
        int prozent, richtung, letzte;
        int a, b, anzahl;
        char byte;
    };
    const Fall faelle[] = {
        {50, 1, -1, 512, 0, 2, ' '}, // first drive: both words
        {50, 1, 1, 512, 0, 1, ' '},  // same direction: word A alone
        {50, 0, 1, 0, 512, 2, ' '},  // direction switched: both
        {30, 0, 0, 0, 307, 1, '!'},  // B again: word B alone
        {0, 1, 1, 1, 0, 1, ' '},     // 0 % still drives with 1
        {100, 0, 1, 0, 1024, 2, ' '},
        {-1, 1, 1, 0, 0, 2, ' '},    // stop: both words 0
    };
    for (const Fall &f : faelle) {
        const Stromantrieb s = STROM_ANTRIEB(f.prozent, f.richtung, f.letzte);
        EXPECT_EQ(s.a, f.a) << f.prozent;
        EXPECT_EQ(s.b, f.b) << f.prozent;
        EXPECT_EQ(s.anzahl, f.anzahl) << f.prozent << " " << f.richtung;
        EXPECT_EQ(s.erstesByte, f.byte) << f.prozent;
    }
}

TEST(Skalierung, ResolutionFromTwoPoints)
{
    struct Fall {
        double aufl, m1, t1, m2, t2;
        int code;
        double r;
    };
    const Fall faelle[] = {
        {1, 100, 0, 600, 1000, 0, 2},        // 500 units for 1000 wanted: twice the scale
        {0.5, 2000, 100, 1000, 50, 0, 0.025}, // driven backwards: same sign both sides
        {1, 5, 0, 5.0000005, 10, SKAL_NAH, 0}, // not above 0.000001 apart
        {1, 1, 0, 2, 1000, SKAL_AUFL, 1000},  // 1000 above the maximum 100
        {1, 1, 0, 2, 0.001, SKAL_AUFL, 0.001}, // below the minimum 0.01
        // 150 is out of range, but means this small point at the signal
        {1, 0.00005, 0, 0.00009, 0.006, SKAL_NAH, 150},
        // a difference under 1 % of the larger mean: too close, not out of range
        {1, 100000, 0, 100500, 100000, SKAL_NAH, 200},
    };
    for (const Fall &f : faelle) {
        const Skalierung s = SKALIER_AUFLOESUNG(f.aufl, f.m1, f.t1, f.m2, f.t2, 0.01, 100);
        EXPECT_EQ(s.code, f.code) << f.m1 << " " << f.m2;
        if (f.code != SKAL_NAH || f.r != 0) {
            EXPECT_NEAR(s.aufl, f.r, 1e-9) << f.m1 << " " << f.m2;
        }
    }
    sprache = 1;
    EXPECT_STREQ(TXT(SKALIER_MELDUNG(SKAL_AUFL)), "The resolution is out of range!");
    EXPECT_STREQ(TXT(SKALIER_MELDUNG(SKAL_OFFSET)), "The offset value is out of range!");
    sprache = 0;
}

} // namespace
