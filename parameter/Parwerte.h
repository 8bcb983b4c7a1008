// The values of the card parameters: one process-wide variable per
// parameter, named by its internal name, shaped by what selects it (card
// slot, network axis, set, bus, recording channel). Zero or empty at load.
// The dictionary (Parinfo.h) reaches them by parameter number.
#pragma once

#include "parameter/Textwert.h"

#include <array>
#include <string>

inline constexpr int ANZ_KARTEN = 16;      // card slots, indexed by QM4_nummer
inline constexpr int ANZ_NETZACHSEN = 32;  // network axes, indexed by nrAktA
inline constexpr int ANZ_AUFZ_KANAELE = 6; // recording channels, indexed by sigAufzKanal

// Shapes of the value arrays.
template <class T> using ProKarte = std::array<T, ANZ_KARTEN>;
template <class T> using ProAchse = std::array<T, ANZ_NETZACHSEN>;
// Per network axis and set (or bus): [nrAktA][selector 0/1].
template <class T> using ProAchseSatz = std::array<std::array<T, 2>, ANZ_NETZACHSEN>;
// Per card slot and bus, or per slot and axis on the card: [QM4_nummer][0/1].
template <class T> using ProKarteZwei = std::array<std::array<T, 2>, ANZ_KARTEN>;
template <class T> using ProKanal = std::array<T, ANZ_AUFZ_KANAELE>;

// --- Current selection and set selectors -------------------------------------
inline int QM4_nummer = 0;     // 21: card slot 0..15 (-1 while the wired card is asked its ID)
inline int nrAktiveAchse = 0;  // 22: axis 0 or 1 on that card
inline int nrAktA = 0;         // network axis 0..31 of that card axis
inline int b_busWahl = 0;      // 8: bus 0/1 of parameters 10-12
inline int drIstGruppe = 0;    // 61: load-pressure set 0/1 of 63-67
inline int regParGruppe = 0;   // 71: controller set 0/1 of 72-78
inline int drRegParGruppe = 0; // 201: pressure-controller set 0/1 of 202-209
inline int sigAufzKanal =
    0; // 172: recording channel of 173-175 (limits 0..6; 6 is no channel: 173-175 give no address)

// The current network axis is one (`nrAktA` in 0..31).
inline bool achseGueltig()
{
    return nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN;
}

// --- File header and identification (1-7) ------------------------------------
inline std::string dateiname;         // 1: the file name stored in the set's header
inline ProKarte<Text<10>> dateidatum; // 2: DD-MM-YYYY
inline ProKarte<Text<8>> dateizeit;   // 3: hh:mm:ss
inline ProAchse<Text<19>> achsname;   // 4
inline ProKarte<Text<16>> hwKonfig;   // 5
inline Text<8> flash_status;          // 6
inline Text<17> netzKonfig;           // 7: 16 slot roles and the network mode

// --- Fieldbus (8-17) ------------------------------------------------------------
inline ProKarte<int> b_netzID;       // 9
inline ProKarteZwei<int> b_adresse;  // 10: [slot][bus]
inline ProKarteZwei<int> b_baudRate; // 11: [slot][bus]
inline ProAchseSatz<int> b_telTyp;   // 12: [axis][bus]
inline Text<16> b_busTyp;            // 13
inline Text<5> b_idNr;               // 14
inline Text<16> b_wdStat;            // 15
inline Text<16> b_dpStat;            // 16
inline Text<16> b_baudString;        // 17

// --- Group A, B: controller type, additional functions, card selection --------
inline ProKarteZwei<char> reglertyp;                         // 18: [slot][axis on the card]
inline std::array<std::array<char, 5>, ANZ_KARTEN> regzufkt; // 19: [slot][element 0..4]
inline int canAdr = 0;                                       // 23

// --- Group C: valve (31-43) ------------------------------------------------------
inline ProAchse<char> ventiltyp;       // 31
inline ProAchse<double> imin_A;        // 32
inline ProAchse<double> imax_A;        // 33
inline ProAchse<double> imin_B;        // 34
inline ProAchse<double> imax_B;        // 35
inline ProAchse<double> regventOffset; // 36
inline ProAchse<double> regventGain;   // 37
inline ProAchse<double> ditherPegel;   // 38
inline ProAchse<double> ditherFreq;    // 39
inline ProAchse<int> joystOff;         // 40
inline ProAchse<int> joystX;           // 41
inline ProAchse<int> joystY;           // 42
inline ProAchse<char> joystKabelTe;    // 43

// --- Group D: command and actual signals (51-69) ----------------------------------
inline ProAchse<int> wegEinheit;          // 51
inline ProAchse<int> sollSigTyp;          // 52
inline ProAchse<int> sollBenEing;         // 53
inline ProAchse<int> sollInvert;          // 54
inline ProAchse<double> sollAufl;         // 55
inline ProAchse<int> istSigTyp;           // 56
inline ProAchse<int> istBenEing;          // 57
inline ProAchse<int> istInvert;           // 58
inline ProAchse<double> istAufl;          // 59
inline ProAchse<double> offsetMesssys;    // 60
inline ProAchse<int> lastDrEinheit;       // 62
inline ProAchseSatz<int> lastDrSigTyp;    // 63: [axis][drIstGruppe]
inline ProAchseSatz<int> lastDrBenEing;   // 64
inline ProAchseSatz<int> lastDrInvert;    // 65
inline ProAchseSatz<double> lastDrAufl;   // 66
inline ProAchseSatz<double> lastDrOffset; // 67
inline ProAchse<double> lastDrZylV;       // 68
inline ProAchse<int> lastDrMessart;       // 69

// --- Group E: controller sets (72-78), [axis][regParGruppe] ------------------------
inline ProAchseSatz<double> stellVer; // 72
inline ProAchseSatz<double> pAnteil;  // 73
inline ProAchseSatz<double> iZeit;    // 74
inline ProAchseSatz<double> iAnteil;  // 75
inline ProAchseSatz<double> dAnteil;  // 76
inline ProAchseSatz<double> cciZeit;  // 77
inline ProAchseSatz<double> ccGain;   // 78

// --- Group F, G, H: test travel, positioning, drive (81-111) -----------------------
inline ProAchse<double> regBeschl;      // 81
inline ProAchse<double> regVerzoeg;     // 82
inline ProAchse<double> regPos1;        // 83
inline ProAchse<double> regPos2;        // 84
inline ProAchse<double> regGeschw;      // 85
inline ProAchse<double> posFenster;     // 91
inline ProAchse<double> posFensterHyst; // 92
inline ProAchse<double> schlFehl;       // 93
inline ProAchse<int> refArt;            // 94
inline ProAchse<double> samTime;        // 95
inline ProAchse<int> messArt;           // 96
inline ProAchse<int> sysRegSinn;        // 97
inline ProAchse<double> schlFehlGrob;   // 98
inline ProAchse<double> schlFehlVerz;   // 99
inline ProAchse<double> heilv;          // 101
inline ProAchse<double> hschlv;         // 102
inline ProAchse<double> hbesch;         // 103
inline ProAchse<double> abesch;         // 104
inline ProAchse<double> agesch;         // 105
inline ProAchse<double> negWegBegr;     // 106
inline ProAchse<double> posWegBegr;     // 107
inline ProAchse<double> rsuchv;         // 108
inline ProAchse<double> rsaltv;         // 109
inline ProAchse<double> lastDrBegr;     // 111

// --- Group I, K, M, N: checks, digital images, controller on/off --------------------
inline ProAchse<int> cref;        // 121
inline ProAchse<int> cbegr;       // 122
inline ProKarte<Text<32>> digEin; // 131: one character per input
inline ProKarte<Text<32>> digAus; // 151: one character per output
inline ProAchse<int> reglerEin;   // 161

// --- Group O: recording (171-179) -----------------------------------------------------
inline int sigAufzBeaFlag = 0;         // 171
inline ProKanal<int> sigAufzTyp;       // 173: [sigAufzKanal]
inline ProKanal<double> sigAufzAufl;   // 174
inline ProKanal<double> sigAufzOffset; // 175
inline double sigAufzSTime = 0.0;      // 176
inline int trigKanal = 0;              // 177: recording channel 0..5 of the trigger
inline double trigLevel = 0.0;         // 178
inline int trigFlanke = 0;             // 179

// Group P (181-190) is parameter/Profilwerte.h.

// --- Group Q: pressure-controller sets (202-209), [axis][drRegParGruppe] ------------
inline ProAchseSatz<double> drRegBereich;  // 202
inline ProAchseSatz<double> drPVerst;      // 203
inline ProAchseSatz<double> drIZeit;       // 204
inline ProAchseSatz<double> drIFenUnt;     // 205
inline ProAchseSatz<double> drIFenOb;      // 206
inline ProAchseSatz<double> drDVerst;      // 207
inline ProAchseSatz<double> drDZeit;       // 208
inline ProAchseSatz<double> drSollwAufsch; // 209

// --- Direct valve currents and control mode (301-304) -----------------------------------
inline ProAchse<int> stromAsend; // 301
inline ProAchse<int> stromBsend; // 302
inline ProAchse<int> magfrei;    // 303
inline int qm4_control_mode = 0; // 304

// --- Scaling constants of the card (311-325), read before any parameter ------------------
inline double f_sspg = 0.0;                  // 311
inline double f_magnetstrom = 0.0;           // 312
inline double f_schwelle = 0.0;              // 313
inline double f_sollstrom = 0.0;             // 314
inline double f_sollistof = 0.0;             // 315
inline double f_prozent = 0.0;               // 316
inline double f_sollspg = 0.0;               // 317
inline double f_korr_u_i = 0.0;              // 318
inline double f_schliesschwelle = 0.0;       // 319
inline int f_regelzyklus = 0;                // 320
inline double f_s12bit = 0.0;                // 321
inline double f_ana_aufl_int = 0.0;          // 322
inline double f_ana_aufl_int_15_bit = 0.0;   // 323
inline double f_ana_aufl_int_1 = 0.0;        // 324
inline double f_ana_aufl_int_15_bit_1 = 0.0; // 325

inline ProAchse<double> ventIstwert; // 351

// --- Card texts outside the parameter set (331-333) ---------------------------------------
inline ProKarte<Text<15>> kartentyp;      // 331
inline ProKarte<Text<10>> QM4_SW_Version; // 332
inline ProKarte<Text<5>> firmwareVersion; // 333
