// Control kinds the user types into or clicks: buttons, check boxes and
// option buttons, number and text entries.
#include "platform/UiKinds.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace ui
{

namespace
{

// ---- buttons ----------------------------------------------------------------

class CommandKind : public Kind
{
  public:
    CommandKind(Control &c, QWidget *canvas) : Kind(c), button(Tagged(new QPushButton(canvas), c))
    {
        // Qt makes push buttons in a dialog auto-default, so Enter typed in another field could
        // press them; this turns that off.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, &links, [&c] { Committed(c.panel, c.id); });
    }
    UiCtrlType type() const override { return CTRL_COMMAND; }
    QWidget *body() const override { return button; }
    void showLabel(const std::string &l) override { button->setText(Q(QtCaption(l))); }
    void userCommit() override { button->click(); }

  private:
    QPushButton *button;
};

// Check boxes and option buttons: value 0 or 1, caption beside the mark.
template <class W, UiCtrlType T> class TwoStateKind : public Kind
{
  public:
    TwoStateKind(Control &c, QWidget *canvas) : Kind(c), box(Tagged(new W(canvas), c))
    {
        // Option buttons start out auto-exclusive: checking one would clear its siblings on the
        // same canvas, and a click could not clear a checked one. With this off each box keeps its
        // own 0 or 1.
        box->setAutoExclusive(false);
        box->setChecked(c.def.value("value").toInt(0) != 0);
        QObject::connect(box, &W::clicked, &links, [&c] { Committed(c.panel, c.id); });
    }
    UiCtrlType type() const override { return T; }
    QWidget *body() const override { return box; }
    void showLabel(const std::string &l) override { box->setText(Q(QtCaption(l))); }
    int captionOffset() const override { return 20; }
    // Anything but 0 counts as on, so a 5 written here reads back as 1. setChecked does not emit
    // clicked, hence a value set this way calls no Committed.
    int setValue(const Value &v) override
    {
        int on;
        if (!ToInt(v, &on))
            return UI_ERR_TYPE;
        box->setChecked(on != 0);
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = box->isChecked() ? 1 : 0;
        return UI_OK;
    }
    void userCommit() override { box->click(); }

  private:
    W *box;
};

// ---- numbers and text -------------------------------------------------------

class NumberBox : public QDoubleSpinBox
{
  public:
    explicit NumberBox(QWidget *parent) : QDoubleSpinBox(parent)
    {
        // The text line fills its own ground, as the box draws it there: a
        // blink of the caret then paints the caret's rectangle of the line
        // alone, not the whole box beneath it.
        lineEdit()->setAutoFillBackground(true);
    }
    std::function<void()> stepped;
    // The base class moves the value first, so stepped already finds the new one. Calling an empty
    // std::function would throw, hence the test.
    void stepBy(int steps) override
    {
        QDoubleSpinBox::stepBy(steps);
        if (stepped)
            stepped();
    }
};

class NumericKind : public Kind
{
  public:
    NumericKind(Control &c, QWidget *canvas) : Kind(c), box(Tagged(new NumberBox(canvas), c))
    {
        const QJsonObject &d = c.def;
        data = d.value("data").toString() == "double" ? DATA_DOUBLE : DATA_INT;
        box->setKeyboardTracking(true);
        // Decimals, range and value go in this order because the box rounds limits and value to
        // its decimals and clamps the value to its range. Before setRange, a value of 500 would be
        // cut to 99.99, the top of Qt's default range.
        box->setDecimals(data == DATA_INT ? 0 : d.value("precision").toInt(2));
        box->setRange(d.value("min").toDouble(data == DATA_INT ? -2147483648.0 : -1e15),
                      d.value("max").toDouble(data == DATA_INT ? 2147483647.0 : 1e15));
        box->setSingleStep(d.value("increment").toDouble(1.0));
        box->setValue(d.value("value").toDouble(0));
        box->setAccelerated(false);
        // Read back from the box, not from the definition: an integer entry defined with 12.7
        // holds 13, and comparing with 12.7 would report a change nobody made.
        c.committed = value();
        // A step commits even if it leads back to the committed value: with 5 committed, typing 6
        // and stepping down reports 5 again.
        box->stepped = [&c, this] { commitIfChanged(c, true); };
        QObject::connect(box, &QDoubleSpinBox::editingFinished, &links,
                         [&c, this] { commitIfChanged(c, false); });
        QObject::connect(box, &QDoubleSpinBox::valueChanged, &links, [&c] { ValueChanged(c.panel, c.id); });
    }
    UiCtrlType type() const override { return CTRL_NUMERIC; }
    QWidget *body() const override { return box; }
    UiDataType dataType() const override { return data; }
    bool labelAbove() const override { return true; }
    // The box clamps and rounds what it gets, so 150 with a maximum of 100 is stored as 100 and
    // still returns UI_OK. Signals are blocked to keep a value set by the program from calling
    // ValueChanged, and committed follows so that leaving the field afterwards commits nothing.
    int setValue(const Value &v) override
    {
        double d;
        if (!ToDouble(v, &d))
            return UI_ERR_TYPE;
        QSignalBlocker block(box);
        box->setValue(d);
        ctrl.committed = value();
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = value();
        return UI_OK;
    }
    int setAttr(Attr a, const Value &v) override
    {
        double d;
        if (!ToDouble(v, &d))
            return UI_ERR_TYPE;
        // New limits can pull the current value along; the blocker keeps that from calling
        // ValueChanged.
        QSignalBlocker block(box);
        switch (a) {
        case Attr::Min:
            box->setMinimum(d);
            return UI_OK;
        case Attr::Max:
            box->setMaximum(d);
            return UI_OK;
        case Attr::Increment:
            box->setSingleStep(d);
            return UI_OK;
        case Attr::Precision:
            // An integer entry accepts the call but stays at 0 decimals; otherwise the box could
            // show fractions that typed() rounds away.
            if (data == DATA_DOUBLE)
                box->setDecimals(std::clamp(int(d), 0, 15));
            return UI_OK;
        default:
            return UI_ERR_ATTRIBUTE;
        }
    }
    int getAttr(Attr a, Value &v) const override
    {
        switch (a) {
        case Attr::Min:
            v = typed(box->minimum());
            return UI_OK;
        case Attr::Max:
            v = typed(box->maximum());
            return UI_OK;
        case Attr::Increment:
            v = typed(box->singleStep());
            return UI_OK;
        case Attr::Precision:
            v = box->decimals();
            return UI_OK;
        default:
            return UI_ERR_ATTRIBUTE;
        }
    }
    void applyMode() override
    {
        bool display = ctrl.mode == MODE_INDICATOR;
        box->setReadOnly(display);
        box->setButtonSymbols(display ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    }
    void copyFrom(const Kind &other) override
    {
        auto &o = static_cast<const NumericKind &>(other);
        box->setRange(o.box->minimum(), o.box->maximum());
        box->setSingleStep(o.box->singleStep());
        box->setDecimals(o.box->decimals());
    }

  private:
    // Rounds to the nearest whole number, halves away from zero, where a plain cast would cut: an
    // increment of 2.5 in an integer entry is read as 3, not 2.
    Value typed(double d) const { return data == DATA_INT ? Value(int(std::lround(d))) : Value(d); }
    Value value() const { return typed(box->value()); }
    void commitIfChanged(Control &c, bool always)
    {
        if (!always && value() == c.committed)
            return;
        // Stored before Committed is called, so an editingFinished that arrives during that call
        // finds nothing new.
        c.committed = value();
        Committed(c.panel, c.id);
    }
    NumberBox *box;
    UiDataType data;
};

class StringKind : public Kind
{
  public:
    StringKind(Control &c, QWidget *canvas) : Kind(c), edit(Tagged(new QLineEdit(canvas), c))
    {
        edit->setText(c.def.value("value").toString());
        // Set after the text, which setMaxLength then shortens: "abcdef" with a maxLength of 4
        // leaves "abcd". committed is therefore read from the widget.
        if (c.def.contains("maxLength"))
            edit->setMaxLength(c.def.value("maxLength").toInt());
        // A secret entry shows dots and keeps no copy of what was typed.
        secret = c.def.value("secret").toBool(false);
        if (secret)
            edit->setEchoMode(QLineEdit::Password);
        c.committed = secret ? std::string() : edit->text().toStdString();
        // Return commits even an unchanged text. QLineEdit emits returnPressed before
        // editingFinished, so committed is up to date when the handler below compares, and one key
        // press gives one commit.
        QObject::connect(edit, &QLineEdit::returnPressed, &links, [&c, this] {
            c.committed = secret ? std::string() : edit->text().toStdString();
            Committed(c.panel, c.id);
        });
        QObject::connect(edit, &QLineEdit::editingFinished, &links, [&c, this] {
            // committed has to hold a string whenever this runs, since std::get throws on another
            // alternative. A secret entry does not commit when it loses focus; it waits for
            // return.
            if (!secret && edit->text().toStdString() != std::get<std::string>(c.committed)) {
                c.committed = edit->text().toStdString();
                Committed(c.panel, c.id);
            }
        });
        // textEdited comes from the user's typing but not from setText, so setValue needs no
        // signal blocker.
        QObject::connect(edit, &QLineEdit::textEdited, &links, [&c] { ValueChanged(c.panel, c.id); });
    }
    UiCtrlType type() const override { return CTRL_STRING; }
    QWidget *body() const override { return edit; }
    UiDataType dataType() const override { return DATA_STRING; }
    bool labelAbove() const override { return true; }
    int setValue(const Value &v) override
    {
        std::string s;
        if (!ToText(v, &s))
            return UI_ERR_TYPE;
        edit->setText(Q(s));
        ctrl.committed = secret ? std::string() : edit->text().toStdString();
        return UI_OK;
    }
    int getValue(Value &v) const override
    {
        v = edit->text().toStdString();
        return UI_OK;
    }
    int setAttr(Attr a, const Value &v) override
    {
        int n;
        if (a != Attr::MaxLength)
            return UI_ERR_ATTRIBUTE;
        if (!ToInt(v, &n))
            return UI_ERR_TYPE;
        // Zero or less goes back to QLineEdit's own default limit of 32767 characters.
        edit->setMaxLength(n > 0 ? n : 32767);
        return UI_OK;
    }
    int getAttr(Attr a, Value &v) const override
    {
        if (a != Attr::MaxLength)
            return UI_ERR_ATTRIBUTE;
        v = edit->maxLength();
        return UI_OK;
    }
    void applyMode() override { edit->setReadOnly(ctrl.mode == MODE_INDICATOR); }
    // Runs the return handler without a key press, so it commits whether or not the text has
    // changed.
    void userCommit() override { emit edit->returnPressed(); }

  private:
    QLineEdit *edit;
    bool secret = false;
};

} // namespace

const KindMaker NewCommandKind = KindOf<CommandKind>;
const KindMaker NewNumericKind = KindOf<NumericKind>;
const KindMaker NewStringKind = KindOf<StringKind>;
const KindMaker NewCheckBoxKind = KindOf<TwoStateKind<QCheckBox, CTRL_CHECKBOX>>;
const KindMaker NewRadioKind = KindOf<TwoStateKind<QRadioButton, CTRL_RADIO>>;

} // namespace ui
