// What the link asks of the shell above it: the transfer-progress popup,
// the profile transfer's popup, the status line, the menus, the diagnosis
// and the settings file. The shell fills the table at start (HAKEN_SETZEN); until
// then every entry behaves as a program without windows would: no popup
// and no Cancel, nothing is redrawn, no settings file.
#pragma once

#include <string_view>

struct Linkhaken {
    // STATUS_UEBERTRAGUNG's popup; 1 only when Cancel was pressed.
    int (*fortschritt)(std::string_view label, int done, int total, int step);
    // VEXO_STATUS_ANZEIGE, MENUPUNKTE_FREIGEBEN, DIAGNOSE of the shell.
    int (*statusAnzeige)(int teil);
    int (*menuepunkteFreigeben)(int art);
    void (*diagnose)(int ausNetzFehler);
    // KONFIGURATION_LADEN and KONFIGURATION_SPEICHERN of the settings file.
    int (*konfigurationLaden)(int *flag, int *achsAnzahl, int modus);
    int (*konfigurationSpeichern)(int flag);
    // The profile transfer's popup (PROFIL_FENSTER_ANZEIGEN of
    // communication/Profiluebertragung.h): does schritt on the popup *panel
    // (0 while none is shown); 1 only for a Cancel pressed.
    int (*profilFenster)(int *panel, int schritt, int wert);
};

extern Linkhaken linkHaken;
