// AT command exchange with the modem and the line checks.
#include "communication/Modem.h"

#include "communication/Abbruch.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Textallg.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Modellhaken.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Zeit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace
{

constexpr Text3 txtKeineAntwort = {"Keine Antwort", "No reply", "Pas de réponse"};
constexpr Text3 txtVerbunden = {"Verbunden", "Connected", "Communication"};
constexpr Text3 txtNichtVerbunden = {"Nicht Verbunden", "No connection", "Pas de communication"};
constexpr Text3 txtKeinModem = {"Kein Modem angeschlossen", "No Modem available", "Pas de modem disponible"};
constexpr std::size_t ZEILE_MAX = 99;

struct Zeitplan {
    double zeile; // read time-out of each line
    double pause; // after each character
    bool cr;
};

Zeitplan zeitplan(std::string_view cmd)
{
    if (atBeginntMit(cmd, "atd"))
        return {60.0, 0.5, true};
    if (atBeginntMit(cmd, "+++"))
        return {0.0, 0.1, false};
    return {2.0, 0.5, true};
}

void zeigen(int panel, int control, std::string_view zeile)
{
    if (modemZeileAnhaengen)
        modemZeileAnhaengen(panel, control, zeile);
}

int senden(std::string_view cmd, const Zeitplan &z)
{
    const double pause = z.pause * modemPausenFaktor;
    for (char c : cmd) {
        if (int r = linkPort().ComWrtByte(comPort, static_cast<unsigned char>(c)); r != 1)
            return r;
        Delay(pause);
    }
    if (z.cr) {
        if (int r = linkPort().ComWrtByte(comPort, 13); r != 1)
            return r;
        Delay(pause);
    }
    return 0;
}

// Only printable bytes and line feeds stay.
std::string gesaeubert(const std::string &roh)
{
    std::string s;
    for (char c : roh)
        if ((static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7F) || c == '\n')
            s += c;
    return s;
}

// Reads reply lines until one that is neither the echo nor "RING".
bool antwortLesen(std::string &reply, const Zeitplan &z, int echoMode, int panel, int control)
{
    const double start = Timer();
    for (;;) {
        const double rest = modemAntwortZeit - (Timer() - start);
        if (rest <= 0)
            return false;
        linkPort().SetComTime(comPort, std::max(0.01, std::min(z.zeile > 0 ? z.zeile : 0.05, rest)));
        std::string roh;
        linkPort().ComRdTerm(comPort, roh, static_cast<int>(ZEILE_MAX), 10);
        std::string zeile = gesaeubert(roh);
        if (zeile.empty() || static_cast<unsigned char>(zeile[0]) < 0x20 || atBeginntMit(zeile, "AT"))
            continue;
        writeModemStatus(zeile, 0);
        if (echoMode == 1 || echoMode == 2)
            zeigen(panel, control, zeile);
        if (!atBeginntMit(zeile, "RING")) {
            reply = zeile;
            return true;
        }
    }
}

} // namespace

bool atBeginntMit(std::string_view text, std::string_view anfang)
{
    return text.size() >= anfang.size() &&
           std::equal(anfang.begin(), anfang.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

void modemLeitungVerloren()
{
    modemVerbindung = 0;
    writeModemStatus("", 0);
}

bool waehlnummerGueltig(std::string_view nummer)
{
    // Tones * and #, pause ",", flash "!", quiet answer "@", wait for the
    // dial tone "W", tone or pulse "T" "P"; "-" and brackets only group.
    constexpr std::string_view zeichen = "0123456789 *#,!@WwTtPp-()";
    return nummer.find_first_not_of(zeichen) == std::string_view::npos;
}

int sendATBefehl(std::string_view cmd, std::string &reply, int echoMode, int panel, int control)
{
    modellHaken.sanduhrSetzen(1);
    const Zeitplan z = zeitplan(cmd);
    linkPort().SetComTime(comPort, z.zeile);
    // A port that does not open sends nothing; the wait below then finds no answer.
    OPEN_COM(4);
    writeModemStatus(cmd, 0);
    if (echoMode == 2)
        zeigen(panel, control, cmd);
    if (!z.cr)
        Delay(modemSchutzzeit);
    // What is still queued came before the command (the rest of a card's
    // answer, line noise): it is no answer of the modem to it.
    linkPort().FlushInQ(comPort);
    if (int fehler = senden(cmd, z); fehler != 0) {
        KOMMUNIKATION_FEHLERMELDUNG(fehler);
        modellHaken.sanduhrSetzen(0);
        return fehler;
    }
    const bool ok = antwortLesen(reply, z, echoMode, panel, control);
    if (!ok) {
        reply = TXT(txtKeineAntwort);
        writeModemStatus(reply, 0);
        if (echoMode == 1 || echoMode == 2)
            zeigen(panel, control, reply);
    }
    modellHaken.sanduhrSetzen(0);
    return ok ? 0 : -1;
}

void writeModemStatus(std::string_view text, int state)
{
    std::string zeile = "Modem: ";
    if (!text.empty())
        zeile += text;
    else if (state == 1 || state == 0 || state == -1)
        zeile += TXT(state == 1 ? txtVerbunden : state == 0 ? txtNichtVerbunden : txtKeinModem);
    else
        return;
    if (modemStatuszeile)
        modemStatuszeile(zeile, 0);
}

void konfigTelNummer(std::string &number, int tone)
{
    // A first 0 (the outside line) waits for the dial tone after it.
    const std::string befehl = fmt::format("atd{}{}", tone == 1 ? "t" : "p", number);
    const std::string_view b = befehl;
    const auto null = b.find('0');
    number = null == std::string_view::npos ? befehl : fmt::format("{}w{}", b.substr(0, null + 1), b.substr(null + 1));
}

int checkModem()
{
    if (modemModus == 0) {
        modemVerbindung = -1;
        return modemVerbindung;
    }
    std::string reply;
    const int r = sendATBefehl("at", reply, 0, 0, 0);
    if (modemModus == 1)
        modemVerbindung = r == 0 ? 0 : -1;
    else
        modemVerbindung = r == 0 && atBeginntMit(reply, "OK") ? 0 : -1;
    return modemVerbindung;
}

int checkModemError()
{
    if (modemVerbindung == -1)
        return 0;
    Delay(2.0 * modemPausenFaktor);
    std::string reply;
    // No answer to the escape: the modem may already be back in command
    // mode because the line dropped; the query tells.
    const bool entkommen = sendATBefehl("+++", reply, 0, 0, 0) == 0;
    if (sendATBefehl("at%l", reply, 0, 0, 0) != 0) {
        if (!entkommen)
            return 0;
        sendATBefehl("ato0", reply, 0, 0, 0);
        return 0;
    }
    if (reply.size() == 3) {
        sendATBefehl("ato0", reply, 0, 0, 0);
        return 0;
    }
    modemLeitungVerloren();
    return 1;
}

int checkKommunikation()
{
    if (modemVerbindung != 0)
        return modemVerbindung;
    KOMM_ABBRUCH(0);
    return 0;
}
