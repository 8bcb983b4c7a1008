// Control kinds of the live windows: the round lamp of a digital signal,
// the button that stays pressed, and the slider the user drags.
//
//   "led":    value 0/1; "onColour" and "offColour" (0xRRGGBB) light it,
//             FillColour changes the on colour; the label lies above.
//   "toggle": value 0/1, a click switches and commits; with "onText" and
//             "offText" the button shows them and the label lies above,
//             else the label is the caption; FillColour is the colour
//             while pressed (-1 the style's own).
//   "slider": integer value between Min and Max ("min", "max"), shown
//             at its right end; a drag commits on release, the keys at
//             once; FillColour fills the groove up to the handle (-1 the
//             style's own).
#include "platform/UiKinds.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>

#include <algorithm>

#include <fmt/core.h>

namespace ui
{

namespace
{

// The mask keeps 24 bits and the zeros pad to six digits: 255 gives #0000ff, -1 gives #ffffff.
// Unmasked, a negative number would print with a minus sign.
std::string cssColour(int rgb)
{
    return fmt::format("#{:06x}", rgb & 0xFFFFFF);
}

int colourOf(const QJsonObject &def, const char *key, int dflt)
{
    return ColourFrom(def.value(key), dflt);
}

class LedKind : public Kind
{
  public:
    LedKind(Control &c, QWidget *canvas) : Kind(c), lamp(Tagged(new QLabel(canvas), c))
    {
        onColour = colourOf(c.def, "onColour", 0xFF0000);
        offColour = colourOf(c.def, "offColour", 0x606060);
        on = c.def.value("value").toInt(0) != 0;
        // paint() reads the colours and on, and the colours have no initialiser, so they must be
        // set before it is called.
        paint();
    }
    UiCtrlType type() const override { return CTRL_LED; }
    QWidget *body() const override { return lamp; }
    bool takesFocus() const override { return false; }
    bool labelAbove() const override { return true; }
    int setValue(const Value &v) override
    {
        int n;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        on = n != 0;
        paint();
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = on ? 1 : 0;
        return UI_OK;
    }
    int setAttr(Attr a, const Value &v) override
    {
        int n;
        if (a != Attr::FillColour)
            return UI_ERR_ATTRIBUTE;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        onColour = n;
        paint();
        return UI_OK;
    }

  private:
    void paint()
    {
        // Half the shorter side rounds a square into a circle: 20 by 20 pixels give 10. A lamp of
        // 40 by 20 also gets 10 and so has round ends. The radius never falls below 1, however
        // small the widget.
        const int r = std::max(1, std::min(lamp->width(), lamp->height()) / 2);
        lamp->setStyleSheet(Q(fmt::format("background-color: {}; border: 1px solid #303030; border-radius: {}px;",
                                          cssColour(on ? onColour : offColour), r)));
    }
    QLabel *lamp;
    int onColour, offColour;
    bool on = false;
};

class ToggleKind : public Kind
{
  public:
    ToggleKind(Control &c, QWidget *canvas) : Kind(c), button(Tagged(new QPushButton(canvas), c))
    {
        button->setCheckable(true);
        button->setAutoDefault(false);
        stateTexts = c.def.contains("onText") || c.def.contains("offText");
        onText = c.def.value("onText").toString().toStdString();
        offText = c.def.value("offText").toString().toStdString();
        button->setChecked(c.def.value("value").toInt(0) != 0);
        showState();
        // Qt switches the button before it emits clicked, so showState() reads the new state, and
        // the text is right by the time Committed is called.
        QObject::connect(button, &QPushButton::clicked, &links, [&c, this] {
            showState();
            Committed(c.panel, c.id);
        });
    }
    UiCtrlType type() const override { return CTRL_TOGGLE; }
    QWidget *body() const override { return button; }
    bool labelAbove() const override { return stateTexts; }
    void showLabel(const std::string &l) override
    {
        // With state texts the caption belongs to showState(); writing the label here would wipe
        // the text for on or off.
        if (!stateTexts)
            button->setText(Q(QtCaption(l)));
    }
    int setValue(const Value &v) override
    {
        int n;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        button->setChecked(n != 0);
        // setChecked emits no clicked, so the handler that refreshes the text does not run and
        // nothing is committed.
        showState();
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = button->isChecked() ? 1 : 0;
        return UI_OK;
    }
    int setAttr(Attr a, const Value &v) override
    {
        int n;
        if (a != Attr::FillColour)
            return UI_ERR_ATTRIBUTE;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        // The rule covers the pressed state alone; the doubled braces are fmt's way to print
        // single ones. 0x00FF00 gives QPushButton:checked { background-color: #00ff00; }, and a
        // negative number removes the sheet.
        button->setStyleSheet(n < 0 ? QString()
                                    : Q(fmt::format("QPushButton:checked {{ background-color: {}; }}", cssColour(n))));
        return UI_OK;
    }
    void userCommit() override { button->click(); }

  private:
    void showState()
    {
        if (stateTexts)
            button->setText(Q(QtCaption(button->isChecked() ? onText : offText)));
    }
    QPushButton *button;
    bool stateTexts = false;
    std::string onText, offText;
};

// A slider that shows its value beside its groove, where the user reads
// what he set while he drags.
class WertSchieber : public QSlider
{
  public:
    explicit WertSchieber(QWidget *parent) : QSlider(Qt::Horizontal, parent) {}

  protected:
    // Width kept free for the number, from the longer of the two limits as printed, sign included:
    // 0 to 100 counts three characters, -100 to 50 four. Taking it from the range and not from the
    // value keeps the groove from changing length during a drag.
    int wertBreite() const
    {
        const int ziffern =
            int(std::max(QString::number(minimum()).size(), QString::number(maximum()).size()));
        return fontMetrics().horizontalAdvance(QString(ziffern, QLatin1Char('0'))) + 8;
    }
    // QSlider asks for this option both when painting and when turning a mouse position into a
    // value, so shortening it here keeps handle and pointer together. With 100 pixels and 30 for
    // the number, the right edge goes from 99 to 69 and the number starts at 70.
    void initStyleOption(QStyleOptionSlider *option) const override
    {
        QSlider::initStyleOption(option);
        option->rect.setRight(option->rect.right() - wertBreite());
    }
    void paintEvent(QPaintEvent *e) override
    {
        QSlider::paintEvent(e);
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QRect feld(width() - wertBreite(), 0, wertBreite(), height());
        p.drawText(feld, Qt::AlignRight | Qt::AlignVCenter, QString::number(value()));
    }
};

// Two ways lead to Committed. A drag from 40 to 60 calls ValueChanged as the value moves and
// commits once on release. A key step from 40 to 41 sets pending, and the value change that
// follows commits it.
class SliderKind : public Kind
{
  public:
    SliderKind(Control &c, QWidget *canvas) : Kind(c), slider(Tagged(new WertSchieber(canvas), c))
    {
        slider->setRange(c.def.value("min").toInt(0), c.def.value("max").toInt(100));
        slider->setValue(c.def.value("value").toInt(0));
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(10);
        QObject::connect(slider, &QSlider::sliderReleased, &links, [&c] { Committed(c.panel, c.id); });
        QObject::connect(slider, &QSlider::actionTriggered, &links, [&c, this](int action) {
            // actionTriggered comes before the value changes, so a commit here would report the
            // old one; the step is just marked. A drag arrives as SliderMove and is left to
            // sliderReleased.
            if (action != QAbstractSlider::SliderMove)
                pending = true;
            (void)c;
        });
        QObject::connect(slider, &QSlider::valueChanged, &links, [&c, this] {
            ValueChanged(c.panel, c.id);
            if (pending && !slider->isSliderDown()) {
                pending = false;
                Committed(c.panel, c.id);
            }
        });
    }
    UiCtrlType type() const override { return CTRL_SLIDER; }
    QWidget *body() const override { return slider; }
    bool labelAbove() const override { return true; }
    int setValue(const Value &v) override
    {
        int n;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        // Keeps the valueChanged handler from calling ValueChanged for a value set by the program;
        // the slider still repaints, as that does not hang on signals.
        QSignalBlocker block(slider);
        slider->setValue(n);
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = slider->value();
        return UI_OK;
    }
    int setAttr(Attr a, const Value &v) override
    {
        int n;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        QSignalBlocker block(slider);
        switch (a) {
        case Attr::Min:
            // Qt keeps the limits in order: a minimum of 200 on a range of 0 to 100 moves the
            // maximum to 200 as well, and the value with it.
            slider->setMinimum(n);
            return UI_OK;
        case Attr::Max:
            slider->setMaximum(n);
            return UI_OK;
        case Attr::FillColour: {
            // The style fills the groove up to the handle in the highlight.
            QPalette pal = slider->palette();
            // Below 0 the application's own highlight comes back. fromRgb ignores the alpha bits,
            // so a plain 0xRRGGBB is opaque.
            pal.setColor(QPalette::Highlight, n < 0 ? QApplication::palette(slider).color(QPalette::Highlight)
                                                    : QColor::fromRgb(QRgb(n)));
            slider->setPalette(pal);
            slider->update();
            return UI_OK;
        }
        default:
            return UI_ERR_ATTRIBUTE;
        }
    }
    int getAttr(Attr a, Value &v) const override
    {
        if (a == Attr::Min)
            v = slider->minimum();
        else if (a == Attr::Max)
            v = slider->maximum();
        else
            return UI_ERR_ATTRIBUTE;
        return UI_OK;
    }

  private:
    QSlider *slider;
    bool pending = false;
};

} // namespace

const KindMaker NewLedKind = KindOf<LedKind>;
const KindMaker NewToggleKind = KindOf<ToggleKind>;
const KindMaker NewSliderKind = KindOf<SliderKind>;

} // namespace ui
