// The question before the actual signal kind changes on line, answered
// in its window.
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Basislagen.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

using Grenzwerte = Grenzwertlage<UiTest>;

// One answer to the question and what IST_AUFLOESUNG must leave behind for it: its return value,
// then the type and resolution of axis 1.
struct WechselFall {
    Answer antwort;
    int ergebnis;
    int typDanach;
    double auflDanach;
};

TEST_F(Grenzwerte, ChangeOfTheActualSignalKindOnLineAsksFirst)
{
    const WechselFall faelle[] = {
        {"TASTE_JA", 1, 0, 0.01},           // OK: the default of the new kind
        {"TASTE_NEIN", -1, 6, 0.004},       // Cancel: the type goes back
        {PressKey("Escape"), -1, 6, 0.004}, // Escape as Cancel
    };
    sprache = 1;
    onlineFlag[0] = '1';
    nrAktA = 1;
    for (const WechselFall &f : faelle) {
        SCOPED_TRACE(f.ergebnis);
        // Set again in each round because the call changes them: the OK row leaves 0.01 behind,
        // the Cancel rows leave type 6.
        istSigTyp[1] = 0;
        istAufl[1] = 0.004;
        ClearShownWindows();
        ScriptAnswers({f.antwort});
        // The old type 6 is analog and the type now set, 0, is digital, so the kind changes.
        // Cancel writes the first argument back into istSigTyp[1] but leaves the resolution at
        // 0.004.
        EXPECT_EQ(IST_AUFLOESUNG(6, 5, 1, 400.0), f.ergebnis);
        EXPECT_EQ(istSigTyp[1], f.typDanach);
        EXPECT_DOUBLE_EQ(istAufl[1], f.auflDanach);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->title, "Warning");
        EXPECT_EQ(LastMessage()->text, "Changing measuring system analog / digital in 'OnLine' mode.\nSome "
                                       "parameters on the axis controller will be rescaled,\nand may differ "
                                       "slightly! Do you want to proceed?");
        EXPECT_EQ(LastMessage()->kind, 1);
        EXPECT_EQ(LastMessage()->icon, 4);
    }
}

} // namespace
