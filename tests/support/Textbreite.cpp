// Texts a window cannot show whole, measured on the drawn widgets.
#include "tests/support/Textbreite.h"

#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "tests/support/UiHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace uitest
{

namespace
{

// The width the widget's text needs, 0 for a widget without one.
int benoetigt(const QWidget *w)
{
    if (const auto *c = qobject_cast<const QCheckBox *>(w))
        return c->text().isEmpty() ? 0 : c->sizeHint().width();
    if (const auto *b = qobject_cast<const QPushButton *>(w)) {
        // The caption without its accelerator mark, and a little frame.
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        return t.isEmpty() ? 0 : b->fontMetrics().boundingRect(QRect(), 0, t).width() + 6;
    }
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

} // namespace

std::vector<std::string> abgeschnitteneTexte(int panel)
{
    std::vector<std::string> cut;
    QWidget *flaeche = PanelWidget(panel);
    if (!flaeche)
        return cut;
    for (QWidget *w : flaeche->findChildren<QWidget *>()) {
        const QVariant id = w->property("vexoCtrl");
        if (!id.isValid() || !w->isVisibleTo(flaeche))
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
    std::vector<const QLabel *> texte;
    // Text messages, and the captions the panel draws above its fields.
    for (const QLabel *l : flaeche->findChildren<QLabel *>())
        if ((l->property("vexoCtrl").isValid() || l->parentWidget() == flaeche) && l->isVisibleTo(flaeche) &&
            !l->text().isEmpty() && l->pixmap().isNull())
            texte.push_back(l);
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
    int breite = 0, hoehe = 0;
    GetPanelAttribute(panel, Attr::Width, &breite);
    GetPanelAttribute(panel, Attr::Height, &hoehe);
    const QRect bereich(0, 0, breite, hoehe);
    for (QWidget *w : flaeche->findChildren<QWidget *>()) {
        const bool text = qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w) ||
                          qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w);
        if (!text || w->parentWidget() != flaeche || !w->isVisibleTo(flaeche))
            continue;
        const auto *l = qobject_cast<const QLabel *>(w);
        if (l && l->text().isEmpty() && l->pixmap().isNull())
            continue;
        // A caption is as wide as its control: what counts is its text.
        const QRect r = l && l->pixmap().isNull() ? textFlaeche(l) : w->geometry();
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
