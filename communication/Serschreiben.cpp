// Write frames of the byte protocol: every element is echoed, and a
// failed element is tried again after a pause.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/SerhandIntern.h"
#include "parameter/Texte.h"
#include "parameter/Wertpuffer.h"
#include "platform/ComPort.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <string>

namespace
{

// The echo of a marker or byte code: that byte before a TAB.
bool markeSenden(int byte)
{
    const std::string aus{static_cast<char>(byte), static_cast<char>(TEXT_ENDE)};
    if (linkPort().ComWrt(comPort, aus) < 0)
        return false;
    std::string echo;
    linkPort().ComRdTerm(comPort, echo, 3, TEXT_ENDE);
    return echo.size() == 1 && static_cast<unsigned char>(echo[0]) == (byte & 0xFF);
}

// The echo of a value text begins with the text.
bool textSenden(int index)
{
    const std::string text(wert[index]);
    if (linkPort().ComWrt(comPort, text + static_cast<char>(TEXT_ENDE)) < 0)
        return false;
    std::string echo;
    linkPort().ComRdTerm(comPort, echo, static_cast<int>(text.size()) + 2, TEXT_ENDE);
    if (ComLastError() == COM_ERR_TIMEOUT)
        SetComLastError(0);
    if (echo.substr(0, text.size()) != text)
        return false;
    serhand::spur(testAusgabe, index, text);
    return true;
}

bool elementVersuch(int item, int kind)
{
    switch (kind) {
    case SB_BEFEHL:
        return linkPort().ComWrtByte(comPort, item) == 1 && serhand::echoErwarten(item, true) == item;
    case SB_MARKE:
        return !serhand::netzUeberspringen() && markeSenden(item);
    default:
        return !serhand::netzUeberspringen() && textSenden(item);
    }
}

// Marker, byte code, marker, value text of byte code b.
int wertSenden(int b)
{
    for (auto [item, kind] : {std::pair{WERT_MARKE, SB_MARKE}, std::pair{b, SB_MARKE},
                              std::pair{WERT_MARKE, SB_MARKE}, std::pair{b - BYTE_CODE_VERSATZ, SB_WERT}})
        if (int r = SEND_BYTES(item, kind); r != 0)
            return r;
    return 0;
}

} // namespace

int SEND_BYTES(int item, int kind)
{
    // A write must not end as a success without traffic.
    if (serhand::karteOffline()) {
        SetComLastError(KOMM_FEHLER_OFFLINE);
        return KOMM_FEHLER_OFFLINE;
    }
    if (kind != SB_BLOCK && kind != SB_BEFEHL && kind != SB_MARKE && kind != SB_WERT) {
        SetComLastError(COM_ERR_PARAMETER);
        return COM_ERR_PARAMETER;
    }
    serhand::zeitSetzen(kommTimeout);
    if (kind == SB_BLOCK) {
        linkPort().FlushInQ(comPort);
        linkPort().ComWrtByte(comPort, item);
        return 0;
    }
    int fehler = 0;
    for (int i = 0; i < serhand::VERSUCHE; ++i) {
        if (elementVersuch(item, kind)) {
            SetComLastError(0);
            return 0;
        }
        fehler = ComLastError();
        // What comes late arrives during the pause and goes with the flush.
        Delay(0.5);
        linkPort().FlushInQ(comPort);
        linkPort().FlushOutQ(comPort);
    }
    SetComLastError(fehler != 0 ? fehler : KOMM_FEHLER_ECHO);
    return ComLastError();
}

int PARATOMC_BEFEHLE(int cmd, int firstByte, int count)
{
    serhand::zeitSetzen(kommTimeout);
    if (int r = SEND_BYTES(cmd, SB_BEFEHL); r != 0)
        return r;
    for (int b = firstByte; b < firstByte + std::min(count, ANZ_WERTE); ++b)
        if (int r = wertSenden(b); r != 0)
            return r;
    return SEND_BYTES(RAHMEN_ENDE, SB_MARKE);
}

int GRUPPE_TO_MC(int cmd, std::span<const int> sel, int count)
{
    serhand::zeitSetzen(kommTimeout);
    const int bis = std::min({count, static_cast<int>(sel.size()) - 1, ANZ_WERTE - 1});
    bool gewaehlt = false;
    for (int j = 1; j <= bis; ++j)
        gewaehlt = gewaehlt || sel[static_cast<std::size_t>(j)] != 0;
    if (!gewaehlt)
        return 0;
    if (int r = SEND_BYTES(cmd, SB_BEFEHL); r != 0)
        return r;
    // Under the skip rule the values stay out; the end byte then fails.
    for (int j = 1; j <= bis && !serhand::netzUeberspringen(); ++j)
        if (sel[static_cast<std::size_t>(j)] != 0)
            if (int r = wertSenden(BYTE_CODE_VERSATZ + j); r != 0)
                return r;
    return SEND_BYTES(RAHMEN_ENDE, SB_MARKE);
}
