// The port itself: opening, flushing, the probes after a download and the
// block texts of the measured-value mode.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/SerhandIntern.h"
#include "parameter/Texte.h"
#include "parameter/Wertpuffer.h"
#include "platform/ComPort.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace
{
constexpr int QUEUE_GROESSE = 512;

// Ports count from 1 and comPortNamen from 0, so port 3 takes entry 2; the range check keeps other
// numbers from indexing the table.
int oeffnen()
{
    std::string_view name = comPort >= 1 && comPort <= COM_MAX_PORT ? comPortNamen[comPort - 1] : "";
    return linkPort().OpenComConfig(comPort, name, baudrate, 0, 8, 1, QUEUE_GROESSE, QUEUE_GROESSE);
}

// The modem's result code that its line is gone ("NO CARRIER", letter case
// aside) is among bytes.
bool modemKeinTraeger(std::string_view bytes)
{
    constexpr std::string_view wort = "NO CARRIER";
    return std::search(bytes.begin(), bytes.end(), wort.begin(), wort.end(), [](char b, char w) {
               return std::toupper(static_cast<unsigned char>(b)) == w;
           }) != bytes.end();
}
} // namespace

bool serhand::eingangVerwerfen()
{
    std::string verworfen;
    if (modemVerbindung == 1) {
        // The length is taken once, so the loop ends even while bytes keep coming; what arrives
        // later goes with the flush below.
        for (int n = linkPort().GetInQLen(comPort); n > 0; --n) {
            const int b = linkPort().ComRdByte(comPort);
            if (b < 0)
                break;
            verworfen.push_back(static_cast<char>(b));
        }
    }
    linkPort().FlushInQ(comPort);
    return modemKeinTraeger(verworfen);
}

int OPEN_COM(int how)
{
    // A close or reopen would drop the modem's line.
    if (modemVerbindung == 1 && how != 4)
        how = 3;
    switch (how) {
    case 0:
        return linkPort().CloseCom(comPort);
    // An open port stays open but loses its queued input, because the probe is DELETE_COM_IN.
    case 1:
        // Not open, or the device failed: open it (again).
        return DELETE_COM_IN(comPort) < 0 ? oeffnen() : 0;
    case 2:
        linkPort().CloseCom(comPort);
        return oeffnen();
    case 3:
        linkPort().FlushInQ(comPort);
        linkPort().FlushOutQ(comPort);
        return 0;
    case 4:
        oeffnen();
        return 0;
    default:
        return 0;
    }
}

int DELETE_COM_IN(int port)
{
    linkPort().GetComStat(port);
    int n = linkPort().GetInQLen(port);
    // A negative code skips the flush and reaches the caller; OPEN_COM(1) takes it as the sign to
    // open the port.
    if (n > 0)
        linkPort().FlushInQ(port);
    return n;
}

int MC_OFF_SENDEN(double seconds)
{
    // A byte queued earlier would otherwise count as the answer.
    if (int r = linkPort().FlushInQ(comPort); r < 0)
        return r;
    if (int r = linkPort().ComWrtByte(comPort, MC_OFF); r != 1)
        return r;
    const double start = Timer();
    // The time is checked only before each one-second pause: with seconds 2.5 the checks at about
    // 0, 1 and 2 pass and the one at 3 ends the loop.
    while (Timer() - start < seconds) {
        Delay(1.0);
        int n = linkPort().GetInQLen(comPort);
        if (n < 0)
            return n;
        if (n > 0)
            return 0;
        if (int r = linkPort().ComWrtByte(comPort, MC_OFF); r != 1)
            return r;
    }
    return COM_ERR_TIMEOUT;
}

int EING_PUFFER_LESEN(int index, int wait)
{
    namespace sh = serhand;
    wert.setzen(index, "");
    sh::zeitSetzen(kommTimeout);
    // Only the first byte is not waited for; once something is queued, textLesen may still wait
    // for the TAB.
    if (!wait) {
        int n = linkPort().GetInQLen(comPort);
        if (n <= 0)
            return n;
    }
    std::string text;
    sh::TextErgebnis r = sh::textLesen(text);
    if (r == sh::TextErgebnis::Gelesen) {
        wert.setzen(index, text);
        sh::spur(testAusgabeData, index, text);
        return 1;
    }
    // Taken before the flush, whose port calls could replace the last error.
    const int ergebnis = r == sh::TextErgebnis::Fehler ? ComLastError() : -1;
    // The rest of a broken text can arrive during the pause and goes with the flush, so the next
    // read does not start inside it.
    Delay(1.0);
    OPEN_COM(3);
    return ergebnis;
}
