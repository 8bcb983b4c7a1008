// The byte protocol with the card on the port `comPort`: command bytes
// with echo and retries, read and write frames of value texts (`wert`),
// block requests, and the resynchronisation after a failure.
//
// A transfer: STEUER_BEFEHLE(MC_ON, 0), one or more frames, then
// STEUER_BEFEHLE(MC_OFF, 0). A failed step is resynchronised once with
// FEHLER_ROUTINE(0, 1) and repeated; a second failure is reported with
// KOMMUNIKATION_FEHLERMELDUNG and ends in KOMM_ABBRUCH_WAHL.
//
// Results: 0 success, KOMM_FEHLER_ECHO (1) no or wrong echo or reply,
// KOMM_FEHLER_MODEM (2), KOMM_FEHLER_OFFLINE, or the serial layer's
// negative code. The last one is also left in ComLastError().
#pragma once

#include <span>

// Port handling: 0 close, 1 open unless open, 2 close and open again, 3
// flush both queues, 4 open (result ignored). While a modem line is up
// everything but 4 only flushes. The result of the call that ends it, or 0.
int OPEN_COM(int how);
// Empties a non-empty input queue; the bytes that were queued, or a negative code.
int DELETE_COM_IN(int port);

// One command byte with echo (three tries, 0.25 s apart); stopOnFail gives
// up at the first failure. 0xA2 and 0xA3 keep the transfer phase.
int STEUER_BEFEHLE(int cmd, int stopOnFail);
// The measured-value command 0xE0 or 0xE1 with echo.
int DATEN_BEFEHLE(int cmd);

// Read frame of the positions i = 1..count with sel[i] not negative (byte
// code 0x1F + i) into wert[i]; sel[0] is not used.
int GRUPPE_TO_PC(int cmd, std::span<const signed char> sel, int count);
// Read frame of count consecutive values from byte code firstByte; value b
// goes to wert[b - 0x1F].
int PARATOPC_BEFEHLE(int cmd, int firstByte, int count);

// Write element kinds of SEND_BYTES.
inline constexpr int SB_BLOCK = -1; // block request: written, no echo
inline constexpr int SB_BEFEHL = 0; // command byte, echoed
inline constexpr int SB_MARKE = 1;  // marker or byte code and TAB, echoed
inline constexpr int SB_WERT = 3;   // item is a wert index: its text and TAB, echoed
// One element of a write frame or one block request; 0 or the error.
// KOMM_FEHLER_OFFLINE when the current card is off line: nothing is sent.
int SEND_BYTES(int item, int kind);
// Write frame of count consecutive values from byte code firstByte, texts wert[b - 0x1F].
int PARATOMC_BEFEHLE(int cmd, int firstByte, int count);
// Write frame of the positions j = 1..count with sel[j] non-zero, texts
// wert[j]; 0 without sending when none is selected.
int GRUPPE_TO_MC(int cmd, std::span<const int> sel, int count);

// Resynchronisation: reopens the port, breaks any frame (0xA8) and brings
// the card back to idle (0xA0, 0xF0 answered 0x11, 0xF2). withNotes shows
// the please-wait note, and 1 also reports a failure. 0 or the error; 0
// also when a pending network change hands over to the network poll.
int FEHLER_ROUTINE(int unused, int withNotes);

// MC_OFF probes, one a second, after a firmware download: 0 when anything
// came back, -99 after seconds, or the serial layer's code.
int MC_OFF_SENDEN(double seconds);

// One block text into wert[index]: 1 read, 0 nothing queued (wait 0), -1
// time-out, TAB missing or text longer than 29 characters (wert[index]
// stays empty), or the serial layer's negative code.
int EING_PUFFER_LESEN(int index, int wait);

// Unused entries of the protocol: the last error, nothing else.
int STATUS_BEFEHLE(int, int);
int DIAG_BEFEHLE(int, int);
