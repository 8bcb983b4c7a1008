// The valve-actuation window: the card held in open loop while it is open,
// a coil and a percentage per group, the drive words written while a
// group runs. A card that did not go into open loop gets no drive word.
#include "analysis/Ventilbetaetigung.h"

#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Verbindung.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/Achsname.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "resources/live.h"

#include <array>
#include <string>

namespace ventilbetaetigungfenster
{
namespace
{

constexpr Text3 txtTitel = {"Ventil Betätigung", "Valve operating", "Commande de la valve"};
constexpr Text3 txtKeinMaster = {
    "Bitte stellen Sie zuerst eine OnLine Verbindung\nmit dem Master QM4 her (Menü "
    "'Datei_OnLine/OffLine',\nwählen "
    "Sie eine Masterachse)",
    "Please first realize an OnLine connection with the\nmaster QM4 (menu 'File_OnLine/OffLine',\nchoose a "
    "master "
    "axis)",
    "Veuillez réaliser une connexion 'OnLine' avec\nl'QM4 maître (menu 'Fichier_OnLine/OffLine'),\nveuillez "
    "choisir "
    "un axe-maître"};
constexpr Text3 txtSlave = {"Der angeschlossene Achsregler ist ein Slave-QM4\nDie "
                            "Ventilbetätigung ist nur möglich im\nNetzbetrieb über den "
                            "Master!",
                            "The connected axis regulator is a slave QM4\nThe valve "
                            "operating of a slave is only possible\nin network mode "
                            "by the master QM4!",
                            "Le régulateur connecté est un QM4 Esclave\nLe contrôle de "
                            "valve n'est possible qu'en\nservice réseau par le "
                            "QM4 Maître!"};
// One caption per group; the double underscore stands before a different letter in each, since
// both groups can be visible at the same time.
constexpr std::array<Text3, 2> txtMagnet = {{{"__Magnetwechsel", "__Solenoid change", "Changer de __bobine"},
                                             {"Magnet__wechsel", "Sole__noid change", "Changer de b__obine"}}};
constexpr std::array<Text3, 2> txtStart = {
    {{"__Betätigung", "__Operation", "__Commande"}, {"Betätig__ung", "Ope__ration", "Co__mmande"}}};

constexpr int FARBE_GEDRUECKT = 0xFFCC99;
constexpr int FARBE_AUS = 0x808080;
constexpr int FARBE_LAUF = 0x00FF00;
constexpr int FARBE_FUELLUNG = 0xFF0000;
// Distance by which the controls move up when the axis ring above them is hidden.
constexpr int HOCH_OHNE_NETZ = 70;

struct Gruppe {
    int strom, magnet, start, text, rahmen;
};
// The index is the group number g used throughout the window; without the network it is also the
// offset of the axis from the first axis of the card.
constexpr std::array<Gruppe, 2> gruppen = {{
    {P_VENTBET_STROM_1, P_VENTBET_MAGNET_AB_1, P_VENTBET_START_1, P_VENTBET_TEXTMSG_1, P_VENTBET_DECOA_1},
    {P_VENTBET_STROM_2, P_VENTBET_MAGNET_AB_2, P_VENTBET_START_2, P_VENTBET_TEXTMSG_2, P_VENTBET_DECOA_2},
}};

char rolle(int slot)
{
    // A slot outside the table counts as '1', which the callers treat as neither master ('3') nor
    // slave ('2'), so -1 can be passed without reading past the array.
    return slot >= 0 && slot < ANZ_KARTEN ? netzKonfig[static_cast<std::size_t>(slot)] : '1';
}

bool hatMaster()
{
    for (int s = 0; s < ANZ_KARTEN; ++s)
        if (rolle(s) == '3')
            return true;
    return false;
}

void adressieren()
{
    // Derives the card and the axis on that card from nrAktA. Whoever changes nrAktA has to run
    // this again before using QM4_nummer, otherwise flags and modes of the previous card are read.
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
}

short ersteAchse()
{
    short erste = 0;
    QM4_NR_ACHS_NR(nullptr, nullptr, &erste, nrAktA, 0);
    return erste;
}

bool zweiGruppen()
{
    // The second group exists only without the network; there the two axes of the card are shown
    // side by side, while in network mode the ring picks a single axis.
    return !netzOnline && anzHwAchsen[static_cast<std::size_t>(QM4_nummer)] >= 2;
}

// The drive words go only to a card that is in open loop now.
bool offenerKreis()
{
    // The mode is stored as a digit character, hence the comparison with '0' plus the mode number.
    return karteOnline(QM4_nummer) &&
           betriebsModus[static_cast<std::size_t>(QM4_nummer)] == '0' + MODUS_OPEN_LOOP;
}

std::string achsName(int netzAchse, int slot, int aufKarte)
{
    std::string name(achsname[static_cast<std::size_t>(netzAchse)].sv());
    // The placeholder name means the axis was never named, so a name built from the slot and the
    // axis on the card replaces it.
    if (name == "<<DEFAULT>>")
        ACHS_NAME_DEFAULT(name, slot, aufKarte, 0);
    return name;
}

// State of one opened window. VENT_BET fills it, switches the card to open loop and then runs
// lauf, which passes operator events to gruppenEreignis or achsRing. Drive words are put into
// stromAsend and stromBsend for axis nrAktA and leave through senden. The object works on the
// global selection (nrAktA, QM4_nummer), so the order of selecting an axis and writing to it
// matters.
class Ventilfenster
{
  public:
    int panel = 0;
    // Working copy of digEin, handed to each mode switch and written back by VENT_BET when the
    // window closes.
    DigEinBilder bilder{};
    // The on-line flags as last shown; lauf compares them with the live ones to notice a change.
    ProKarte<char> onlineKopie{};
    void beschreiben(int modus);
    void lauf();
    void alleStoppen();

  private:
    void fuellen();
    void gruppeFuellen(int g, int netzAchse);
    void layout();
    void freigabe();
    void schieberZeigen(int g);
    void werteSchreiben(int g, int spule, bool spuleGeaendert);
    void gruppenEreignis(int g, int ctrl);
    void achsRing();
    void modusUmschalten(int achse, int modus);
    void senden(int anzahl, int code);
    // Per group: laeuft is the start switch as last read, behandelt the state already acted on,
    // spuleGesendet the coil of the last write. The last starts at 0, so a first write to coil 1
    // counts as a coil change and sends both words.
    std::array<int, 2> laeuft{}, behandelt{}, spuleGesendet{};
    bool verschoben = false;
};

void Ventilfenster::gruppeFuellen(int g, int netzAchse)
{
    const Gruppe &gr = gruppen[static_cast<std::size_t>(g)];
    const char typ = ventiltyp[static_cast<std::size_t>(netzAchse)];
    const VentilSchieber s = VENT_SCHIEBER(typ);
    SetCtrlAttribute(panel, gr.strom, Attr::Label, TXT(s.beschriftung));
    SetCtrlAttribute(panel, gr.strom, Attr::Min, s.min);
    SetCtrlAttribute(panel, gr.strom, Attr::Max, s.max);
    SetCtrlAttribute(panel, gr.start, Attr::Dimmed, karteOnline(QM4_nummer) ? 0 : 1);
    SetCtrlAttribute(panel, gr.start, Attr::Label, TXT(txtStart[static_cast<std::size_t>(g)]));
    SetCtrlAttribute(panel, gr.start, Attr::FillColour, FARBE_GEDRUECKT);
    SetCtrlAttribute(panel, gr.magnet, Attr::Label, TXT(txtMagnet[static_cast<std::size_t>(g)]));
    // The second group's switch is dimmed only for a servo valve.
    const bool gedimmt = g == 0 ? typ != '0' : typ == '1';
    SetCtrlAttribute(panel, gr.magnet, Attr::Dimmed, gedimmt ? 1 : 0);
}

void Ventilfenster::layout()
{
    // The shift is relative to the current position, so verschoben limits it to one run; a second
    // run would move the controls up by another 70.
    if (!netzOnline && !verschoben) {
        verschoben = true;
        SetPanelAttribute(panel, Attr::Height, 319);
        SetCtrlAttribute(panel, P_VENTBET_ACHSE, Attr::Visible, 0);
        // Counts through the control constants, which relies on the resource header numbering
        // everything from STROM_1 to TEXTMSG_2 without foreign controls in between.
        for (int c = P_VENTBET_STROM_1; c <= P_VENTBET_TEXTMSG_2; ++c) {
            int top = 0;
            GetCtrlAttribute(panel, c, Attr::Top, &top);
            SetCtrlAttribute(panel, c, Attr::Top, top - HOCH_OHNE_NETZ);
        }
    }
    if (netzOnline) {
        SetCtrlAttribute(panel, P_VENTBET_ACHSE, Attr::Label, TXT(txtAchse));
        ACHSLISTE(panel, P_VENTBET_ACHSE, 1);
        SetCtrlVal(panel, P_VENTBET_ACHSE, nrAktA);
    }
    const bool zwei = zweiGruppen();
    for (int c : {P_VENTBET_TEXTMSG_2, P_VENTBET_DECOA_2, P_VENTBET_STROM_2, P_VENTBET_START_2, P_VENTBET_MAGNET_AB_2})
        SetCtrlAttribute(panel, c, Attr::Visible, zwei ? 1 : 0);
    const int breite = zwei ? 500 : netzOnline ? 400 : 260;
    SetPanelAttribute(panel, Attr::Width, breite);
    if (!zwei) {
        int links = 0;
        GetCtrlAttribute(panel, P_VENTBET_DECOA_1, Attr::Left, &links);
        // Centres a block 230 wide: at width 260 the frame's left edge goes to 15, at 400 to 85.
        // The other controls get the same offset and keep their place inside the frame. A repeated
        // call finds the frame in position and moves nothing.
        const int um = (breite - 230) / 2 - links;
        for (int c : {P_VENTBET_DECOA_1, P_VENTBET_TEXTMSG_1, P_VENTBET_STROM_1, P_VENTBET_MAGNET_AB_1,
                      P_VENTBET_START_1}) {
            int l = 0;
            GetCtrlAttribute(panel, c, Attr::Left, &l);
            SetCtrlAttribute(panel, c, Attr::Left, l + um);
        }
    }
    SetCtrlAttribute(panel, P_VENTBET_ABBR_TASTE, Attr::Left, zwei ? 188 : (breite - 120) / 2);
}

void Ventilfenster::fuellen()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    const int erste = ersteAchse();
    // Network mode shows the selected axis, otherwise group 0 is the first axis of the card
    // whichever of its axes is selected.
    gruppeFuellen(0, netzOnline ? nrAktA : erste);
    SetCtrlAttribute(panel, P_VENTBET_TEXTMSG_1, Attr::Visible, netzOnline ? 0 : 1);
    if (!netzOnline)
        SetCtrlVal(panel, P_VENTBET_TEXTMSG_1, achsName(erste, QM4_nummer, 0));
    // The bound keeps the second axis inside the tables per network axis when the card's first
    // axis is the last entry.
    if (zweiGruppen() && erste + 1 < ANZ_NETZACHSEN) {
        gruppeFuellen(1, erste + 1);
        SetCtrlVal(panel, P_VENTBET_TEXTMSG_2, achsName(erste + 1, QM4_nummer, 1));
    }
    SetCtrlAttribute(panel, P_VENTBET_ABBR_TASTE, Attr::Label, TXT(txtSchliessen));
    layout();
}

// Operate buttons only for an on-line card in open loop.
void Ventilfenster::freigabe()
{
    // Stricter than the dimming in gruppeFuellen, which asks only whether the card is on line;
    // this therefore has to run after the fill and after the switch to open loop.
    const int aus = offenerKreis() ? 0 : 1;
    SetCtrlAttribute(panel, P_VENTBET_START_1, Attr::Dimmed, aus);
    if (zweiGruppen())
        SetCtrlAttribute(panel, P_VENTBET_START_2, Attr::Dimmed, aus);
    SetActiveCtrl(panel, P_VENTBET_START_1);
}

void Ventilfenster::schieberZeigen(int g)
{
    const Gruppe &gr = gruppen[static_cast<std::size_t>(g)];
    int an = 0;
    // The colour follows the switch on the panel, not laeuft, so it is right even before
    // gruppenEreignis has read the new state.
    GetCtrlVal(panel, gr.start, &an);
    SetCtrlAttribute(panel, gr.strom, Attr::BackColour, an ? FARBE_LAUF : FARBE_AUS);
    SetCtrlAttribute(panel, gr.strom, Attr::FillColour, an ? FARBE_FUELLUNG : -1);
}

// Redraws a part of the window: 0 fills texts, ranges and layout, 1 releases the start switches, 2
// resets the switches and their colours, 3 and 4 recolour the slider of group 0 or 1. It changes
// the display only and sends nothing; stopping a valve takes drive words of 0 as well.
void Ventilfenster::beschreiben(int modus)
{
    adressieren();
    switch (modus) {
    case 0:
        fuellen();
        break;
    case 1:
        freigabe();
        break;
    case 2:
        SetCtrlVal(panel, P_VENTBET_START_1, 0);
        if (zweiGruppen())
            SetCtrlVal(panel, P_VENTBET_START_2, 0);
        schieberZeigen(0);
        if (zweiGruppen())
            schieberZeigen(1);
        break;
    case 3:
    case 4:
        if (modus == 3 || zweiGruppen())
            schieberZeigen(modus - 3);
        break;
    default:
        break;
    }
}

void Ventilfenster::senden(int anzahl, int code)
{
    // The single gate for drive words. Outside open loop the call is dropped silently, so words of
    // 0 must also be sent before the card leaves that mode.
    if (offenerKreis())
        WERTE_SENDEN(PRESET_TO_MC, anzahl, code);
}

void Ventilfenster::werteSchreiben(int g, int spule, bool spuleGeaendert)
{
    int prozent = 0;
    GetCtrlVal(panel, gruppen[static_cast<std::size_t>(g)].strom, &prozent);
    const VentilWorte w = VENT_WORTE(prozent, spule);
    stromAsend[static_cast<std::size_t>(nrAktA)] = w.a;
    stromBsend[static_cast<std::size_t>(nrAktA)] = w.b;
    // After a coil change both words go out, so that the coil driven before gets its 0. Otherwise
    // one word is enough: coil 0 uses the first code, coil 1 the next. For example 50 % on coil 1
    // stores 0 and 512 and, without a change, sends only the 512.
    if (spuleGeaendert)
        senden(2, ERSTER_BYTE_CODE);
    else
        senden(1, spule == 0 ? ERSTER_BYTE_CODE : ERSTER_BYTE_CODE + 1);
}

void Ventilfenster::gruppenEreignis(int g, int ctrl)
{
    const Gruppe &gr = gruppen[static_cast<std::size_t>(g)];
    const auto k = static_cast<std::size_t>(g);
    adressieren();
    const short erste = ersteAchse();
    // Without the network the group decides the axis: with a first axis of 4, group 1 works on
    // axis 5. In network mode group 0 keeps the axis chosen in the ring.
    if (!netzOnline || g == 1)
        nrAktA = erste + g;
    // Selects the axis before writing and remembers the coil, so the next call can tell whether
    // the other coil still has to be cleared.
    auto schreiben = [&] {
        ACHSE_ANWAEHLEN();
        int spule = 0;
        GetCtrlVal(panel, gr.magnet, &spule);
        const bool geaendert = spule != spuleGesendet[k];
        spuleGesendet[k] = spule;
        werteSchreiben(g, spule, geaendert);
    };
    // Slider and coil switch take effect at once while the group runs; when it is stopped, their
    // values are read at the next start.
    if (ctrl != gr.start) {
        if (laeuft[k])
            schreiben();
        return;
    }
    beschreiben(3 + g);
    GetCtrlVal(panel, gr.start, &laeuft[k]);
    // A commit that leaves the switch in the state already handled sends nothing.
    if (laeuft[k] != behandelt[k]) {
        if (laeuft[k]) {
            schreiben();
        } else {
            ACHSE_ANWAEHLEN();
            stromAsend[static_cast<std::size_t>(nrAktA)] = 0;
            stromBsend[static_cast<std::size_t>(nrAktA)] = 0;
            // Both words are sent, whichever coil was driven.
            senden(2, ERSTER_BYTE_CODE);
        }
    }
    behandelt[k] = laeuft[k];
}

// The mode of network axis achse's card; a slave's goes through the card
// wired to the PC, taken as on line for the switch, its flag kept as it
// was unless the switch took it off line.
void Ventilfenster::modusUmschalten(int achse, int modus)
{
    nrAktA = achse;
    adressieren();
    const int slot = QM4_nummer;
    char vorher = onlineFlag[static_cast<std::size_t>(slot)];
    bool direkt = false;
    // The direct selection may change QM4_nummer, so the flag is saved again for the card selected
    // now and not for the slave's slot.
    if (netzOnline && rolle(slot) == '2') {
        direkt = SELECT_QM4_DIRECT(0) == 0;
        if (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN) {
            vorher = onlineFlag[static_cast<std::size_t>(QM4_nummer)];
            if (direkt)
                onlineFlag[static_cast<std::size_t>(QM4_nummer)] = '1';
        }
    }
    // Going to open loop needs the axis selected first, unless the direct selection has already
    // succeeded.
    if (modus == MODUS_OPEN_LOOP && !direkt)
        ACHSE_ANWAEHLEN();
    MODUS_WECHSEL(modus, bilder, 0);
    // A card marked '0' before and '1' for the switch returns to '0'; one that the switch itself
    // set to '0' stays there.
    if (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[static_cast<std::size_t>(QM4_nummer)] != '0')
        onlineFlag[static_cast<std::size_t>(QM4_nummer)] = vorher;
}

// Network mode: the old axis stopped, the modes of the old and the new card switched.
void Ventilfenster::achsRing()
{
    int neu = nrAktA;
    GetCtrlVal(panel, P_VENTBET_ACHSE, &neu);
    const int alt = nrAktA;
    if (neu == alt)
        return;
    // Kept before anything else, because the mode switches below re-address QM4_nummer.
    const int altSlot = QM4_nummer;
    // The old axis is stopped while its card is still in open loop; after the switch to automatic,
    // senden would drop the zeros.
    beschreiben(2);
    laeuft = behandelt = {0, 0};
    stromAsend[static_cast<std::size_t>(alt)] = 0;
    stromBsend[static_cast<std::size_t>(alt)] = 0;
    senden(2, ERSTER_BYTE_CODE);
    int slot = -1, aufKarte = 0;
    // If the new axis cannot be resolved to a card, the ring goes back to the old axis, which
    // stays selected but stopped.
    if (QM4_NR_ACHS_NR(&slot, &aufKarte, nullptr, neu, 0) != 1) {
        SetCtrlVal(panel, P_VENTBET_ACHSE, alt);
        return;
    }
    const char ar = rolle(altSlot), nr = rolle(slot);
    // Between master and slave or between two slaves the modes are left as they are, as they are
    // for two axes of the same card. Other changes put the old card back to automatic before the
    // new one opens its loop.
    const bool verbund = (ar == '2' && nr == '3') || (ar == '3' && nr == '2') || (ar == '2' && nr == '2');
    if (slot != altSlot && !verbund) {
        modusUmschalten(alt, MODUS_AUTOMATIK);
        modusUmschalten(neu, MODUS_OPEN_LOOP);
    }
    // Needed for the cases without a mode switch, too. The refill then takes slider range and
    // caption from the new axis's valve type, and the start switch is released by the new card's
    // state.
    nrAktA = neu;
    beschreiben(0);
    beschreiben(1);
    ACHSE_ANWAEHLEN();
}

// Closing leaves no valve driven: both words 0 on every axis of the window.
void Ventilfenster::alleStoppen()
{
    beschreiben(2);
    adressieren();
    const int achse = nrAktA;
    const int erste = ersteAchse();
    for (int g = 0; g < (zweiGruppen() ? 2 : 1); ++g) {
        // In network mode the one pass handles the selected axis; otherwise the passes take the
        // card's first axis and, with two groups, the one after it.
        nrAktA = netzOnline ? achse : erste + g;
        ACHSE_ANWAEHLEN();
        stromAsend[static_cast<std::size_t>(nrAktA)] = 0;
        stromBsend[static_cast<std::size_t>(nrAktA)] = 0;
        senden(2, ERSTER_BYTE_CODE);
    }
    // The loop moved the selection, so the axis selected before is restored for the mode switch
    // that follows in VENT_BET.
    nrAktA = achse;
    ACHSE_ANWAEHLEN();
}

void Ventilfenster::lauf()
{
    for (;;) {
        // Checked on each pass, before the event is read, so a card going on or off line changes
        // the start switches without any operator action.
        if (onlineFlag != onlineKopie) {
            if (netzOnline) {
                ACHSLISTE(panel, P_VENTBET_ACHSE, 1);
                // The list was rebuilt, so the ring is set to the current axis again.
                SetCtrlVal(panel, P_VENTBET_ACHSE, nrAktA);
            }
            beschreiben(1);
            onlineKopie = onlineFlag;
        }
        int p = 0, c = 0;
        if (GetUserEvent(0, &p, &c) != EV_COMMIT || p != panel)
            continue;
        // Returns with valves possibly still driven; VENT_BET calls alleStoppen right afterwards.
        if (c == P_VENTBET_ABBR_TASTE)
            return;
        if (c == P_VENTBET_ACHSE)
            achsRing();
        for (int g = 0; g < 2; ++g) {
            const Gruppe &gr = gruppen[static_cast<std::size_t>(g)];
            if (c == gr.strom || c == gr.magnet || c == gr.start)
                gruppenEreignis(g, c);
        }
    }
}

int verweigert()
{
    const Text3 *t = nullptr;
    // The network needs a master among the slots. Without the network it is the connected card
    // that must not be a slave, read from position 12 of its hardware configuration.
    if (netzOnline && !hatMaster())
        t = &txtKeinMaster;
    else if (!netzOnline && hwKonfig[static_cast<std::size_t>(QM4_nummer)][12] == '1')
        t = &txtSlave;
    if (t)
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(*t), sprache);
    return t != nullptr;
}

} // namespace
} // namespace ventilbetaetigungfenster

int VENT_BET()
{
    // The range check stands first because verweigert uses QM4_nummer as an index.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || ventilbetaetigungfenster::verweigert())
        return 0;
    const char typ = reglertyp[static_cast<std::size_t>(QM4_nummer)][0];
    const Text3 &warnung = (!netzOnline && typ != '1' && typ != '2') ? txtRegelungAus : txtGleichlaufAus;
    // Only answer 2 goes on; any other leaves before a panel is loaded or a mode changed.
    if (MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(warnung), sprache) != 2)
        return 0;
    ventilbetaetigungfenster::Ventilfenster f;
    f.panel = LoadPanel(0, "live.uir", P_VENTBET);
    if (f.panel < 0)
        return 0;
    f.beschreiben(0);
    ventilbetaetigungfenster::adressieren();
    // Copied before the switch to open loop, so a flag changed by that switch is noticed in the
    // first pass of lauf.
    f.onlineKopie = onlineFlag;
    f.bilder = digEin;
    // A refused switch has shown its message: the window does not open.
    if (OPENLOOP_EIN_AUS(1, f.bilder, 1) != 0) {
        DiscardPanel(f.panel);
        return 0;
    }
    InstallPopup(f.panel);
    f.beschreiben(1);
    f.lauf();
    // Has to come before the switch back, because senden passes words only while the card is in
    // open loop.
    f.alleStoppen();
    RemovePopup(f.panel);
    OPENLOOP_EIN_AUS(0, f.bilder, 1);
    DiscardPanel(f.panel);
    // Takes over the images as both mode switches left them; the early returns above leave digEin
    // untouched.
    digEin = f.bilder;
    return 1;
}
