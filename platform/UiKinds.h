// Control kinds inside the layer: the makers of the kind table, the
// helpers every kind uses, and the kinds that have functions of their own
// (item lists, text boxes, pictures). Inside the layer only.
#pragma once

#include "platform/UiCore.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace ui
{

inline QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The widget of a control carries its id, so that focus changes find it.
template <class W> W *Tagged(W *w, const Control &c)
{
    w->setProperty("vexoCtrl", c.id);
    return w;
}

// Makers of the kinds, one per row of the kind table (UiKinds.cpp); each
// family's file defines its own as KindOf<its class>.
using KindMaker = std::unique_ptr<Kind> (*)(Control &, QWidget *);
template <class K, auto... args> std::unique_ptr<Kind> KindOf(Control &c, QWidget *canvas)
{
    return std::make_unique<K>(c, canvas, args...);
}
extern const KindMaker NewCommandKind;
extern const KindMaker NewNumericKind;
extern const KindMaker NewStringKind;
extern const KindMaker NewCheckBoxKind;
extern const KindMaker NewRadioKind;
extern const KindMaker NewTextMsgKind;
extern const KindMaker NewTextBoxKind;
extern const KindMaker NewPictureKind;
extern const KindMaker NewDecorationKind;
extern const KindMaker NewTimerKind;
extern const KindMaker NewSlideKind;
extern const KindMaker NewRingKind;
extern const KindMaker NewListKind;
extern const KindMaker NewGraphKind;
extern const KindMaker NewStripChartKind;
extern const KindMaker NewTableKind;
extern const KindMaker NewTabKind;
extern const KindMaker NewLedKind;
extern const KindMaker NewToggleKind;
extern const KindMaker NewSliderKind;

// Rings and list boxes: items with a label, a value and a check mark.
class ItemsKind : public Kind
{
  public:
    using Kind::Kind;
    struct Item {
        std::string label;
        Value value;
        bool checked = false;
    };
    UiDataType dataType() const override { return data; }
    bool labelAbove() const override { return true; }
    int setValue(const Value &v) override;
    int getValue(Value &v) const override;
    void copyFrom(const Kind &other) override;

    int insert(int index, const std::string &label, const Value &value);
    int replace(int index, const std::string &label, const Value &value);
    int remove(int index, int count);
    int count() const { return int(items.size()); }
    int indexOf(const Value &value) const;
    const Item *at(int index) const;
    int check(int index, bool on);
    int current() const { return currentIndex(); }
    int select(int index);
    UiDataType data = DATA_INT;

  protected:
    void loadDef();
    std::vector<Item> items;
    bool sameType(const Value &v) const;
    // Every row again from items (a new set of items).
    virtual void rebuild() = 0;
    // One row changed: each costs its rows only, so a list filled item by
    // item costs what its items cost.
    virtual void insertRow(int index) = 0;
    virtual void showRow(int index) = 0;
    virtual void removeRows(int index, int n) = 0;
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0;
    void keepCurrent(int index);
};

// Text boxes and pictures; UI_ERR_CONTROL when k is of another kind.
int TextBoxReset(Kind &k, const std::string &text);
int TextBoxInsertLine(Kind &k, int index, const std::string &text);
int TextBoxLineCount(Kind &k);
int PictureShowFile(Kind &k, const std::string &path);

} // namespace ui
