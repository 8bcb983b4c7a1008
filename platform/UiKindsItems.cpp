// Rings and list boxes: their widgets and the item storage they share.
#include "platform/UiKinds.h"

#include <QComboBox>
#include <QJsonArray>
#include <QListWidget>

#include <cmath>

namespace ui
{

namespace
{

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
        // A ring shows one line: a line break in an item is a blank.
        for (auto &it : items)
            box->addItem(QString::fromStdString(it.label).replace(QLatin1Char('\n'), QLatin1Char(' ')));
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

} // namespace

std::unique_ptr<Kind> NewRingKind(Control &c, QWidget *canvas)
{
    return std::make_unique<RingKind>(c, canvas);
}

std::unique_ptr<Kind> NewListKind(Control &c, QWidget *canvas)
{
    return std::make_unique<ListKind>(c, canvas);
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
