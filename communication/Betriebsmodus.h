// The operating modes of a card axis: automatic, open loop (valve
// actuation), manual and test travel, single axis or synchronism. The one
// place that changes a card's mode, and the guarded entries in front of it.
#pragma once

#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <array>

// Mode of each card slot as '0'..'5' (index of betriebsModusNamen); only
// MODUS_WECHSEL reads and writes it. '0' at start and after a break-off.
inline ProKarte<char> betriebsModus = [] {
    ProKarte<char> a{};
    a.fill('0');
    return a;
}();

inline constexpr int MODUS_AUTOMATIK = 0;
inline constexpr int MODUS_OPEN_LOOP = 1;
inline constexpr int MODUS_HAND_EINZEL = 2;
inline constexpr int MODUS_TEST_EINZEL = 3;
inline constexpr int MODUS_TEST_GLEICHLAUF = 4;
inline constexpr int MODUS_HAND_GLEICHLAUF = 5;

// The names of the trace line.
inline constexpr std::array<const char *, 6> betriebsModusNamen = {
    "Automatik",         "Open Loop (Ventilbetätigung)", "Handbetrieb Einzelachs",
    "Testverfahren Einzelachs", "Testverfahren Gleichlauf",     "Handbetrieb Gleichlauf"};

// A caller's copy of all 16 digital-input images (the layout of `digEin`),
// taken when its window opened; returning to automatic restores from it.
using DigEinBilder = ProKarte<Text<32>>;

// Switches the current card (`QM4_nummer`, axis `nrAktA`) to mode 0..5.
// reset non-zero: every slot to '0', nothing sent, 1. A mode outside 0..5:
// -1. No transition from the slot's mode, or the card off line: 0, nothing
// sent. Otherwise the transition: 1 when the last image write succeeded
// and the card is still on line (the mode is then stored), else 0.
int MODUS_WECHSEL(int mode, const DigEinBilder &savedImages, int reset);

// The digital-input image of the current card (DIGEIN_SENDEN_1 with mode
// 0 or 1, group K) for a command to the axis: a card that does not take
// it is resynchronised and written once more, then told the link error
// and broken off (KOMM_ABBRUCH_WAHL(3)). Its result.
int EINGAENGE_SENDEN(int mode);

// The result of a guarded entry whose switch the card did not take: a
// write failed, was told and took the card off line.
inline constexpr int MODUS_GESCHEITERT = 2;

// Manual and test operation (mode 0, 2, 3, 4 or 5, else -2): 1 after a
// refusal (its message shown, nothing changed), 0 when the switch was
// made, MODUS_GESCHEITERT when it failed. The selection is the same on return.
int HAND_EINRICHTEN_EIN_AUS(int mode, const DigEinBilder &savedImages);

// Open loop on (1) or off (0), else -2: 1 after a refusal, 0 after the
// switch, MODUS_GESCHEITERT when it failed; restoreAxis selects the
// network axis of the entry again.
int OPENLOOP_EIN_AUS(int mode, const DigEinBilder &savedImages, int restoreAxis);

// Refusals of manual operation, also shown by its window before it opens:
// no master on line in network operation, and a slave card wired alone.
inline constexpr Text3 txtMasterNichtOnline = {
    "Bitte stellen Sie zuerst eine OnLine Verbindung\nmit dem Master QM4 her (Menü 'Datei_OnLine/OffLine',\nwählen "
    "Sie eine Masterachse)",
    "Please first realize an OnLine connection with the\nmaster QM4 (menu 'File_OnLine/OffLine',\nselect a master "
    "axis)",
    "Veuillez réaliser une connexion 'OnLine' avec\nl'QM4 maître (menu 'Fichier_OnLine/OffLine'),\nveuillez "
    "selectionner un axe-maître"};
inline constexpr Text3 txtSlaveHand = {
    "Der angeschlossene Achsregler ist ein Slave-QM4\nDer Handbetrieb ist nur möglich im\nNetzbetrieb über den "
    "Master !",
    "The connected axis regulator is a slave QM4\nThe Hand control mode of a slave is only possible\nin network "
    "mode by the master QM4 !",
    "Le régulateur connecté est un QM4 Esclave\nLe contrôle manuel n'est possible qu'en\nservice réseau par QM4 "
    "Maître !"};
