// Controls: creation from the resources, values, focus, copies. What every
// kind shares lives here, its attributes in UiControlAttributes.cpp; the
// kinds are in UiKinds.cpp.
#include "platform/UiKinds.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace ui
{

namespace
{

// Sizes used when a definition gives no width or height of its own.
struct DefaultSize {
    const char *type;
    int width, height;
};
const DefaultSize defaultSizes[] = {
    {"command", 90, 26},  {"numeric", 80, 22}, {"string", 120, 22},     {"textmsg", 100, 18},
    {"textbox", 200, 80}, {"ring", 120, 22},   {"list", 150, 100},      {"checkbox", 120, 22},
    {"radio", 120, 22},   {"picture", 32, 32}, {"decoration", 100, 50}, {"timer", 0, 0},
    {"slide", 200, 22},   {"graph", 400, 250},  {"stripchart", 400, 250}, {"table", 300, 180},
    {"tab", 400, 300},
};

DefaultSize SizeFor(const std::string &type)
{
    for (const auto &d : defaultSizes)
        if (type == d.type)
            return d;
    // A type missing from the table still gets a usable size, 100 by 22.
    return {"", 100, 22};
}

int ModeFrom(const QString &s)
{
    // A missing or unknown mode reads as hot; only the two other names are tested for.
    return s == "indicator" ? MODE_INDICATOR : s == "normal" ? MODE_NORMAL : MODE_HOT;
}

int JustifyFrom(const QString &s)
{
    return s == "centre" ? JUSTIFY_CENTRE : s == "right" ? JUSTIFY_RIGHT : JUSTIFY_LEFT;
}

// A negative colour means none was chosen, and the widget keeps the palette it has. Roles that are
// not listed keep their colours, since a copy of the current palette is changed and set back.
void SetColour(QWidget *w, int colour, std::initializer_list<QPalette::ColorRole> roles)
{
    if (!w || colour < 0)
        return;
    QPalette pal = w->palette();
    for (auto role : roles)
        pal.setColor(role, QColor::fromRgb(QRgb(colour)));
    w->setPalette(pal);
}

// Fills err in both outcomes, so a caller can return it as it stands when the result is null.
Panel *PanelOrError(int panel, int *err)
{
    Panel *p = FindPanel(panel);
    *err = p ? UI_OK : UI_ERR_PANEL;
    return p;
}

// A caption above its control. Its text is the plain caption (what it
// measures and reads as); its accelerator letter is drawn as a button's
// is, underlined where the style underlines them.
class CaptionLabel : public QLabel
{
  public:
    using QLabel::QLabel;
    // Keeps two forms of the label: the plain text in the QLabel itself, for size and reading, and
    // the marked form for painting. The marked form stays empty without "__", which is how
    // paintEvent knows to leave the drawing to QLabel.
    void setCaption(const std::string &label)
    {
        marked = label.find("__") == std::string::npos ? QString() : QString::fromStdString(QtCaption(label));
        setText(QString::fromStdString(PlainCaption(label)));
        // Moving the mark from "__Save" to "Sa__ve" leaves the plain text the same, so the repaint
        // is asked for here and does not depend on setText.
        update();
    }

  protected:
    void paintEvent(QPaintEvent *e) override
    {
        if (marked.isEmpty()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter painter(this);
        // The style decides whether the letter is underlined; in both cases the '&' is taken out
        // of the drawn text.
        const int mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)
                                 ? Qt::TextShowMnemonic
                                 : Qt::TextHideMnemonic;
        style()->drawItemText(&painter, contentsRect(), int(alignment()) | mnemonic, palette(), isEnabled(),
                              marked, foregroundRole());
    }

  private:
    QString marked;
};

// The next control after c in its panel's tab order that takes the focus.
Control *NextFocusable(Panel &p, const Control &c)
{
    const auto at = std::find(p.tabOrder.begin(), p.tabOrder.end(), c.id);
    const std::size_t n = p.tabOrder.size();
    const std::size_t from = std::size_t(at - p.tabOrder.begin());
    // Walks once round the order and wraps at the end, without trying c itself. With the order 3,
    // 5, 8 and c being 8, it tries 3 and then 5. With a single control the loop does not run and
    // the result is null.
    for (std::size_t step = 1; step < n; ++step)
        if (Control &next = *p.controls.at(p.tabOrder[(from + step) % n]); Focusable(next))
            return &next;
    return nullptr;
}

} // namespace

// Drops each "__" pair, reading from the left: "Sa__ve" becomes "Save", and "___x" becomes "_x"
// because the third underscore has no partner. A single underscore stays.
std::string PlainCaption(const std::string &label)
{
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label.compare(i, 2, "__") == 0) {
            ++i;
            continue;
        }
        out += label[i];
    }
    return out;
}

// Turns the "__" mark into Qt's '&'. An '&' already in the label is doubled so that Qt shows it
// and does not take it for a mark: "__Save & Exit" becomes "&Save && Exit".
std::string QtCaption(const std::string &label)
{
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label.compare(i, 2, "__") == 0) {
            out += '&';
            ++i;
        } else if (label[i] == '&') {
            out += "&&";
        } else {
            out += label[i];
        }
    }
    return out;
}

// Text is not parsed as a number here; it fails, and out is left unwritten.
bool ToInt(const Value &v, int *out)
{
    if (auto *i = std::get_if<int>(&v)) {
        *out = *i;
        return true;
    }
    if (auto *d = std::get_if<double>(&v)) {
        // The range is checked before rounding, because lround has no defined result for values it
        // cannot hold. NaN and infinities fail as well. Halves round away from zero: 2.5 gives 3
        // and -2.5 gives -3.
        if (!std::isfinite(*d) || std::fabs(*d) > 2147483647.0)
            return false;
        *out = int(std::lround(*d));
        return true;
    }
    return false;
}

bool ToDouble(const Value &v, double *out)
{
    if (auto *i = std::get_if<int>(&v)) {
        *out = *i;
        return true;
    }
    if (auto *d = std::get_if<double>(&v)) {
        *out = *d;
        return true;
    }
    return false;
}

// Numbers are not formatted as text; only a Value that holds a string succeeds.
bool ToText(const Value &v, std::string *out)
{
    if (auto *s = std::get_if<std::string>(&v)) {
        *out = *s;
        return true;
    }
    return false;
}

void Place(Control &c)
{
    QWidget *body = c.kind->body();
    if (!body)
        return;
    // Negative sizes are cut to 0 for the widget only; the fields keep what was set.
    body->setGeometry(c.left, c.top, std::max(0, c.width), std::max(0, c.height));
    if (c.labelWidget) {
        TextExtent e = MeasureText(PlainCaption(c.label));
        // The caption is at least as wide as its control and grows with its text. If centred, the
        // extra width is split over both sides: with left 200, width 60 and a caption of 100, it
        // starts at 200 - 40 / 2 = 180. It ends 2 pixels above the control's top.
        const int breite = std::max(e.width, c.width);
        const int links = c.kind->labelCentred() ? c.left - (breite - c.width) / 2 : c.left;
        c.labelWidget->setGeometry(links, c.top - e.height - 2, breite, e.height);
    }
}

// Only a control that takes input takes the focus (and shows its frame).
void ApplyMode(Control &c)
{
    if (QWidget *body = c.kind->body())
        body->setFocusPolicy(c.kind->takesFocus() && c.mode != MODE_INDICATOR ? Qt::StrongFocus
                                                                              : Qt::NoFocus);
    c.kind->applyMode();
}

void ApplyVisibility(Control &c)
{
    if (QWidget *body = c.kind->body()) {
        // A keyOnly control stays hidden whatever its visible flag says, but the flag itself is
        // kept and reads back unchanged.
        body->setVisible(c.visible && !c.keyOnly);
        body->setEnabled(!c.dimmed);
    }
    if (c.labelWidget) {
        // An empty caption is hidden too, so no blank strip lies above the control.
        c.labelWidget->setVisible(c.visible && !c.keyOnly && !c.label.empty());
        c.labelWidget->setEnabled(!c.dimmed);
    }
}

// Placed before it is shown: a widget shown before it has a size is first
// sized to its text, which its place then overwrites.
void ApplyLabel(Control &c)
{
    // The cast holds because CreateControl, where the label widget is made, makes it a
    // CaptionLabel. Without such a widget the kind shows the text itself.
    if (c.labelWidget)
        static_cast<CaptionLabel *>(c.labelWidget)->setCaption(c.label);
    else
        c.kind->showLabel(c.label);
    Place(c);
    ApplyVisibility(c);
}

void ApplyColours(Control &c)
{
    QWidget *body = c.kind->body();
    SetColour(body, c.textColour, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
    SetColour(body, c.backColour, {QPalette::Window, QPalette::Base, QPalette::Button});
    // A child widget does not fill its background on its own, so the palette colour alone might
    // not show.
    if (body && c.backColour >= 0)
        body->setAutoFillBackground(true);
    SetColour(c.labelWidget, c.textColour, {QPalette::WindowText});
}

// Replaces the stored width and height by what the content needs, so a size set earlier is lost
// while sizeToText is on. It has to run after each change of value or label that alters the
// content.
void FitToText(Control &c)
{
    if (!c.sizeToText)
        return;
    TextExtent e = c.kind->contentExtent();
    c.width = e.width;
    c.height = e.height;
    Place(c);
}

// The resources name a few keys, and every load of a panel would parse
// them again, each a walk through all key names of the platform.
QKeySequence KeysOf(const std::string &shortcut)
{
    if (shortcut.empty())
        return {};
    // One entry per distinct text, kept until the program ends. The text is read in the portable
    // form, so "Ctrl+S" means the same under any interface language.
    static std::map<std::string, QKeySequence, std::less<>> gelesen;
    auto it = gelesen.find(shortcut);
    if (it == gelesen.end())
        it = gelesen
                 .emplace(shortcut, QKeySequence::fromString(QString::fromStdString(shortcut),
                                                             QKeySequence::PortableText))
                 .first;
    return it->second;
}

void ResetToDefault(Control &c)
{
    // "value" wins over "text" when a definition has both. If neither holds a string or a number,
    // the control falls back to empty text or 0, depending on its data type.
    const QJsonValue v = c.def.contains("value") ? c.def.value("value") : c.def.value("text");
    if (v.isString())
        c.kind->setValue(v.toString().toStdString());
    else if (v.isDouble())
        c.kind->setValue(v.toDouble());
    else if (c.kind->dataType() == DATA_STRING)
        c.kind->setValue(std::string());
    else
        c.kind->setValue(0);
    FitToText(c);
}

// Builds a control from its JSON definition and returns its id, or an error. Resources, NewCtrl
// and DuplicateCtrl share this path, so a missing key must have a default here.
int CreateControl(Panel &p, const QJsonObject &def)
{
    auto c = std::make_unique<Control>();
    Control &r = *c;
    std::string type = def.value("type").toString().toStdString();
    r.id = p.nextId;
    r.panel = p.handle;
    r.name = def.value("name").toString().toStdString();
    // The definition is kept for good: ResetToDefault takes the default value from it, and
    // DuplicateCtrl builds the copy from it.
    r.def = def;
    r.kind = MakeKind(r, type, p.canvas);
    if (!r.kind)
        return UI_ERR_DAMAGED;
    // The id is used up only once the kind exists, so a failed creation leaves no gap and the
    // panel unchanged in its lists.
    ++p.nextId;
    DefaultSize size = SizeFor(type);
    r.label = def.value("label").toString().toStdString();
    r.top = def.value("top").toInt(0);
    r.left = def.value("left").toInt(0);
    r.width = def.value("width").toInt(size.width);
    r.height = def.value("height").toInt(size.height);
    r.visible = def.value("visible").toBool(true);
    r.keyOnly = def.value("keyOnly").toBool(false);
    r.breaksWaits = def.value("breaksWaits").toBool(false);
    r.dimmed = def.value("dimmed").toBool(false);
    r.mode = ModeFrom(def.value("mode").toString());
    r.textColour = ColourFrom(def.value("textColour"), -1);
    r.backColour = ColourFrom(def.value("backColour"), -1);
    r.justify = JustifyFrom(def.value("justify").toString());
    r.sizeToText = def.value("sizeToText").toBool(false);
    r.shortcut = def.value("shortcut").toString().toStdString();
    r.keys = KeysOf(r.shortcut);
    if (def.contains("callback")) {
        // The definition names its callback as text. A name that is not registered at this moment
        // leaves the control without one, and creation goes on.
        auto it = S().ctrlCallbacks.find(def.value("callback").toString().toStdString());
        if (it != S().ctrlCallbacks.end())
            r.callback = it->second;
    }
    if (r.kind->labelAbove() && r.kind->body()) {
        r.labelWidget = new CaptionLabel(p.canvas);
        if (r.kind->labelCentred())
            r.labelWidget->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The fields are all set by now, and each step carries some of them to the widgets. FitToText
    // comes last because it measures content that the label may be part of.
    ApplyMode(r);
    r.kind->setAttr(Attr::TextJustify, r.justify);
    ApplyColours(r);
    ApplyLabel(r);
    FitToText(r);
    int id = r.id;
    // The id goes into both the tab order and the map. Code that walks the tab order looks ids up
    // with at(), which throws if one is missing from the map.
    p.tabOrder.push_back(id);
    p.controls[id] = std::move(c);
    return id;
}

// Searches in tab order, so of several controls with the same name the earliest one is found.
int FindCtrlByNameIn(Panel &p, const std::string &name)
{
    for (int id : p.tabOrder)
        if (p.controls.at(id)->name == name)
            return id;
    return UI_ERR_CONTROL;
}

// Collects every visible caption in the window that answers to the key, then focuses one of them.
// False means nothing was done with the key.
bool FocusByCaptionLetter(Panel &p, QKeyCombination key)
{
    // Alt must be the only modifier; Alt with Shift, for instance, is not taken.
    if (key.keyboardModifiers() != Qt::AltModifier)
        return false;
    Panel &top = TopLevelOf(p);
    if (!TakesInput(top))
        return false;
    // The captions seen in the window: its own and its child panels'.
    struct Treffer {
        Panel *panel;
        // The control that gets the focus, which need not be the one that carries the caption.
        Control *ziel;
    };
    std::vector<Treffer> treffer;
    for (auto &[h, q] : S().panels) {
        // Panels that belong to another window, or are not shown at the moment, do not take part.
        if (&TopLevelOf(*q) != &top || !q->window->isVisible())
            continue;
        for (int id : q->tabOrder) {
            Control &c = *q->controls.at(id);
            // Only captions in a label widget count, and only while they can be seen and their
            // control is not dimmed. Labels that the kind draws itself are passed over.
            if (!c.labelWidget || !c.visible || c.keyOnly || c.dimmed || !InSight(c) ||
                c.label.find("__") == std::string::npos)
                continue;
            // Qt turns the marked letter into Alt plus that letter, which can be compared directly
            // with the pressed key.
            const QKeySequence letter = QKeySequence::mnemonic(QString::fromStdString(QtCaption(c.label)));
            if (letter.isEmpty() || letter[0] != key)
                continue;
            // A caption of a control that takes no focus leads to the next one.
            if (Control *ziel = Focusable(c) ? &c : NextFocusable(*q, c))
                treffer.push_back({q.get(), ziel});
        }
    }
    if (treffer.empty())
        return false;
    // The same letter twice: each press goes on to the next.
    std::size_t naechster = 0;
    // With two matches and the focus on the first, the next index is 1; on the second it is (1 +
    // 1) % 2 = 0, back to the start. If none of them has the focus, the first is taken. Both
    // activeCtrl and the real widget focus must agree.
    for (std::size_t i = 0; i < treffer.size(); ++i)
        if (treffer[i].panel->activeCtrl == treffer[i].ziel->id && treffer[i].ziel->kind->body()->hasFocus())
            naechster = (i + 1) % treffer.size();
    FocusCtrl(*treffer[naechster].panel, treffer[naechster].ziel->id);
    return true;
}

} // namespace ui

// An installed measurer takes precedence and needs no application object. Otherwise the
// application font is used, and without an application the extent is 0 by 0.
TextExtent MeasureText(std::string_view text)
{
    if (ui::S().measurer)
        return ui::S().measurer(text);
    if (!ui::EnsureApp())
        return {0, 0};
    QFontMetrics fm(QApplication::font());
    int width = 0, lines = 0;
    std::size_t start = 0;
    // The width is that of the widest line and the height counts all lines. "ab\ncd" has two
    // lines, a trailing newline adds an empty one, and empty text still counts as one line.
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        width = std::max(width, fm.horizontalAdvance(QString::fromUtf8(line.data(), int(line.size()))));
        ++lines;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return {width + 1, lines * fm.height()};
}

// An empty function switches back to measuring with the font. Controls already placed are not
// measured again by this call.
void SetTextMeasurer(std::function<TextExtent(std::string_view)> measurer)
{
    ui::S().measurer = std::move(measurer);
}

int FindCtrlByName(int panel, std::string_view name)
{
    ui::Panel *p = ui::FindPanel(panel);
    return p ? ui::FindCtrlByNameIn(*p, std::string(name)) : UI_ERR_PANEL;
}

namespace uicontrols
{
namespace
{

// The change is counted before the kind is asked, so a refused value counts as well. The control
// is refitted only when the kind accepted the value, since otherwise its content is the same.
int SetVal(int panel, int ctrl, const ui::Value &v)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    ++ui::S().changes;
    int r = c->kind->setValue(v);
    if (r == UI_OK)
        ui::FitToText(*c);
    return r;
}

} // namespace
} // namespace uicontrols

int SetCtrlVal(int panel, int ctrl, int value)
{
    return uicontrols::SetVal(panel, ctrl, value);
}
int SetCtrlVal(int panel, int ctrl, double value)
{
    return uicontrols::SetVal(panel, ctrl, value);
}
int SetCtrlVal(int panel, int ctrl, std::string_view value)
{
    return uicontrols::SetVal(panel, ctrl, std::string(value));
}

namespace uicontrols
{
namespace
{

// Two failures are kept apart: the kind's own error when it has no value to give, and a type error
// when the value does not fit the requested type.
template <class T> int GetVal(int panel, int ctrl, T *out)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    ui::Value v;
    if (int r = c->kind->getValue(v); r < 0)
        return r;
    bool ok = ui::FromValue(v, out);
    return ok ? UI_OK : UI_ERR_TYPE;
}

} // namespace
} // namespace uicontrols

int GetCtrlVal(int panel, int ctrl, int *value)
{
    return uicontrols::GetVal(panel, ctrl, value);
}
int GetCtrlVal(int panel, int ctrl, double *value)
{
    return uicontrols::GetVal(panel, ctrl, value);
}
int GetCtrlVal(int panel, int ctrl, std::string *value)
{
    return uicontrols::GetVal(panel, ctrl, value);
}

int SetActiveCtrl(int panel, int ctrl)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    // Refused before the focus moves, so the control that was active stays so.
    if (!ui::Focusable(*c))
        return UI_ERR_VALUE;
    ui::FocusCtrl(*ui::FindPanel(panel), ctrl);
    return UI_OK;
}

int GetActiveCtrl(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    return p ? p->activeCtrl : UI_ERR_PANEL;
}

int DefaultCtrl(int panel, int ctrl)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    ui::ResetToDefault(*c);
    return UI_OK;
}

int NewCtrl(int panel, UiCtrlType type, std::string_view label, int top, int left)
{
    int err;
    ui::Panel *p = ui::PanelOrError(panel, &err);
    if (!p)
        return err;
    const char *name = ui::KindTypeName(type);
    if (!name)
        return UI_ERR_VALUE;
    // Written as a resource would be, so that a control made by code takes the same path. Width
    // and height are left out and come from the table of default sizes; with no value in it, a
    // later DefaultCtrl gives 0 or empty text.
    QJsonObject def{{"type", name},
                    {"label", QString::fromUtf8(label.data(), int(label.size()))},
                    {"top", top},
                    {"left", left}};
    return ui::CreateControl(*p, def);
}

// Creates the copy from the source's definition, then lays the source's present state over it,
// since the source may have changed after it was made. A null label keeps the source's label,
// while an empty one gives the copy an empty label.
int DuplicateCtrl(int panel, int ctrl, int destPanel, const char *label, int top, int left)
{
    int err;
    ui::Control *src = ui::FindCtrl(panel, ctrl, &err);
    if (!src)
        return err;
    ui::Panel *dest = ui::PanelOrError(destPanel, &err);
    if (!dest)
        return err;
    QJsonObject def = src->def;
    // The copy would otherwise answer to the same keys as its source. Its stored definition lacks
    // the shortcut too, so copies made from the copy have none either.
    def.remove("shortcut");
    int id = ui::CreateControl(*dest, def);
    if (id < 0)
        return id;
    // src is still valid here even if both panels are the same: the map holds controls by
    // unique_ptr, so adding one does not move the others.
    ui::Control &c = *dest->controls.at(id);
    c.label = label ? std::string(label) : src->label;
    c.width = src->width;
    c.height = src->height;
    c.top = top;
    c.left = left;
    c.visible = src->visible;
    c.dimmed = src->dimmed;
    c.mode = src->mode;
    c.textColour = src->textColour;
    c.backColour = src->backColour;
    c.frameColour = src->frameColour;
    c.justify = src->justify;
    c.sizeToText = src->sizeToText;
    c.callback = src->callback;
    c.callbackData = src->callbackData;
    // The kind's own state goes over before the value, so that the value is set on top of the
    // copied state.
    c.kind->copyFrom(*src->kind);
    ui::Value v;
    if (src->kind->getValue(v) == UI_OK)
        c.kind->setValue(v);
    // CreateControl applied the definition's settings, and the fields were overwritten directly
    // since then. These steps have to run again for the widgets to show the copied state.
    ui::ApplyMode(c);
    c.kind->setAttr(Attr::TextJustify, c.justify);
    ui::ApplyColours(c);
    ui::ApplyLabel(c);
    ui::FitToText(c);
    return id;
}

int DiscardCtrl(int panel, int ctrl)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    ui::Panel &p = *ui::FindPanel(panel);
    // No stored id may outlive the control; 0 stands for none in both fields.
    if (p.activeCtrl == ctrl)
        p.activeCtrl = 0;
    if (p.closeCtrl == ctrl)
        p.closeCtrl = 0;
    p.tabOrder.erase(std::remove(p.tabOrder.begin(), p.tabOrder.end(), ctrl), p.tabOrder.end());
    // The widget pointers are fetched first, because erasing the map entry destroys the Control
    // and its kind, and c dangles from then on.
    QWidget *body = c->kind->body();
    QWidget *label = c->labelWidget;
    p.controls.erase(ctrl);
    ui::Bury(body);
    ui::Bury(label);
    return UI_OK;
}

int InstallCtrlCallback(int panel, int ctrl, CtrlCallback fn, void *callbackData)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    // Function and data are replaced together. Only the pointer to the data is stored, so what it
    // points to must live as long as the callback can run.
    c->callback = fn;
    c->callbackData = callbackData;
    return UI_OK;
}

int DisplayImageFile(int panel, int ctrl, std::string_view path)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    // The kind is passed rather than the control, and the picture code's result goes back to the
    // caller unchanged.
    return ui::PictureShowFile(*c->kind, std::string(path));
}
