// What the fieldbus window and its pages share; not for other modules.
#pragma once

#include <array>

// The window's state while it is open (and what it keeps between openings).
inline int busDiagBus = 0;
inline int busTelegrammAktiv = 0;
inline int panel_BUS_DIAG = 0, panel_EINST = 0, panel_ZUSTAND = 0, panel_DATEN = 0;
inline int busDiagTab = 0;
inline int pzdTabelle = 0;
inline int busDiagAktiveSeite = 1; // 1 settings, 2 state, 3 data
inline int busDiagSchliessen = 0;  // 1: the settings page asks the window to close as Cancel
inline std::array<int, 2> busKonfigErstmals = {1, 1};
inline std::array<int, 2> busKonfigAchsen = {1, 1};
inline std::array<int, 2> busTelTypGelesen = {0, 0}; // by axis on the card

// Result of ChangeTelegram when the operator declined reloading.
inline constexpr int TELEGRAMM_ABGELEHNT = -2;

// mode 1 shows every setting, 2 only what changed.
void ShowEinstellungen(int mode);
// The Timer() time from which the settings page reads the card again (it
// reads it at most every 0.2 s); 0 when it has nothing to read or reads at
// its next refresh.
double EinstellungenFaellig();
int ChangeTelegram(int ask);
int ReadBusConfig(int redraw);
// 0 stop the stream, 1 start and show everything, 2 refresh what changed.
void ShowPZD(int mode);
void ShowZustand(int mode);
// 0 fills the window for the current axis and bus, 1 only the enabling.
void WriteBusDiagnose(int mode);
// The telegram type of the current axis on the bus shown.
int &telegrammTyp();
