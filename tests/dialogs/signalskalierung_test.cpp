// The actual-value scaling aid, opened from the signal dialog against a
// card on the emulator: the axis in open loop while it is open and back
// in automatic on every way out, the drive words, the two captures, the
// resolution and offset written through their own addresses, and the
// rejections that start the capture again.
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "dialogs/Signale.h"
#include "emulator/LiveData.h"
#include "parameter/Parfile.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "resources/signale.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace uitest;

namespace
{

class Skalierhilfe : public KartenStrecke
{
  protected:
    Skalierhilfe() : KartenStrecke(spannungseingaenge()) {}
    void SetUp() override
    {
        KartenStrecke::SetUp();
        sprache = 0;
        nrAktA = 0;
        datenGeaendert.fill('0');
        for (int a = 0; a < 2; ++a) {
            wegEinheit[a] = 1;
            sollSigTyp[a] = 7;
            sollBenEing[a] = 0;
            sollAufl[a] = 0.1;
            istSigTyp[a] = 5;
            istBenEing[a] = 2 + 2 * a;
            istAufl[a] = 1;
            offsetMesssys[a] = 0;
            abesch[a] = agesch[a] = 1;
            for (int s = 0; s < 2; ++s) {
                lastDrSigTyp[a][s] = 9;
                lastDrBenEing[a][s] = a == 0 ? 1 + 2 * s : 6 + s;
                lastDrAufl[a][s] = 1;
            }
            achsname[a] = "<<DEFAULT>>";
        }
        // The image a card in automatic has: no input forced.
        digEin[0] = std::string(26, '2');
        aufKarteSetzen(0, 0xD3, ')', "0"); // the card holds the offset the program has
        aufKarteSetzen(0, 0xD3, '(', "1");
        link.emu.clearLog();
    }
    void TearDown() override
    {
        sprache = 0;
        KartenStrecke::TearDown();
    }
    // The card's actual position in raw units, as the axis stands.
    Answer stehtBei(long roh)
    {
        return Do([this, roh](int) {
            link.emu.setMeasured(emu::Emulator::WIRED, 0, emu::MEASURE_COMMAND, 3, std::to_string(roh));
        });
    }
    // The aid opened from the actual value of the signal dialog.
    static std::vector<Answer> oeffnen()
    {
        return {PickIndex("SIGART", 1), ruhen(), Press("SKAL_TASTE"), FRAGE_OK};
    }
    static std::vector<Answer> erfassen(const char *wert, const char *feld)
    {
        return {TypeInto(feld, wert), Do([feld](int p) { EXPECT_EQ(UserCommit(p, FindCtrlByName(p, feld)), 1); }),
                ruhen()};
    }
    int modusDerKarte() { return int(karte().modes().mode()); }
    Answer imOpenLoop()
    {
        return Do([this](int) {
            EXPECT_EQ(betriebsModus[0], '1') << "open loop while the aid is open";
            EXPECT_EQ(modusDerKarte(), int(emu::Mode::OpenLoop));
        });
    }
};

std::vector<Answer> operator+(std::vector<Answer> a, const std::vector<Answer> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Skalierhilfe, TwoPositionsGiveResolutionAndOffsetWrittenThroughTheirOwnAddresses)
{
    double aufl = 0, offset = 0;
    int notizArt = -100;
    ScriptAnswers(oeffnen() + std::vector<Answer>{stehtBei(1000), imOpenLoop()} + erfassen("0", "POS_IST1") +
                  std::vector<Answer>{stehtBei(3000)} + erfassen("1000", "POS_IST2") +
                  std::vector<Answer>{Press("BERECHNEN"), Do([&](int) { notizArt = LastMessage()->kind; }),
                                      MELDUNG_OK, ruhen(), Do([&](int p) {
                                          GetCtrlVal(p, P_EINGANG1_AUFL, &aufl);
                                          GetCtrlVal(p, P_EINGANG1_OFFSET, &offset);
                                      }),
                                      Press("OK_TASTE")});
    SOLLISTKONF();
    EXPECT_EQ(notizArt, 0) << "the note has OK only";
    EXPECT_NEAR(istAufl[0], 0.5, 1e-9) << "1000 display units over 2000 raw";
    EXPECT_NEAR(offsetMesssys[0], 500, 1e-9) << "3000 x 0.5 - 1000";
    EXPECT_NEAR(aufl, 0.5, 1e-9);
    EXPECT_NEAR(offset, 500, 1e-9);
    EXPECT_EQ(aufKarte(0, 0xD3, '('), "0.5");
    EXPECT_EQ(aufKarte(0, 0xD3, ')'), "1000") << "in card units of the new resolution";
    EXPECT_EQ(befehle(0xC6, 0xC6), "") << "group G '#' is another parameter on this card";
    EXPECT_EQ(betriebsModus[0], '0');
    EXPECT_EQ(modusDerKarte(), int(emu::Mode::Automatic));
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1');
}

// The valve drive moves the emulated axis: towards A the actual value
// rises, towards B it falls; Cancel stops nothing less than everything.
TEST_F(Skalierhilfe, TheValveDrivesTheAxisAndCancelPutsEverythingBack)
{
    std::vector<std::pair<int, int>> worte;
    std::vector<double> istwerte;
    auto merken = Do([&](int p) {
        worte.emplace_back(stromAsend[0], stromBsend[0]);
        double v = 0;
        GetCtrlVal(p, P_SKALIER_ISTWERT, &v);
        istwerte.push_back(v);
    });
    auto warten = Do([](int) { Delay(0.4); });
    std::string vorRichtung;
    ScriptAnswers(oeffnen() + std::vector<Answer>{
                                  stehtBei(1000), imOpenLoop(), ruhen(), merken,
                                  Do([](int p) {
                                      SetCtrlVal(p, P_SKALIER_STROM, 50);
                                      EXPECT_EQ(UserCommit(p, P_SKALIER_START), 1);
                                  }),
                                  warten, ruhen(), merken, Do([&](int p) {
                                      vorRichtung = fromPc();
                                      EXPECT_EQ(UserCommit(p, P_SKALIER_RICHTUNG), 1);
                                  }),
                                  warten, ruhen(), merken, Do([](int p) { EXPECT_EQ(UserCommit(p, P_SKALIER_START), 1); }),
                                  ruhen(), merken, Press("ABBR_TASTE"), ruhen(),
                                  Do([](int) { EXPECT_EQ(betriebsModus[0], '0'); }), Press("ABBR_TASTE")});
    SOLLISTKONF();
    ASSERT_EQ(worte.size(), 4u);
    const std::vector<std::pair<int, int>> erwartet = {{0, 0}, {512, 0}, {0, 512}, {0, 0}};
    EXPECT_EQ(worte, erwartet);
    EXPECT_GT(istwerte[1], istwerte[0]) << "towards A the axis moves up";
    EXPECT_LT(istwerte[2], istwerte[1]) << "towards B it comes back";
    const std::string nachRichtung = fromPc().substr(vorRichtung.size());
    EXPECT_NE(nachRichtung.find(" \t\xF1\t0\t\xF1\t!\t\xF1\t512"), std::string::npos)
        << "a switch of direction sends both words";
    EXPECT_EQ(betriebsModus[0], '0');
    EXPECT_EQ(modusDerKarte(), int(emu::Mode::Automatic));
    EXPECT_DOUBLE_EQ(istAufl[0], 1);
    EXPECT_EQ(aufKarte(0, 0xD3, '('), "1") << "the entry resolution written back";
    EXPECT_EQ(befehle(0xC6, 0xC6), "");
    EXPECT_EQ(datenGeaendert[0], '0');
}

// The user sets the current on the slider with its keys: Start drives the
// valve with it, and a change while driving reaches the card at once.
TEST_F(Skalierhilfe, TheCurrentTheUserSetsIsTheDriveWordAlsoWhileDriving)
{
    std::vector<std::string> worte;
    auto tasten = [](int anzahl) {
        return Do([anzahl](int p) {
            EXPECT_EQ(SetActiveCtrl(p, P_SKALIER_STROM), 0);
            for (int i = 0; i < anzahl; ++i)
                EXPECT_EQ(UserKey(p, "PgUp"), 1);
        });
    };
    auto merken = Do([&](int) { worte.push_back(aufKarte(0, 0xB4, ' ').value_or("-")); });
    ScriptAnswers(oeffnen() + std::vector<Answer>{stehtBei(1000), tasten(3), ruhen(),
                                                  Do([](int p) { EXPECT_EQ(UserCommit(p, P_SKALIER_START), 1); }),
                                                  ruhen(), merken, tasten(2), ruhen(), merken,
                                                  Do([](int p) { EXPECT_EQ(UserCommit(p, P_SKALIER_START), 1); }),
                                                  ruhen(), merken, Press("ABBR_TASTE"), ruhen(), Press("ABBR_TASTE")});
    SOLLISTKONF();
    const std::vector<std::string> erwartet = {"307", "512", "0"};
    EXPECT_EQ(worte, erwartet) << "30 % and then 50 % of 1024 towards solenoid A, then stopped";
}

// The widget of a control of the aid.
QWidget *widgetVon(int p, int ctrl)
{
    for (QWidget *w : PanelWidget(p)->findChildren<QWidget *>())
        if (w->property("vexoCtrl").toInt() == ctrl)
            return w;
    return nullptr;
}

// How many pixels of the slide's left third, where the groove is filled
// up to a handle at 40 %, have a colour.
int fuellpunkte(const QImage &bild, const std::function<bool(QColor)> &farbe)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 2; x < bild.width() / 4; ++x)
            n += farbe(bild.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// The slide set by its keys: it shows the percentage, and its fill is
// green while the valve is driven and grey once it is stopped; the
// instruction is in 14-point text.
TEST_F(Skalierhilfe, TheSlideShowsItsPercentAndItsFillTellsWhetherTheValveIsDriven)
{
    QImage getrieben, gestoppt;
    QFont schriftDesSchiebers;
    int punkte = 0, schrift = 0;
    auto bild = [&](QImage &ziel) {
        return Do([&](int p) {
            QWidget *w = widgetVon(p, P_SKALIER_STROM);
            ASSERT_NE(w, nullptr);
            ziel = w->grab().toImage();
            schriftDesSchiebers = w->font();
        });
    };
    ScriptAnswers(oeffnen() + std::vector<Answer>{
                                  stehtBei(1000), Do([&](int p) {
                                      EXPECT_EQ(SetActiveCtrl(p, P_SKALIER_STROM), 0);
                                      for (int i = 0; i < 4; ++i)
                                          EXPECT_EQ(UserKey(p, "PgUp"), 1);
                                      GetCtrlAttribute(p, P_SKALIER_ANLEITUNG, Attr::TextPointSize, &punkte);
                                      schrift = widgetVon(p, P_SKALIER_ANLEITUNG)->font().pointSize();
                                      EXPECT_EQ(UserCommit(p, P_SKALIER_START), 1);
                                  }),
                                  ruhen(), bild(getrieben),
                                  Do([](int p) { EXPECT_EQ(UserCommit(p, P_SKALIER_START), 1); }), ruhen(),
                                  bild(gestoppt), Press("ABBR_TASTE"), ruhen(), Press("ABBR_TASTE")});
    SOLLISTKONF();
    EXPECT_EQ(punkte, 14);
    EXPECT_EQ(schrift, 14) << "the instruction drawn in 14-point text";
    ASSERT_FALSE(getrieben.isNull());
    ASSERT_FALSE(gestoppt.isNull());
    const auto gruen = [](QColor c) { return c.green() > 150 && c.red() < 110 && c.blue() < 110; };
    const auto blau = [](QColor c) { return c.blue() > c.red() + 50 && c.blue() > c.green() + 20; };
    const auto grau = [](QColor c) {
        return std::abs(c.red() - 128) < 24 && std::abs(c.green() - 128) < 24 &&
               std::abs(c.blue() - 128) < 24;
    };
    EXPECT_GT(fuellpunkte(getrieben, gruen), 20) << "green while driven";
    EXPECT_EQ(fuellpunkte(getrieben, blau), 0);
    EXPECT_GT(fuellpunkte(gestoppt, grau), 20) << "grey when stopped";
    EXPECT_EQ(fuellpunkte(gestoppt, gruen), 0);
    EXPECT_EQ(fuellpunkte(gestoppt, blau), 0);
    // The number it is set to, drawn at its right end in the slide's font:
    // where the digits of 40 are dark, the slide is.
    QImage soll(gestoppt.size(), QImage::Format_RGB32);
    soll.fill(Qt::white);
    {
        QPainter maler(&soll);
        maler.setFont(schriftDesSchiebers);
        maler.setPen(Qt::black);
        maler.drawText(soll.rect(), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("40"));
    }
    int ziffer = 0, getroffen = 0;
    for (int y = 0; y < soll.height(); ++y)
        for (int x = 0; x < soll.width(); ++x)
            if (soll.pixelColor(x, y).lightness() < 100) {
                ++ziffer;
                getroffen += gestoppt.pixelColor(x, y).lightness() < 140 ? 1 : 0;
            }
    ASSERT_GT(ziffer, 10);
    EXPECT_GT(getroffen, ziffer * 8 / 10) << "the digits of 40 beside the groove";
}

// Positions too close together: the message, the valve stopped and the
// capture started again.
TEST_F(Skalierhilfe, PositionsTooCloseStartTheCaptureAgain)
{
    int pos1Dimmed = -1, berechnenDimmed = -1;
    ScriptAnswers(oeffnen() + std::vector<Answer>{stehtBei(2000)} + erfassen("0", "POS_IST1") +
                  erfassen("500", "POS_IST2") +
                  std::vector<Answer>{Press("BERECHNEN"), MELDUNG_OK, MELDUNG_OK, ruhen(), Do([&](int p) {
                                          GetCtrlAttribute(p, P_SKALIER_POS_IST1, Attr::Dimmed, &pos1Dimmed);
                                          GetCtrlAttribute(p, P_SKALIER_BERECHNEN, Attr::Dimmed, &berechnenDimmed);
                                      }),
                                      Press("ABBR_TASTE"), ruhen(), Press("ABBR_TASTE")});
    SOLLISTKONF();
    ASSERT_NE(LastMessage(), nullptr);
    bool nah = false;
    for (const ShownWindow &w : ShownWindows())
        nah = nah || w.text.rfind("Die Skalierpositionen sind zu nah", 0) == 0;
    EXPECT_TRUE(nah);
    EXPECT_EQ(pos1Dimmed, 0) << "position 1 can be taken again";
    EXPECT_EQ(berechnenDimmed, 1);
    EXPECT_DOUBLE_EQ(istAufl[0], 1);
    EXPECT_EQ(betriebsModus[0], '0');
}

} // namespace
