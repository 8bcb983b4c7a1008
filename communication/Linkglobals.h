// Process-wide state of the serial link: the port and its settings, the
// time-out of every exchange, the modem and network connection and which
// cards are on line.
#pragma once

#include <array>
#include <string_view>

// `onlineFlag` lives with the other per-slot card records.
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"

// -1 no modem, 0 modem present without a line, 1 line connected.
inline int modemVerbindung = -1;

// Serial port 1..8 ("COM1".."COM8"; the device is VEXO_COM<n> or /dev/ttyS<n-1>).
inline int comPort = 1;
inline constexpr std::array<std::string_view, 8> comPortNamen = {"COM1", "COM2", "COM3", "COM4",
                                                                 "COM5", "COM6", "COM7", "COM8"};
// 4800, 9600 or 19200.
inline int baudrate = 9600;
// Seconds every exchange waits for the card: 20.0 at start, 1.0 in normal
// use; whoever raises it sets 1.0 again when done.
inline double kommTimeout = 20.0;

// Results of the transfer layer besides 0 (success) and the serial
// layer's negative codes (-3 port not open, -99 time-out...).
inline constexpr int KOMM_FEHLER_ECHO = 1;       // no echo, wrong echo or no reply after all tries
inline constexpr int KOMM_FEHLER_MODEM = 2;      // wrong check value, or the modem line lost
inline constexpr int KOMM_FEHLER_OFFLINE = -200; // the addressed card is off line: nothing was sent
inline constexpr int KOMM_FEHLER_WERT = -201;    // a value does not fit its text on the wire: not sent

// The card slot and axis last selected on the link (parameters 21 and 22);
// -1 none yet.
inline int gewaehlteKarte = -1;
inline int gewaehlteAchse = -1;

// `netzBetrieb` and `netzOnline` live with the network axis numbering.

// '1' the slot's parameters are to be read again before the
// controller-type dialog, else '0'.
inline std::array<char, 16> datNeuLesen = [] {
    std::array<char, 16> a{};
    a.fill('0');
    return a;
}();
