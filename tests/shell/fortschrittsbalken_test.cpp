// Progress bars show their fill: the transfer pop-up as the start-up
// loads it with its colours, in German and English, and a bar whose fill
// colour is set to none, to a colour or not at all. The pixels of the
// drawn window are looked at; the screenshots are kept for a look.
#include "communication/Fortschritt.h"
#include "parameter/Texte.h"
#include "resources/hilfe.h"
#include "shell/Globalpanels.h"
#include "tests/support/UiHarness.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <string>

using namespace uitest;

namespace
{

int abstand(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

class Fortschrittsbalken : public UiTest
{
  protected:
    // The colours at a quarter and at three quarters of the bar, along its
    // middle line, as drawn (the percent text sits in the middle).
    std::pair<QColor, QColor> fuellungUndRest(int panel, int ctrl)
    {
        Pump(0.05);
        const QImage bild = PanelWidget(panel)->grab().toImage();
        const int links = CtrlInt(panel, ctrl, Attr::Left), breite = CtrlInt(panel, ctrl, Attr::Width);
        const int mitte = CtrlInt(panel, ctrl, Attr::Top) + CtrlInt(panel, ctrl, Attr::Height) / 2;
        return {bild.pixelColor(links + breite / 4, mitte), bild.pixelColor(links + 3 * breite / 4, mitte)};
    }
    void screenshot(int panel, const std::string &name)
    {
        const std::string datei = ::testing::TempDir() + name + ".png";
        EXPECT_TRUE(SaveScreenshot(panel, datei));
        RecordProperty(name, datei);
    }
};

// Half done: the filled half stands out from the empty one.
TEST_F(Fortschrittsbalken, TheTransferPopUpShowsItsFillInEveryLanguage)
{
    ASSERT_EQ(LOAD_GLOBAL_PANELS(), 0);
    struct Fall {
        int sprache;
        const char *label;
    };
    for (const Fall f : {Fall{0, "Senden Parameterwerte Achse 1"}, Fall{1, "Transmitting parameters axis1"}}) {
        SCOPED_TRACE(f.label);
        sprache = f.sprache;
        STATUS_UEBERTRAGUNG_ANZEIGEN(f.label, 0, 2, FORTSCHRITT_OEFFNEN);
        STATUS_UEBERTRAGUNG_ANZEIGEN(f.label, 1, 2, FORTSCHRITT_STAND);
        const auto [voll, leer] = fuellungUndRest(panel_P_STATUS, P_STATUS_PROZENT);
        EXPECT_GT(abstand(voll, leer), 90) << "fill " << voll.name().toStdString() << " beside "
                                           << leer.name().toStdString();
        screenshot(panel_P_STATUS, f.sprache == 0 ? "vexo_fortschritt_de" : "vexo_fortschritt_en");
        STATUS_UEBERTRAGUNG_ANZEIGEN(f.label, 0, 0, FORTSCHRITT_SCHLIESSEN);
    }
}

TEST_F(Fortschrittsbalken, NoFillColourIsTheStylesFill)
{
    const int p = LoadPanel(0, "hilfe.uir", P_UEB_PROF);
    ASSERT_GT(p, 0);
    DisplayPanel(p);
    SetCtrlVal(p, P_UEB_PROF_PROZENT, 50.0);
    const auto [stil, stilRest] = fuellungUndRest(p, P_UEB_PROF_PROZENT);
    EXPECT_GT(abstand(stil, stilRest), 90);
    struct Fall {
        const char *name;
        int farbe;
    };
    for (const Fall f : {Fall{"none", -1}, Fall{"green", UiRgb(0, 255, 0)}}) {
        SCOPED_TRACE(f.name);
        SetCtrlAttribute(p, P_UEB_PROF_PROZENT, Attr::FillColour, f.farbe);
        const auto [voll, leer] = fuellungUndRest(p, P_UEB_PROF_PROZENT);
        EXPECT_GT(abstand(voll, leer), 90);
        // The style shades the fill a little.
        EXPECT_LT(abstand(voll, f.farbe < 0 ? stil : QColor(0, 255, 0)), 80) << voll.name().toStdString();
    }
}

} // namespace
