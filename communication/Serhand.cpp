// Command bytes, measured-value commands and read frames of the byte protocol.
#include "communication/Serhand.h"

#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Nachabbruch.h"
#include "communication/Sendetext.h"
#include "communication/SerhandIntern.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace serhand
{

namespace
{
// Bytes passed over while an echo is awaited.
constexpr int MAX_VORLAUF = 4;
// The port's time-out as last handed to it (the layer starts with 5 s).
double portZeit = 5.0;

// How long an echo may trail a byte that came before it: the card sends
// both in one answer, so a few byte times and the scheduling of the line.
double nachlaufZeit()
{
    const double byteZeit = baudrate > 0 ? 10.0 / baudrate : 0.0;
    return std::min(portZeit, 0.05 + 3 * byteZeit);
}

// The breaks of the waits the link has seen.
unsigned long brueche = 0;

// After the user broke a wait off, the card may be left inside a frame and
// still owe the answer the link stopped waiting for: the command that opens
// or closes a transfer next breaks the frame first (no echo). True when it did.
bool rahmenBrechen(int cmd)
{
    if ((cmd != MC_ON && cmd != MC_OFF) || WaitsBroken() || WaitBreaks() == brueche)
        return false;
    brueche = WaitBreaks();
    linkPort().ComWrtByte(comPort, RESYNC_ABBRUCH);
    return true;
}

// The echo of byte past whatever the card still sends before it (the
// answer it owed), within the time-out.
int echoNachAltlast(int byte)
{
    const double ende = SteadySeconds() + portZeit;
    int vorher = -1;
    int b = linkPort().ComRdByte(comPort);
    while (b >= 0 && b != byte && SteadySeconds() < ende) {
        vorher = b;
        b = linkPort().ComRdByte(comPort);
    }
    // A status change the card announces comes just before the echo.
    if (b == byte && vorher >= 0)
        STATUS_PRAEFIX_MERKEN(vorher);
    return b;
}

} // namespace

void zeitSetzen(double seconds)
{
    portZeit = seconds;
    linkPort().SetComTime(comPort, seconds);
}

int echoErwarten(int byte, bool praefix)
{
    int b = linkPort().ComRdByte(comPort);
    if (b >= 0 && praefix && STATUS_PRAEFIX_MERKEN(b))
        b = linkPort().ComRdByte(comPort);
    if (b < 0 || b == byte)
        return b;
    const int erstes = b;
    linkPort().SetComTime(comPort, nachlaufZeit());
    for (int i = 0; i < MAX_VORLAUF && b != byte; ++i)
        if ((b = linkPort().ComRdByte(comPort)) < 0)
            break;
    linkPort().SetComTime(comPort, portZeit);
    if (b == byte)
        return b;
    // An answer came: a wrong echo, not a time-out (a failed device stays failed).
    SetComLastError(b < 0 && b != COM_ERR_TIMEOUT ? b : 0);
    return erstes;
}

bool mitAntwort(int byte, int antwort, bool praefix)
{
    for (int i = 0; i < VERSUCHE; ++i)
        if (linkPort().ComWrtByte(comPort, byte) == 1 && echoErwarten(antwort, praefix) == antwort)
            return true;
    return false;
}

int fehlerEins()
{
    if (ComLastError() == 0)
        SetComLastError(KOMM_FEHLER_ECHO);
    return ComLastError();
}

TextErgebnis textLesen(std::string &text)
{
    text.clear();
    int b = linkPort().ComRdByte(comPort);
    if (b == COM_ERR_TIMEOUT)
        return TextErgebnis::Nichts;
    if (b < 0)
        return TextErgebnis::Fehler;
    if (b == TEXT_ENDE)
        return TextErgebnis::Gelesen;
    text.push_back(static_cast<char>(b));
    // One character more than a value may have shows an overlong text.
    std::string rest;
    linkPort().ComRdTerm(comPort, rest, static_cast<int>(WERT_MAX), TEXT_ENDE);
    text += rest;
    if (ComLastError() == COM_ERR_TIMEOUT)
        return TextErgebnis::Unvollstaendig;
    if (ComLastError() < 0)
        return TextErgebnis::Fehler;
    return text.size() > WERT_MAX ? TextErgebnis::Ueberlang : TextErgebnis::Gelesen;
}

bool karteOffline()
{
    if (QM4_nummer == -1)
        return false;
    return !slotGueltig(QM4_nummer) || onlineFlag[QM4_nummer] == '0';
}

bool netzUeberspringen()
{
    return netzOnline != 0 && statusZeichen[SZ_NETZ_MELDUNG] != '0' && slotGueltig(QM4_nummer) &&
           hwKonfig[QM4_nummer][12] == '1';
}

void spur(int flag, int index, std::string_view text)
{
    if (!flag)
        return;
    TracePrintf("\nwert[{}] = {}", index, EMPFANGSTEXT(text)); // the wire's bytes as text
}

} // namespace serhand

namespace
{

struct MindestZeit {
    int befehl;
    double sekunden;
};
// Commands the card needs longer for: the EEPROM and the download switch.
constexpr std::array<MindestZeit, 4> mindestZeiten = {
    {{SAVE_TO_EEPROM, 10.0}, {LOAD_FROM_EEPROM, 10.0}, {EEPROM_RESERVE, 10.0}, {SW_DOWNLOAD, 5.0}}};

double zeitFuer(int cmd)
{
    for (const auto &m : mindestZeiten)
        if (m.befehl == cmd)
            return std::max(kommTimeout, m.sekunden);
    return kommTimeout;
}

const std::string nanErsatz(serhand::WERT_MAX, '9');

// The value requests of one read frame: its byte code and its wert index.
struct Position {
    int byteCode;
    int index;
};

// Asks for the value text of the current byte code (0xF0), up to three
// tries. Only a whole text (its TAB within the time-out, at most 29
// characters) is stored; otherwise the position keeps the not-received
// mark.
bool wertLesen(int index)
{
    namespace sh = serhand;
    for (int i = 0; i < sh::VERSUCHE; ++i) {
        linkPort().FlushInQ(comPort);
        if (linkPort().ComWrtByte(comPort, WERT_ANFORDERN) != 1)
            continue;
        std::string text;
        sh::TextErgebnis r = sh::textLesen(text);
        if (r == sh::TextErgebnis::Gelesen) {
            if (text == "NaN")
                text = nanErsatz;
            wert.setzen(index, text);
            sh::spur(testAusgabe, index, text);
            return true;
        }
        if (r == sh::TextErgebnis::Ueberlang) {
            Delay(1.0); // let the rest arrive, then drop it
            OPEN_COM(3);
        }
        if (r != sh::TextErgebnis::Fehler)
            SetComLastError(0); // the card answered badly or not: error 1 below
    }
    wert.setzen(index, std::string_view(&WERT_NICHT_EMPFANGEN, 1));
    return false;
}

int leseRahmen(int cmd, const std::vector<Position> &positionen)
{
    namespace sh = serhand;
    sh::zeitSetzen(kommTimeout);
    if (!sh::mitEcho(cmd, true))
        return sh::fehlerEins();
    if (!sh::netzUeberspringen()) {
        for (const Position &p : positionen) {
            if (!sh::mitEcho(WERT_MARKE, false) || !sh::mitEcho(p.byteCode, false))
                return sh::fehlerEins();
            if (!wertLesen(p.index))
                return sh::fehlerEins();
        }
    }
    if (!sh::mitEcho(RAHMEN_ENDE, false))
        return sh::fehlerEins();
    return ComLastError();
}

// Up to three tries of the command byte and its echo; 0 or the error.
// After a broken frame (altlast) the first echo is taken past the answer
// the card still owed.
int befehlMitEcho(int cmd, int stopOnFail, bool altlast)
{
    int fehler = 0;
    for (int i = 0; i < serhand::VERSUCHE; ++i) {
        if (linkPort().ComWrtByte(comPort, cmd) != 1) {
            fehler = ComLastError();
            if (stopOnFail)
                break;
            continue;
        }
        if (cmd == RESYNC_ABBRUCH)
            return 0;
        const int echo =
            std::exchange(altlast, false) ? serhand::echoNachAltlast(cmd) : serhand::echoErwarten(cmd, true);
        if (echo == cmd)
            return 0;
        fehler = echo < 0 ? echo : 0;
        if (stopOnFail)
            break;
        // An echo that comes late arrives during the pause and goes with the flush.
        Delay(0.25);
        linkPort().FlushInQ(comPort);
    }
    return fehler != 0 ? fehler : KOMM_FEHLER_ECHO;
}

} // namespace

int STEUER_BEFEHLE(int cmd, int stopOnFail)
{
    if (cmd != RESYNC_ABBRUCH)
        serhand::zeitSetzen(NACH_ABBRUCH_ZEIT(zeitFuer(cmd)));
    if (cmd == MC_ON)
        TRANSFER_PHASE_SETZEN('1');
    // The modem's line is gone: nothing goes into its command line.
    if (serhand::eingangVerwerfen())
        SetComLastError(KOMM_FEHLER_MODEM);
    else
        SetComLastError(befehlMitEcho(cmd, stopOnFail || NACH_ABBRUCH(), serhand::rahmenBrechen(cmd)));
    if (cmd != RESYNC_ABBRUCH && ComLastError() == 0)
        NACH_ABBRUCH_ANTWORT();
    if (cmd == MC_OFF)
        TRANSFER_PHASE_SETZEN('2');
    return ComLastError();
}

int DATEN_BEFEHLE(int cmd)
{
    serhand::zeitSetzen(kommTimeout);
    if (!serhand::mitEcho(cmd, true))
        return serhand::fehlerEins();
    return 0;
}

int GRUPPE_TO_PC(int cmd, std::span<const signed char> sel, int count)
{
    const int bis = std::min({count, static_cast<int>(sel.size()) - 1, ANZ_WERTE - 1});
    std::vector<Position> positionen;
    for (int i = 1; i <= bis; ++i)
        if (sel[static_cast<std::size_t>(i)] >= 0)
            positionen.push_back({BYTE_CODE_VERSATZ + i, i});
    return leseRahmen(cmd, positionen);
}

int PARATOPC_BEFEHLE(int cmd, int firstByte, int count)
{
    std::vector<Position> positionen;
    for (int b = firstByte; b < firstByte + std::min(count, ANZ_WERTE); ++b)
        positionen.push_back({b, b - BYTE_CODE_VERSATZ});
    return leseRahmen(cmd, positionen);
}

int STATUS_BEFEHLE(int, int)
{
    return ComLastError();
}

int DIAG_BEFEHLE(int, int)
{
    return ComLastError();
}
