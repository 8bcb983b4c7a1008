// The firmware download (menu "DatSWDownLoad"): the service-code gate,
// the choice of the download mode, the check of the Intel-hex file, the
// card and port prepared for the flash loader, the loader run as a
// process of its own, the flash state read back and stored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// 1 after the user confirmed a download with the card on line; cleared by
// the reset form of MENU_DOWNLOAD and whenever the card is found off line.
inline int downloadOnline = 0;

// Seconds the card is given to start its loader before the flash loader runs.
inline double downloadPause = 1.0;

// Kinds of a download.
inline constexpr int DL_ORDINAER = 0; // service mode not active
inline constexpr int DL_SERVICE = 1;  // service mode
inline constexpr int DL_ONLINE = 2;   // service mode with the card kept on line
// Modes: 0 BSL, 1 standard with external wiring, 2 standard; -1 refused.

// reset != 0 only clears downloadOnline and returns -2. Otherwise -1
// refused or cancelled, else the result of DOWNLOAD.
int MENU_DOWNLOAD(int reset);
// Tests the link, works out which modes the card allows and (service
// mode) lets the user choose: the mode, -1 refused or cancelled, -2 the
// selection window refused its arguments. *networkRole := 'O', 'S' or 'M'.
int DOWNLOAD_MODUS(char *networkRole, int kind);
// File choice, check, preparation, the loader, the follow-up: mode when
// the loader reported success, else -1.
int DOWNLOAD(int kind, int mode);
// show != 0 pushes the please-wait note of the flash-state read, 0 pops it.
int MELDUNG_FLASH_STATUS_TEST(int show);

// ---- the flash loader ----------------------------------------------------

inline constexpr int LADER_ERFOLG = 128;
inline constexpr int LADER_ABBRUCH = 132;
// Besides the loader's own codes:
inline constexpr int LADER_FEHLT = -1;       // none configured
inline constexpr int LADER_STARTFEHLER = -2; // configured but it cannot be started
inline constexpr int LADER_HAENGT = -3;      // did not finish in time; stopped
inline constexpr int LADER_ABSTURZ = -4;     // ended by a signal

// The loader: $VEXO_FLASHLOADER, else the first line of
// /etc/vexo/flashloader; "" when none is configured.
std::string FLASH_LADER();
// The loader named by the first line of the file at pfad: only a regular
// file is read, and no more of it than a path can be long; "" otherwise.
std::string FLASH_LADER_AUS(const std::string &pfad);
// Runs the loader with its five arguments as argv (never through a shell)
// and waits, keeping the windows alive, with a Cancel on the progress
// popup (stops the loader: 132). The bar shows the work the loader
// reports as lines "N%" (0..100) on its standard output. Time limit
// $VEXO_FLASHLOADER_ZEIT seconds, else 600. The loader's result: its exit
// status, or a number on the last line of its standard output (codes
// above 255).
int FLASH_LADER_AUFRUFEN(const std::filesystem::path &hexDatei, std::string_view device, std::string_view titel,
                         std::string_view abbruch, int flag);
