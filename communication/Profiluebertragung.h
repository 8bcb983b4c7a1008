// Moving the motion profiles between the store and the current card.
#pragma once

// send non-zero copies the store into the card, 0 reads the card into the
// store. 0 done; -1 nothing to transfer; 1 the card's directory could not be
// read; 2 cancelled; 3 or 4 faulty profiles; 5 store full; other values are
// link failures. 0 without an exchange when the card is off line.
int UEBERTRAGUNG_PROFILE(int send);

// What the profile transfer asks of its popup; wert is the number (from 1)
// or the percentage a step shows.
enum ProfilFensterSchritt {
    PROFIL_FENSTER_ZEIGEN_SENDEN, // shown in the user's language, the wait cursor off
    PROFIL_FENSTER_ZEIGEN_LESEN,
    PROFIL_FENSTER_SCHLIESSEN,
    PROFIL_FENSTER_PROFIL,
    PROFIL_FENSTER_SEQUENZ,        // in the normal colour
    PROFIL_FENSTER_SEQUENZ_DIMMEN, // the profile has no sequences
    PROFIL_FENSTER_BALKEN,
    PROFIL_FENSTER_ABBRUCH, // 1 when Cancel was pressed since the last look
};
// The popup P_UEB_PROF (window layer), which the shell sets as
// `linkHaken.profilFenster`; *panel is loaded when shown, 0 once closed.
int PROFIL_FENSTER_ANZEIGEN(int *panel, int schritt, int wert);
