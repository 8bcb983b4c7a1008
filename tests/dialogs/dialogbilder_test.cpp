// Every parameter and configuration dialog (off line but the scaling aid)
// and every other window a menu or a transfer opens, in German, English
// and French, alone and in a network on its master and on a node where it
// opens there: a screenshot of each (dialogbild_<name>[_master|_knoten]_
// <de|en|fr>.png), and on it no text cut or drawn over another, none
// reaching out of the window, no ring item cut, no frame left empty and
// no picture without its drawing; each caption's letter, pressed with
// Alt, brings the focus to its control; and in English and French no
// caption or title reads as the German one but those given alike.
#include "analysis/Achsdaten.h"
#include "analysis/Analysedienste.h"
#include "analysis/Analysewerte.h"
#include "analysis/Aufzeichnung.h"
#include "analysis/Aufzpuffer.h"
#include "analysis/Feldbus.h"
#include "analysis/Gleichlauf.h"
#include "analysis/Handbetrieb.h"
#include "analysis/Ventilbetaetigung.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Deskriptor.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Profiluebertragung.h"
#include "dialogs/Generator.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "dialogs/Signale.h"
#include "emulator/Busknoten.h"
#include "emulator/ModelCard.h"
#include "parameter/Dateiinfo.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/UiGraph.h"
#include "platform/UiProbe.h"
#include "resources/generator.h"
#include "shell/Busknoten.h"
#include "shell/Download.h"
#include "shell/Drucken.h"
#include "shell/Globalpanels.h"
#include "shell/Karteninfo.h"
#include "shell/Kartenkennung.h"
#include "shell/Kartenprofil.h"
#include "shell/Kartenprogramm.h"
#include "shell/Netzbetrieb.h"
#include "shell/Programminfo.h"
#include "shell/Servicecode.h"
#include "shell/Shelldienste.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Fenstertexte.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Tastenbuchstaben.h"
#include "tests/support/Textbreite.h"
#include "tests/support/Textordner.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using namespace uitest;

namespace
{

// Where a window is looked at: alone, in a network on line through its
// master with the current axis on the master, or on a node behind it.
enum Bildlage : unsigned {
    ALLEIN = 1,
    AM_MASTER = 2,
    AM_KNOTEN = 4,
    IM_NETZ = AM_MASTER | AM_KNOTEN,
    UEBERALL = 7
};

struct Dialogbild {
    const char *name = "";
    void (*dialog)() = nullptr;
    const char *abbr = "";           // the control that closes it
    std::function<void()> lage = {}; // the state it is opened in
    std::vector<Answer> vorher = {}; // what the user does before the look
    emu::CardSpec karte = emu::cardSpec("QM4KK", ';');
    std::vector<Answer> nachher = {}; // what closes the windows under it
    unsigned netze = UEBERALL;        // where it is looked at
    const char *fenster = "";         // the panel looked at, once on top ("" the first window)
    // What the card and the program's files hold for it.
    std::function<void(emu::Emulator &, const Textordner &)> umgebung = {};
};

// The frames without a control inside and the pictures without an image.
std::vector<std::string> leereRahmenImBild(int p)
{
    struct Feld {
        int id, typ;
        QRect r;
    };
    std::vector<Feld> sichtbar;
    for (int id = 2; id < 400; ++id) {
        int typ = 0, v = 0;
        if (GetCtrlAttribute(p, id, Attr::CtrlType, &typ) < 0)
            continue;
        if (GetCtrlAttribute(p, id, Attr::Visible, &v) < 0 || !v)
            continue;
        sichtbar.push_back({id, typ,
                            QRect(CtrlInt(p, id, Attr::Left), CtrlInt(p, id, Attr::Top), CtrlInt(p, id, Attr::Width),
                                  CtrlInt(p, id, Attr::Height))});
    }
    std::vector<std::string> leer;
    for (const Feld &f : sichtbar) {
        std::string name;
        GetCtrlAttribute(p, f.id, Attr::ConstantName, &name);
        // A decoration a few pixels thin is a dividing line, no frame.
        if (f.typ == CTRL_DECORATION && f.r.width() > 4 && f.r.height() > 4) {
            bool inhalt = false;
            for (const Feld &g : sichtbar)
                inhalt = inhalt || (g.typ != CTRL_DECORATION && f.r.contains(g.r.center()));
            if (!inhalt)
                leer.push_back(name + " is an empty frame");
        } else if (f.typ == CTRL_PICTURE) {
            bool bild = false;
            for (const QLabel *l : PanelWidget(p)->findChildren<QLabel *>())
                bild = bild || (l->property("vexoCtrl").toInt() == f.id && !l->pixmap().isNull());
            if (!bild)
                leer.push_back(name + " shows no picture");
        }
    }
    return leer;
}

// The captions above fields whose text is wider or higher than the
// caption the panel gives it.
std::vector<std::string> abgeschnitteneBeschriftungen(int p)
{
    std::vector<std::string> cut;
    QWidget *flaeche = PanelWidget(p);
    for (const QLabel *l : flaeche->findChildren<QLabel *>()) {
        if (l->property("vexoCtrl").isValid() || l->parentWidget() != flaeche || !l->isVisibleTo(flaeche) ||
            l->text().isEmpty())
            continue;
        const QRect noetig = l->fontMetrics().boundingRect(QRect(), int(l->alignment()), l->text());
        if (noetig.width() > l->width() || noetig.height() > l->height())
            cut.push_back("caption \"" + l->text().toStdString() + "\" needs " + std::to_string(noetig.width()) +
                          "x" + std::to_string(noetig.height()));
    }
    return cut;
}

std::vector<std::string> bildFehler(int p)
{
    std::vector<std::string> alle = textFehler(p);
    for (auto *f : {&ausserhalbTexte, &abgeschnitteneRinge, &leereRahmenImBild, &abgeschnitteneBeschriftungen})
        for (std::string &s : f(p))
            alle.push_back(std::move(s));
    return alle;
}

// Signals each card type takes without adjusting them: voltage inputs of
// their own for the actual values, the load pressure on current inputs;
// the same on each card of a network (its two network axes).
void signaleOhneAnpassung()
{
    for (std::size_t n = 0; n < 6; ++n) {
        const std::size_t a = n % 2;
        wegEinheit[n] = 1;
        sollSigTyp[n] = 7;
        sollBenEing[n] = 0;
        sollAufl[n] = 0.1;
        istSigTyp[n] = 5;
        istBenEing[n] = int(2 + 2 * a);
        istAufl[n] = 0.1;
        lastDrEinheit[n] = 0;
        lastDrMessart[n] = 0;
        lastDrZylV[n] = 1;
        for (std::size_t s = 0; s < 2; ++s) {
            lastDrSigTyp[n][s] = 9;
            lastDrBenEing[n][s] = a == 0 ? int(1 + 2 * s) : int(6 + s);
            lastDrAufl[n][s] = 1;
        }
    }
}

std::vector<Answer> dazu(std::vector<Answer> a, const std::vector<Answer> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Dialogbild dialogbilder[] = {
    {"ventilparameter", VENTPAR, "ABBR_TASTE", [] { ventiltyp[0] = '0'; }, {}},
    {"ventilparameter_schnittstelle", VENTPAR, "ABBR_TASTE", [] { ventiltyp[0] = '1'; }, {}},
    {"regelparameter", REGPAR, "ABBR_TASTE", {}, {}},
    {"compliance", COMPPAR, "ABBR_TASTE", {}, {}},
    {"druckregler", DR_REGPAR, "ABBR_TASTE", {}, {}},
    {"antrieb_allgemein", ANTRIEB_ALLG, "ABBR_TASTE", {}, {}},
    {"antrieb_allgemein_alt", ANTRIEB_ALLG, "ABBR_TASTE", [] { versionNr[0] = '8'; }, {}},
    {"antrieb_begrenzungen", ANTRIEB_BEGRENZ, "ABBR_TASTE", {}, {}},
    {"joystick", JOYST_PAR, "ABBR_TASTE", {}, {}},
    {"netzkonfiguration", NETZ_KONFIGURATION, "ABBR_TASTE", {}, {}},
    {"netzkonfiguration_verbunden", NETZ_KONFIGURATION, "ABBR_TASTE",
     [] {
         netzBetrieb = netzOnline = 1;
         netzKonfig = "32200000000000002";
     },
     {}},
    {"reglertyp_lage", REGLERTYP, "ABBR_TASTE", [] { reglertyp[0] = {'0', '0'}; }, {}},
    {"reglertyp_gleichlauf", REGLERTYP, "ABBR_TASTE",
     [] {
         reglertyp[0] = {'2', '2'};
         achsAnzahl[0] = 2;
         achsAktiv[0] = 3;
         INIT_NETZ_ACHSEN();
     },
     {}},
    // The pressure controller is the type of the pressure card.
    {"reglertyp_druck", REGLERTYP, "ABBR_TASTE", [] { reglertyp[0] = {'3', '3'}; }, {},
     emu::cardSpec("QM4KL", ';')},
    {"reglertyp_compliance", REGLERTYP, "ABBR_TASTE", [] { reglertyp[0] = {'0', '0'}; }, {},
     emu::cardSpec("QM4RR", ';')},
    {"ventiltyp_proportional", VENTILTYP, "ABBR_TASTE", [] { ventiltyp[0] = '0'; }, {}},
    {"ventiltyp_schnittstelle", VENTILTYP, "ABBR_TASTE", [] { ventiltyp[0] = '1'; }, {}},
    {"achsnamen", ACHSWAHL, "ABBR_TASTE", {}, {}},
    {"digitalein", DIGITALEIN, "ABBR_TASTE", {}, {}},
    {"sprache", SPRACHWAHL, "ABBR_TASTE", {}, {}},
    {"schnittstelle", KONFIG_COM, "ABBR_TASTE", {}, {}},
    {"signale_sollwert", SOLLISTKONF, "ABBR_TASTE", signaleOhneAnpassung, {}, spannungseingaenge()},
    {"signale_istwert", SOLLISTKONF, "ABBR_TASTE", signaleOhneAnpassung, {PickIndex("SIGART", 1), ruhen()},
     spannungseingaenge()},
    {"signale_lastdruck", SOLLISTKONF, "ABBR_TASTE",
     [] {
         signaleOhneAnpassung();
         regzufkt[0][0] = '1';
     },
     {PickIndex("SIGART", 2), ruhen()}, emu::cardSpec("QM4RR", ';')},
    // Only on line: the axis goes into open loop while the aid is open.
    {"skalierhilfe", [] { SKALIERUNGSHILFE(); }, "ABBR_TASTE",
     [] {
         signaleOhneAnpassung();
         onlineFlag[0] = '1';
     },
     {FRAGE_OK}, spannungseingaenge()},
};

// The card on line, its axes at rest in automatic mode.
void amNetz()
{
    onlineFlag[0] = '1';
    betriebsModus.fill('0');
    reglertyp[0] = {'0', '0'};
    digEin[0] = std::string(18, '2');
}

// The recording window over an empty recording of two channels; done,
// it can be exported.
void aufzeichnungBereit()
{
    amNetz();
    aufzeichnungFenster = AUFZEICHNUNG_FENSTER;
    aufzStatus = 2;
    AUFZEICHNUNG_INIT();
}

void aufzeichnungFertig()
{
    aufzeichnungBereit();
    aufzStatus = 2;
}

// The card's individual analysis values: three channels and their raw values.
void analysewerteAufKarte(emu::Emulator &e, const Textordner &)
{
    e.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        c.descriptors.list(ANALYSE_CONFIG_TO_PC) =
            emu::DescriptorLists::numbered({{"1", "0.1", "1", "Druck A", "bar"},
                                            {"1", "0.01", "2", "Weg", "mm"},
                                            {"2", "1", "0", "Zyklen", ""}});
    });
    e.setBlockNumbers(emu::Emulator::WIRED, 0x35, {125, 4321, 7, 0});
}

// The network's synchronism values: the command, the average with the
// average mode, each synchronous axis's, the network and the card status.
void gleichlaufAufKarte(emu::Emulator &e, const Textordner &)
{
    std::vector<std::optional<long long>> werte = {2000};
    if (netzKonfig[16] == '2')
        werte.push_back(1002);
    for (int a = 0, slot = -1; a < ANZ_NETZACHSEN && QM4_NR_ACHS_NR(&slot, nullptr, nullptr, a, 0) >= 0; ++a)
        if (netzKonfig[std::size_t(slot)] == '2' || netzKonfig[std::size_t(slot)] == '3')
            werte.push_back(1000 + 5 * a);
    werte.insert(werte.end(), {0, 0});
    e.setBlockNumbers(emu::Emulator::WIRED, BLOCK_GLEICHLAUF, std::move(werte));
}

// The card's fieldbus lists: one process value and two state names.
void feldbusAufKarte(emu::Emulator &e, const Textordner &)
{
    e.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        using L = emu::DescriptorLists;
        c.descriptors.list(BUS_PZD_CONFIG_TO_PC, 1, 0) = L::numbered({{"Istwert", "mm", "2", "0.01"}});
        c.descriptors.list(BUS_ZUSTAND_CONFIG_TO_PC, 1) = L::numbered({{"WD-Status"}, {"DP-Status"}});
        c.descriptors.list(BUS_ADR_CONFIG_TO_PC, 1) = L::numbered({{"3", "99"}});
        c.descriptors.list(BUS_BAUDRATE_CONFIG_TO_PC, 1) = L::numbered({{"9600"}, {"1500000"}});
        c.descriptors.list(BUS_TELEGRAMM_CONFIG_TO_PC, 1) = L::numbered({{"1"}, {"2"}});
    });
}

// The bus node window of the card on line: its internal bus with a
// network ID, or its external one.
void internerBus()
{
    amNetz();
    b_busWahl = 0;
    b_netzID[0] = 4;
}

void externerBus()
{
    amNetz();
    b_busWahl = 1;
}

// A node card of a network.
emu::CardSpec netzkarte()
{
    return emu::networkCard(emu::cardSpec("QM4KK", ';'), false);
}

// An older card with an external bus and its states.
void externerBusAufKarte(emu::Emulator &e, const Textordner &)
{
    e.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        auto &k = dynamic_cast<emu::ModelCard &>(c);
        emu::setExternalBus(k, "Profibus", 9, "0815");
        emu::setBusStates(k, {"ok", "wait prm", "12M"});
    });
}

// A card with its hardware configuration changed at one character.
emu::CardSpec karteMit(std::size_t zeichen, char wert, emu::CardSpec k = emu::cardSpec("QM4KK", ';'))
{
    k.hwConfig[zeichen] = wert;
    return k;
}

// The windows the menus and the transfers open beside the editing dialogs.
const Dialogbild fensterbilder[] = {
    {.name = "modem",
     .dialog = [] { openModemWindow(); },
     .abbr = "CLOSE_TASTE",
     .lage = [] { modemVerbindung = 0; },
     .netze = ALLEIN},
    {.name = "modem_verbunden",
     .dialog = [] { openModemWindow(); },
     .abbr = "CLOSE_TASTE",
     .lage = [] { modemVerbindung = 1; },
     .netze = ALLEIN},
    {.name = "handbetrieb", .dialog = [] { HAND_BETRIEB(); }, .abbr = "SCHLIESSEN_TASTE", .lage = amNetz},
    {.name = "ventilbetaetigung_warnung", .dialog = [] { VENT_BET(); }, .abbr = "TASTE_NEIN", .lage = amNetz},
    // A node's valve is worked through its master only.
    {.name = "ventilbetaetigung",
     .dialog = [] { VENT_BET(); },
     .abbr = "ABBR_TASTE",
     .lage = amNetz,
     .vorher = {Press(FRAGE_OK)},
     .netze = ALLEIN | AM_MASTER},
    {.name = "achsdaten", .dialog = ACHSDATEN, .abbr = "OK_TASTE", .lage = amNetz},
    {.name = "analysewerte",
     .dialog = ACHSDATEN_IND,
     .abbr = "OK_TASTE",
     .lage =
         [] {
             analyseKanalGelesen.fill('0');
             ANAL_MESSPAR_INDIV(0);
         },
     // The window's first turn only shows it.
     .vorher = {Do([](int) {}).On("P_DATEN_IN")},
     .netze = ALLEIN,
     .fenster = "P_DATEN_IN",
     .umgebung = analysewerteAufKarte},
    {.name = "gleichlauf",
     .dialog = [] { GLEICHLAUFDATEN_STAND_ALONE(); },
     .abbr = "OK_TASTE",
     .lage =
         [] {
             amNetz();
             reglertyp[0] = {'1', '1'};
         },
     .netze = ALLEIN},
    {.name = "gleichlauf_netz",
     .dialog = [] { GLEICHLAUFDATEN_NETZ(); },
     .abbr = "OK_TASTE",
     .lage = amNetz,
     .netze = IM_NETZ,
     .fenster = "P_GLDATEN1",
     .umgebung = gleichlaufAufKarte},
    // The recording is not offered in a network.
    {.name = "aufzeichnung",
     .dialog = [] { SIGNAL_AUFZEICHNUNG(0); },
     .abbr = "SCHL_TASTE",
     .lage = aufzeichnungBereit,
     .netze = ALLEIN},
    {.name = "signalzuordnung",
     .dialog = [] { SIGNAL_AUFZEICHNUNG(0); },
     .abbr = "ABBR_TASTE",
     .lage = aufzeichnungBereit,
     .vorher = {Press("SIGZUORD")},
     .nachher = {Press("SCHL_TASTE")},
     .netze = ALLEIN},
    {.name = "exportformat",
     .dialog = [] { SIGNAL_AUFZEICHNUNG(0); },
     .abbr = "ABBR_TASTE",
     .lage = aufzeichnungFertig,
     .vorher = {Press("EXPORT_TASTE")},
     .nachher = {Press("SCHL_TASTE")},
     .netze = ALLEIN},
    {.name = "generator", .dialog = [] { PROFIL_GENERATOR(); }, .abbr = "ABBR_TASTE"},
    {.name = "diagramm",
     .dialog = [] { PROFIL_GENERATOR(); },
     .abbr = "ESCAPE",
     .vorher = {Do([](int p) { EXPECT_EQ(UserMouse(p, P_GENERAT_GRAPH, EV_RIGHT_CLICK, 1, 10), 1); })},
     .nachher = {Press("ABBR_TASTE")},
     .netze = ALLEIN},
    {.name = "profiluebertragung",
     .dialog = [] { UEBERTRAGUNG_PROFILE(1); },
     .abbr = "ABBR",
     .lage =
         [] {
             amNetz();
             PROFIL_ANHAENGEN(0, {SATZ(12.5, 0, 0, 0), SATZ(-3.25, 0, 0, 0)});
         }},
    {.name = "fortschritt",
     .dialog = [] { WERTE_SENDEN(PARA_GRP_C_TO_MC, 2, 0); },
     .abbr = "ABBR",
     .lage =
         [] {
             amNetz();
             LOAD_GLOBAL_PANELS();
             uebertragungsModus = 2;
         }},
    {.name = "dateiinfo", .dialog = [] { DATEI_INFORM(3); }, .abbr = "ABBR", .netze = ALLEIN},
    {.name = "karteninfo", .dialog = [] { MC_INFORM(); }, .abbr = "OK", .lage = amNetz},
    {.name = "drucken", .dialog = [] { PAR_DRUCKEN(); }, .abbr = "ABBR", .netze = ALLEIN},
    {.name = "onlinewahl", .dialog = [] { ACHSR_NEU_JA_NEIN_1(); }, .abbr = "TASTE_ABBR"},
    {.name = "netzbetrieb", .dialog = [] { NETZBETRIEB_SETZEN(); }, .abbr = "ABBR_TASTE"},
    // A card whose flash takes a download.
    {.name = "downloadart",
     .dialog =
         [] {
             char rolle = 'O';
             DOWNLOAD_MODUS(&rolle, DL_ONLINE);
         },
     .abbr = "ABBR_TASTE",
     .lage = amNetz,
     .karte = karteMit(11, '2'),
     .netze = ALLEIN},
    {.name = "diagnose",
     .dialog = [] { DIAGNOSE(0); },
     .abbr = "SCHL_TASTE",
     .lage = amNetz,
     .netze = ALLEIN,
     .umgebung =
         [](emu::Emulator &e, const Textordner &texte) {
             texte.ueberall("[Antrieb]\r\n12=Schleppfehler\\nAchse steht\r\n");
             e.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
                 c.diagnosis.assign({12});
                 c.diagnosisGiven = true;
             });
         }},
    {.name = "programminfo",
     .dialog = [] { SOFTWARE_INFO(INFO_MENUE); },
     .abbr = "OK_TASTE",
     .lage = [] { LOAD_GLOBAL_PANELS(); },
     .netze = ALLEIN},
    {.name = "kartenkennung", .dialog = [] { KARTENVERSION(); }, .abbr = "OK_TASTE", .lage = amNetz},
    {.name = "servicecode",
     .dialog = [] { KENNWORT_EINGABE("geheim", 1); },
     .abbr = "ABBR_TASTE",
     .netze = ALLEIN},
    // The internal bus of a network card; the external one of an older card.
    {.name = "busknoten_intern",
     .dialog = [] { BUSKNOTEN_INFO(); },
     .abbr = "ABBR_TASTE",
     .lage = internerBus,
     .karte = netzkarte()},
    {.name = "busknoten_extern",
     .dialog = [] { BUSKNOTEN_INFO(); },
     .abbr = "ABBR_TASTE",
     .lage = externerBus,
     .karte = emu::cardSpec("QM4KK", '7'),
     .netze = ALLEIN,
     .umgebung = externerBusAufKarte},
    // A new node address brings the notice of the restart it needs.
    {.name = "busknoten_hinweis",
     .dialog = [] { BUSKNOTEN_INFO(); },
     .abbr = "OK_TASTE",
     .lage = internerBus,
     .vorher = {TypeInto("KNOTADRESSE", "7"), PressKey("Return")},
     .karte = netzkarte(),
     .nachher = {Press("ABBR_TASTE")},
     .netze = ALLEIN,
     .fenster = "P_MELD_OK"},
    {.name = "busknoten_offline",
     .dialog = [] { BUSKNOTEN_INFO(); },
     .abbr = "ABBR_TASTE",
     .lage = [] { b_busWahl = 0; },
     .netze = ALLEIN},
    {.name = "busextern",
     .dialog = [] { AUSWAHL_BUS_EXTERN(); },
     .abbr = "ABBR_TASTE",
     .vorher = {Press(FRAGE_OK)},
     .netze = ALLEIN},
    // The fieldbus of the wired card, on its own or as the master.
    {.name = "feldbus",
     .dialog = [] { InitBusDiagnose(1, 1); },
     .abbr = "ABBR_TASTE",
     .lage =
         [] {
             amNetz();
             hwKonfig[0][9] = 'B';
             b_busWahl = 1;
             busKonfigNeuLesen = 1;
         },
     .netze = ALLEIN | AM_MASTER,
     .fenster = "BUS_DIAG",
     .umgebung = feldbusAufKarte},
    {.name = "kartenart", .dialog = [] { KARTENTYP_WAHL(-1, "11"); }, .abbr = "OK_TASTE", .netze = ALLEIN},
    {.name = "inkonsistenz",
     .dialog = MELDUNG_PARAMETER_INKONSISTENZ,
     .abbr = "TASTE_SCHLIESSEN",
     .netze = ALLEIN},
};

// The captions whose letter a button of the same dialog has too: Alt and
// the letter presses the button.
struct Ueberschneidung {
    const char *dialog;
    int sprache; // -1 every language
    const char *befund;
};
const Ueberschneidung ueberschneidungen[] = {
    {"joystick", -1, "OFFSET: Alt+O is OK_TASTE's"},   // "Mittelstellung\n__Offset" beside "__OK"
    {"joystick", 1, "KABTEST: Alt+C is ABBR_TASTE's"}, // "__Cable signal monitoring" beside "__Cancel"
    {"generator", 1, "ACHSE: Alt+G is DIAGRAMM's"},    // "Assi__gn to:" beside "Dia__gram"
    {"generator", 2, "SOLLPOS: Alt+G is DIAGRAMM's"},  // "Position de\nconsi__gne" beside "Dia__gramme"
};

std::vector<std::string> ueberschneidungenVon(std::string_view dialog, int sprache)
{
    std::vector<std::string> b;
    for (const Ueberschneidung &u : ueberschneidungen)
        if (dialog == u.dialog && (u.sprache < 0 || u.sprache == sprache))
            b.push_back(u.befund);
    std::sort(b.begin(), b.end());
    return b;
}

// The captions that read the same in the three languages wherever they
// stand.
bool ueberallGleich(const std::string &text)
{
    return text == "__OK";
}

// The captions of a window that read as the German ones in another
// language, and why: a control by its name (its copies and the numbered
// ones of a row with it: "DIGINP" is DIGINP0 and on).
struct Gleichlautend {
    const char *dialog;
    int sprache; // -1 English and French
    const char *ctrl;
    const char *grund;
};
constexpr int EN = 1, FR = 2, BEIDE = -1;
const Gleichlautend gleichlautend[] = {
    {"ventilparameter", EN, "STROMB_1", "\"Im__in B\" in German and English"},
    {"ventilparameter", FR, "STROMA_1", "\"Im__in A\" in German and French"},
    {"ventilparameter", BEIDE, "STROMB_2", "\"Imax __B\" in every language"},
    {"ventilparameter_schnittstelle", BEIDE, "OFFSET", "\"Offset\" in every language"},
    {"regelparameter", BEIDE, "POS1", "\"Pos__1\" in every language"},
    {"regelparameter", BEIDE, "POS2", "\"Pos__2\" in every language"},
    {"regelparameter", BEIDE, "STARTPOS1", "\"G__o to Pos1\" in every language"},
    {"regelparameter", BEIDE, "STARTPOS2", "\"Go __to Pos2\" in every language"},
    {"compliance", BEIDE, "title", "\"Compliance control\" in every language"},
    {"reglertyp_compliance", BEIDE, "ZUSATZF_0",
     "the compliance card's \"Compliance Control\" in every language"},
    {"schnittstelle", EN, "BAUDRATE", "\"Baud Rate\" in German and English"},
    {"schnittstelle", EN, "WERT5", "\"Stop Bits\" in German and English"},
    {"skalierhilfe", BEIDE, "START", "the switch's \"Start\" in every language"},
    {"handbetrieb", BEIDE, "REFERENZ", "\"__Start\" in every language"},
    {"achsdaten", BEIDE, "DIGINP", "the large card's panel keeps its inputs' names in every language"},
    {"achsdaten", BEIDE, "DIGOUT", "the large card's panel keeps its outputs' names in every language"},
    {"analysewerte", BEIDE, "WERT_", "the names the card gives its values"},
    {"aufzeichnung", BEIDE, "START_TASTE", "\"S__tart\" in every language"},
    {"aufzeichnung", BEIDE, "AUTOSKAL_TASTE", "the window leaves its \"A__uto\", a word of every language"},
    {"aufzeichnung", EN, "EXPORT_TASTE", "\"__Export...\" in German and English"},
    {"signalzuordnung", BEIDE, "OFFSET", "the unit of the channel's signal"},
    {"signalzuordnung", BEIDE, "SKALIER", "the unit of the channel's signal"},
    {"generator", BEIDE, "OK_TASTE", "\"O__K\" in every language"},
    {"generator", BEIDE, "START", "\"S__tart\" in every language"},
    {"downloadart", BEIDE, "title", "\"Software Download\" in every language"},
    {"downloadart", EN, "AUSWAHL", "\"BSL Download\" and \"Standard Download\" in German and English"},
    {"programminfo", BEIDE, "title", "\"Info\" in every language"},
    {"busknoten_extern", BEIDE, "BAUDRATE", "\"Baudrate\" in every language"},
    {"busknoten_extern", EN, "ID_NR", "\"ID-Nr.\" in German and English"},
    {"busknoten_extern", EN, "WD_STAT", "\"WD-Status\" in German and English"},
    {"busknoten_extern", EN, "DP_STAT", "\"DP-Status\" in German and English"},
    {"busextern", BEIDE, "AUSWAHL", "the names of the buses"},
    {"feldbus", BEIDE, "EINST.BAUDRATE1", "\"Baudrate\" in every language"},
    {"onlinewahl", BEIDE, "TASTE_OFF", "\"__OffLine\" in every language"},
};

// Whether the key ("NAME", "NAME#2", "PAGE.NAME") is the control's or one
// of its row's.
bool vonCtrl(const std::string &schluessel, std::string_view ctrl)
{
    if (!schluessel.starts_with(ctrl))
        return false;
    const std::string_view rest = std::string_view(schluessel).substr(ctrl.size());
    return rest.empty() || rest[0] == '#' || (rest[0] >= '0' && rest[0] <= '9');
}

// The captions of a window in another language that read as the German
// ones, but those given alike: "NAME \"text\"".
std::vector<std::string> wieDeutsch(std::string_view dialog, int sprache,
                                    const std::map<std::string, std::string> &deutsch,
                                    const std::map<std::string, std::string> &texte)
{
    std::vector<std::string> gleich;
    for (const auto &[schluessel, text] : texte) {
        const auto de = deutsch.find(schluessel);
        if (de == deutsch.end() || de->second != text || ueberallGleich(text))
            continue;
        const bool ausnahme =
            std::any_of(std::begin(gleichlautend), std::end(gleichlautend), [&](const auto &g) {
                return dialog == g.dialog && (g.sprache == BEIDE || g.sprache == sprache) &&
                       vonCtrl(schluessel, g.ctrl);
            });
        if (!ausnahme)
            gleich.push_back(schluessel + " \"" + text + "\"");
    }
    return gleich;
}

enum class Netz { ohne, master, knoten };

unsigned lageVon(Netz n)
{
    return n == Netz::ohne ? ALLEIN : n == Netz::master ? AM_MASTER : AM_KNOTEN;
}

struct Bildfall {
    Dialogbild bild;
    Netz netz = Netz::ohne;
};

constexpr int KNOTEN = 2;

emu::EmulatorSettings einstellungen(const Bildfall &f)
{
    return f.netz == Netz::ohne ? MODELLKARTE(f.bild.karte) : MODELLNETZ({0, KNOTEN, 5}, f.bild.karte);
}

class Dialogbilder : public Dialogstrecke, public ::testing::WithParamInterface<Bildfall>
{
  protected:
    Dialogbilder() : Dialogstrecke(einstellungen(GetParam())) {}
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        // The fonts the program draws with measure the captions, as on screen.
        SetTextMeasurer({});
        onlineFlag[0] = '0';
        for (std::size_t n = 0; n < 6; ++n)
            istSigTyp[n] = 5; // an analog actual value: the scaling aid's case
        vorher = {versionNr[0], ventiltyp,        reglertyp[0],       regzufkt[0],     achsAnzahl[0],
                  achsAktiv[0], regzufkt[KNOTEN], uebertragungsModus, modemVerbindung, aufzStatus,
                  b_busWahl,    b_netzID[0],      hwKonfig[0]};
        const Netz netz = GetParam().netz;
        if (netz != Netz::ohne) {
            // The longest network control modes: average value on the
            // master, master-slave on the node.
            netzBetrieb = netzOnline = 1;
            netzKonfig = netz == Netz::master ? "30200200000000002" : "30200200000000001";
            for (int slot : {0, KNOTEN, 5})
                alsIdentifiziert(karte(slot).spec(), slot);
            INIT_NETZ_ACHSEN();
        }
        if (GetParam().bild.umgebung)
            GetParam().bild.umgebung(link.emu, texte);
        if (GetParam().bild.lage)
            GetParam().bild.lage();
        if (netz == Netz::knoten) {
            // The node in the state the case gives the card; on line it
            // is reached through its master.
            onlineFlag[KNOTEN] = onlineFlag[0];
            versionNr[KNOTEN] = versionNr[0];
            reglertyp[KNOTEN] = reglertyp[0];
            regzufkt[KNOTEN] = regzufkt[0];
            achsAnzahl[KNOTEN] = achsAnzahl[0];
            achsAktiv[KNOTEN] = achsAktiv[0];
            INIT_NETZ_ACHSEN();
            for (int a : {0, 1})
                ventiltyp[std::size_t(NR_NETZ_ACHSE(KNOTEN, a, 0))] = ventiltyp[std::size_t(a)];
            nrAktA = NR_NETZ_ACHSE(KNOTEN, 0, 0);
        } else if (netz == Netz::master) {
            nrAktA = NR_NETZ_ACHSE(0, 0, 0);
        }
    }
    void TearDown() override
    {
        versionNr[0] = vorher.version;
        ventiltyp = vorher.ventile;
        reglertyp[0] = vorher.regler;
        regzufkt[0] = vorher.zusatz;
        achsAnzahl[0] = vorher.anzahl;
        achsAktiv[0] = vorher.aktiv;
        regzufkt[KNOTEN] = vorher.zusatzKnoten;
        uebertragungsModus = vorher.uebertragung;
        modemVerbindung = vorher.modem;
        aufzStatus = vorher.aufzeichnung;
        b_busWahl = vorher.bus;
        b_netzID[0] = vorher.netzId;
        hwKonfig[0] = vorher.hw;
        netzBetrieb = netzOnline = 0;
        netzKonfig = "00000000000000000";
        INIT_NETZ_ACHSEN();
        INIT_PROFILE();
        Dialogstrecke::TearDown();
    }
    Textordner texte;
    struct {
        char version;
        ProAchse<char> ventile;
        std::array<char, 2> regler;
        std::array<char, 5> zusatz;
        short anzahl, aktiv;
        std::array<char, 5> zusatzKnoten;
        int uebertragung, modem, aufzeichnung, bus, netzId;
        std::remove_cvref_t<decltype(hwKonfig[0])> hw;
    } vorher{};
};

TEST_P(Dialogbilder, EveryTextWholeAndNoFrameEmptyInEachLanguage)
{
    const Dialogbild &d = GetParam().bild;
    const Netz netz = GetParam().netz;
    const std::string lage = netz == Netz::master ? "_master" : netz == Netz::knoten ? "_knoten" : "";
    std::map<std::string, std::string> deutsch;
    for (int s : {0, 1, 2}) {
        sprache = s;
        SCOPED_TRACE(s);
        std::vector<std::string> fehler = {"not looked at"}, buchstaben = {"not pressed"};
        std::map<std::string, std::string> texte;
        const std::string datei = std::string("dialogbild_") + d.name + lage +
                                  (s == 0   ? "_de.png"
                                   : s == 1 ? "_en.png"
                                            : "_fr.png");
        std::vector<Answer> vorher = d.vorher;
        // A node's slave hardware refuses the aid's open loop with its
        // message; the aid stays open over the values it reads.
        if (netz == Netz::knoten && std::string_view(d.name) == "skalierhilfe")
            vorher.insert(vorher.end(), {Press(MELDUNG_OK), weiter()});
        const Answer ansehen = Do([&](int p) {
                                   fehler = bildFehler(p);
                                   EXPECT_TRUE(SaveScreenshot(p, datei));
                                   texte = fenstertexte(p);
                                   buchstaben = buchstabenFehler(p);
                                   std::sort(buchstaben.begin(), buchstaben.end());
                                   EXPECT_EQ(UserCommit(p, Ctrl(p, d.abbr)), 1);
                               }).On(d.fenster);
        ScriptAnswers(dazu(dazu(vorher, {ansehen}), d.nachher));
        d.dialog();
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
        EXPECT_EQ(fehler, std::vector<std::string>{}) << datei;
        EXPECT_EQ(buchstaben, ueberschneidungenVon(d.name, s)) << datei;
        if (s == 0)
            deutsch = texte;
        else
            EXPECT_EQ(wieDeutsch(d.name, s, deutsch, texte), std::vector<std::string>{}) << datei;
    }
}

std::vector<Bildfall> faelle(Netz netz)
{
    std::vector<Bildfall> f;
    for (const Dialogbild &d : dialogbilder)
        if (d.netze & lageVon(netz))
            f.push_back({d, netz});
    for (const Dialogbild &d : fensterbilder)
        if (d.netze & lageVon(netz))
            f.push_back({d, netz});
    return f;
}

std::string fallname(const ::testing::TestParamInfo<Bildfall> &i)
{
    return i.param.bild.name;
}

INSTANTIATE_TEST_SUITE_P(Dialoge, Dialogbilder, ::testing::ValuesIn(faelle(Netz::ohne)), fallname);
INSTANTIATE_TEST_SUITE_P(AmMaster, Dialogbilder, ::testing::ValuesIn(faelle(Netz::master)), fallname);
INSTANTIATE_TEST_SUITE_P(AmKnoten, Dialogbilder, ::testing::ValuesIn(faelle(Netz::knoten)), fallname);

} // namespace
