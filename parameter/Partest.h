// The validation of a parameter set: the limit check of single
// parameters, the whole check of a card, and the tests of controller and
// valve types, signals and inputs, resolutions, valve currents,
// following-error and drive limits.
//
// Every test works on the current card slot `QM4_nummer` and its axes
// 0 .. achsAnzahl - 1. A message argument 0 keeps a test silent; otherwise
// it shows its first finding once in the language `sprache`. Corrections
// are made either way. Results: 0 nothing found, a positive finding code,
// -1 where a question was cancelled.
#pragma once

#include <string>

// ---- Whole set ---------------------------------------------------------------

// Checks the values of network axis `nrAktA` of the parameter indexes
// firstIndex..lastIndex against their limits and corrects them: below the
// minimum gets the minimum (parameter 19 its default), above the maximum
// the default (the maximum where there is none). A double that is not
// finite counts as out of range (a NaN as above the maximum). Values
// without a name are corrected but not counted. 0 when
// nothing named was found, else 1 (the last finding was below its
// minimum) or 2 (above its maximum). A range that was walked leaves
// `regParGruppe`, `drIstGruppe`, `sigAufzKanal` and `drRegParGruppe` at 0.
int TEST_PAR(int firstIndex, int lastIndex, int zero);

// Runs the whole family over the axes of the current card, corrects and
// reports; online non-zero chooses the texts that ask to reprogram the card.
// 0 nothing; 1 limits corrected; 2 a valve type set to '0'; 3 a controller
// type replaced; 4 valve currents, following-error limits or inputs
// inconsistent; 5 the signal configuration does not fit the card; 7 the
// setpoint resolution does not fit; 8 motion values fitted to the drive
// limits. The selection is as it was, unless its axis no longer exists.
int TEST_PAR_TOTAL(int online);

// ---- Controller and valve types ------------------------------------------------

// 1 when the controller type is invalid or not admitted on the current card.
int TEST_REGLERTYP(char type, int showMessage);
// 1 when the two axes of the current card had different controller types
// and both got the default one, else 0.
int REGLER_TYP_VERGLEICHEN(int showMessage);
// Additional function 0..4 on the current card: 0 admitted, 1 not for the
// controller type of axis 0 (or no such function or type), 2 not supported
// by the card (version class or card type).
int TEST_ZUSATZFUNKTION(int function, int showMessage);
// 0 for the valve types '0' and '1', else 1.
int TEST_VENTILTYP(char type, int showMessage);
// On cards of version class below '4': controller set 0 made equal to set
// 1 on every axis, after one question (ask non-zero). 1 when cancelled,
// else 0. When it walked the sets, the set selectors are 0 afterwards.
int TEST_REG_PAR(int ask);

// ---- Signals and inputs ----------------------------------------------------------

// Signal kinds of the signal tests.
inline constexpr int SIGNAL_SOLL = 0;
inline constexpr int SIGNAL_IST = 1;
inline constexpr int SIGNAL_DRUCK = 2;
inline constexpr int SIGNAL_KEINE = 3;
inline constexpr int SIGNAL_DRUCK_SATZ0 = 4;
inline constexpr int SIGNAL_DRUCK_SATZ1 = 5;

// Name of signal type 0..14 ("" for any other).
const char *SIGNAL_TYP_NAME(int signalType);

// Whether signalType (-1 any, else 0..14) may use input (-1 any, else
// 0..10) for the signal kind on the current card: 0 admitted, 1 not
// (also for a type, input or kind outside its range), 2 "Incremental" in
// synchronism on old firmware.
int TEST_SIGTYP_EING(int signalType, int input, int signalKind);
// 1 when unit is not available for the signal kind on the current card.
int TEST_SIGTYP_EINHEIT(int unit, int signalKind, int showMessage);
// Double use of inputs: 0 none; 1, 2 two signals of that axis share an
// input; 3 the axes use different setpoint inputs; 4 they share an
// actual-value (or load-pressure) input.
int TEST_EING_DOPPEL();
// Every signal against its input, then the double use: 0 well; 2 a
// setpoint, 3 an actual-value or load-pressure type does not fit its
// input; TEST_EING_DOPPEL's finding + 2.
int TEST_EINGAENGE(int showMessage);
// The signal configuration against card, firmware and program: 0 well; 1
// type, 2 input, 3 both not supported; 4 load-pressure limitation not
// supported; 5 profile as actual value; 6 different setpoint types; 7
// analog and digital actual values; 8 different digital kinds; 9
// incremental actual value in synchronism on old firmware.
int TEST_SIGNAL_VERSION(int showMessage);

// ---- Resolution, valve currents, following error, drive limits ------------------

// Imin below Imax on each valve solenoid: 0, or 2a + 1 (A) / 2a + 2 (B) of
// the last failing axis a. messageMode 0 silent, 1 long, 2 short text.
int TEST_I_MIN_MAX(int zero, int messageMode);
// The coarse following-error limit not below the fine one: 0 or axis + 1
// of the last failing axis. Below version class '9' the coarse limit is
// the fine one. messageMode 0 silent, 1 short, 2 with the menu hint.
int TEST_SCHLEPP_GROB_FEIN(int messageMode, int currentAxisOnly);
// The setpoint resolution against the actual-value resolution; correct
// non-zero corrects `sollAufl`. The first finding's code: axis + 1 (factor
// 250), axis + 4 (ratio), 3 (the two axes differ); 0 none.
int TEST_SOLL_IST_AUFL(int correct, int showMessage);
// Fits the motion values of netAxis to its drive limits: 1 something was
// (or is to be) changed, 0 nothing needed, -1 the question was cancelled
// (nothing changed). ask 0 corrects silently.
int TEST_BEGRENZUNGEN(int netAxis, int ask);

// ---- Shared ----------------------------------------------------------------------

// Title of the messages about network axis netAxis (axis axisOnCard of the
// current slot): its name, or its default name for "<<DEFAULT>>".
std::string ACHS_TITEL(int netAxis, int axisOnCard);
