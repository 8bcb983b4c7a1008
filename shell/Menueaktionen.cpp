// The main menu's callbacks: which function each item runs and how the
// menu is recomputed after it. An item whose window is not part of this
// version tells the user so instead of doing nothing.
#include "shell/HauptmenueTabellen.h"

#include "analysis/Achsdaten.h"
#include "analysis/Analysedienste.h"
#include "analysis/Aufzexport.h"
#include "analysis/Gleichlauf.h"
#include "analysis/Handbetrieb.h"
#include "analysis/Ventilbetaetigung.h"
#include "analysis/Analysewerte.h"
#include "analysis/Feldbus.h"
#include "communication/Modem.h"
#include "dialogs/Generator.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "dialogs/Signale.h"
#include "parameter/Dateiinfo.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "platform/Ui.h"
#include "shell/Download.h"
#include "shell/Drucken.h"
#include "shell/Busknoten.h"
#include "shell/Hilfe.h"
#include "shell/Kartenkennung.h"
#include "shell/Karteninfo.h"
#include "shell/Kartenprogramm.h"
#include "shell/Netzbetrieb.h"
#include "shell/Parameterladen.h"
#include "shell/Programminfo.h"
#include "shell/Shelldienste.h"
#include "shell/Slotvorgaben.h"
#include "shell/Vexo.h"

#include <cstring>

namespace
{

// The external bus: the node window of older on-line cards, else the
// fieldbus diagnosis; an offline card without an external bus is first
// asked which one it shall have.
void hilfBusInfExt()
{
    // BUSKNOTEN_INFO takes no argument yet is called for both buses, so b_busWahl has to be set
    // before it: 1 here, 0 in hilfBusInfInt.
    b_busWahl = 1;
    const auto slot = static_cast<std::size_t>(QM4_nummer);
    if (onlineFlag[slot] == '1') {
        // A comparison of characters: '7' still gets the node window, '8' and anything above it
        // the fieldbus diagnosis.
        if (versionNr[slot] < '8')
            BUSKNOTEN_INFO();
        else
            InitBusDiagnose(1, 1);
        // An on-line card ends here, so its hwKonfig entry is never changed by the question below.
        return;
    }
    // 'A' stands for no external bus. The answer is added to it as an offset: 0 leaves 'A', 2
    // makes it 'C'.
    if (hwKonfig[slot][9] == 'A')
        hwKonfig[slot][9] = static_cast<char>('A' + AUSWAHL_BUS_EXTERN());
    // Tested again rather than with an else, because the question above may just have changed the
    // entry. If it is still 'A', no window opens.
    if (hwKonfig[slot][9] != 'A')
        InitBusDiagnose(1, 1);
}

void datNeu()
{
    PARAMETER_NEU(2);
}

void datLaden()
{
    // The result is dropped: a refused file has already been reported by the load itself, and a
    // cancelled choice needs no message.
    WERTE_LADEN();
}

void datSpeichern()
{
    // Save and Save As share one function and differ only in the argument, 1 here and 0 in
    // datSpeichernUnter.
    WERTE_SPEICHERN(1);
}

void datSpeichernUnter()
{
    WERTE_SPEICHERN(0);
}

void datDateiInfo()
{
    DATEI_INFORM(3);
}

void datKartenInfo()
{
    MC_INFORM();
}

// The recording window, with the export's folder and file kept by the shell.
void anaDarstell()
{
    // The shell's folder and file are copied into aufzExportOrt before the window runs and copied
    // back afterwards. Without the copy back, a change made to aufzExportOrt meanwhile would be
    // overwritten by the older pair at the next opening.
    aufzeichnungFenster = AUFZEICHNUNG_FENSTER;
    aufzExportOrt = {aufzExportPfad, aufzExportDatei};
    SIGNAL_AUFZEICHNUNG(0);
    aufzExportPfad = aufzExportOrt.verzeichnis;
    aufzExportDatei = aufzExportOrt.datei;
}

void anaGleichDaten()
{
    // The connection decides, not network operation alone: with netzBetrieb 1 but netzOnline 0 the
    // stand-alone variant runs.
    if (netzOnline)
        GLEICHLAUFDATEN_NETZ();
    else
        GLEICHLAUFDATEN_STAND_ALONE();
}

void befHandbetr()
{
    HAND_BETRIEB();
}

void befVent()
{
    VENT_BET();
}

void datDownload()
{
    MENU_DOWNLOAD(0);
}

void konfModem()
{
    openModemWindow();
}

void hilfAllAng()
{
    HILFE_MENU(0);
}

void hilfInhalt()
{
    HILFE_MENU(1);
}

void hilfIndex()
{
    HILFE_MENU(2);
}

void hilfInfo()
{
    SOFTWARE_INFO(INFO_MENUE);
}

void hilfAchsId()
{
    KARTENVERSION();
}

void hilfBusInfInt()
{
    // hilfBusInfExt leaves b_busWahl at 1 when it returns, so the 0 has to be set on every call.
    b_busWahl = 0;
    BUSKNOTEN_INFO();
}

void datOnline()
{
    ACHSR_NEU_JA_NEIN_1();
}

void datNetz()
{
    // The state code returned is not needed here; the dialog sets both flags and carries out the
    // transition itself.
    NETZBETRIEB_SETZEN();
}

void profGenerator()
{
    PROFIL_GENERATOR();
}

void anaDiagnose()
{
    DIAGNOSE(0);
}

constexpr int K = KEINE_NEUBERECHNUNG;

} // namespace

// Rows with -1 carry no menu item number and can be told apart only by their name. The array size
// has to match the number of rows: a larger size would leave rows with a null name, on which the
// strcmp in AKTION_ZU_NAME would fail.
const std::array<MenueAktion, 42> menueAktionen = {{
    {MP_NEU, "DatNeu", datNeu, 1},
    {MP_LADEN, "DatLaden", datLaden, 1},
    {MP_SPEICHERN, "DatSpeichern", datSpeichern, 4},
    {MP_SPEICHERN_UNTER, "DatSpeichernUnter", datSpeichernUnter, 4},
    {MP_DATEI_INFO, "DatDateiInfo", datDateiInfo, 4},
    {MP_KARTEN_INFO, "DatDateiInfo", datKartenInfo, 4},
    {MP_DRUCKEN, "DatDrucken", PAR_DRUCKEN, K},
    {MP_ONLINE, "OffLine", datOnline, 1},
    {MP_NETZ, "DatNetz", datNetz, 4},
    {MP_DOWNLOAD, "DatSWDownLoad", datDownload, 4},
    {MP_BEENDEN, "DatBeenden", VEXO_BEENDEN, K},
    {MP_GENERATOR, "ProfGenerator", profGenerator, 4},
    {MP_VENTILE, "ParVentil", VENTPAR, 4},
    {-1, "ParRegler", REGPAR, 4},
    {-1, "ParCompliance", COMPPAR, 4},
    {-1, "ParDrRegler", DR_REGPAR, 4},
    {-1, "ParJoystick", JOYST_PAR, 4},
    {MP_BEGRENZUNGEN, "ParAntrieb1", ANTRIEB_BEGRENZ, 4},
    {MP_ALLGEMEIN, "ParAntrieb2", ANTRIEB_ALLG, 4},
    {-1, "KonfNetz", NETZ_KONFIGURATION, 0},
    {MP_REGLERTYP, "KonfReglerTyp", REGLERTYP, 1},
    {MP_VENTILTYP, "KonfVentilTyp", VENTILTYP, 4},
    {MP_SIGNALE, "KonfEingang", SOLLISTKONF, 4},
    {MP_DIGITAL, "KonfDigEinAus", DIGITALEIN, 4},
    {MP_ACHSNAMEN, "KonfAchswahl", ACHSWAHL, 4},
    {MP_SCHNITTSTELLE, "KonfSchnitt", KONFIG_COM, 4},
    {-1, "KonfModem", konfModem, 0},
    {MP_SPRACHE, "KonfSprachWahl", SPRACHWAHL, 0},
    {MP_HANDBETRIEB, "BefHandbetr", befHandbetr, 4},
    {MP_VENTIL_BETAETIGUNG, "BefVent", befVent, 4},
    {MP_ACHSDATEN, "AnaDaten", ACHSDATEN, 4},
    {MP_INDIVIDUELL, "AnaDatenInd", ACHSDATEN_IND, 4},
    {MP_GLEICHLAUF, "AnaGleichDaten", anaGleichDaten, 4},
    {MP_AUFZEICHNUNG, "AnaDarstell", anaDarstell, 4},
    {MP_DIAGNOSE, "AnaDiagnose", anaDiagnose, 4},
    {MP_ALLGEMEINE_ANGABEN, "HilfAllAng", hilfAllAng, 4},
    {MP_INHALT, "HilfInhalt", hilfInhalt, 4},
    {MP_INDEX, "HilfIndex", hilfIndex, 4},
    {-1, "HilfBusInfInt", hilfBusInfInt, 4},
    {-1, "HilfBusInfExt", hilfBusInfExt, 4},
    {MP_ACHS_ID, "HilfAchsID", hilfAchsId, 4},
    {MP_INFO, "HilfInfo", hilfInfo, K},
}};

// Linear search, case sensitive, ending at the first row that matches. The pointer leads into the
// constant table, so it stays valid for the whole run and must not be freed.
const MenueAktion *AKTION_ZU_NAME(const char *name)
{
    for (const auto &a : menueAktionen)
        if (std::strcmp(a.name, name) == 0)
            return &a;
    // An unknown name gives a null pointer, which the caller has to test before using the row.
    return nullptr;
}
