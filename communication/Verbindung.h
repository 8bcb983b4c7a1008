// Connecting to a card: the short link test with its baud-rate scan, the
// identification of the card (type, version, communication level,
// hardware configuration, flash state), the directly wired card's own
// network ID, and the flash check after a firmware download.
#pragma once

// Modes of KOMMUNIKATION_TEST.
inline constexpr int TEST_NUR_VERBINDUNG = 0; // link test only, then break off (port closed)
inline constexpr int TEST_OHNE_NETZ = 2;      // open the port, scan the rates, identify
inline constexpr int TEST_NACH_DOWNLOAD = 3;  // as 2; an invalid configuration is not shown
inline constexpr int TEST_IM_NETZ = 4;        // over a connected network: the port stays as it is

// Results of KOMMUNIKATION_TEST.
inline constexpr int KARTE_BEREIT = 0;           // identified and on line
inline constexpr int KEINE_VERBINDUNG = 1;       // no link, a read failed, or the card went off line
inline constexpr int NICHT_WIEDERHOLT = 2;       // no answer and the user declined to retry
inline constexpr int VERSION_UNBEKANNT = 3;      // the software version cannot be served
inline constexpr int HWKONFIG_UNGUELTIG = 4;     // the hardware configuration is invalid
inline constexpr int FLASH_UNVOLLSTAENDIG_1 = 5; // flash state not "success", character 11 '1'
inline constexpr int FLASH_UNVOLLSTAENDIG_2 = 6; // the same with '2'
inline constexpr int KEIN_MASTER = 7;            // looked like a network master but is not one
inline constexpr int NETZADRESSE_FALSCH = 8; // network address error or invalid ID or axis of the wired card

// Tests the link to the card of slot `QM4_nummer` and identifies it.
// showFlashMessage shows the message about an incompletely programmed card.
int KOMMUNIKATION_TEST(int mode, int showFlashMessage);

// The short link test: MC_OFF as probe; with scan a time-out tries the
// next of 4800, 9600, 19200 baud (three changes at most, then the start
// rate again). 0 answered (`baudrate` the working rate), -99 no answer,
// another error code otherwise (`baudrate` as before).
int KOMM_KURZ_TEST(int scan);

// Asks the directly wired card for its network ID and axis. 0 done (also
// after a link failure that broke the card off), 1 not readable, -1 ID
// outside 0..15, -2 axis outside 0..1. In network operation the card and
// axis found become current and selected.
int SELECT_QM4_DIRECT(int showMessages);

// 2 "success", 1 "download", 0 "invalid", -1 another text, -2 no contact
// or not readable.
int FLASH_STATUS_TEST();

// Selects the wired card with messages, then the previous network axis
// again; 1 when either failed.
int NETZ_KURZ_TEST();
