// The main menu: captions in three languages, the items that exist only
// on some cards, the enabling by link state, network and card kind, the
// main window title and the menu callbacks.
#pragma once

// Ids of the main menu bar's menus (MM_) and items (MP_), as the resource
// numbers them.
enum MenueId : int {
    MM_DATEI = 2,
    MP_NEU = 3,
    MP_LADEN = 4,
    MP_SPEICHERN = 5,
    MP_SPEICHERN_UNTER = 6,
    MP_DRUCKEN = 7,
    MP_DATEI_INFO = 8,
    MP_ONLINE = 10,
    MP_NETZ = 11,
    MP_KARTEN_INFO = 12,
    MP_DOWNLOAD = 13,
    MP_BEENDEN = 15,
    MM_PROFILE = 16,
    MP_GENERATOR = 17,
    MM_PARAMETER = 18,
    MP_VENTILE = 19,
    MP_ANTRIEB = 20,
    MP_BEGRENZUNGEN = 22,
    MP_ALLGEMEIN = 23,
    MM_KONFIGURATION = 24,
    MP_REGLERTYP = 25,
    MP_VENTILTYP = 26,
    MP_SIGNALE = 28,
    MP_DIGITAL = 29,
    MP_ACHSNAMEN = 31,
    MP_SCHNITTSTELLE = 33,
    MT_VOR_SPRACHE = 34, // separator
    MP_SPRACHE = 35,
    MM_BEFEHLE = 36,
    MP_HANDBETRIEB = 37,
    MP_VENTIL_BETAETIGUNG = 39,
    MM_ANALYSE = 40,
    MP_ACHSDATEN = 41,
    MP_INDIVIDUELL = 42,
    MP_GLEICHLAUF = 43,
    MP_AUFZEICHNUNG = 44,
    MP_DIAGNOSE = 46,
    MM_HILFE = 47,
    MP_ALLGEMEINE_ANGABEN = 48,
    MP_INHALT = 49,
    MP_INDEX = 50,
    MP_ACHS_ID = 52,
    MP_INFO = 54,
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
