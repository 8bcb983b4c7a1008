// The accelerator letters of a window's captions, pressed as keys.
#include "tests/support/Tastenbuchstaben.h"

#include "platform/Ui.h"
#include "platform/UiProbe.h"

#include <QString>

#include <map>

namespace uitest
{

namespace
{

// The letter after the caption's mark, upper case; empty without one.
QString buchstabe(const std::string &caption)
{
    // "__Reset time" gives "R"; a mark at the very end gives an empty string. The cut is made on
    // the QString, so an umlaut of two UTF-8 bytes stays one letter.
    const auto at = caption.find("__");
    if (at == std::string::npos)
        return {};
    const QString rest = QString::fromStdString(caption.substr(at + 2));
    return rest.isEmpty() ? QString() : rest.left(1).toUpper();
}

std::string name(int panel, int ctrl)
{
    std::string n;
    GetCtrlAttribute(panel, ctrl, Attr::ConstantName, &n);
    return n;
}

bool zuSehen(int panel, int ctrl)
{
    // Starting as hidden and dimmed makes a control count as out of sight unless both attributes
    // say otherwise.
    int sichtbar = 0, grau = 1;
    GetCtrlAttribute(panel, ctrl, Attr::Visible, &sichtbar);
    GetCtrlAttribute(panel, ctrl, Attr::Dimmed, &grau);
    return sichtbar && !grau;
}

// Kinds whose caption lies above them and that take the focus.
bool beschriftetOben(int typ)
{
    return typ == CTRL_NUMERIC || typ == CTRL_STRING || typ == CTRL_TEXTBOX || typ == CTRL_RING ||
           typ == CTRL_LIST || typ == CTRL_TABLE || typ == CTRL_SLIDER;
}

// Kinds whose caption is their own text, its letter Qt's.
bool beschriftetInnen(int typ)
{
    return typ == CTRL_COMMAND || typ == CTRL_CHECKBOX || typ == CTRL_RADIO || typ == CTRL_TOGGLE;
}

} // namespace

// Works in two passes: the letters of all captions are collected first, since a button with a
// higher id can own a field's letter, and only then are keys pressed.
std::vector<std::string> buchstabenFehler(int panel)
{
    std::map<QString, std::vector<int>> felder; // letter: the captions' controls
    std::map<QString, int> knoepfe;             // letter: a button's control
    for (int id = 2; id < 400; ++id) {
        int typ = 0, modus = MODE_HOT;
        if (GetCtrlAttribute(panel, id, Attr::CtrlType, &typ) < 0 || !zuSehen(panel, id))
            continue;
        std::string caption;
        GetCtrlAttribute(panel, id, Attr::Label, &caption);
        GetCtrlAttribute(panel, id, Attr::CtrlMode, &modus);
        const QString b = buchstabe(caption);
        if (b.isEmpty())
            continue;
        // Of several buttons with one letter emplace keeps the first, which is the one named in
        // the report. Fields are all kept, as one letter may serve several; indicators are left
        // out.
        if (beschriftetInnen(typ))
            knoepfe.emplace(b, id);
        else if (beschriftetOben(typ) && modus != MODE_INDICATOR)
            felder[b].push_back(id);
    }
    std::vector<std::string> fehler;
    const int vorher = GetActiveCtrl(panel);
    for (const auto &[b, ids] : felder) {
        const std::string taste = "Alt+" + b.toStdString();
        for (int id : ids) {
            // No key is pressed for a letter that a button owns, so the button's action does not
            // run during the check.
            if (auto k = knoepfe.find(b); k != knoepfe.end()) {
                fehler.push_back(name(panel, id) + ": " + taste + " is " + name(panel, k->second) + "'s");
                continue;
            }
            int fokus = GetActiveCtrl(panel);
            // One press may reach another caption with the same letter, so up to ids.size()
            // presses are allowed. With three fields on "R" and the focus on the first, a round in
            // id order reaches the third after two. A field that already has the focus needs none.
            for (std::size_t n = 0; n < ids.size() && fokus != id; ++n) {
                UserKey(panel, taste);
                fokus = GetActiveCtrl(panel);
            }
            if (fokus != id)
                fehler.push_back(name(panel, id) + ": " + taste + " leaves the focus on " +
                                 name(panel, fokus));
        }
    }
    if (vorher > 0)
        SetActiveCtrl(panel, vorher);
    return fehler;
}

} // namespace uitest
