// Texts a window cannot show whole, measured on the drawn widgets.
#include "tests/support/Textbreite.h"

#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "tests/support/UiHarness.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace uitest
{

namespace
{

// The width the widget's text needs, 0 for a widget without one.
int benoetigt(const QWidget *w)
{
    // Check boxes and option buttons: the mark and the caption beside it.
    if (const auto *c = qobject_cast<const QCheckBox *>(w))
        return c->text().isEmpty() ? 0 : c->sizeHint().width();
    if (const auto *r = qobject_cast<const QRadioButton *>(w))
        return r->text().isEmpty() ? 0 : r->sizeHint().width();
    if (const auto *b = qobject_cast<const QPushButton *>(w)) {
        // The caption without its accelerator mark, and a little frame.
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        return t.isEmpty() ? 0 : b->fontMetrics().boundingRect(QRect(), 0, t).width() + 6;
    }
    // Tab pages: every page's tab in one row, without scrolling.
    if (const auto *t = qobject_cast<const QTabWidget *>(w))
        return t->count() == 0 ? 0 : t->tabBar()->sizeHint().width();
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
            return 0;
        return l->fontMetrics().boundingRect(QRect(), int(l->alignment()), l->text()).width();
    }
    return 0;
}

// The area the label's lines cover inside its widget, in the canvas.
QRect textFlaeche(const QLabel *l)
{
    const QRect innen = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text());
    return innen.translated(l->pos()).intersected(l->geometry());
}

// The area a check box or option button draws its mark and caption in.
QRect textFlaeche(const QAbstractButton *b)
{
    return QRect(b->pos(), QSize(std::min(b->sizeHint().width(), b->width()), b->height()));
}

QRect textFlaeche(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return textFlaeche(l);
    return textFlaeche(qobject_cast<const QAbstractButton *>(w));
}

// A control by its name; a caption above a field by its text.
std::string name(int panel, const QWidget *w)
{
    const QVariant id = w->property("vexoCtrl");
    if (!id.isValid())
        return "caption \"" + qobject_cast<const QLabel *>(w)->text().toStdString() + "\"";
    std::string n;
    GetCtrlAttribute(panel, id.toInt(), Attr::ConstantName, &n);
    return n;
}

// The panel's drawing area; a window too small for it on the screen
// scrolls over it.
QRect zeichenflaeche(int panel, const QWidget *flaeche)
{
    int breite = 0, hoehe = 0;
    GetPanelAttribute(panel, Attr::Width, &breite);
    GetPanelAttribute(panel, Attr::Height, &hoehe);
    return QRect(0, 0, std::max(breite, flaeche->width()), std::max(hoehe, flaeche->height()));
}

} // namespace

std::vector<std::string> abgeschnitteneTexte(int panel)
{
    std::vector<std::string> cut;
    QWidget *flaeche = PanelWidget(panel);
    if (!flaeche)
        return cut;
    const QRect bereich = zeichenflaeche(panel, flaeche);
    for (QWidget *w : flaeche->findChildren<QWidget *>()) {
        const QVariant id = w->property("vexoCtrl");
        // A key's button out of sight shows no text.
        if (!id.isValid() || !w->isVisibleTo(flaeche) ||
            (w->parentWidget() == flaeche && !bereich.intersects(w->geometry())))
            continue;
        const int noetig = benoetigt(w);
        if (noetig > w->width())
            cut.push_back(name(panel, w) + " needs " + std::to_string(noetig) + " has " + std::to_string(w->width()));
        // A text of several lines in a control one line high.
        if (const auto *l = qobject_cast<const QLabel *>(w); l && noetig > 0) {
            const int hoch = l->fontMetrics().boundingRect(QRect(), int(l->alignment()), l->text()).height();
            if (hoch > l->height())
                cut.push_back(name(panel, w) + " needs height " + std::to_string(hoch) + " has " +
                              std::to_string(l->height()));
        }
    }
    return cut;
}

std::vector<std::string> ueberdeckteTexte(int panel)
{
    std::vector<std::string> paare;
    QWidget *flaeche = PanelWidget(panel);
    if (!flaeche)
        return paare;
    std::vector<const QWidget *> texte;
    // Text messages, and the captions the panel draws above its fields.
    for (const QLabel *l : flaeche->findChildren<QLabel *>())
        if ((l->property("vexoCtrl").isValid() || l->parentWidget() == flaeche) && l->isVisibleTo(flaeche) &&
            !l->text().isEmpty() && l->pixmap().isNull())
            texte.push_back(l);
    // Check boxes and option buttons with their captions.
    for (const QAbstractButton *b : flaeche->findChildren<QAbstractButton *>())
        if ((qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) &&
            b->property("vexoCtrl").isValid() && b->isVisibleTo(flaeche) && !b->text().isEmpty())
            texte.push_back(b);
    for (std::size_t i = 0; i < texte.size(); ++i)
        for (std::size_t j = i + 1; j < texte.size(); ++j)
            if (textFlaeche(texte[i]).intersects(textFlaeche(texte[j])))
                paare.push_back(name(panel, texte[i]) + " over " + name(panel, texte[j]));
    return paare;
}

std::vector<std::string> ausserhalbTexte(int panel)
{
    std::vector<std::string> raus;
    QWidget *flaeche = PanelWidget(panel);
    if (!flaeche)
        return raus;
    const QRect bereich = zeichenflaeche(panel, flaeche);
    for (QWidget *w : flaeche->findChildren<QWidget *>()) {
        const bool text = qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w) ||
                          qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
                          qobject_cast<QComboBox *>(w);
        if (!text || w->parentWidget() != flaeche || !w->isVisibleTo(flaeche))
            continue;
        const auto *l = qobject_cast<const QLabel *>(w);
        if (l && l->text().isEmpty() && l->pixmap().isNull())
            continue;
        // A caption is as wide as its control: what counts is its text,
        // with a check box's or option button's mark.
        const auto *b = qobject_cast<const QAbstractButton *>(w);
        const QRect r = l && l->pixmap().isNull()                    ? textFlaeche(l)
                        : b && !qobject_cast<const QPushButton *>(b) ? textFlaeche(b)
                                                                     : w->geometry();
        // Wholly out of the area is out of sight (a focus stop of old).
        if (!bereich.contains(r) && bereich.intersects(r))
            raus.push_back(name(panel, w) + " reaches out of the panel");
    }
    return raus;
}

std::vector<std::string> abgeschnitteneRinge(int panel)
{
    std::vector<std::string> cut;
    QWidget *flaeche = PanelWidget(panel);
    if (!flaeche)
        return cut;
    for (QComboBox *b : flaeche->findChildren<QComboBox *>()) {
        if (!b->isVisibleTo(flaeche))
            continue;
        // The drop-down arrow and the frame take about the line's height.
        const int platz = b->width() - b->fontMetrics().height() - 12;
        for (int i = 0; i < b->count(); ++i)
            if (b->fontMetrics().horizontalAdvance(b->itemText(i)) > platz)
                cut.push_back(name(panel, b) + " item \"" + b->itemText(i).toStdString() + "\"");
    }
    return cut;
}

std::vector<std::string> textFehler(int panel)
{
    std::vector<std::string> alle = abgeschnitteneTexte(panel);
    for (std::string &paar : ueberdeckteTexte(panel))
        alle.push_back(std::move(paar));
    return alle;
}

std::vector<std::string> screenshotFehler(int panel, const std::string &datei)
{
    if (!SaveScreenshot(panel, datei))
        return {"not saved"};
    return textFehler(panel);
}

} // namespace uitest
