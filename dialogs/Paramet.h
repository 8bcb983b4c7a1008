// The parameter dialogs of the main menu's Parameter items: each edits
// the values of the current network axis live on the card and saves them
// to its EEPROM on OK or drops them on Cancel.
#pragma once

// Valve: solenoid currents, dither, control-valve offset and range, with
// the controller switch that drives the valve in open loop.
void VENTPAR();
// Controller gains of both control-difference sets and the test travel.
void REGPAR();
// Compliance control: reset time and intensity of both sets.
void COMPPAR();
// Pressure controller of both pressure control-difference sets.
void DR_REGPAR();
// Drive parameters, general: position window, contouring errors, rings.
void ANTRIEB_ALLG();
// Drive parameters, limits: manual, reference and automatic limits.
void ANTRIEB_BEGRENZ();
// Joystick: centre offset, knee point of the fine range, cable monitoring,
// with the characteristic curve drawn.
void JOYST_PAR();
// Draws the joystick curve on a graph (values in tenths of a percent, the
// graph in units of scale of them): mode 0 clears the graph, else the
// centre line, the cable band lines (when cableBand > 0) and the segments;
// only what changed since the last call is drawn anew. 1 when an input
// was clamped, else 0.
int PLOT_JOYST_KENN_LINIE(int panel, int graph, int offset, int kneeX, int kneeY, int deadBand, int cableBand,
                          double scale, int mode);

// The panels of the dialogs while they are open (their companions read
// them from here), 0 otherwise.
inline int panel_P_VENTPAR1 = 0;
inline int panel_P_REGPAR = 0;
inline int panel_P_ANTRIEB2 = 0;
// Loaded at start and kept for the run.
inline int panel_P_ANTRIEB1 = 0;
