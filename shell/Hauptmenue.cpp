// Captions, run-time items and enabling of the main menu, and the title
// of the main window.
#include "shell/Hauptmenue.h"

#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/HauptmenueTabellen.h"
#include "shell/Kartenprofil.h"
#include "shell/Statuszeile.h"

#include <string>

namespace hauptmenue
{
namespace
{

// Counted in characters, not bytes. The fixed part of the title takes 17, which leaves 34 for the
// file name.
constexpr std::size_t TITEL_LAENGE = 51;

// The ids the platform gave the run-time items, -1 while absent, and the
// card kind for which the special-controller note was shown last.
std::array<int, LP_ANZAHL> laufzeitIds = [] {
    // An array left at zero would make every item look present, because only -1 marks an absent
    // one.
    std::array<int, LP_ANZAHL> a{};
    a.fill(-1);
    return a;
}();
char gemeldeteKartenart = -1;

// A card number outside 0 to ANZ_KARTEN - 1 falls back to slot 0, so the result can index the
// per-card arrays.
int slot()
{
    return (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN) ? QM4_nummer : 0;
}

bool online()
{
    return onlineFlag[slot()] != '0';
}

void dimmen(int id, bool gedimmt)
{
    SetMenuBarAttribute(menuBar_MAINPANEL, id, Attr::Dimmed, gedimmt ? 1 : 0);
}

void beschriften(const MenueText &t)
{
    SetMenuBarAttribute(menuBar_MAINPANEL, t.id, Attr::Label, TXT(t.text));
}

// Shared callback of fixed and run-time items. MENUPUNKT_NEU hands over the table entry as daten;
// when daten is null, the entry is looked up by the item's id. An id without an entry does
// nothing.
void menueGewaehlt(int, int punkt, void *daten, int)
{
    const MenueAktion *aktion = static_cast<const MenueAktion *>(daten);
    for (const auto &a : menueAktionen)
        if (aktion == nullptr && a.punkt == punkt)
            aktion = &a;
    if (aktion == nullptr)
        return;
    if (aktion->ausfuehren)
        aktion->ausfuehren();
    else
        MELDUNG_NICHT_AKTIV(0);
    // Runs after the action so that the menu reflects what the action changed.
    if (aktion->neuberechnung != KEINE_NEUBERECHNUNG)
        MENUPUNKTE_FREIGEBEN(aktion->neuberechnung);
}

// Cuts a UTF-8 text after n characters.
std::string zeichenKuerzen(std::string s, std::size_t n)
{
    std::size_t zeichen = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut never splits
    // one. With "aäb" and n = 2, the b at byte 3 is the third character, and the first three
    // bytes, "aä", are returned.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && zeichen++ == n)
            return s.substr(0, i);
    return s;
}

// The item a new run-time item goes before: a later entry of the table
// with the same place that is present, else the place itself.
int einfuegenVor(int nr)
{
    const LaufzeitEintrag &e = laufzeitPunkte[static_cast<std::size_t>(nr)];
    // Keeps table order whatever the order of insertion: if entry 2 is present and entry 0 with
    // the same menu and place is added, entry 0 goes before entry 2.
    for (int spaeter = nr + 1; spaeter < LP_ANZAHL; ++spaeter) {
        const LaufzeitEintrag &s = laufzeitPunkte[static_cast<std::size_t>(spaeter)];
        if (s.menue == e.menue && s.vor == e.vor && laufzeitIds[static_cast<std::size_t>(spaeter)] != -1)
            return laufzeitIds[static_cast<std::size_t>(spaeter)];
    }
    return e.vor;
}

bool netzKarte(int k)
{
    return hwKonfig[k][12] == '1' || hwKonfig[k][12] == '2';
}

// Which run-time items the current slot has.
void laufzeitPunkteEinsetzen()
{
    const int k = slot();
    // Expects the old run-time items to be gone, as MENUPUNKTE_BESCHRIFTEN sees to; an item still
    // present would be refused with 2 and stay, even if the slot no longer has it.
    switch (kartentypNr[k]) {
    case '5':
        MENUPUNKT_NEU(LP_DRUCKREGLER, 1);
        break;
    case '4':
        MENUPUNKT_NEU(LP_REGLER, 1);
        MENUPUNKT_NEU(LP_DRUCKREGLER, 1);
        break;
    case '3':
        MENUPUNKT_NEU(LP_REGLER, 1);
        MENUPUNKT_NEU(LP_COMPLIANCE, 1);
        // '0' dims the item and '1' enables it; any other value leaves it as inserted.
        if (regzufkt[k][0] == '0')
            MENUPUNKT_NEU(LP_COMPLIANCE, 3);
        else if (regzufkt[k][0] == '1')
            MENUPUNKT_NEU(LP_COMPLIANCE, 4);
        break;
    default:
        MENUPUNKT_NEU(LP_REGLER, 1);
    }
    if (hwKonfig[k][4] == '2' || hwKonfig[k][5] == '2')
        MENUPUNKT_NEU(LP_JOYSTICK, 1);
    if (netzBetrieb)
        MENUPUNKT_NEU(LP_NETZ, 1);
    if (modemVerbindung != -1)
        MENUPUNKT_NEU(LP_MODEM, 1);
    const bool neu = versionNr[k] >= '8';
    // In network operation only the internal bus item appears, and off line without it both do. On
    // line, the internal one needs version '8' or higher and a netzKarte.
    if (netzBetrieb || !online() || (neu && netzKarte(k)))
        MENUPUNKT_NEU(LP_BUS_INTERN, 1);
    // From version '8' on the hardware configuration tells of an external bus, before that a bus
    // address other than -1.
    const bool externerBus = neu ? (hwKonfig[k][9] == 'B' || hwKonfig[k][9] == 'C') : b_adresse[k][1] != -1;
    if (!netzBetrieb && (!online() || externerBus))
        MENUPUNKT_NEU(LP_BUS_EXTERN, 1);
}

// Dims what the link state and the network leave no use for.
void freigabeNachZustand()
{
    const int k = slot();
    const bool on = online(), netz = netzOnline != 0;
    dimmen(MP_NEU, on);
    dimmen(MP_LADEN, on);
    dimmen(MP_DATEI_INFO, par_datei[k] == "noname");
    dimmen(MP_ONLINE, false);
    dimmen(MP_KARTEN_INFO, !on);
    dimmen(MP_DOWNLOAD, on);
    for (int id : {MP_HANDBETRIEB, MP_VENTIL_BETAETIGUNG, MP_ACHSDATEN, MP_ACHS_ID})
        dimmen(id, !netz && !on);
    dimmen(MP_INDIVIDUELL, netz || !on);
    const bool gleichlauf = reglertyp[k][0] == '1' || reglertyp[k][0] == '2';
    // In network operation the item is enabled; otherwise it needs controller type '1' or '2' and
    // a card on line.
    dimmen(MP_GLEICHLAUF, !netz && (gleichlauf ? !on : true));
    dimmen(MP_AUFZEICHNUNG, false);
    dimmen(MP_INFO, false);
}

// A special controller leaves only some items of the file menu.
void freigabeSpezialregler()
{
    const char art = kartentypNr[slot()];
    // The note appears once per change of kind: going from '7' to '3' and back to '7' shows it
    // again.
    if (art != gemeldeteKartenart) {
        gemeldeteKartenart = art;
        if (art == '7')
            MELDUNG_KARTEN_TYP(1);
    }
    const bool spezial = art == '7';
    // These three are only dimmed here, never enabled, because freigabeNachZustand has just set
    // them by link state. The items in the second list are not set there, so they are switched
    // both ways.
    if (spezial)
        for (int id : {MP_LADEN, MP_DATEI_INFO, MP_ONLINE})
            dimmen(id, true);
    for (int id : {MM_PROFILE, MM_PARAMETER, MM_KONFIGURATION, MM_BEFEHLE, MM_ANALYSE, MM_HILFE, MP_SPEICHERN,
                   MP_SPEICHERN_UNTER, MP_DRUCKEN, MP_NETZ})
        dimmen(id, spezial);
}

void serviceFreigeben()
{
    // Lifts the dimming that freigabeNachZustand gave the item: the download is dimmed on line,
    // the identification off line without a network.
    if (serviceFreigabe)
        dimmen(online() ? MP_DOWNLOAD : MP_ACHS_ID, false);
}

// Moves the focus on among the main panel's buttons.
void fokusWeiter()
{
    // Without this test the Tab would go to whichever other panel is active.
    if (panel_MAINPANEL > 0 && GetActivePanel() == panel_MAINPANEL)
        FakeKeystroke(Key::Tab);
}

} // namespace
} // namespace hauptmenue

void HAUPTMENUE_REGISTRIEREN()
{
    for (const auto &a : menueAktionen)
        RegisterMenuCallback(a.name, hauptmenue::menueGewaehlt);
}

void HAUPT_TITEL()
{
    std::string titel = "VEXO QM4/QM5  -  " + par_datei[hauptmenue::slot()];
    SetPanelAttribute(panel_MAINPANEL, Attr::Title,
                      hauptmenue::zeichenKuerzen(std::move(titel), hauptmenue::TITEL_LAENGE));
}

int MENUPUNKT_NEU(int nr, int aktion)
{
    if (nr < 0 || nr >= LP_ANZAHL || aktion < 0 || aktion > 4)
        return 3;
    // A reference, so that inserting and removing below update the table itself.
    int &id = hauptmenue::laufzeitIds[static_cast<std::size_t>(nr)];
    const LaufzeitEintrag &e = laufzeitPunkte[static_cast<std::size_t>(nr)];
    if (id == -1 && aktion != 1)
        return 1;
    if (id != -1 && aktion == 1)
        return 2;
    switch (aktion) {
    case 0: {
        int fehler = DiscardMenuItem(menuBar_MAINPANEL, id);
        // Forgotten even when discarding failed, so the item counts as absent and can be inserted
        // again.
        id = -1;
        return fehler < 0 ? fehler : 0;
    }
    case 1: {
        const MenueAktion *a = AKTION_ZU_NAME(e.name);
        // The cast only satisfies the void pointer parameter; menueGewaehlt reads the entry as
        // const again.
        int neu = NewMenuItem(menuBar_MAINPANEL, e.menue, TXT(e.text), hauptmenue::einfuegenVor(nr),
                              hauptmenue::menueGewaehlt, const_cast<MenueAktion *>(a));
        if (neu < 0)
            return neu;
        id = neu;
        return 0;
    }
    case 2:
        // Passes a negative platform error on and turns any other result into 0.
        return std::min(0, SetMenuBarAttribute(menuBar_MAINPANEL, id, Attr::Label, TXT(e.text)));
    default:
        return std::min(0, SetMenuBarAttribute(menuBar_MAINPANEL, id, Attr::Dimmed, aktion == 3 ? 1 : 0));
    }
}

int MENUPUNKT_ID(int nr)
{
    return (nr >= 0 && nr < LP_ANZAHL) ? hauptmenue::laufzeitIds[static_cast<std::size_t>(nr)] : -1;
}

void MENUPUNKTE_BESCHRIFTEN(int modus)
{
    if (modus == 2)
        HAUPT_TITEL();
    if (modus == 0 || modus == 2)
        for (const auto &m : menueNamen)
            hauptmenue::beschriften(m);
    if (modus == 0) {
        HAUPT_TITEL();
        for (const auto &p : punktTexte)
            hauptmenue::beschriften(p);
    }
    if (modus == 0 || modus == 1) {
        // Removing and inserting anew gives the items the current language and slot. The 1
        // returned for an absent item is of no interest here.
        for (int nr = 0; nr < LP_ANZAHL; ++nr)
            MENUPUNKT_NEU(nr, 0);
        hauptmenue::laufzeitPunkteEinsetzen();
    }
}

int MENUPUNKTE_FREIGEBEN(int art)
{
    if (art == -1) {
        // Only the ids are forgotten; nothing is taken out of the menu bar. If the items were
        // still in it, the next rebuild would insert them a second time.
        hauptmenue::laufzeitIds.fill(-1);
        hauptmenue::gemeldeteKartenart = -1;
        serviceFreigabe = 0;
        return 0;
    }
    // Handled before serviceFreigabe is cleared below, since serviceFreigeben needs the flag; the
    // flag stays set afterwards.
    if (art == 3) {
        hauptmenue::serviceFreigeben();
        hauptmenue::fokusWeiter();
        return 0;
    }
    serviceFreigabe = 0;
    // The standard dialogs speak the language the menus do.
    SetUiLanguage(sprache);
    if (art >= 0 && art <= 2)
        MENUPUNKTE_BESCHRIFTEN(art);
    if (art != 2) {
        VEXO_STATUS_ANZEIGE(0);
        // The order matters: the special-controller step dims items that this one may just have
        // enabled.
        hauptmenue::freigabeNachZustand();
        hauptmenue::freigabeSpezialregler();
    }
    hauptmenue::fokusWeiter();
    return 0;
}
