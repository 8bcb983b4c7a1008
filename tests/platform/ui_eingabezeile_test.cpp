// The text line of a numeric field: a blink of its caret paints the line
// alone and leaves it as it was, and a colour given to the field becomes
// the line's ground; under the program's style and under one whose panel
// of a line paints nothing, so that the line fills its ground itself. A
// caret left alone rests, shown, and blinks again at the next input.
#include "platform/UiProbe.h"
#include "tests/support/Malbereich.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace uitest;

namespace ui_eingabezeile_test
{

const char *const zeileUir = R"({
  "panels": [
    { "name": "FELD", "title": "Feld", "width": 240, "height": 120, "controls": [
        { "name": "ZAHL", "type": "numeric", "data": "double", "precision": 2, "top": 30, "left": 10,
          "value": 5 },
        { "name": "OK", "type": "command", "label": "OK", "top": 70, "left": 10 } ] }
  ]
})";

// A style that leaves a line's panel undrawn, as styles do that draw it
// with the box around the line.
class OhneZeilenpanel : public QProxyStyle
{
  public:
    OhneZeilenpanel() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *o, QPainter *p,
                       const QWidget *w) const override
    {
        if (pe != PE_PanelLineEdit)
            QProxyStyle::drawPrimitive(pe, o, p, w);
    }
};

enum class Stil { programm, ohnePanel };

class Eingabezeile : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Many blinks in a short test: the rate is the desktop's setting.
        blinken = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(100);
        RegisterTestResource("zeile.uir", zeileUir);
        panel = LoadPanel(0, "zeile.uir", 1);
        ASSERT_GT(panel, 0);
        DisplayPanel(panel);
        for (auto *b : PanelWidget(panel)->findChildren<QAbstractSpinBox *>())
            box = b;
        ASSERT_TRUE(box);
        zeile = box->findChild<QLineEdit *>();
        ASSERT_TRUE(zeile);
        Pump(0.05);
    }
    void TearDown() override
    {
        QGuiApplication::styleHints()->setCursorFlashTime(blinken);
        UiTest::TearDown();
    }
    void stil(Stil s)
    {
        if (s == Stil::ohnePanel) {
            auto *ohne = new OhneZeilenpanel;
            ohne->setParent(zeile);
            zeile->setStyle(ohne);
        }
        Pump(0.05);
    }
    // What the window shows of the line, as painted there.
    QImage zeilenbild() const
    {
        QWidget *fenster = zeile->window();
        const QPoint o = zeile->mapTo(fenster, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(fenster->winId(), o.x(), o.y(), zeile->width(), zeile->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Waits until the line has changed its look n times; every look seen,
    // the first one too, in bilder.
    bool blinkt(int n, std::vector<QImage> &bilder) const
    {
        QImage zuletzt = zeilenbild();
        bilder = {zuletzt};
        int wechsel = 0;
        return WARTEN_BIS(
            [&] {
                const QImage jetzt = zeilenbild();
                if (jetzt != zuletzt) {
                    ++wechsel;
                    zuletzt = jetzt;
                    if (std::find(bilder.begin(), bilder.end(), jetzt) == bilder.end())
                        bilder.push_back(jetzt);
                }
                return wechsel >= n;
            },
            10, [] { Pump(0.005); });
    }
    int blinken = 0;
    int panel = 0;
    QAbstractSpinBox *box = nullptr;
    QLineEdit *zeile = nullptr;
};

// The rectangle of the pixels in which a and b differ.
QRect unterschied(const QImage &a, const QImage &b)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST_F(Eingabezeile, ACaretBlinkPaintsTheLineAloneAndLeavesNoTrace)
{
    for (Stil s : {Stil::programm, Stil::ohnePanel}) {
        SCOPED_TRACE(s == Stil::programm ? "the program's style" : "a style without a line's panel");
        stil(s);
        ASSERT_EQ(SetActiveCtrl(panel, Ctrl(panel, "ZAHL")), 0);
        Pump(0.05);
        Malzaehler imKasten, inDerZeile;
        box->installEventFilter(&imKasten);
        zeile->installEventFilter(&inDerZeile);
        // The caret on and off, each time as the line was painted first:
        // a phase drawn over what the last one left would be a third look.
        std::vector<QImage> bilder;
        EXPECT_TRUE(blinkt(6, bilder)) << "the caret did not blink";
        box->removeEventFilter(&imKasten);
        zeile->removeEventFilter(&inDerZeile);
        ASSERT_EQ(bilder.size(), 2u) << "the line did not come back to either look of the caret";
        const QRect strich = unterschied(bilder[0], bilder[1]);
        EXPECT_LE(strich.width(), 3) << "more than the caret changed";
        EXPECT_GE(strich.height(), zeile->height() / 3) << "the caret is a line through the text";
        EXPECT_GE(inDerZeile.malungen, 6);
        EXPECT_EQ(imKasten.malungen, 0) << "a blink painted the box beneath the line";
        SetActiveCtrl(panel, Ctrl(panel, "OK"));
        Pump(0.05);
    }
}

TEST_F(Eingabezeile, AColourGivenToTheFieldBecomesTheGroundOfItsLine)
{
    for (Stil s : {Stil::programm, Stil::ohnePanel}) {
        SCOPED_TRACE(s == Stil::programm ? "the program's style" : "a style without a line's panel");
        stil(s);
        for (int farbe : {0xC04000, 0x40A0E0}) {
            SetCtrlAttribute(panel, Ctrl(panel, "ZAHL"), Attr::BackColour, farbe);
            // Right of the text, away from the caret.
            const auto grund = [&] {
                const QImage b = zeilenbild();
                return int(b.pixel(b.width() - 3, b.height() / 2) & 0xFFFFFF);
            };
            EXPECT_TRUE(WARTEN_BIS([&] { return grund() == farbe; }, 10, [] { Pump(0.005); }))
                << std::hex << "the ground is " << grund() << ", not " << farbe;
        }
    }
}

// How dark the line is where its caret stands.
int dunkelAmStrich(const QImage &bild, const QRect &strich)
{
    int summe = 0;
    for (int y = strich.top(); y <= strich.bottom(); ++y)
        for (int x = strich.left(); x <= strich.right(); ++x)
            summe += 255 - qGray(bild.pixel(x, y));
    return summe;
}

TEST_F(Eingabezeile, ACaretLeftAloneRestsShownAndBlinksAgainAtTheNextInput)
{
    constexpr double RUHE = 1.0;
    SetCaretRest(RUHE);
    QElapsedTimer seitEingabe;
    seitEingabe.start();
    ASSERT_EQ(SetActiveCtrl(panel, Ctrl(panel, "ZAHL")), 0);
    Pump(0.05);
    // Blinks, then left alone past the rest: not painted again, the
    // caret shown where it stands.
    const auto blinktUndRuht = [&] {
        // Its two looks; the darker one at the caret's place shows it.
        std::vector<QImage> bilder;
        ASSERT_TRUE(blinkt(2, bilder)) << "the caret did not blink";
        ASSERT_LT(seitEingabe.elapsed(), RUHE * 1000) << "looked at the blink for longer than the rest";
        ASSERT_EQ(bilder.size(), 2u);
        const QRect strich = unterschied(bilder[0], bilder[1]);
        const QImage gezeigt =
            dunkelAmStrich(bilder[0], strich) > dunkelAmStrich(bilder[1], strich) ? bilder[0] : bilder[1];
        Pump(RUHE + 0.2 - seitEingabe.elapsed() / 1000.0);
        Malzaehler inDerZeile;
        zeile->installEventFilter(&inDerZeile);
        Pump(0.6);
        zeile->removeEventFilter(&inDerZeile);
        EXPECT_EQ(inDerZeile.malungen, 0) << "the caret blinked on while left alone";
        EXPECT_TRUE(zeilenbild() == gezeigt) << "the resting caret is not shown";
    };
    blinktUndRuht();
    const struct {
        const char *was;
        std::function<void()> tun;
    } eingaben[] = {
        {"a key", [&] { UserKey(panel, "End"); }},
        {"a mouse button on the line",
         [&] {
             const QPointF da(zeile->width() - 3, zeile->height() / 2);
             QMouseEvent druck(QEvent::MouseButtonPress, da, zeile->mapToGlobal(da), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QMouseEvent los(QEvent::MouseButtonRelease, da, zeile->mapToGlobal(da), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(zeile, &druck);
             QApplication::sendEvent(zeile, &los);
         }},
        {"the focus moved away and back",
         [&] {
             SetActiveCtrl(panel, Ctrl(panel, "OK"));
             Pump(0.05);
             SetActiveCtrl(panel, Ctrl(panel, "ZAHL"));
         }},
    };
    for (const auto &e : eingaben) {
        SCOPED_TRACE(e.was);
        seitEingabe.start();
        e.tun();
        Pump(0.05); // the caret moved by the input is drawn there
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 100) << "not the rate set before";
        blinktUndRuht();
    }
    // Keys coming more often than the rest keep it blinking.
    for (int i = 0; i < 8; ++i) {
        UserKey(panel, "End");
        Pump(RUHE / 5);
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 100) << "rested between two keys";
    }
}

} // namespace ui_eingabezeile_test
