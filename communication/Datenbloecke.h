// The data blocks of the measured-value mode: after one request byte (no
// echo) the card sends a run of value texts, mostly compact numbers. The
// transfer is opened with DATEN_EINLESEN(3, 20, 1, 0xE0) and closed with
// DATEN_EINLESEN(2, 0, 0, 0). After a block is read its request is sent
// again, so that the card has the next one ready for the next call.
//
// request non-zero sends the request byte first; a failed attempt is
// repeated once after 1 s and a flush, with the request.
#pragma once

#include <span>
#include <string>

// Results of the block readers.
inline constexpr int BLOCK_NICHTS = 0;        // recording: no row queued yet (calls without request)
inline constexpr int BLOCK_ENDE = 1;          // end of data ('$')
inline constexpr int BLOCK_SPEICHER_VOLL = 2; // recording: card memory full or recording aborted ('!')
inline constexpr int BLOCK_FEHLER = 3;        // two failed attempts
inline constexpr int BLOCK_GELESEN = 4;
inline constexpr int BLOCK_PUFFER_VOLL = 5; // recording: the PC's 1000 rows are full
inline constexpr int BLOCK_NETZFEHLER = 6;  // recording: the card reported a network status

// One recording row (0x34 with its row index, else 0x33) into
// aufzPuffer[aufzLeseIndex]: channels values, each raw * scale[i] +
// offset[i], then the network status (card with a network role) and the
// card status (version class ';' and up). Without request nothing is
// waited for: BLOCK_NICHTS when no answer is queued.
int AUFZ_DATA_LESEN(int channels, std::span<const double> scale, std::span<const double> offset, int request);

// count analysis values (0x35) into values[i] = raw * scale[i]; a text
// queued after them fails the attempt.
int ANALYSE_DATA_LESEN(std::span<double> values, int request, int count, std::span<const double> scale);
// count fieldbus process data (0x36) into values[i] = raw * scale[i].
int BUSPZD_DATA_LESEN(std::span<double> values, int request, int count, std::span<const double> scale);
// count fieldbus state texts (0x37), the first 17 characters of each.
int BUSZUSTAND_DATA_LESEN(std::span<std::string> texts, int request, int count);
// count network synchronism values (0x39). The request call learns which
// are present (kinds[i] '1', a "$" answer '0') and stores no value; later
// calls must find the same ones and store values[i] of those present.
int NETZ_GLEICHL_DATEN_LESEN(std::span<int> values, std::span<char> kinds, int count, int request);
