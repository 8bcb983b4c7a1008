// The control kinds and the table that makes them from a resource type.
#include "platform/UiKinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include <cmath>

namespace ui
{

void Kind::userCommit()
{
    Committed(ctrl.panel, ctrl.id);
}

namespace
{

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

template <class W> W *Tagged(W *w, const Control &c)
{
    w->setProperty("vexoCtrl", c.id);
    return w;
}

// ---- buttons ----------------------------------------------------------------

class CommandKind : public Kind
{
  public:
    CommandKind(Control &c, QWidget *canvas) : Kind(c), button(Tagged(new QPushButton(canvas), c))
    {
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
        box->setAutoExclusive(false);
        box->setChecked(c.def.value("value").toInt(0) != 0);
        QObject::connect(box, &W::clicked, &links, [&c] { Committed(c.panel, c.id); });
    }
    UiCtrlType type() const override { return T; }
    QWidget *body() const override { return box; }
    void showLabel(const std::string &l) override { box->setText(Q(QtCaption(l))); }
    int captionOffset() const override { return 20; }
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
    using QDoubleSpinBox::QDoubleSpinBox;
    std::function<void()> stepped;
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
        box->setDecimals(data == DATA_INT ? 0 : d.value("precision").toInt(2));
        box->setRange(d.value("min").toDouble(data == DATA_INT ? -2147483648.0 : -1e15),
                      d.value("max").toDouble(data == DATA_INT ? 2147483647.0 : 1e15));
        box->setSingleStep(d.value("increment").toDouble(1.0));
        box->setValue(d.value("value").toDouble(0));
        box->setAccelerated(false);
        c.committed = value();
        box->stepped = [&c, this] { commitIfChanged(c, true); };
        QObject::connect(box, &QDoubleSpinBox::editingFinished, &links,
                         [&c, this] { commitIfChanged(c, false); });
        QObject::connect(box, &QDoubleSpinBox::valueChanged, &links, [&c] { ValueChanged(c.panel, c.id); });
    }
    UiCtrlType type() const override { return CTRL_NUMERIC; }
    QWidget *body() const override { return box; }
    UiDataType dataType() const override { return data; }
    bool labelAbove() const override { return true; }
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
    Value typed(double d) const { return data == DATA_INT ? Value(int(std::lround(d))) : Value(d); }
    Value value() const { return typed(box->value()); }
    void commitIfChanged(Control &c, bool always)
    {
        if (!always && value() == c.committed)
            return;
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
        if (c.def.contains("maxLength"))
            edit->setMaxLength(c.def.value("maxLength").toInt());
        c.committed = edit->text().toStdString();
        QObject::connect(edit, &QLineEdit::returnPressed, &links, [&c, this] {
            c.committed = edit->text().toStdString();
            Committed(c.panel, c.id);
        });
        QObject::connect(edit, &QLineEdit::editingFinished, &links, [&c, this] {
            if (edit->text().toStdString() != std::get<std::string>(c.committed)) {
                c.committed = edit->text().toStdString();
                Committed(c.panel, c.id);
            }
        });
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
        ctrl.committed = edit->text().toStdString();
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
    void userCommit() override { emit edit->returnPressed(); }

  private:
    QLineEdit *edit;
};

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
    TextExtent contentExtent() const override { return MeasureText(text); }
    void align(int justify)
    {
        Qt::Alignment h = justify == JUSTIFY_CENTRE  ? Qt::AlignHCenter
                          : justify == JUSTIFY_RIGHT ? Qt::AlignRight
                                                     : Qt::AlignLeft;
        label->setAlignment(h | Qt::AlignTop);
    }
    int setAttr(Attr a, const Value &) override
    {
        if (a != Attr::TextJustify)
            return UI_ERR_ATTRIBUTE;
        align(ctrl.justify);
        return UI_OK;
    }

  private:
    QLabel *label;
    std::string text;
};

} // namespace

class TextBoxKind : public Kind
{
  public:
    TextBoxKind(Control &c, QWidget *canvas) : Kind(c), box(Tagged(new QPlainTextEdit(canvas), c))
    {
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
    return k.box->toPlainText().isEmpty() ? 0 : k.box->document()->blockCount();
}

int TextBoxReset(Kind &kind, const std::string &text)
{
    auto *k = dynamic_cast<TextBoxKind *>(&kind);
    if (!k)
        return UI_ERR_CONTROL;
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
    if (index < -1 || index > n)
        return UI_ERR_INDEX;
    QString line = QString::fromStdString(text);
    if (n == 0) {
        k.box->setPlainText(line);
        return UI_OK;
    }
    QTextCursor cur(k.box->document());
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
        label->setScaledContents(true);
        QString image = c.def.value("image").toString();
        static const std::pair<const char *, QStyle::StandardPixmap> icons[] = {
            {"question", QStyle::SP_MessageBoxQuestion},
            {"information", QStyle::SP_MessageBoxInformation},
            {"warning", QStyle::SP_MessageBoxWarning},
            {"error", QStyle::SP_MessageBoxCritical},
        };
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
        frame->lower();
    }
    UiCtrlType type() const override { return CTRL_DECORATION; }
    QWidget *body() const override { return frame; }
    bool takesFocus() const override { return false; }

  private:
    QFrame *frame;
};

class TimerKind : public Kind
{
  public:
    TimerKind(Control &c, QWidget *canvas) : Kind(c), timer(new QTimer(canvas))
    {
        interval = c.def.value("interval").toDouble(1.0);
        enabled = c.def.value("enabled").toBool(true);
        QObject::connect(timer, &QTimer::timeout, &links, [&c] { TimerTicked(c.panel, c.id); });
        restart();
    }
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
        if (a == Attr::Interval && d > 0)
            interval = d;
        else if (a == Attr::Enabled)
            enabled = d != 0;
        else
            return a == Attr::Interval ? UI_ERR_VALUE : UI_ERR_ATTRIBUTE;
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
        bar->setRange(0, 1000);
        bar->setTextVisible(true);
        bar->setFormat("%p%");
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
            QPalette pal = bar->palette();
            pal.setColor(QPalette::Highlight, QColor::fromRgb(QRgb(int(d))));
            bar->setPalette(pal);
            return UI_OK;
        } else
            return UI_ERR_ATTRIBUTE;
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
        value = std::clamp(d, std::min(lo, hi), std::max(lo, hi));
        double span = hi - lo;
        bar->setValue(span != 0 ? int(std::lround((value - lo) / span * 1000)) : 0);
    }
    QProgressBar *bar;
    double lo, hi, value = 0;
};

// ---- rings and lists ----------------------------------------------------------

class RingKind : public ItemsKind
{
  public:
    RingKind(Control &c, QWidget *canvas) : ItemsKind(c), box(Tagged(new QComboBox(canvas), c))
    {
        QObject::connect(box, &QComboBox::activated, &links, [&c] { Committed(c.panel, c.id); });
        loadDef();
    }
    UiCtrlType type() const override { return CTRL_RING; }
    QWidget *body() const override { return box; }
    void userCommit() override { Committed(ctrl.panel, ctrl.id); }

  protected:
    void rebuild() override
    {
        QSignalBlocker block(box);
        int at = box->currentIndex();
        box->clear();
        for (auto &it : items)
            box->addItem(QString::fromStdString(it.label));
        box->setCurrentIndex(items.empty() ? -1 : std::clamp(at, 0, int(items.size()) - 1));
    }
    int currentIndex() const override { return box->currentIndex(); }
    void setCurrentIndex(int index) override
    {
        QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }

  private:
    QComboBox *box;
};

class ListKind : public ItemsKind
{
  public:
    ListKind(Control &c, QWidget *canvas) : ItemsKind(c), list(Tagged(new QListWidget(canvas), c))
    {
        checkable = c.def.value("checkMode").toBool(false);
        QObject::connect(list, &QListWidget::itemClicked, &links, [&c] { Committed(c.panel, c.id); });
        QObject::connect(list, &QListWidget::itemActivated, &links, [&c] { Committed(c.panel, c.id); });
        loadDef();
    }
    UiCtrlType type() const override { return CTRL_LIST; }
    QWidget *body() const override { return list; }

  protected:
    void rebuild() override
    {
        QSignalBlocker block(list);
        int at = list->currentRow();
        list->clear();
        for (auto &it : items) {
            auto *row = new QListWidgetItem(QString::fromStdString(it.label), list);
            if (checkable)
                row->setCheckState(it.checked ? Qt::Checked : Qt::Unchecked);
        }
        list->setCurrentRow(items.empty() ? -1 : std::clamp(at, 0, int(items.size()) - 1));
    }
    int currentIndex() const override { return list->currentRow(); }
    void setCurrentIndex(int index) override
    {
        QSignalBlocker block(list);
        list->setCurrentRow(index);
    }

  private:
    QListWidget *list;
    bool checkable;
};

template <class K> std::unique_ptr<Kind> Make(Control &c, QWidget *canvas)
{
    return std::make_unique<K>(c, canvas);
}

struct KindRow {
    const char *type;
    std::unique_ptr<Kind> (*make)(Control &, QWidget *);
};

// Resource type names; a new kind of control adds its row here.
const KindRow kindTable[] = {
    {"command", Make<CommandKind>},
    {"numeric", Make<NumericKind>},
    {"string", Make<StringKind>},
    {"textmsg", Make<TextMsgKind>},
    {"textbox", Make<TextBoxKind>},
    {"ring", Make<RingKind>},
    {"list", Make<ListKind>},
    {"checkbox", Make<TwoStateKind<QCheckBox, CTRL_CHECKBOX>>},
    {"radio", Make<TwoStateKind<QRadioButton, CTRL_RADIO>>},
    {"picture", Make<PictureKind>},
    {"decoration", Make<DecorationKind>},
    {"timer", Make<TimerKind>},
    {"slide", Make<SlideKind>},
};

} // namespace

std::unique_ptr<Kind> MakeKind(Control &c, const std::string &type, QWidget *canvas)
{
    for (const auto &row : kindTable)
        if (type == row.type)
            return row.make(c, canvas);
    return nullptr;
}

const char *KindTypeName(UiCtrlType t)
{
    return (t >= CTRL_COMMAND && t <= CTRL_SLIDE) ? kindTable[t - CTRL_COMMAND].type : nullptr;
}

// ---- item storage ---------------------------------------------------------------

static Value AsData(UiDataType data, const Value &v)
{
    double d = 0;
    if (data == DATA_STRING)
        return v;
    ToDouble(v, &d);
    return data == DATA_INT ? Value(int(std::lround(d))) : Value(d);
}

void ItemsKind::loadDef()
{
    const QJsonObject &d = ctrl.def;
    QString t = d.value("data").toString("int");
    data = t == "string" ? DATA_STRING : t == "double" ? DATA_DOUBLE : DATA_INT;
    for (const auto &v : d.value("items").toArray()) {
        QJsonObject it = v.toObject();
        QJsonValue val = it.value("value");
        Value value = data == DATA_STRING ? Value(val.toString().toStdString()) : Value(val.toDouble());
        items.push_back(Item{it.value("label").toString().toStdString(), AsData(data, value)});
    }
    rebuild();
    setCurrentIndex(items.empty() ? -1 : std::clamp(d.value("index").toInt(0), 0, count() - 1));
}

bool ItemsKind::sameType(const Value &v) const
{
    return data == DATA_STRING ? std::holds_alternative<std::string>(v)
                               : !std::holds_alternative<std::string>(v);
}

int ItemsKind::insert(int index, const std::string &label, const Value &value)
{
    if (!sameType(value))
        return UI_ERR_TYPE;
    if (index < -1 || index > count())
        return UI_ERR_INDEX;
    auto pos = index == -1 ? items.end() : items.begin() + index;
    items.insert(pos, Item{label, AsData(data, value)});
    int at = currentIndex();
    rebuild();
    if (at < 0)
        setCurrentIndex(0);
    return UI_OK;
}

int ItemsKind::replace(int index, const std::string &label, const Value &value)
{
    if (!sameType(value))
        return UI_ERR_TYPE;
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    items[index].label = label;
    items[index].value = AsData(data, value);
    int at = currentIndex();
    rebuild();
    setCurrentIndex(at);
    return UI_OK;
}

int ItemsKind::remove(int index, int n)
{
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    int end = n < 0 ? count() : std::min(count(), index + n);
    items.erase(items.begin() + index, items.begin() + end);
    rebuild();
    return UI_OK;
}

int ItemsKind::indexOf(const Value &value) const
{
    if (!sameType(value))
        return UI_ERR_TYPE;
    Value want = AsData(data, value);
    for (int i = 0; i < count(); ++i)
        if (items[i].value == want)
            return i;
    return UI_ERR_INDEX;
}

const ItemsKind::Item *ItemsKind::at(int index) const
{
    return (index >= 0 && index < count()) ? &items[index] : nullptr;
}

int ItemsKind::check(int index, bool on)
{
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    items[index].checked = on;
    int atNow = currentIndex();
    rebuild();
    setCurrentIndex(atNow);
    return UI_OK;
}

int ItemsKind::select(int index)
{
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    setCurrentIndex(index);
    return UI_OK;
}

int ItemsKind::setValue(const Value &v)
{
    int i = indexOf(v);
    return i < 0 ? i : select(i);
}

int ItemsKind::getValue(Value &v) const
{
    const Item *it = at(currentIndex());
    if (!it)
        return UI_ERR_INDEX;
    v = it->value;
    return UI_OK;
}

void ItemsKind::copyFrom(const Kind &other)
{
    auto &o = static_cast<const ItemsKind &>(other);
    data = o.data;
    items = o.items;
    rebuild();
    setCurrentIndex(o.currentIndex());
}

} // namespace ui
