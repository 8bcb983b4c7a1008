// Control kinds that show: static text, text boxes, pictures, frames,
// the invisible timer and the bar display.
#include "platform/UiKinds.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include <cmath>

namespace ui
{

namespace
{

// Wraps one Qt widget, or a timer, per control kind: each constructor reads its starting state
// from the control's definition, and values and attributes then pass through setValue, setAttr and
// their getters, which answer with UI_ codes. Text boxes and pictures are also reached through
// free functions that check the kind with dynamic_cast first. The makers at the end are what the
// kind table calls to create these classes.
class TextMsgKind : public Kind
{
  public:
    TextMsgKind(Control &c, QWidget *canvas) : Kind(c), label(Tagged(new QLabel(canvas), c))
    {
        label->setTextFormat(Qt::PlainText);
        label->setMargin(0);
        label->setIndent(0);
        text = c.def.value("text").toString().toStdString();
        label->setText(Q(text));
    }
    UiCtrlType type() const override { return CTRL_TEXTMSG; }
    QWidget *body() const override { return label; }
    UiDataType dataType() const override { return DATA_STRING; }
    bool takesFocus() const override { return false; }
    // A caption names what the text shows, centred over it.
    bool labelAbove() const override { return true; }
    bool labelCentred() const override { return true; }
    int setValue(const Value &v) override
    {
        if (!ToText(v, &text))
            return UI_ERR_TYPE;
        label->setText(Q(text));
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = text;
        return UI_OK;
    }
    TextExtent contentExtent() const override
    {
        // Without a size of its own the text is measured by the shared MeasureText; with one, the
        // label's own font decides, plus one pixel of width.
        if (punkte == 0)
            return MeasureText(text);
        const QSize s = label->fontMetrics().size(0, Q(text));
        return {s.width() + 1, s.height()};
    }
    void align(int justify)
    {
        Qt::Alignment h = justify == JUSTIFY_CENTRE  ? Qt::AlignHCenter
                          : justify == JUSTIFY_RIGHT ? Qt::AlignRight
                                                     : Qt::AlignLeft;
        label->setAlignment(h | Qt::AlignTop);
    }
    int setAttr(Attr a, const Value &v) override
    {
        // The value passed in is not read here: ctrl.justify must already hold the new setting
        // when this is called.
        if (a == Attr::TextJustify) {
            align(ctrl.justify);
            return UI_OK;
        }
        if (a != Attr::TextPointSize)
            return UI_ERR_ATTRIBUTE;
        int n = 0;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        // 0 is allowed and means no size of its own, so the control can be put back to the
        // inherited font.
        if (n < 0 || n > 200)
            return UI_ERR_VALUE;
        // The font is set before the fit, because contentExtent measures a sized text with the
        // label's current font.
        punkteSetzen(n);
        FitToText(ctrl);
        return UI_OK;
    }
    void copyFrom(const Kind &other) override
    {
        // The cast is unchecked, so other must be a TextMsgKind. Only the point size is taken over
        // here, not the text.
        punkteSetzen(static_cast<const TextMsgKind &>(other).punkte);
    }
    int getAttr(Attr a, Value &v) const override
    {
        if (a != Attr::TextPointSize)
            return UI_ERR_ATTRIBUTE;
        v = punkte;
        return UI_OK;
    }

  private:
    void punkteSetzen(int n)
    {
        punkte = n;
        // Only the size is ever set on this font; family and style stay unset, so the label still
        // inherits them from its parent.
        QFont f; // no size of its own: the panel's font
        if (n > 0)
            f.setPointSize(n);
        label->setFont(f);
    }
    QLabel *label;
    std::string text;
    int punkte = 0;
};

} // namespace

// Declared outside the unnamed namespace, with its box public, for the TextBox functions below,
// which work on the editor directly.
class TextBoxKind : public Kind
{
  public:
    TextBoxKind(Control &c, QWidget *canvas) : Kind(c), box(Tagged(new QPlainTextEdit(canvas), c))
    {
        // Tab moves on to the next control instead of putting a tab character into the text.
        box->setTabChangesFocus(true);
        box->setPlainText(c.def.value("text").toString());
    }
    UiCtrlType type() const override { return CTRL_TEXTBOX; }
    QWidget *body() const override { return box; }
    UiDataType dataType() const override { return DATA_STRING; }
    bool labelAbove() const override { return true; }
    int setValue(const Value &v) override
    {
        // Setting a text box's value appends, as the platform always did.
        std::string s;
        if (!ToText(v, &s))
            return UI_ERR_TYPE;
        // insertPlainText writes at the caret and replaces a selection, so the caret goes to the
        // end first, which also drops the selection. No line break is added: "ab" followed by "c"
        // reads "abc".
        box->moveCursor(QTextCursor::End);
        box->insertPlainText(Q(s));
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = box->toPlainText().toStdString();
        return UI_OK;
    }
    void applyMode() override { box->setReadOnly(ctrl.mode == MODE_INDICATOR); }
    QPlainTextEdit *box;
};

static int LineCount(const TextBoxKind &k)
{
    // An empty document still has one block, so the emptiness test is what makes an empty box
    // count as 0 lines.
    return k.box->toPlainText().isEmpty() ? 0 : k.box->document()->blockCount();
}

int TextBoxReset(Kind &kind, const std::string &text)
{
    auto *k = dynamic_cast<TextBoxKind *>(&kind);
    if (!k)
        return UI_ERR_CONTROL;
    // Replaces the whole text, unlike setValue, which appends to it.
    k->box->setPlainText(QString::fromStdString(text));
    return UI_OK;
}

int TextBoxLineCount(Kind &kind)
{
    auto *k = dynamic_cast<TextBoxKind *>(&kind);
    return k ? LineCount(*k) : UI_ERR_CONTROL;
}

int TextBoxInsertLine(Kind &kind, int index, const std::string &text)
{
    auto *tk = dynamic_cast<TextBoxKind *>(&kind);
    if (!tk)
        return UI_ERR_CONTROL;
    TextBoxKind &k = *tk;
    int n = LineCount(k);
    // Valid positions are 0 to n, where n, like -1, means after the last line.
    if (index < -1 || index > n)
        return UI_ERR_INDEX;
    QString line = QString::fromStdString(text);
    // The first line goes in without a line break; either branch below would leave a blank line
    // beside it.
    if (n == 0) {
        k.box->setPlainText(line);
        return UI_OK;
    }
    QTextCursor cur(k.box->document());
    // With lines A and B, index 2 or -1 puts the break before the new line and gives A, B, X.
    // Index 1 puts it after, at the start of B's block, and gives A, X, B.
    if (index == -1 || index == n) {
        cur.movePosition(QTextCursor::End);
        cur.insertText("\n" + line);
    } else {
        cur.setPosition(k.box->document()->findBlockByNumber(index).position());
        cur.insertText(line + "\n");
    }
    return UI_OK;
}

class PictureKind : public Kind
{
  public:
    PictureKind(Control &c, QWidget *canvas) : Kind(c), label(Tagged(new QLabel(canvas), c))
    {
        // The pixmap is stretched to the label's size, so the 32 by 32 icons below grow or shrink
        // with the control.
        label->setScaledContents(true);
        QString image = c.def.value("image").toString();
        static const std::pair<const char *, QStyle::StandardPixmap> icons[] = {
            {"question", QStyle::SP_MessageBoxQuestion},
            {"information", QStyle::SP_MessageBoxInformation},
            {"warning", QStyle::SP_MessageBoxWarning},
            {"error", QStyle::SP_MessageBoxCritical},
        };
        // A name that matches none of the icons leaves the label without a picture.
        for (auto &[name, icon] : icons)
            if (image == name)
                label->setPixmap(QApplication::style()->standardIcon(icon).pixmap(32, 32));
    }
    UiCtrlType type() const override { return CTRL_PICTURE; }
    QWidget *body() const override { return label; }
    bool takesFocus() const override { return false; }
    void copyFrom(const Kind &other) override
    {
        label->setPixmap(static_cast<const PictureKind &>(other).label->pixmap());
    }
    QLabel *label;
};

int PictureShowFile(Kind &kind, const std::string &path)
{
    auto *k = dynamic_cast<PictureKind *>(&kind);
    if (!k)
        return UI_ERR_CONTROL;
    QPixmap pix(QString::fromStdString(path));
    // Checked before the label is touched, so a file that cannot be loaded leaves the present
    // picture in place.
    if (pix.isNull())
        return UI_ERR_VALUE;
    k->label->setPixmap(pix);
    return UI_OK;
}

namespace
{

class DecorationKind : public Kind
{
  public:
    DecorationKind(Control &c, QWidget *canvas) : Kind(c), frame(Tagged(new QFrame(canvas), c))
    {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Puts the frame beneath its sibling widgets, so that it does not cover the controls it
        // surrounds.
        frame->lower();
    }
    UiCtrlType type() const override { return CTRL_DECORATION; }
    QWidget *body() const override { return frame; }
    bool takesFocus() const override { return false; }

  private:
    QFrame *frame;
};

// Has no widget, so body() is null; its period is kept in seconds and its ticks go out through
// TimerTicked.
class TimerKind : public Kind
{
  public:
    TimerKind(Control &c, QWidget *canvas) : Kind(c), timer(new QTimer(canvas))
    {
        interval = c.def.value("interval").toDouble(1.0);
        enabled = c.def.value("enabled").toBool(true);
        // The lambda holds a reference to the control, which must outlive the connection; with
        // links as the context object, the connection ends when links is destroyed.
        QObject::connect(timer, &QTimer::timeout, &links, [&c] { TimerTicked(c.panel, c.id); });
        restart();
    }
    // The canvas is the timer's parent and so deletes it; here it is only stopped.
    ~TimerKind() override { timer->stop(); }
    UiCtrlType type() const override { return CTRL_TIMER; }
    QWidget *body() const override { return nullptr; }
    UiDataType dataType() const override { return DATA_DOUBLE; }
    bool takesFocus() const override { return false; }
    int setAttr(Attr a, const Value &v) override
    {
        double d;
        if (!ToDouble(v, &d))
            return UI_ERR_TYPE;
        // An interval of 0 or less fails this test and falls through to the last branch, which
        // returns UI_ERR_VALUE and leaves the running timer as it was.
        if (a == Attr::Interval && d > 0)
            interval = d;
        else if (a == Attr::Enabled)
            enabled = d != 0;
        else
            return a == Attr::Interval ? UI_ERR_VALUE : UI_ERR_ATTRIBUTE;
        // Any accepted change begins a full new period, even when the same value is set again.
        restart();
        return UI_OK;
    }
    int getAttr(Attr a, Value &v) const override
    {
        if (a == Attr::Interval)
            v = interval;
        else if (a == Attr::Enabled)
            v = enabled ? 1 : 0;
        else
            return UI_ERR_ATTRIBUTE;
        return UI_OK;
    }

  private:
    void restart()
    {
        timer->stop();
        // Seconds become whole milliseconds: 0.25 gives 250. An interval of 0.0001 rounds to 0 and
        // is raised to 1, since a QTimer at 0 fires on every pass of the event loop.
        if (enabled)
            timer->start(std::max(1, int(std::lround(interval * 1000))));
    }
    QTimer *timer;
    double interval;
    bool enabled;
};

// A bar showing a value between Min and Max (progress).
class SlideKind : public Kind
{
  public:
    SlideKind(Control &c, QWidget *canvas) : Kind(c), bar(Tagged(new QProgressBar(canvas), c))
    {
        lo = c.def.value("min").toDouble(0);
        hi = c.def.value("max").toDouble(100);
        // The bar counts in integers, so it gets a fixed scale of 1000 steps and show() maps the
        // real range onto it; Min and Max never reach the widget.
        bar->setRange(0, 1000);
        bar->setTextVisible(true);
        bar->setFormat("%p%");
        // Comes after lo and hi are set, because show() clamps against them.
        show(c.def.value("value").toDouble(0));
    }
    UiCtrlType type() const override { return CTRL_SLIDE; }
    QWidget *body() const override { return bar; }
    UiDataType dataType() const override { return DATA_DOUBLE; }
    bool takesFocus() const override { return false; }
    bool labelAbove() const override { return true; }
    int setValue(const Value &v) override
    {
        double d;
        if (!ToDouble(v, &d))
            return UI_ERR_TYPE;
        show(d);
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = value;
        return UI_OK;
    }
    int setAttr(Attr a, const Value &v) override
    {
        double d;
        if (!ToDouble(v, &d))
            return UI_ERR_TYPE;
        if (a == Attr::Min)
            lo = d;
        else if (a == Attr::Max)
            hi = d;
        else if (a == Attr::FillColour) {
            // No colour (-1, as a reader of the attribute gets it back
            // before one was set) is the style's own fill, not white.
            QPalette pal = bar->palette();
            pal.setColor(QPalette::Highlight, d < 0 ? QApplication::palette(bar).color(QPalette::Highlight)
                                                    : QColor::fromRgb(QRgb(int(d))));
            bar->setPalette(pal);
            return UI_OK;
        } else
            return UI_ERR_ATTRIBUTE;
        // Clamps the stored value to the new range as well: with a value of 80, setting Max to 50
        // makes it 50, and raising Max again does not bring 80 back.
        show(value);
        return UI_OK;
    }
    int getAttr(Attr a, Value &v) const override
    {
        if (a == Attr::Min)
            v = lo;
        else if (a == Attr::Max)
            v = hi;
        else
            return UI_ERR_ATTRIBUTE;
        return UI_OK;
    }

  private:
    void show(double d)
    {
        // std::clamp needs its bounds in order, so min and max sort them and a reversed range
        // works. With lo 100 and hi 0, a value of 75 gives -25 / -100, or 250 steps. Equal bounds
        // would divide by zero, so the bar shows 0.
        value = std::clamp(d, std::min(lo, hi), std::max(lo, hi));
        double span = hi - lo;
        bar->setValue(span != 0 ? int(std::lround((value - lo) / span * 1000)) : 0);
    }
    QProgressBar *bar;
    double lo, hi, value = 0;
};

} // namespace

// The extern declarations in the header give these constants external linkage, which a const would
// not have by itself. They hold plain function addresses, set before any run-time initialisation,
// so kindTable can copy them from another file.
const KindMaker NewTextMsgKind = KindOf<TextMsgKind>;
const KindMaker NewTextBoxKind = KindOf<TextBoxKind>;
const KindMaker NewPictureKind = KindOf<PictureKind>;
const KindMaker NewDecorationKind = KindOf<DecorationKind>;
const KindMaker NewTimerKind = KindOf<TimerKind>;
const KindMaker NewSlideKind = KindOf<SlideKind>;

} // namespace ui
