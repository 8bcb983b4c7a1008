// The measured values of the current card as last read, each scaled by
// the card's constants on arrival, and the status words it reported. The
// link fills them (communication/Messwerte.h); the live windows show them.
#pragma once

#include "parameter/Textwert.h"

#include <array>

// Per axis of the current card (index nrAktiveAchse, or a fixed axis).
inline double data_vcc = 0.0; // supply voltage
inline std::array<double, 2> data_sollpos{};
inline std::array<double, 2> data_istpos{};
inline std::array<double, 2> data_regdiff{};
inline std::array<double, 2> data_anaein{}; // analog input or load pressure
inline std::array<double, 2> data_maga{};   // solenoid A current
inline std::array<double, 2> data_magb{};   // solenoid B current
inline std::array<double, 2> data_anaaus{}; // analog output
// One '0'/'1' per digital input and output of the card.
inline Text<32> data_digein;
inline Text<32> data_digaus;
inline int data_seqterm = 0; // profile sequence terminated
// The status words as last read: network (0 none) and card.
inline int data_netzstatus = 0;
inline int data_qm4status = 0;
// The card status word last shown in the status line.
inline int qm4_status = 0;
// The card's next diagnosis code (slot 1 with 0xE1); -1 no further message.
inline int diag_code = 0;
