// The analysis, fieldbus and synchronism blocks: one reading frame, and
// what each block makes of its texts.
#include "communication/Datenbloecke.h"

#include "communication/Befehle.h"
#include "communication/DatenblockIntern.h"
#include "communication/Kompaktzahl.h"
#include "communication/Linkglobals.h"
#include "communication/Sendetext.h"
#include "communication/Serhand.h"
#include "parameter/Texte.h"
#include "parameter/Wertpuffer.h"
#include "platform/ComPort.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <array>
#include <functional>

namespace datenblock
{

namespace
{
// Reads blocks of value texts that the card sends after one request byte. blockLesen holds the
// common frame: request, fetch the texts one by one into wert, let a callback judge each, retry
// once, and request the following block. The public readers supply the callback and convert the
// texts after the whole block was good, so a failed read leaves the caller's values as they were.
// Calls depend on each other, since a call without request takes the answer to the request its
// predecessor sent.
constexpr double SPUR_PAUSE = 0.5; // per value while the data trace is on
} // namespace

void anfordern(int byte)
{
    SEND_BYTES(byte, SB_BLOCK);
    if (testAusgabeData) {
        TracePrintf("\nBefehl = 0x{:X}", byte);
    }
}

void neuerVersuch()
{
    // Waits first and flushes second, so that late bytes of the failed attempt are thrown away
    // too.
    Delay(1.0);
    OPEN_COM(3);
}

bool holen(int index)
{
    // Slows the reading down to two values a second while the data trace is on.
    if (testAusgabeData)
        Delay(SPUR_PAUSE);
    return EING_PUFFER_LESEN(index, 1) == 1;
}

bool zahl(std::string_view text, int &roh)
{
    // A number without a sign is refused, so "+12" can pass where "12" cannot.
    return !text.empty() && (text[0] == '+' || text[0] == '-') && KOMPAKT_ZAHL_LESEN(text, roh);
}

bool markiert(std::string_view text, char c)
{
    return !text.empty() && text[0] == c;
}

int anzahl(int count, std::size_t a, std::size_t b)
{
    // Texts are counted from 1 in wert, which leaves room for ANZ_WERTE - 1 of them. A count of 10
    // with targets of 8 and 12 is cut to 8 at most, and a negative count becomes 0.
    const std::size_t platz = std::min({a, b, static_cast<std::size_t>(ANZ_WERTE - 1)});
    return std::clamp(count, 0, static_cast<int>(platz));
}

} // namespace datenblock

namespace
{

using Nehmen = std::function<datenblock::Wert(int index, std::string_view text)>;

// Up to two attempts at values 1..count of block byte; take judges each
// text. Afterwards the next block is requested (on an early end only for
// a call without request: the caller asks afresh).
int blockLesen(int byte, int request, int count, const Nehmen &take, bool nichtsDanach)
{
    for (int versuch = 0; versuch < datenblock::BLOCK_VERSUCHE; ++versuch) {
        if (versuch > 0)
            datenblock::neuerVersuch();
        // The first attempt may rely on the request sent by the call before; a retry cannot,
        // because the flush discarded whatever was queued.
        if (request || versuch > 0)
            datenblock::anfordern(byte);
        datenblock::Wert w = datenblock::Wert::Gut;
        // Stops at the first text that is missing or not good, so the callback sees the texts in
        // order without gaps.
        for (int i = 1; i <= count && w == datenblock::Wert::Gut; ++i)
            w = datenblock::holen(i) ? take(i, wert[i]) : datenblock::Wert::Fehler;
        // Bytes still queued mean the block was longer than expected, and the values may be
        // shifted.
        if (w == datenblock::Wert::Gut && nichtsDanach && linkPort().GetInQLen(comPort) != 0)
            w = datenblock::Wert::Fehler;
        // End of data is a valid answer and is not tried again.
        if (w == datenblock::Wert::Ende) {
            if (!request)
                datenblock::anfordern(byte);
            return BLOCK_ENDE;
        }
        if (w == datenblock::Wert::Gut) {
            // Asks ahead, so that the answer can arrive while the caller works on this block.
            datenblock::anfordern(byte);
            return BLOCK_GELESEN;
        }
    }
    return BLOCK_FEHLER;
}

// A block of numbers, each raw * scale[i].
int zahlenBlock(int byte, std::span<double> values, int request, int count, std::span<const double> scale,
                bool nichtsDanach)
{
    count = datenblock::anzahl(count, values.size(), scale.size());
    // Raw numbers are gathered here first, so a retry overwrites them and values stays untouched
    // until the block is complete.
    std::array<int, ANZ_WERTE> roh{};
    const int r = blockLesen(
        byte, request, count,
        [&roh](int i, std::string_view text) {
            if (datenblock::markiert(text, '$'))
                return datenblock::Wert::Ende;
            return datenblock::zahl(text, roh[i]) ? datenblock::Wert::Gut : datenblock::Wert::Fehler;
        },
        nichtsDanach);
    // Shifts from texts counted from 1 to values counted from 0: text 1 with raw 125 and scale 0.1
    // gives values[0] = 12.5.
    if (r == BLOCK_GELESEN)
        for (int i = 0; i < count; ++i)
            values[i] = roh[i + 1] * scale[i];
    return r;
}

} // namespace

int ANALYSE_DATA_LESEN(std::span<double> values, int request, int count, std::span<const double> scale)
{
    return zahlenBlock(BLOCK_ANALYSE, values, request, count, scale, true);
}

int BUSPZD_DATA_LESEN(std::span<double> values, int request, int count, std::span<const double> scale)
{
    return zahlenBlock(BLOCK_BUS_PZD, values, request, count, scale, false);
}

int BUSZUSTAND_DATA_LESEN(std::span<std::string> texts, int request, int count)
{
    constexpr std::size_t ZUSTAND_LAENGE = 17;
    count = datenblock::anzahl(count, texts.size(), texts.size());
    // Every text that arrives is accepted, '$' included, so this reader never returns BLOCK_ENDE.
    const int r = blockLesen(
        BLOCK_BUS_ZUSTAND, request, count, [](int, std::string_view) { return datenblock::Wert::Gut; },
        false);
    // Cut before conversion, so the limit of 17 counts the characters as the card sent them.
    if (r == BLOCK_GELESEN)
        for (int i = 0; i < count; ++i)
            texts[i] = EMPFANGSTEXT(wert[i + 1].substr(0, ZUSTAND_LAENGE));
    return r;
}

int NETZ_GLEICHL_DATEN_LESEN(std::span<int> values, std::span<char> kinds, int count, int request)
{
    count = datenblock::anzahl(count, values.size(), kinds.size());
    // Gives a defined '1' to entries that a failed attempt does not reach.
    if (request)
        std::fill_n(kinds.begin(), count, '1');
    std::array<int, ANZ_WERTE> roh{};
    const int r = blockLesen(
        BLOCK_GLEICHLAUF, request, count,
        [&](int i, std::string_view text) {
            char &art = kinds[i - 1];
            const bool fehlt = datenblock::markiert(text, '$');
            // The request call learns the pattern: '$' marks a value as absent and is good, while
            // any other text must still be a number.
            if (request) {
                art = fehlt ? '0' : '1';
                return fehlt || datenblock::zahl(text, roh[i]) ? datenblock::Wert::Gut
                                                               : datenblock::Wert::Fehler;
            }
            // Later calls hold the pattern fixed. If kinds[2] is '0' and text 3 brings a number,
            // the attempt fails. The retry sends a request but checks against the same pattern, as
            // request itself is still 0.
            if (fehlt)
                return art == '0' ? datenblock::Wert::Gut : datenblock::Wert::Fehler;
            return art == '1' && datenblock::zahl(text, roh[i]) ? datenblock::Wert::Gut
                                                                : datenblock::Wert::Fehler;
        },
        false);
    // Absent values keep what the caller had in them.
    if (r == BLOCK_GELESEN && !request)
        for (int i = 0; i < count; ++i)
            if (kinds[i] == '1')
                values[i] = roh[i + 1];
    return r;
}
