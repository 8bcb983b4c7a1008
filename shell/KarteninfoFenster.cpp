// The card record dialog (panel MCINFO of "datei.uir").
#include "shell/Karteninfo.h"

#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "parameter/Datum.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/datei.h"

namespace karteninfofenster
{
namespace
{

// Shows the current slot's card type and the date, time and source file of its parameters in a
// modal popup. MC_INFORM labels the loaded panel in the current language, puts it up, has lesen
// renew the slot's globals where needed, fills the fields from them and waits for OK. The globals
// are the only link between reading and showing, so the read has to come before the fields are
// set.
constexpr Text3 txtTitel = {"Achsregler-Datensatz-Info", "Axis controller datarecord-Info",
                            "Infos du régulateur d'axe"};
constexpr Text3 txtTyp = {"Kartentyp", "Controller type", "Type"};
constexpr Text3 txtGeaendert = {"Letzte Änderung am:", "Last change on:", "Dernier changement à:"};
constexpr Text3 txtQuelle = {"Quellendatei:", "Source file:", "Fichier d'origine:"};
constexpr Text3 txtDatum = {"Datum\n[tt-mm-jjjj]", "Date\n[dd-mm-yyyy]", "Date\n[jj-mm-aaaa]"};
constexpr Text3 txtZeit = {"Zeit\n[hh:mm:ss]", "Time\n[hh:mm:ss]", "Heure\n[hh:mm:ss]"};
constexpr Text3 txtDateiname = {"Dateiname", "Filename", "Nom du fichier"};
constexpr int ERSTES_BYTE = 0x20;

void beschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, MCINFO_MC_TYPE, Attr::Label, TXT(txtTyp));
    SetCtrlAttribute(panel, MCINFO_MC_DATUM, Attr::Label, TXT(txtDatum));
    SetCtrlAttribute(panel, MCINFO_MC_ZEIT, Attr::Label, TXT(txtZeit));
    SetCtrlAttribute(panel, MCINFO_MC_DATEINAME, Attr::Label, TXT(txtDateiname));
    SetCtrlVal(panel, MCINFO_TEXTMSG, TXT(txtGeaendert));
    SetCtrlVal(panel, MCINFO_QUELLE, TXT(txtQuelle));
}

// A nonzero result empties all four texts, so the window shows blanks instead of values from an
// earlier read. The emptied kartentyp also makes the next MC_INFORM read again, even without the
// network.
void lesen(int slot)
{
    if (WERTE_LESEN(PARAM_INFO_TO_PC, 3, ERSTES_BYTE, 0) != 0) {
        kartentyp[slot] = "";
        mc_dateidatum[slot] = "";
        mc_dateizeit[slot] = "";
        mc_dateiname[slot] = "";
    }
}

} // namespace
} // namespace karteninfofenster

int MC_INFORM()
{
    const int slot = QM4_nummer;
    // Checked before anything is indexed: slot is used below as the index into the per-card
    // arrays.
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 1;
    }
    const int panel = LoadPanel(0, "datei.uir", MCINFO);
    if (panel < 0) {
        return 1;
    }
    karteninfofenster::beschriften(panel);
    InstallPopup(panel);
    if (kartentyp[slot].leer() || netzOnline) {
        karteninfofenster::lesen(slot);
    }
    std::string datum;
    // An empty date is not converted; datum then stays empty and clears the field.
    if (!mc_dateidatum[slot].leer()) {
        MAKE_DATE(datum, mc_dateidatum[slot].sv());
    }
    SetCtrlVal(panel, MCINFO_MC_TYPE, kartentyp[slot].sv());
    SetCtrlVal(panel, MCINFO_MC_DATUM, datum);
    SetCtrlVal(panel, MCINFO_MC_ZEIT, mc_dateizeit[slot].sv());
    SetCtrlVal(panel, MCINFO_MC_DATEINAME, mc_dateiname[slot].sv());
    for (;;) {
        int p = 0, c = 0;
        if (GetUserEvent(0, &p, &c) == EV_COMMIT && p == panel && c == MCINFO_OK) {
            break;
        }
    }
    RemovePopup(panel);
    DiscardPanel(panel);
    return 1;
}
