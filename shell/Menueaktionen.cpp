// The main menu's callbacks: which function each item runs and how the
// menu is recomputed after it. An item whose window is not part of this
// version tells the user so instead of doing nothing.
#include "shell/HauptmenueTabellen.h"

#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "parameter/Dateiinfo.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parfile.h"
#include "platform/Ui.h"
#include "shell/Drucken.h"
#include "shell/Karteninfo.h"
#include "shell/Parameterladen.h"
#include "shell/Slotvorgaben.h"
#include "shell/Vexo.h"

#include <cstring>

namespace
{

void datNeu()
{
    PARAMETER_NEU(2);
}

void datLaden()
{
    WERTE_LADEN();
}

void datSpeichern()
{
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

constexpr int K = KEINE_NEUBERECHNUNG;

} // namespace

const std::array<MenueAktion, 42> menueAktionen = {{
    {MP_NEU, "DatNeu", datNeu, 1},
    {MP_LADEN, "DatLaden", datLaden, 1},
    {MP_SPEICHERN, "DatSpeichern", datSpeichern, 4},
    {MP_SPEICHERN_UNTER, "DatSpeichernUnter", datSpeichernUnter, 4},
    {MP_DATEI_INFO, "DatDateiInfo", datDateiInfo, 4},
    {MP_KARTEN_INFO, "DatDateiInfo", datKartenInfo, 4},
    {MP_DRUCKEN, "DatDrucken", PAR_DRUCKEN, K},
    {MP_ONLINE, "OffLine", nullptr, 1},
    {MP_NETZ, "DatNetz", nullptr, 4},
    {MP_DOWNLOAD, "DatSWDownLoad", nullptr, 4},
    {MP_BEENDEN, "DatBeenden", VEXO_BEENDEN, K},
    {MP_GENERATOR, "ProfGenerator", nullptr, 4},
    {MP_VENTILE, "ParVentil", VENTPAR, 4},
    {-1, "ParRegler", nullptr, 4},
    {-1, "ParCompliance", COMPPAR, 4},
    {-1, "ParDrRegler", DR_REGPAR, 4},
    {-1, "ParJoystick", JOYST_PAR, 4},
    {MP_BEGRENZUNGEN, "ParAntrieb1", nullptr, 4},
    {MP_ALLGEMEIN, "ParAntrieb2", ANTRIEB_ALLG, 4},
    {-1, "KonfNetz", nullptr, 0},
    {MP_REGLERTYP, "KonfReglerTyp", nullptr, 1},
    {MP_VENTILTYP, "KonfVentilTyp", VENTILTYP, 4},
    {MP_SIGNALE, "KonfEingang", nullptr, 4},
    {MP_DIGITAL, "KonfDigEinAus", DIGITALEIN, 4},
    {MP_ACHSNAMEN, "KonfAchswahl", ACHSWAHL, 4},
    {MP_SCHNITTSTELLE, "KonfSchnitt", KONFIG_COM, 4},
    {-1, "KonfModem", nullptr, 0},
    {MP_SPRACHE, "KonfSprachWahl", SPRACHWAHL, 0},
    {MP_HANDBETRIEB, "BefHandbetr", nullptr, 4},
    {MP_VENTIL_BETAETIGUNG, "BefVent", nullptr, 4},
    {MP_ACHSDATEN, "AnaDaten", nullptr, 4},
    {MP_INDIVIDUELL, "AnaDatenInd", nullptr, 4},
    {MP_GLEICHLAUF, "AnaGleichDaten", nullptr, 4},
    {MP_AUFZEICHNUNG, "AnaDarstell", nullptr, 4},
    {MP_DIAGNOSE, "AnaDiagnose", nullptr, 4},
    {MP_ALLGEMEINE_ANGABEN, "HilfAllAng", nullptr, 4},
    {MP_INHALT, "HilfInhalt", nullptr, 4},
    {MP_INDEX, "HilfIndex", nullptr, 4},
    {-1, "HilfBusInfInt", nullptr, 4},
    {-1, "HilfBusInfExt", nullptr, 4},
    {MP_ACHS_ID, "HilfAchsID", nullptr, 4},
    {MP_INFO, "HilfInfo", nullptr, K},
}};

const MenueAktion *AKTION_ZU_NAME(const char *name)
{
    for (const auto &a : menueAktionen)
        if (std::strcmp(a.name, name) == 0)
            return &a;
    return nullptr;
}
