// The modem link: Hayes AT commands on the card's serial port until the
// line is connected, the check of a running line, the modem state at
// start-up. The card protocol then runs through the connected line.
#pragma once

#include <string>
#include <string_view>

// Line state `modemVerbindung` lives with the link globals (-1 no modem,
// 0 modem without line, 1 line connected).

// 1 tone dialling, 0 pulse dialling.
inline int tonwahl = 1;
// The number last typed in the modem window.
inline std::string telefonNummer;

// The wait for an answer ends after this many seconds without one
// (the modem's own dial time-out is shorter); the pause after each
// character sent is scaled by the factor (slow modems need it whole).
inline double modemAntwortZeit = 90.0;
inline double modemPausenFaktor = 1.0;
// Silence before "+++": the modem takes it as the escape only after it.
inline double modemSchutzzeit = 1.0;

// The windows' part, filled by the modem window and the shell: a reply
// line appended to a text box, and a line of the main panel's status box.
inline void (*modemZeileAnhaengen)(int panel, int control, std::string_view zeile) = nullptr;
inline int (*modemStatuszeile)(std::string_view text, int stil) = nullptr;

// Sends one AT command and waits for the answer. echoMode 0 shows nothing
// in the window, 1 each reply line, 2 the command and each reply line.
// 0 an answer is in reply (the modem's echo and "RING" are skipped); -1 no
// answer in time (reply: the no-reply text); another value the serial
// write failed with it (reported).
int sendATBefehl(std::string_view cmd, std::string &reply, int echoMode, int panel, int control);
// text begins with anfang, letter case aside: every command and reply of
// the modem is compared so.
bool atBeginntMit(std::string_view text, std::string_view anfang);
// The line is lost: no line (state 0), and the status box says so.
void modemLeitungVerloren();
// The number holds only what a dial string may: digits, blanks and the
// dial modifiers (no ";" or control character that would end the dial
// and start commands of its own).
bool waehlnummerGueltig(std::string_view nummer);
// "Modem: " + text as a status line; an empty text gives the state's text.
void writeModemStatus(std::string_view text, int state);
// The number as dial command: "atd" + "t" or "p" + number, a "w" (wait for
// the dial tone) after the first "0".
void konfigTelNummer(std::string &number, int tone);
// At start-up, from `modemModus`: -1 no modem, 0 present.
int checkModem();
// After a transfer failure: 1 the line is lost (state 0), else 0.
int checkModemError();
// `modemVerbindung`, with the link broken off when there is no line.
int checkKommunikation();
// The modem window; 1 connected, -1 no modem, 0 no line (link broken off).
int openModemWindow();
