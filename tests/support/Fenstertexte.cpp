// The texts a user reads in a window.
#include "tests/support/Fenstertexte.h"

#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "platform/UiTable.h"

#include <QRect>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <set>

namespace uitest
{

namespace
{

// Bytes from 0x80 on count as letters, so that a word in UTF-8 without ASCII letters is kept;
// "12.5 %" has none and is dropped. The cast matters where char is signed: such bytes would
// compare as negative.
bool hatBuchstaben(const std::string &t)
{
    return std::any_of(t.begin(), t.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    });
}

// The controls in sight: shown, and inside the panel's area (a button
// moved out of it, or one of a key only, is not seen).
std::set<int> imBild(int panel, QWidget *flaeche)
{
    // An ordered set: controls are visited by ascending id, which keeps the "#2" numbering the
    // same from one run to the next.
    std::set<int> ids;
    int breite = 0, hoehe = 0;
    GetPanelAttribute(panel, Attr::Width, &breite);
    GetPanelAttribute(panel, Attr::Height, &hoehe);
    const QRect bereich(0, 0, std::max(breite, flaeche->width()), std::max(hoehe, flaeche->height()));
    for (const QWidget *w : flaeche->findChildren<QWidget *>()) {
        const QVariant id = w->property("vexoCtrl");
        if (id.isValid() && w->parentWidget() == flaeche && w->isVisibleTo(flaeche) &&
            bereich.intersects(w->geometry()))
            ids.insert(id.toInt());
    }
    return ids;
}

// Adds the texts of one panel to texte, each key led by vor, and calls itself for the page a tab
// control shows. A page's keys thus carry the names of the pages around it, as in "PAGE.NAME".
void sammeln(int panel, const std::string &vor, std::map<std::string, std::string> &texte)
{
    QWidget *flaeche = PanelWidget(panel);
    if (!flaeche)
        return;
    const auto merken = [&](const std::string &schluessel, const std::string &text) {
        if (!hatBuchstaben(text))
            return;
        std::string s = vor + schluessel;
        // Counts on until the key is free: with NAME and NAME#2 taken, the next text goes in as
        // NAME#3. Without this, emplace would drop the later text silently.
        for (int n = 2; texte.count(s); ++n)
            s = vor + schluessel + "#" + std::to_string(n);
        texte.emplace(s, text);
    };
    for (int id : imBild(panel, flaeche)) {
        std::string name, text;
        GetCtrlAttribute(panel, id, Attr::ConstantName, &name);
        GetCtrlAttribute(panel, id, Attr::Label, &text);
        merken(name, text);
        int typ = 0;
        GetCtrlAttribute(panel, id, Attr::CtrlType, &typ);
        if (typ != CTRL_TAB)
            continue;
        // The labels of every tab, and what the page shown holds.
        for (const QTabWidget *t : flaeche->findChildren<QTabWidget *>())
            if (t->property("vexoCtrl").toInt() == id)
                for (int i = 0; i < t->count(); ++i)
                    merken(name + " tab " + std::to_string(i + 1), t->tabText(i).toStdString());
        // Stays 0 when no page is active, and then there is nothing to descend into.
        int seite = 0;
        if (TabGetActivePage(panel, id, &seite) >= 0 && seite > 0) {
            std::string seitenname;
            GetPanelAttribute(seite, Attr::ConstantName, &seitenname);
            sammeln(seite, vor + seitenname + ".", texte);
        }
    }
}

} // namespace

// The title goes in first, so a control that is itself named "title" gets "title#2" and cannot
// take its key.
std::map<std::string, std::string> fenstertexte(int panel)
{
    std::map<std::string, std::string> texte;
    std::string titel;
    GetPanelAttribute(panel, Attr::Title, &titel);
    if (hatBuchstaben(titel))
        texte.emplace("title", titel);
    sammeln(panel, "", texte);
    return texte;
}

} // namespace uitest
