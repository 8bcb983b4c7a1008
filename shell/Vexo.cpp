// Start-up, the first card read and the exit of the program.
#include "shell/Vexo.h"

#include "analysis/Aufzeichnung.h"
#include "analysis/Aufzpuffer.h"
#include "communication/Abbruch.h"
#include "communication/Auswahl.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Statusabfrage.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Wertpuffer.h"
#include "platform/Trace.h"
#include "platform/Ui.h"
#include "platform/UiPlacement.h"
#include "profiles/Profilspeicher.h"
#include "resources/main.h"
#include "shell/Dienstetasten.h"
#include "shell/Download.h"
#include "shell/Fensterlage.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"
#include "shell/Kartenlink.h"
#include "shell/Kartenprofil.h"
#include "shell/Konini.h"
#include "shell/Programminfo.h"
#include "shell/Shelldienste.h"
#include "shell/Slotvorgaben.h"
#include "shell/Statuszeile.h"
#include "shell/Zeitgeber.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace
{

constexpr std::string_view startVersion = "1.8";
constexpr std::string_view startNetz = "32222222222222222";
constexpr std::string_view vorgabeName = "<<DEFAULT>>";
constexpr int TRACE_ZEILEN = 10000;
// Room for the status line and a strip of the window above it.
constexpr int HAUPTFENSTER_MINDESTHOEHE = 120;
// The link's time-out once the card is read at start: the start-up read
// waits long for a card that is slow to wake, everything after at 1 s.
constexpr double VEXO_NORMAL_TIMEOUT = 1.0;

// Field widths of the main panel's status line, in percent.
std::array<int, 12> statusBreiten = {12, 8, 10, 12, 14, 12, 4, 4, 6, 6, 6, 6};

constexpr Text3 txtBeendenFrage = {"Möchten Sie VEXO beenden?", "Do you want to quit VEXO ?",
                                   "Voulez-vous terminer VEXO?"};

void rueckrufeRegistrieren()
{
    RegisterPanelCallback("PanelCallback", HauptpanelCallback);
    RegisterCallback("cviEscape", cviEscape);
    RegisterCallback("TimerCallback", TimerCallback);
    RegisterCallback("HWEnable", HWEnable);
    RegisterCallback("TEST_PRINT", TEST_PRINT);
    RegisterCallback("TEST_PRINT_DATA", TEST_PRINT_DATA);
    RegisterCallback("STATUS_ABFRAGE_EIN_AUS", STATUS_ABFRAGE_EIN_AUS);
    HAUPTMENUE_REGISTRIEREN();
}

void verzeichnisseSetzen()
{
    std::error_code ec;
    const std::string hier = std::filesystem::current_path(ec).string();
    for (std::string *s : {&parVerzeichnis, &druckVerzeichnis, &druckDateiname, &aufzExportPfad,
                           &aufzExportDatei, &downloadVerzeichnis, &downloadDatei})
        s->clear();
    parVerzeichnis = druckVerzeichnis = aufzExportPfad = downloadVerzeichnis = hier;
    par_datei[QM4_nummer] = "noname";
}

void statuszeileAufbauen()
{
    CreateStatuszeile(panel_MAINPANEL, statusBreiten, static_cast<int>(statusBreiten.size()));
    // Never so small that the status line cuts a text or the menu bar a menu.
    SetPanelMinimumSize(panel_MAINPANEL, STATUSZEILE_MINDESTBREITEN(), HAUPTFENSTER_MINDESTHOEHE);
    SetSizeStatuszeile();
    for (int ctrl : {MAINPANEL_STATUS_ZEILE, MAINPANEL_T_STATUS, MAINPANEL_TEXTMSG, MAINPANEL_TEXTMSG_1})
        SetCtrlAttribute(panel_MAINPANEL, ctrl, Attr::Visible, 0);
}

// No card identified yet: the card records of every slot as a card of the
// newest version would have them, the axis count of the card kind.
void slotsOhneKarte(int achsZahl)
{
    const char klasse = static_cast<char>('0' + QM4_VERSION_NUMMER(startVersion));
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        anzHwAchsen[k] = static_cast<short>(achsZahl);
        achsAnzahl[k] = 1;
        achsAktiv[k] = 1;
        kartentyp[k] = "";
        kartentypNr[k] = '0';
        softwareVersion[k] = startVersion;
        versionNr[k] = klasse;
    }
    netzKonfig = startNetz;
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        SELECT_PAR_DEFAULT(&hwKonfig[k], 5, 0);
        anzDigEin[k] = 18;
        anzDigAus[k] = 6;
        hwKonfig[k][10] = static_cast<char>('0' + achsZahl);
        anzHwAchsen[k] = hwKonfig[k][10] == '1' ? 1 : 2;
        achsAktiv[k] = 1;
    }
}

// Every slot's default set. In network operation with every slot taking
// part each slot owns network axes to hold it.
void vorgabeSaetze()
{
    netzBetrieb = 1;
    INIT_NETZ_ACHSEN();
    const int aktuell = QM4_nummer;
    for (QM4_nummer = 0; QM4_nummer < ANZ_KARTEN; ++QM4_nummer)
        PARAMETER_NEU(0);
    QM4_nummer = aktuell;
}

} // namespace

void KOMMANDOZEILE_LESEN(int argc, const char *const argv[])
{
    modemModus = 0;
    uebertragungsModus = 0;
    if (argc < 2 || argc > 3)
        return;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i] ? argv[i] : "";
        if (a.starts_with('m'))
            MODEM_STATUS(a);
        else if (a.starts_with('u'))
            TRANS_STATUS(a);
    }
}

int VEXO_INIT(int)
{
    sprache = 1;
    HAKEN_SETZEN();
    rueckrufeRegistrieren();
    if (LOAD_GLOBAL_PANELS() != 0)
        return -1;
    int flag = 0, achsZahl = -1;
    if (KONFIGURATION_LADEN(&flag, &achsZahl, 0) == 1)
        KOMM_ABBRUCH_WAHL(0);
    INIT_PAR_INDEX();
    INIT_PROFILE();
    // The trace window exists from here on, shown only while tracing.
    SetTraceLineLimit(TRACE_ZEILEN);
    ShowTraceWindow(testAusgabe ? 1 : 0);
    WERT_FORMATIEREN();
    INT_FELD_EINLESEN(0, 0, 0, 0, 1);
    MENU_DOWNLOAD(1);
    NETZWERK_FEHLER(-1);
    kartentypNr.fill('0');
    onlineFlag.fill('0');
    kommStufe.fill('/');
    datenGeaendert.fill('0');
    QM4_nummer = 0;
    MODUS_WECHSEL(0, digEin, 1);
    datNeuLesen[QM4_nummer] = '1';
    achsGelesen[QM4_nummer] = 0;
    verzeichnisseSetzen();
    statuszeileAufbauen();
    MENUPUNKTE_FREIGEBEN(-1);
    MENUPUNKTE_FREIGEBEN(0);
    onlineFlag[QM4_nummer] = '1';
    FENSTERLAGE_LADEN(panel_MAINPANEL);
    SetSizeStatuszeile();
    DisplayPanel(panel_MAINPANEL);
    SOFTWARE_INFO(0);
    for (auto &zeile : parGelesen)
        zeile.fill('0');
    if (achsZahl == -1)
        achsZahl = KARTENTYP_WAHL(-1, "11");
    QM4_nummer = nrAktiveAchse = nrAktA = sigAufzKanal = 0;
    slotsOhneKarte(achsZahl);
    vorgabeSaetze();
    aufzStatus = 2;
    AUFZEICHNUNG_INIT();
    netzBetrieb = 0;
    SELECT_PAR_DEFAULT(&netzKonfig, 7, 0);
    INIT_NETZ_ACHSEN();
    for (auto &name : achsname)
        name = vorgabeName;
    checkModem();
    return 0;
}

int VEXO_HOCHFAHREN()
{
    vexoBeendet = 0;
    if (VEXO_INIT(0) != 0)
        return -1;
    ACHSREGLER_LESEN(1);
    kommTimeout = VEXO_NORMAL_TIMEOUT;
    SOFTWARE_INFO(2);
    MENUPUNKTE_FREIGEBEN(1);
    return 0;
}

// The quit question, No its default.
bool beendenBestaetigt()
{
    const NeinVorgabe nein;
    return MELDUNGS_FENSTER(2, 1, 1, TXT(txtBestaetigungsTitel), TXT(txtBeendenFrage), sprache) == 2;
}

void VEXO_BEENDEN()
{
    if (!beendenBestaetigt())
        return;
    if (datenGeaendert[QM4_nummer] == '1') {
        int antwort = MELDUNGS_FENSTER(3, 4, 1, TXT(txtBestaetigungsTitel), TXT(txtDatenSpeichern), sprache);
        if (antwort == 0 || (antwort == 2 && WERTE_SPEICHERN(0) == 0))
            return;
    }
    // The download flag is read first so that writing keeps it.
    int flag = 0, achsZahl = 0;
    KONFIGURATION_LADEN(&flag, &achsZahl, 1);
    KONFIGURATION_SPEICHERN(flag);
    FENSTERLAGE_SPEICHERN(panel_MAINPANEL);
    vexoBeendet = 1;
    QuitUserInterface(0);
}

void HAUPTFENSTER_NACH_VORN()
{
    DisplayPanel(panel_MAINPANEL);
    SetActivePanel(panel_MAINPANEL);
}

int HauptpanelCallback(int, int event, void *, int, int)
{
    if (event == EV_PANEL_SIZE) {
        SetSizeStatuszeile();
        VEXO_STATUS_ANZEIGE(0);
    } else if (event == EV_CLOSE) {
        // The close box and Alt+F4 leave by the same road as the menu.
        VEXO_BEENDEN();
    }
    return 0;
}

int cviEscape(int, int, int event, void *, int, int)
{
    if (event == EV_COMMIT)
        VEXO_BEENDEN();
    else if (event == EV_GOT_FOCUS)
        FakeKeystroke(Key::Tab);
    return 0;
}
