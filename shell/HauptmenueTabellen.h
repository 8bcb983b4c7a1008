// The data tables of the main menu, shared by its captions, its enabling
// and its callbacks.
#pragma once

#include "parameter/Texte.h"
#include "shell/Hauptmenue.h"

#include <array>

// A menu or item of the resource and its caption.
struct MenueText {
    int id;
    Text3 text;
};
extern const std::array<MenueText, 7> menueNamen;
extern const std::array<MenueText, 35> punktTexte;

// What a menu callback does: its function (nullptr: the window comes with
// a later version, the user is told it is not available) and the type of
// the menu recomputation after it (KEINE_NEUBERECHNUNG: none).
inline constexpr int KEINE_NEUBERECHNUNG = -100;
struct MenueAktion {
    int punkt; // the resource item, -1 for a run-time item
    const char *name;
    void (*ausfuehren)();
    int neuberechnung;
};
extern const std::array<MenueAktion, 42> menueAktionen;

// A run-time item: its menu, the item it is inserted before, its callback
// and caption.
struct LaufzeitEintrag {
    int menue;
    int vor;
    const char *name;
    Text3 text;
};
extern const std::array<LaufzeitEintrag, LP_ANZAHL> laufzeitPunkte;

// The action of a callback name, nullptr when it has none.
const MenueAktion *AKTION_ZU_NAME(const char *name);
