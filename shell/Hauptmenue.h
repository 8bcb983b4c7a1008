// The main menu: captions in three languages, the items that exist only
// on some cards, the enabling by link state, network and card kind, the
// main window title and the menu callbacks.
#pragma once

#include "resources/main.h"

// Ids of the main menu bar's menus (MM_) and items (MP_): the names the
// resource generator gives them (resources/main.json, MENUBAR), so that a
// new item numbers nothing by hand.
enum MenueId : int {
    MM_DATEI = MENUBAR_MENU1,
    MP_NEU = MENUBAR_MENU1_PUNKT1,
    MP_LADEN = MENUBAR_MENU1_PUNKT2,
    MP_SPEICHERN = MENUBAR_MENU1_PUNKT3,
    MP_SPEICHERN_UNTER = MENUBAR_MENU1_PUNKT4,
    MP_DRUCKEN = MENUBAR_MENU1_PUNKT5,
    MP_DATEI_INFO = MENUBAR_MENU1_PUNKT6,
    MP_ONLINE = MENUBAR_MENU1_PUNKT7,
    MP_NETZ = MENUBAR_MENU1_PUNKT8,
    MP_KARTEN_INFO = MENUBAR_MENU1_PUNKT9,
    MP_DOWNLOAD = MENUBAR_MENU1_PUNKT10,
    MP_BEENDEN = MENUBAR_MENU1_PUNKT11,
    MM_PROFILE = MENUBAR_MENU2,
    MP_GENERATOR = MENUBAR_MENU2_PUNKT1,
    MM_PARAMETER = MENUBAR_MENU3,
    MP_VENTILE = MENUBAR_MENU3_PUNKT1,
    MP_ANTRIEB = MENUBAR_MENU3_PUNKT4,
    MP_BEGRENZUNGEN = MENUBAR_MENU3_PUNKT4_PUNKT1,
    MP_ALLGEMEIN = MENUBAR_MENU3_PUNKT4_PUNKT2,
    MM_KONFIGURATION = MENUBAR_MENU4,
    MP_REGLERTYP = MENUBAR_MENU4_PUNKT2,
    MP_VENTILTYP = MENUBAR_MENU4_PUNKT3,
    MP_SIGNALE = MENUBAR_MENU4_PUNKT4,
    MP_DIGITAL = MENUBAR_MENU4_PUNKT5,
    MP_ACHSNAMEN = MENUBAR_MENU4_PUNKT6,
    MP_SCHNITTSTELLE = MENUBAR_MENU4_PUNKT7,
    MT_VOR_SPRACHE = MENUBAR_MENU4_PUNKT9 - 1, // the separator before it
    MP_SPRACHE = MENUBAR_MENU4_PUNKT9,
    MM_BEFEHLE = MENUBAR_MENU5,
    MP_HANDBETRIEB = MENUBAR_MENU5_PUNKT2,
    MP_VENTIL_BETAETIGUNG = MENUBAR_MENU5_PUNKT4,
    MM_ANALYSE = MENUBAR_MENU6,
    MP_ACHSDATEN = MENUBAR_MENU6_PUNKT1,
    MP_INDIVIDUELL = MENUBAR_MENU6_PUNKT2,
    MP_GLEICHLAUF = MENUBAR_MENU6_PUNKT3,
    MP_AUFZEICHNUNG = MENUBAR_MENU6_PUNKT4,
    MP_DIAGNOSE = MENUBAR_MENU6_PUNKT5,
    MM_HILFE = MENUBAR_MENU7,
    MP_ALLGEMEINE_ANGABEN = MENUBAR_MENU7_PUNKT1,
    MP_INHALT = MENUBAR_MENU7_PUNKT2,
    MP_INDEX = MENUBAR_MENU7_PUNKT3,
    MP_ACHS_ID = MENUBAR_MENU7_PUNKT4,
    MP_INFO = MENUBAR_MENU7_PUNKT7,
};

// The items inserted at run time, in table order.
enum LaufzeitPunkt : int {
    LP_REGLER,
    LP_COMPLIANCE,
    LP_DRUCKREGLER,
    LP_JOYSTICK,
    LP_NETZ,
    LP_MODEM,
    LP_BUS_INTERN,
    LP_BUS_EXTERN,
    LP_ANZAHL,
};

// 1 service mode: the next recomputation of type 3 enables the card
// identification (card off line) or the download (card on line); every
// other recomputation ends it.
inline int serviceFreigabe = 0;

// Registers the menu callbacks by their resource names; before the main
// panel is loaded.
void HAUPTMENUE_REGISTRIEREN();

// "VEXO QM4/QM5  -  " and the current slot's file name, at most 51 characters.
void HAUPT_TITEL();

// One run-time item: aktion 0 removes, 1 inserts (in table order among its
// neighbours), 2 renames in the current language, 3 dims, 4 enables.
// 0 done; 1 absent and aktion not 1; 2 present and aktion 1; 3 aktion out
// of range; otherwise the platform's error.
int MENUPUNKT_NEU(int nr, int aktion);
// The menu bar's id of a run-time item, -1 while it is absent.
int MENUPUNKT_ID(int nr);

// Captions: 0 menus, items and title, run-time items rebuilt; 1 only the
// run-time items; 2 title and menu names.
void MENUPUNKTE_BESCHRIFTEN(int modus);

// -1 forget the run-time items and the card kind seen last; 0, 1, 2
// captions first (modus as above), 2 nothing else; 3 only the service
// items; 0, 1 and any other type the status line and the enabling. 0.
int MENUPUNKTE_FREIGEBEN(int art);
