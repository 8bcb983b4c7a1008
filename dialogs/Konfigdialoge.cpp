// The small configuration dialogs that wait for their next event: valve
// type, axis names, language and serial port. Their panels are loaded at
// the first opening and kept for the run.
#include "analysis/Aufzpuffer.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Abbruch.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Achsliste.h"
#include "parameter/Netzachsen.h"
#include "communication/Status.h"
#include "communication/Verbindung.h"
#include "communication/Linkhaken.h"
#include "dialogs/Dialoghaken.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Eintrittskopie.h"
#include "dialogs/Kartenbefehl.h"
#include "dialogs/Konfig.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parfile.h"
#include "parameter/Partest.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/konfig.h"

#include <fmt/core.h>

#include <array>

namespace
{

// Loaded at start; loaded here only where the start did not run.
int geladen(int &handle, int id)
{
    return KeepPanelLoaded(handle, "konfig.uir", id);
}

// The next commit on the panel, waiting for it.
int warten(int panel)
{
    // Blocks until a control of this panel commits. Other events, and commits of other panels, are
    // taken from the queue and dropped, so a dialog loop sees nothing but its own controls.
    for (;;) {
        int p = 0, c = 0;
        if (GetUserEvent(1, &p, &c) == EV_COMMIT && p == panel)
            return c;
    }
}

void knoepfe(int panel, int ok, int abbr)
{
    SetCtrlAttribute(panel, ok, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(panel, abbr, Attr::Label, TXT(txtAbbrechen));
}

// Recorded data are discarded only after the user agreed; false: keep them.
bool aufzeichnungVerwerfen()
{
    // At status 0 or 1 there is nothing to ask about. Above that, the answer 2 is the consent;
    // with any other answer the recording stays and the caller must not go on.
    if (aufzStatus <= 1)
        return true;
    if (MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(txtAufzDatenLoeschen), sprache) != 2)
        return false;
    dialogHaken.aufzeichnungInit();
    return true;
}

void einstellungenSchreiben()
{
    int flag = 0, achsen = 0;
    // The load comes first because it fills flag, which the save then takes. The axis count is
    // required by the call but not used here. Callers set the new language or port before they
    // come here.
    linkHaken.konfigurationLaden(&flag, &achsen, 1);
    linkHaken.konfigurationSpeichern(flag);
}

// ---- valve type ---------------------------------------------------------------

constexpr std::array<Text3, 3> txtVentilTypen = {{
    {"Proportionalventil", "Proportional valve", "Valve proportionelle"},
    {"Ventilschnittstelle (-/+10V)", "Valve interface (-/+10V)", "Interface pour valve (-/+10V)"},
    {"Proportional-Regelventil", "High response proportional valve", "Valve de régulation"},
}};
// Indexed by the valve type 0 to 2, in the same order as txtVentilTypen; a new type needs an entry
// in both tables.
constexpr std::array<const char *, 3> ventilBilder = {"PROPVENT.BMP", "SERVOVENT.BMP", "REGVENT.BMP"};

void ventilSymbol(int panel)
{
    // The type is kept as a digit character, so '2' gives 2 and the third picture. For a character
    // outside '0' to '2' the drawing on the panel stays unchanged, and the table is not read
    // beyond its end.
    const int typ = ventiltyp[nrAktA] - '0';
    if (typ >= 0 && typ < 3)
        DisplayDrawing(panel, P_VENTYP_BLOCKDIA, "blockbilder.uir", ventilBilder[std::size_t(typ)], sprache);
}

void ventilTypBeschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(Text3{"Ventiltyp-Konfiguration", "Valve type-Configuration",
                                                    "Type de valve-Configuration"}));
    knoepfe(panel, P_VENTYP_OK_TASTE, P_VENTYP_ABBR_TASTE);
    SetCtrlAttribute(panel, P_VENTYP_ACHSE, Attr::Label, TXT(txtAchse));
    SetCtrlAttribute(panel, P_VENTYP_VENTYP, Attr::Label, TXT(Text3{"Ventiltyp", "Valve type", "Type de valve"}));
    SetCtrlVal(panel, P_VENTYP_TEXT_BLOCKDIA, TXT(Text3{"Symbol", "Symbol", "Symbole"}));
    ACHSLISTE(panel, P_VENTYP_ACHSE, 1);
    SetCtrlVal(panel, P_VENTYP_ACHSE, nrAktA);
    ClearListCtrl(panel, P_VENTYP_VENTYP);
    // Only types that pass the test are offered, each with its type number as the item's value.
    // Position and value can therefore differ: if type 1 is refused, type 2 stands at position 1
    // and still has the value 2. Hence the lookup by value below.
    for (int t = 0; t < 3; ++t)
        if (TEST_VENTILTYP(char('0' + t), 0) == 0)
            InsertListItem(panel, P_VENTYP_VENTYP, -1, TXT(txtVentilTypen[std::size_t(t)]), t);
    int index = -1;
    if (GetIndexFromValue(panel, P_VENTYP_VENTYP, &index, ventiltyp[nrAktA] - '0') < 0) {
        // A type not offered: the first offered one, not sent.
        int erster = 0;
        GetValueFromIndex(panel, P_VENTYP_VENTYP, 0, &erster);
        ventiltyp[nrAktA] = char('0' + erster);
    }
    SetCtrlVal(panel, P_VENTYP_VENTYP, ventiltyp[nrAktA] - '0');
    ventilSymbol(panel);
}

} // namespace

// A chosen type goes to the card at once, not on OK. OK then has the cards written to store their
// values, and Cancel puts the values back here and has those cards reload theirs. geschrieben
// collects the cards concerned while the user moves between axes.
void VENTILTYP()
{
    const int panel = geladen(panel_P_VENTYP, P_VENTYP);
    ProKarte<char> online = onlineFlag;
    Eintrittskopien kopien;
    // Must stand before ventilTypBeschriften, which may already replace a type that is not
    // offered; the entry copy then still has the original for Cancel.
    kopien.achsweise(ventiltyp);
    ProKarte<bool> geschrieben{};
    ventilTypBeschriften(panel);
    // The type last shown or sent. Later selections are compared with it, so it is read after the
    // labelling, when a replaced type is already in place and does not count as the user's change.
    int gezeigt = ventiltyp[nrAktA] - '0';
    InstallPopup(panel);
    for (bool offen = true; offen;) {
        // The on-line cards can change while the dialog waits. The comparison runs once per round,
        // so the axis list is rebuilt after the next commit on the panel.
        if (online != onlineFlag) {
            online = onlineFlag;
            ACHSLISTE(panel, P_VENTYP_ACHSE, 1);
            SetCtrlVal(panel, P_VENTYP_ACHSE, nrAktA);
        }
        const int ctrl = warten(panel);
        if (ctrl == P_VENTYP_VENTYP) {
            int typ = gezeigt;
            GetCtrlVal(panel, P_VENTYP_VENTYP, &typ);
            ventiltyp[nrAktA] = char('0' + typ);
            // Choosing the entry already shown sends nothing and does not mark the card. For a
            // real change ventiltyp is set first, so the new value is in place when the group is
            // sent.
            if (typ != gezeigt) {
                ventilSymbol(panel);
                gezeigt = typ;
                geschrieben[std::size_t(QM4_nummer)] = true;
                WERTE_SENDEN(194, 1, ' ');
            }
        } else if (ctrl == P_VENTYP_ACHSE) {
            const int alt = nrAktA;
            GetCtrlVal(panel, P_VENTYP_ACHSE, &nrAktA);
            if (nrAktA == alt)
                continue;
            // Finds card and axis on the card for the new number. If there is none, the old number
            // goes back into both nrAktA and the ring, so that the display and the addressed axis
            // stay together.
            if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) < 0) {
                nrAktA = alt;
                SetCtrlVal(panel, P_VENTYP_ACHSE, nrAktA);
                continue;
            }
            ACHSE_ANWAEHLEN();
            // The new axis may have another type. gezeigt has to follow: going from an axis of
            // type 0 to one of type 2 sets it to 2, and committing type 2 there is then no change
            // and sends nothing.
            if (ventiltyp[nrAktA] - '0' != gezeigt) {
                gezeigt = ventiltyp[nrAktA] - '0';
                SetCtrlVal(panel, P_VENTYP_VENTYP, gezeigt);
                ventilSymbol(panel);
            }
        } else if (ctrl == P_VENTYP_OK_TASTE) {
            // When the user wants to keep the recording, the dialog stays open and nothing is
            // stored; the values already sent remain on the cards, and Cancel is still possible.
            if (!aufzeichnungVerwerfen())
                continue;
            BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, geschrieben);
            RemovePopup(panel);
            offen = false;
            // The current card is marked even when no type was changed, just as it gets the store
            // command in any case.
            datenGeaendert[QM4_nummer] = '1';
            kopien.geaendertMarkieren(); // every card whose valve types changed
        } else if (ctrl == P_VENTYP_ABBR_TASTE) {
            // The values here are put back before the field and the drawing are refreshed, as both
            // read ventiltyp. The cards received every change at once, so they need the reload as
            // well.
            kopien.zuruecksetzen();
            SetCtrlVal(panel, P_VENTYP_VENTYP, ventiltyp[nrAktA] - '0');
            ventilSymbol(panel);
            BEFEHL_AN_KARTEN(LOAD_FROM_EEPROM, 0, geschrieben);
            RemovePopup(panel);
            offen = false;
        }
    }
}

// ---- axis names -------------------------------------------------------------------

namespace
{

constexpr Text3 txtNameUngueltig = {
    "Der Achsname enthält Zeichen, die der Achsregler\nnicht speichern kann !",
    "The axis name contains characters\nthe axis controller cannot store !",
    "Le nom d'axe contient des caractères\nque le régulateur ne peut pas enregistrer !"};

std::string achsLabel(int achse, int modus)
{
    std::string s;
    ACHSNAMEN_DARST(s, achsname[std::size_t(achse)].sv(), achse, modus);
    return s;
}

// Returns the position of nrAktA in the list, or 0 when the axis is not listed. nrAktA itself is
// not adapted here; the loop in ACHSWAHL takes over the axis of the marked position.
int achsListeFuellen(int panel)
{
    ACHSLISTE(panel, P_ACHSWAHL_ACHSLISTE, 2);
    int index = 0;
    if (GetIndexFromValue(panel, P_ACHSWAHL_ACHSLISTE, &index, nrAktA) < 0)
        index = 0;
    SetCtrlIndex(panel, P_ACHSWAHL_ACHSLISTE, index);
    CheckListItem(panel, P_ACHSWAHL_ACHSLISTE, index, 1);
    SetCtrlVal(panel, P_ACHSWAHL_ACHSBEZ, achsLabel(nrAktA, 0));
    return index;
}

void achsNamenBeschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(Text3{"Achsbezeichnung", "Axis identification", "Identification d'axe"}));
    SetCtrlAttribute(panel, P_ACHSWAHL_ACHSLISTE, Attr::Label, TXT(Text3{"Achswahl-Liste", "Axes list", "Liste d'axes"}));
    SetCtrlAttribute(panel, P_ACHSWAHL_ACHSBEZ, Attr::Label,
                     TXT(Text3{"Neuer Achsname", "New axis name", "Nouveau nom d'axe"}));
    SetCtrlAttribute(panel, P_ACHSWAHL_NEUACHSBEZ, Attr::Label, TXT(Text3{"Übernehmen", "Receive", "Actualiser"}));
    knoepfe(panel, P_ACHSWAHL_OK_TASTE, P_ACHSWAHL_ABBR_TASTE);
}

// The edited name of nrAktA taken over and written to its card; true
// when it was.
bool nameUebernehmen(int panel, int index)
{
    bool gesendet = false;
    std::string text, name;
    GetCtrlVal(panel, P_ACHSWAHL_ACHSBEZ, &text);
    // The name as shown: an untouched default name stays the default.
    if (text != achsLabel(nrAktA, 0) && text != achsname[std::size_t(nrAktA)].sv()) {
        // A refused name leaves achsname and the typed text as they are, so the user can correct
        // it; the return value stays false and the card is not marked as written.
        if (ACHSNAME_PRUEFEN(text, &name) != 0) {
            MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtNameUngueltig), sprache);
        } else {
            // Stored before the list label is built and the group sent, since the label is made
            // from achsname. The field then shows the accepted name, which may have been cut to 19
            // characters.
            achsname[std::size_t(nrAktA)] = name;
            SetCtrlVal(panel, P_ACHSWAHL_ACHSBEZ, name);
            ReplaceListItem(panel, P_ACHSWAHL_ACHSLISTE, index, achsLabel(nrAktA, 2), nrAktA);
            CheckListItem(panel, P_ACHSWAHL_ACHSLISTE, index, 1);
            // Moving through the list does not address anything on the link, so the axis is
            // selected here, before its name is sent.
            ACHSE_ANWAEHLEN();
            WERTE_SENDEN(186, 1, '#');
            gesendet = true;
        }
    }
    SetActiveCtrl(panel, P_ACHSWAHL_ACHSLISTE);
    return gesendet;
}

} // namespace

void ACHSWAHL()
{
    const int panel = geladen(panel_P_ACHSWAHL, P_ACHSWAHL);
    Eintrittskopien kopien;
    kopien.achsweise(achsname);
    const int eingangsAchse = nrAktA;
    // The axis addressed on the link: the one of the last name taken over.
    int adressiert = nrAktA;
    ProKarte<bool> geschrieben{};
    achsNamenBeschriften(panel);
    int markiert = achsListeFuellen(panel);
    InstallPopup(panel);
    for (bool offen = true; offen;) {
        // A commit from the list has no branch below: the loop comes round and the new selection
        // is read here. If the list gives no index or value, the former mark and axis stay.
        int index = markiert, achse = nrAktA;
        if (GetCtrlIndex(panel, P_ACHSWAHL_ACHSLISTE, &index) == 0 && index >= 0 &&
            GetValueFromIndex(panel, P_ACHSWAHL_ACHSLISTE, index, &achse) == 0)
            nrAktA = achse;
        // Moves the single check mark and shows the name of the new axis. A name typed but not
        // taken over is lost at this point.
        if (index != markiert) {
            CheckListItem(panel, P_ACHSWAHL_ACHSLISTE, markiert, 0);
            markiert = index;
            SetCtrlVal(panel, P_ACHSWAHL_ACHSBEZ, achsLabel(nrAktA, 0));
        }
        CheckListItem(panel, P_ACHSWAHL_ACHSLISTE, markiert, 1);
        const int ctrl = warten(panel);
        if (ctrl == P_ACHSWAHL_NEUACHSBEZ) {
            if (nameUebernehmen(panel, markiert)) {
                adressiert = nrAktA;
                geschrieben[std::size_t(QM4_nummer)] = true;
            }
        } else if (ctrl == P_ACHSWAHL_OK_TASTE) {
            // nrAktA follows the list, the link does not. If the name of axis 2 was taken over and
            // axis 5 then looked at, nrAktA goes back from 5 to 2, so that the last command goes
            // to the card addressed.
            nrAktA = adressiert;
            BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, geschrieben);
            RemovePopup(panel);
            offen = false;
            datenGeaendert[QM4_nummer] = '1';
            kopien.geaendertMarkieren();
        } else if (ctrl == P_ACHSWAHL_ABBR_TASTE) {
            // Restores the names in memory; the reload below does the same on the cards, which
            // already received each name taken over.
            kopien.zuruecksetzen();
            nrAktA = adressiert;
            BEFEHL_AN_KARTEN(LOAD_FROM_EEPROM, 0, geschrieben);
            RemovePopup(panel);
            offen = false;
        }
    }
    // Both ways out return to the axis of the entry. This has to follow the store or reload, which
    // work with the axis addressed last.
    nrAktA = eingangsAchse;
    ACHSE_ANWAEHLEN();
}

// ---- language --------------------------------------------------------------------------

namespace
{

void spracheBeschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(Text3{"Sprachwahl", "Language choice", "Choix de la langue"}));
    SetCtrlAttribute(panel, P_SPRACHE_SPRACHE, Attr::Label, TXT(Text3{"Sprache", "Language", "Langue"}));
    knoepfe(panel, P_SPRACHE_OK_TASTE, P_SPRACHE_ABBR_TASTE);
    ClearListCtrl(panel, P_SPRACHE_SPRACHE);
    // Each language is named in itself, whatever the current one. Position and value both equal
    // the number in sprache, so the index can be set from it and read back into it directly.
    InsertListItem(panel, P_SPRACHE_SPRACHE, -1, "Deutsch", 0);
    InsertListItem(panel, P_SPRACHE_SPRACHE, -1, "English", 1);
    InsertListItem(panel, P_SPRACHE_SPRACHE, -1, "Français", 2);
    SetCtrlIndex(panel, P_SPRACHE_SPRACHE, sprache);
}

} // namespace

void SPRACHWAHL()
{
    const int panel = geladen(panel_P_SPRACHE, P_SPRACHE);
    // A choice changes sprache at once and relabels the panel as a preview. Cancel needs this copy
    // to go back; the settings are written on OK alone.
    const int eingang = sprache;
    spracheBeschriften(panel);
    SetActiveCtrl(panel, P_SPRACHE_OK_TASTE);
    InstallPopup(panel);
    for (bool offen = true; offen;) {
        const int ctrl = warten(panel);
        if (ctrl == P_SPRACHE_SPRACHE) {
            GetCtrlIndex(panel, P_SPRACHE_SPRACHE, &sprache);
            spracheBeschriften(panel);
        } else if (ctrl == P_SPRACHE_OK_TASTE) {
            datenGeaendert[QM4_nummer] = '1';
            einstellungenSchreiben();
            offen = false;
        } else if (ctrl == P_SPRACHE_ABBR_TASTE) {
            sprache = eingang;
            offen = false;
        }
    }
    RemovePopup(panel);
}

// ---- serial port -------------------------------------------------------------------------

namespace
{

constexpr Text3 txtAbbrechenVerbindung = {"Die Verbindung mit\ndem Achsregler\nwird abgebrochen!",
                                          "The axis controller\nwill be disconnected!",
                                          "La liaison avec\nle régulateur d'axe\nsera interrompue!"};
constexpr Text3 txtTestFrage = {"Möchten Sie die RS232 Verbindung testen ?",
                                "Do you want to test the serial connection ?",
                                "Voulez-vous vérifier la connexion RS232 ?"};
constexpr Text3 txtTestGut = {"Die RS232 Verbindung funktioniert!", "The RS232 connection is OK!",
                              "La connexion RS232 est en ordre!"};

constexpr Beschriftung schnittTexte[] = {
    {P_SCHNITT_WERT1, {"Schnittstelle", "Interface", "Interface"}},
    {P_SCHNITT_SERPORT, {"Ausgangs Port", "Output port", "Sortie"}},
    {P_SCHNITT_BAUDRATE, {"Baud Rate", "Baud Rate", "Débit"}},
    {P_SCHNITT_WERT3, {"Parität", "Parity", "Parité"}},
    {P_SCHNITT_WERT4, {"Daten Bits", "Data Bits", "Bits de\ndonnées"}},
    {P_SCHNITT_WERT5, {"Stop Bits", "Stop Bits", "Bits de stop"}},
};

void schnittBeschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(Text3{"Schnittstelle", "Interface", "Interface"}));
    knoepfe(panel, P_SCHNITT_OK_TASTE, P_SCHNITT_ABBR_TASTE);
    BESCHRIFTEN(panel, schnittTexte);
    SetCtrlVal(panel, P_SCHNITT_SERPORT, comPort);
    SetCtrlVal(panel, P_SCHNITT_WERT1, "RS 232");
    ClearListCtrl(panel, P_SCHNITT_BAUDRATE);
    // The rate itself is the item's value, so baudrate can be set and read without a table of
    // positions.
    for (int rate : {4800, 9600, 19200})
        InsertListItem(panel, P_SCHNITT_BAUDRATE, -1, fmt::format("{}", rate), rate);
    SetCtrlVal(panel, P_SCHNITT_BAUDRATE, baudrate);
    // Parity, data bits and stop bits are for display; schnittOk reads back just the port and the
    // rate.
    SetCtrlVal(panel, P_SCHNITT_WERT3, "even");
    SetCtrlVal(panel, P_SCHNITT_WERT4, "8");
    SetCtrlVal(panel, P_SCHNITT_WERT5, "1");
}

// OK with the rings' settings; true when the dialog ends.
bool schnittOk(int panel, int eingangsPort, int eingangsRate, bool &getestet)
{
    int port = comPort, rate = baudrate;
    GetCtrlVal(panel, P_SCHNITT_SERPORT, &port);
    GetCtrlVal(panel, P_SCHNITT_BAUDRATE, &rate);
    if (onlineFlag[QM4_nummer] == '1' || netzOnline) {
        // With a link up and nothing changed there is no reason to disconnect, so the dialog
        // simply ends.
        if (port == eingangsPort && rate == eingangsRate)
            return true;
        if (MELDUNGS_FENSTER(1, 3, 1, TXT(txtMeldungsTitel), TXT(txtAbbrechenVerbindung), sprache) != 2) {
            SetCtrlVal(panel, P_SCHNITT_SERPORT, eingangsPort);
            SetCtrlVal(panel, P_SCHNITT_BAUDRATE, eingangsRate);
            return false;
        }
        datNeuLesen[QM4_nummer] = '1';
        // The link is ended while comPort and baudrate still hold the settings it was opened with;
        // the new ones are taken over afterwards.
        KOMM_ABBRUCH_WAHL(2);
        comPort = port;
        baudrate = rate;
        return true;
    }
    // Without a link the settings apply at once, because the test below has to run with them.
    // Cancel can still undo them from the entry values in KONFIG_COM.
    comPort = port;
    baudrate = rate;
    if (MELDUNGS_FENSTER(2, 1, 1, TXT(txtBestaetigungsTitel), TXT(txtTestFrage), sprache) != 2)
        return true;
    // The dialog stays open after a test, good or bad. A good one sets getestet, and the next OK
    // closes; after a bad one the next OK offers the test again.
    if (KOMMUNIKATION_TEST(0, 1) == 0) {
        getestet = true;
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(txtTestGut), sprache);
    }
    return false;
}

} // namespace

void KONFIG_COM()
{
    NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0);
    const int panel = geladen(panel_P_SCHNITT, P_SCHNITT);
    const int eingangsPort = comPort, eingangsRate = baudrate;
    schnittBeschriften(panel);
    SetActiveCtrl(panel, P_SCHNITT_OK_TASTE);
    InstallPopup(panel);
    bool getestet = false, mitOk = false;
    for (bool offen = true; offen;) {
        const int ctrl = warten(panel);
        if (ctrl == P_SCHNITT_ABBR_TASTE) {
            // Port and rate both back, whatever was tried meanwhile.
            const bool anders = comPort != eingangsPort || baudrate != eingangsRate;
            comPort = eingangsPort;
            baudrate = eingangsRate;
            SetCtrlVal(panel, P_SCHNITT_SERPORT, comPort);
            SetCtrlVal(panel, P_SCHNITT_BAUDRATE, baudrate);
            if (anders)
                Delay(0.5);
            offen = false;
        } else if (ctrl == P_SCHNITT_OK_TASTE) {
            // After a good test schnittOk is skipped, since port and rate were already taken over
            // before it. Any other control that commits clears getestet, so settings changed after
            // the test go through schnittOk again.
            offen = !(getestet || schnittOk(panel, eingangsPort, eingangsRate, getestet));
            mitOk = !offen;
        } else {
            getestet = false;
        }
    }
    linkHaken.statusAnzeige(2);
    RemovePopup(panel);
    // The settings are written if the dialog ended with OK and port or rate differ from those at
    // entry; a change tried and set back writes nothing.
    if (mitOk && (comPort != eingangsPort || baudrate != eingangsRate))
        einstellungenSchreiben();
    statusZeichen[SZ_PHASE] = '2';
}
