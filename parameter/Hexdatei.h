// Firmware files (Intel hex, "*.h86"): the start address of the firmware
// and the check of a whole file before it may go to a card. Pure: no
// windows, no card.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Results of READ_H86_START_ADRESSE besides the address itself (>= 0).
inline constexpr int H86_NICHT_OFFEN = -1;      // no file that can be opened (or a read error)
inline constexpr int H86_KEIN_HEX = -2;         // no Intel-hex records, or the file ends early
inline constexpr int H86_FEHLERHAFT = -3;       // the first two records are damaged
inline constexpr int H86_ADRESSE_ZU_GROSS = -4; // the address does not fit below 2^31

// Start address from the first two records: an extended segment (02) or
// linear (04) address record, then any record whose load address is added
// to that base. Nothing else of the file is read.
int READ_H86_START_ADRESSE(const std::filesystem::path &pfad);

// Result codes of the check, the same numbers the flash loader reports.
inline constexpr int HEX_OK = 0;
inline constexpr int HEX_NICHT_GEFUNDEN = 129;
inline constexpr int HEX_UNGUELTIG = 134;  // no end record, records after it, or no data
inline constexpr int HEX_LESEFEHLER = 135;
inline constexpr int HEX_KEIN_DOPPELPUNKT = 2000;
inline constexpr int HEX_ZU_KURZ = 2001;
inline constexpr int HEX_FALSCHES_ZEICHEN = 2002;
inline constexpr int HEX_UNBEKANNTER_TYP = 2003;
inline constexpr int HEX_LINEAR_LAENGE = 2004;   // type 04 (and 05) not two (four) data bytes
inline constexpr int HEX_SEGMENT_LAENGE = 2005;  // type 02 (and 03) not two (four) data bytes
inline constexpr int HEX_ZU_VIELE_DATEN = 2006;  // more than 255 bytes cannot be counted
inline constexpr int HEX_DATEN_LAENGE = 2007;    // the byte count does not match the record
inline constexpr int HEX_PRUEFSUMME = 2008;
inline constexpr int HEX_ENDE_LAENGE = 2009;     // end record with data
inline constexpr int HEX_UEBER_24_BIT = 2023;    // data beyond the card's 24-bit address space

// Besides the loader's codes: the file was not checked.
inline constexpr int HEX_ZU_GROSS = -1;    // larger than any card's memory can take
inline constexpr int HEX_ABGEBROCHEN = -2; // the user stopped the check

// The largest file the check reads: every address below 2^24 written once
// in the format's most wasteful form, one data byte per record (":01",
// address, type, byte, checksum: 13 characters, 15 with CR LF), an
// extended address record for each 64 KiB (256 of 17 characters) and the
// end record. No file a card's memory can take is larger (240 MiB).
inline constexpr std::uint64_t HEX_DATEI_MAX = (std::uint64_t{1} << 24) * 15 + 256 * 17 + 13;

// Where the check stopped: the code above and the line (from 1; 0 for the
// whole file).
struct HexBefund {
    int code = HEX_OK;
    int zeile = 0;
};

// The check of a text given in pieces of any size as it is read; the
// same verdict as for the whole text at once.
class HexPruefung
{
  public:
    // The next piece; false once a damage is found (the rest is not needed).
    bool weiter(std::string_view stueck);
    // The verdict, after the last piece.
    HexBefund schluss();

    struct Stand {
        std::uint64_t basis = 0;
        bool ende = false;
        bool daten = false;
        std::array<std::uint8_t, 260> bytes{};
    };

  private:
    void anhaengen(std::string_view stueck);
    void zeileFertig();

    Stand p_;
    HexBefund befund_;
    int nr_ = 0;
    std::string zeile_;  // the current line's first characters
    std::string anfang_; // the first two lines, for the start address
    bool lang_ = false;  // longer than what is kept of it
    bool crOffen_ = false;
    bool restNichtLeer_ = false;
    bool restNichtWeiss_ = false;
    int leerNr_ = 0; // a blank line that stands unless only blank lines follow
    int leerCode_ = HEX_OK;
};

// Checks every record of the text: leading colon, hex digits, length,
// byte count, checksum, record type, extended address records, addresses
// below 2^24, one end record at the end, a readable start address.
HexBefund HEX_TEXT_PRUEFEN(std::string_view text);
// Told of the bytes read so far and the file's size; false stops the check.
using HexFortschritt = std::function<bool(std::uint64_t gelesen, std::uint64_t gesamt)>;
// The same for a file (129 missing, 135 unreadable or no regular file),
// read block by block; a file larger than HEX_DATEI_MAX is refused unread.
HexBefund HEX_DATEI_PRUEFEN(const std::filesystem::path &pfad, const HexFortschritt &fortschritt = {});
// Whether the file is larger than HEX_DATEI_MAX (false when it cannot be told).
bool HEX_DATEI_ZU_GROSS(const std::filesystem::path &pfad);
