// Texts shared by the parameter and configuration dialogs.
#pragma once

#include "parameter/Texte.h"

#include <span>

// Keeps the captions and warnings that several dialogs use as compile-time constants, and declares
// the call that writes a table of captions onto a panel. Each Text3 holds one wording in three
// languages, and TXT picks from it at the moment the text is set.
inline constexpr Text3 txtAchse = {"A__chse", "A__xis", "A__xe"};
inline constexpr Text3 txtRegeldifferenz = {"Regeldifferenz", "Control difference", "Différence de régulation"};
// Set names of the group captions, set 0 (negative) and 1 (positive).
inline constexpr Text3 txtSatzNegativ = {"negativ", "negativ", "négatif"};
inline constexpr Text3 txtSatzPositiv = {"positiv", "positiv", "positif"};
inline constexpr Text3 txtNeg = {"Neg.", "Neg.", "Nég."};
inline constexpr Text3 txtPos = {"Pos.", "Pos.", "Pos."};
// The units are plain strings instead of Text3 because they read the same in all three languages.
inline constexpr const char *txtEinheitMA = "[mA]";
inline constexpr const char *txtEinheitHz = "[Hz]";
inline constexpr const char *txtEinheitProzent = "[%]";
inline constexpr const char *txtEinheitSek = "[s]";
inline constexpr Text3 txtGleichlaufAus = {
    "Die Gleichlaufregelung wird ausgeschaltet.\nDie Achsen bewegen sich unabhängig !",
    "The Automatic Synchronsm will be switched off.\nAxes will move differently !",
    "L'asservissement de synchronisme sera mis hors service.\nLes axes seront déplacés différemment !"};
inline constexpr Text3 txtRegelungAus = {
    "Die Regelung wird ausgeschaltet.\nDie Achse bewegt sich ungeregelt !",
    "The automatic regulation will be switched off.\nThe axis will move uncontrolled !",
    "La régulation d'axe sera mise hors service.\nL'axe sera déplacé sans régulation !"};
inline constexpr Text3 txtAufzDatenLoeschen = {"Ihre Aufzeichnungsdaten werden gelöscht !",
                                               "Your recording data will be discarded !",
                                               "Vos données d'enregistrement seront effacées !"};

// The caption of a control in three languages, and a table of them set.
struct Beschriftung {
    // Control id within the panel handed to BESCHRIFTEN.
    int ctrl;
    Text3 text;
};
// Sets the label of each listed control in table order; the span owns nothing, so the table must
// live until the call returns.
void BESCHRIFTEN(int panel, std::span<const Beschriftung> texte);
