// One row of a recording from the card into the recording memory.
#include "analysis/Aufzpuffer.h"
#include "communication/Befehle.h"
#include "communication/DatenblockIntern.h"
#include "communication/Datenbloecke.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "communication/Statusabfrage.h"
#include "parameter/Datum.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Trace.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{

constexpr int AUFZ_STATUS_FERTIG = 3;

// What the card sent for one row: the row index (value 0, after 0x34),
// the channels and the status words behind them.
struct Zeile {
    std::array<int, ANZ_WERTE> roh{};
    bool mitIndex = false;
    int kanaele = 0;
    bool mitNetz = false;
    bool mitKarte = false;
    // Position of the last value expected in the row. With 2 channels and both status words it is
    // 4: channels in 1 and 2, network status in 3, card status in 4.
    int letzter() const { return kanaele + (mitNetz ? 1 : 0) + (mitKarte ? 1 : 0); }
};

// Zeile is a complete row, Daten the card's '$' mark, Voll its '!' mark; Fehler makes the caller
// start another attempt.
enum class Ende { Zeile, Daten, Voll, Fehler };

// Values of one attempt; value 1 of a call without request is in wert already.
Ende zeileLesen(Zeile &z, bool ersterGeholt)
{
    for (int i = z.mitIndex ? 0 : 1; i <= z.letzter(); ++i) {
        if (!(i == 1 && ersterGeholt) && !datenblock::holen(i))
            return Ende::Fehler;
        const std::string_view text = wert[i];
        // The marks are tested before the number conversion, so that one standing in place of the
        // index or a channel ends the call instead of costing an attempt.
        if (i <= z.kanaele && (datenblock::markiert(text, '$') || datenblock::markiert(text, '!'))) {
            datenblock::holen(i + 1); // the card closes its mark with one more text
            return datenblock::markiert(text, '$') ? Ende::Daten : Ende::Voll;
        }
        if (!datenblock::zahl(text, z.roh[i]))
            return Ende::Fehler;
        // The index becomes the row written in the recording memory, so one outside
        // 0..AUFZ_ZEILEN-1 fails the attempt.
        if (i == 0 && (z.roh[0] < 0 || z.roh[0] >= AUFZ_ZEILEN))
            return Ende::Fehler;
    }
    return Ende::Zeile;
}

void speicherVollSpur()
{
    if (!testAusgabeAufz)
        return;
    TracePrint("\n--> SPEICHER QM4/QM5 VOLL/ABBRUCH");
}

// Stores the row; false when the recording memory is full (the row is
// dropped rather than written over the last one).
bool zeileSpeichern(const Zeile &z, std::span<const double> scale, std::span<const double> offset)
{
    // An index past the end is set back to the last row, which leaves it valid for whoever reads
    // it next.
    if (aufzLeseIndex < 0 || aufzLeseIndex >= AUFZ_ZEILEN) {
        aufzLeseIndex = AUFZ_ZEILEN - 1;
        return false;
    }
    // Raw value 0 is the row index, so channel i is found at i + 1.
    for (int i = 0; i < z.kanaele; ++i)
        aufzPuffer[aufzLeseIndex][i] = z.roh[i + 1] * scale[i] + offset[i];
    return true;
}

// The status words behind the channels; false on a network status.
bool statusWorte(const Zeile &z)
{
    if (z.mitNetz) {
        const int netz = z.roh[z.kanaele + 1];
        if (netz != 0) {
            data_netzstatus = netz;
            NETZWERK_FEHLER(1);
            return false;
        }
    }
    if (z.mitKarte) {
        data_qm4status = z.roh[z.letzter()];
        // The status line is redrawn when the card's status differs from the last one known, not
        // for each row.
        if (data_qm4status != qm4_status) {
            qm4_status = data_qm4status;
            linkHaken.statusAnzeige(3);
        }
    }
    return true;
}

void startZeit()
{
    std::string datum;
    std::string zeit;
    DATE_TIME(datum, zeit);
    aufzDatum = datum;
    aufzZeit = zeit;
}

} // namespace

int AUFZ_DATA_LESEN(int channels, std::span<const double> scale, std::span<const double> offset, int request)
{
    Zeile z;
    // The channel count is held to what both vectors and a row of the memory can take, as
    // zeileSpeichern indexes them unchecked.
    z.kanaele = std::clamp(
        channels, 0,
        static_cast<int>(std::min({scale.size(), offset.size(), static_cast<std::size_t>(AUFZ_SPALTEN)})));
    if (slotGueltig()) {
        z.mitNetz = hwKonfig[QM4_nummer][12] == '1' || hwKonfig[QM4_nummer][12] == '2';
        // versionNr holds '0' plus the version number, so ';' stands for 11: from there on the row
        // ends with a card status word.
        z.mitKarte = versionNr[QM4_nummer] >= ';';
    }
    for (int versuch = 0; versuch < datenblock::BLOCK_VERSUCHE; ++versuch) {
        if (versuch > 0)
            datenblock::neuerVersuch();
        // A retry asks for the row anew even if the caller did not, and the answer to such a
        // request starts with the row index.
        z.mitIndex = request || versuch > 0;
        bool ersterGeholt = false;
        if (z.mitIndex) {
            datenblock::anfordern(BLOCK_AUFZ_START);
        } else {
            // Without a request the row may not have arrived yet: 0 returns at once, 1 means value
            // 1 is already in wert, and another result goes on to a retry with a request.
            const int r = EING_PUFFER_LESEN(1, 0);
            if (r == 0)
                return BLOCK_NICHTS;
            ersterGeholt = r == 1;
            if (!ersterGeholt)
                continue;
        }
        switch (zeileLesen(z, ersterGeholt)) {
        case Ende::Fehler:
            continue;
        case Ende::Voll:
            aufzStatus = AUFZ_STATUS_FERTIG;
            speicherVollSpur();
            return BLOCK_SPEICHER_VOLL;
        case Ende::Daten:
            // Here the next row is asked for at once, so that the following call without request
            // finds an answer coming. A call with request leaves the asking to the next such call.
            if (!request)
                datenblock::anfordern(BLOCK_AUFZ_NAECHSTE);
            return BLOCK_ENDE;
        case Ende::Zeile:
            break;
        }
        // The card's own index takes over from the local count, so after a retry the row still
        // lands where it belongs.
        if (z.mitIndex)
            aufzLeseIndex = z.roh[0];
        const bool gespeichert = zeileSpeichern(z, scale, offset);
        // The status words are evaluated even for a row that was dropped, and a network status
        // outranks a full memory in the result.
        if (!statusWorte(z))
            return BLOCK_NETZFEHLER;
        if (!gespeichert)
            return BLOCK_PUFFER_VOLL;
        // Must precede the increment: the date and time belong to the storing of row 0.
        if (aufzLeseIndex == 0)
            startZeit();
        // Index and request move on together, and only after a stored row; the error returns above
        // leave both as they are.
        ++aufzLeseIndex;
        datenblock::anfordern(BLOCK_AUFZ_NAECHSTE);
        return BLOCK_GELESEN;
    }
    return BLOCK_FEHLER;
}
