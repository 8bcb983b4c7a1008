// Messages of communication failures, the serial library's error texts,
// the firmware loader's result texts and the digital-input trace.
#pragma once

#include <string>
#include <string_view>

// The message of kind and code in language (German when out of range),
// without showing it. kind 0 unspecified, 1 port cannot be opened (code
// 0, 1 invalid port, other codes with the library text), 3 library error
// (with its text), 4 link failures (0 check RS232, 2 modem line lost when
// a modem is present, 3 wrong ID or axis number, else check the card).
// Any other kind gives the unspecified text.
std::string KOMM_FEHLERTEXT_BILDEN(int kind, int code, int language);
// Shows that message as an error in `sprache`; the window's result. Kind 1
// adds what the last failed open of the port ran into (device, reason, fix).
int KOMMUNIKATION_FEHLERTEXT(int kind, int code);

// A port that cannot be opened: kind 1 shows the port-open text (the
// library code is not shown); the window's result, -1 for another kind.
int SCHNITTSTELLEN_FEHLERMELDUNG(int kind, int code);

// The message for an error result of the transfer layer, empty when that
// result is shown as nothing (0 and positive values other than 1..3);
// KOMM_FEHLER_OFFLINE says that the card is off line and nothing was sent.
std::string KOMMUNIKATION_FEHLERMELDUNG_TEXT(int error, int language);
// Shows it; the window's result, -1 when nothing was shown.
int KOMMUNIKATION_FEHLERMELDUNG(int error);

// English text of a serial library error code.
std::string_view ERROR_TEXT(int code);
inline void ERROR_TEXT(std::string &out, int code)
{
    out = ERROR_TEXT(code);
}

// Text of a firmware-loader result code in language.
std::string_view SW_DOWNLOAD_ERROR_TEXT(int code, int language);
// The same in `sprache`.
void SW_DOWNLOAD_ERROR_TEXT(std::string &out, int code);

// German lines naming each digital input of the first 18 characters of
// digEin in its state ('0', '1', '2' free): part 0 all, 1..4 one section.
// 0, or -1 for a part outside 0..4 or a character outside '0'..'2'.
int DIGITALE_EINGAENGE_ZEILEN(std::string &lines, std::string_view digEin, int part);
// Prints those lines to stdout while `testAusgabe` is set; 0 without the
// trace, else the result above.
int TEXT_DIGITALE_EINGAENGE(std::string_view digEin, int part);
