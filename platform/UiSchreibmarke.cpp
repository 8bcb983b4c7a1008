// The caret's rest. As the desktop's own text fields do, a caret that no
// key, mouse button, wheel or focus change has touched for a while stops
// blinking and stays shown: an idle window with the focus in a field then
// no longer wakes twice a second for it. The next input lets every caret
// blink again at the desktop's rate.
#include "platform/UiCore.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{

// The desktop's blink time-out where it sets none (GTK's default).
constexpr double RUHE_NACH = 10.0;

class Schreibmarkenruhe : public QObject
{
  public:
    Schreibmarkenruhe()
    {
        QObject::connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this,
                         [this] { rateGeaendert(); });
        bewegt();
    }
    void fristSetzen(double sekunden)
    {
        frist_ = sekunden;
        uhr_.stop();
        bewegt();
    }
    void bewegt()
    {
        zuletzt_ = SteadySeconds();
        if (ruht_)
            wecken();
        if (!uhr_.isActive())
            stellen(frist_);
    }

  protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
            bewegt();
            break;
        default:
            break;
        }
        return false;
    }
    void timerEvent(QTimerEvent *e) override
    {
        if (e->timerId() != uhr_.timerId()) {
            QObject::timerEvent(e);
            return;
        }
        uhr_.stop();
        const double rest = frist_ - (SteadySeconds() - zuletzt_);
        if (rest > 0.001)
            stellen(rest);
        else
            ruhen();
    }

  private:
    void stellen(double sekunden) { uhr_.start(std::max(1, int(std::ceil(sekunden * 1000))), this); }
    // A rate of 0 shows the caret steadily: the fields stop their blink.
    void ruhen()
    {
        QStyleHints *h = QGuiApplication::styleHints();
        rate_ = h->cursorFlashTime();
        if (rate_ < 2)
            return;
        selbst_ = true;
        h->setCursorFlashTime(0);
        selbst_ = false;
        ruht_ = true;
    }
    // Back to the desktop's own rate where that was the rate before the
    // rest, else to the rate that was set.
    void wecken()
    {
        ruht_ = false;
        QStyleHints *h = QGuiApplication::styleHints();
        selbst_ = true;
        h->setCursorFlashTime(-1);
        if (h->cursorFlashTime() != rate_)
            h->setCursorFlashTime(rate_);
        selbst_ = false;
    }
    // A rate set by someone else meanwhile is the rate from now on.
    void rateGeaendert()
    {
        if (selbst_)
            return;
        ruht_ = false;
        bewegt();
    }

    QBasicTimer uhr_;
    double frist_ = RUHE_NACH;
    double zuletzt_ = 0;
    int rate_ = 0;
    bool ruht_ = false;
    bool selbst_ = false;
};

QPointer<Schreibmarkenruhe> ruhe; // goes with the application

} // namespace

void CaretRestInstall(QApplication *app)
{
    ruhe = new Schreibmarkenruhe;
    ruhe->setParent(app);
    app->installEventFilter(ruhe);
    QObject::connect(app, &QApplication::focusChanged, ruhe, [] { ruhe->bewegt(); });
}

} // namespace ui

void SetCaretRest(double seconds)
{
    if (ui::ruhe)
        ui::ruhe->fristSetzen(seconds < 0 ? ui::RUHE_NACH : seconds);
}
