// The trace window: made at start, it shows every trace line of the
// program once the trace is switched on by its keys: the link, measured
// values and status words, operating modes, manual operation, the code
// scrambler's echo.
#include "analysis/Handbetrieb.h"
#include "communication/Linkglobals.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "resources/main.h"
#include "shell/Dienstetasten.h"
#include "shell/Globalpanels.h"
#include "shell/Kartenlink.h"
#include "shell/Programminfo.h"
#include "shell/Shelldienste.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <string>

using namespace uitest;

namespace
{

class Spurfenster : public Kartenstart
{
  protected:
    void TearDown() override
    {
        testAusgabeFrei = testAusgabeEin = 0;
        testAusgabe = testAusgabePar = testAusgabeData = testAusgabeAufz = 0;
        ShowTraceWindow(0);
        ClearTrace();
        Kartenstart::TearDown();
    }
};

QPlainTextEdit *spurFenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            return t;
    return nullptr;
}

TEST_F(Spurfenster, EveryTraceLineReachesTheWindow)
{
    ASSERT_EQ(VEXO_INIT(0), 0);
    ASSERT_NE(spurFenster(), nullptr) << "the window is made at start";
    EXPECT_FALSE(spurFenster()->isVisible()) << "and shown only while tracing";
    SOFTWARE_INFO(2);
    testAusgabeFrei = 1; // the service code was given earlier in this run
    ClearTrace();
    ASSERT_EQ(UserKey(panel_MAINPANEL, "Ctrl+Shift+F12"), 1);
    ASSERT_EQ(testAusgabe, 1);
    EXPECT_TRUE(spurFenster()->isVisible());
    ACHSREGLER_LESEN(1);
    ASSERT_EQ(onlineFlag[0], '1');
    ASSERT_EQ(UserKey(panel_MAINPANEL, "Ctrl+Shift+F11"), 1);
    ASSERT_EQ(testAusgabeData, 1);
    ScriptAnswers({Press("SCHLIESSEN_TASTE").On("P_HANDB")});
    HAND_BETRIEB();
    std::string code;
    ASSERT_GT(STRING_KODIEREN(code, "ab", 3, 1), 0);
    Pump();

    // As the window decodes it: the scrambled code is no UTF-8 text.
    const auto gezeigt = [](const std::string &s) { return QString::fromStdString(s).toStdString(); };
    const std::string text = spurFenster()->toPlainText().toStdString();
    for (const std::string &zeile : {std::string("-- Testausgabe eingeschaltet --"), std::string("\nwert["),
                                     std::string("-- Testausgabe Data/Status eingeschaltet --"),
                                     std::string("\n-- Moduswechsel nach Handbetrieb Gleichlauf --"),
                                     std::string("\n-- Handbetrieb anhalten --"),
                                     std::string("\n-- Ende Moduswechsel --"), gezeigt("\n" + code)})
        EXPECT_NE(text.find(zeile), std::string::npos) << zeile;
    EXPECT_EQ(text, gezeigt(TraceContents())) << "the window shows every line kept";
}

} // namespace
