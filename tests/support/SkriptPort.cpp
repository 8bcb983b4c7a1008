/*
 * Stands in for the serial port with two strings: a write appends to geschrieben and puts the
 * scripted card's answer into eingang at once, and the read calls take from the front of eingang.
 * Since nothing arrives later, an empty eingang is reported as a timeout without waiting. Opening,
 * closing and flushing leave a letter in ablauf, so their order can be checked. The card functions
 * at the end supply such scripts for reading values.
 */
#include "tests/support/SkriptPort.h"
#include "tests/support/Linkwerte.h"

#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"

#include <algorithm>
#include <memory>

SkriptPort::SkriptPort()
{
    // Installed before OPEN_COM, so that the opening reaches this object; clearing ablauf
    // afterwards leaves the constructor's own opening out of the test's record.
    setLinkPort(this);
    LINKWERTE_SETZEN(0.3);
    SetComLastError(0);
    OPEN_COM(1);
    ablauf.clear();
}

SkriptPort::~SkriptPort()
{
    setLinkPort(nullptr);
    SetComLastError(0);
}

int SkriptPort::geschriebenZahl(int byte) const
{
    return static_cast<int>(std::count(geschrieben.begin(), geschrieben.end(), static_cast<char>(byte)));
}

int SkriptPort::geleert() const
{
    return static_cast<int>(std::count(ablauf.begin(), ablauf.end(), 'I'));
}

// Keeps the library's last error in step with the return value: a negative code is stored as the
// error, anything else clears it.
int SkriptPort::ergebnis(int code)
{
    SetComLastError(code < 0 ? code : 0);
    return code;
}

int SkriptPort::OpenComConfig(int, std::string_view, long, int, int, int, int, int)
{
    offen_ = true;
    eingang.clear();
    ablauf += 'O';
    return ergebnis(0);
}

int SkriptPort::CloseCom(int)
{
    offen_ = false;
    ablauf += 'C';
    return ergebnis(0);
}

int SkriptPort::ComWrtByte(int, int byte)
{
    if (!offen_)
        return ergebnis(COM_ERR_NOT_OPEN);
    geschrieben += static_cast<char>(byte);
    // The count is passed before it goes up, so the card sees 0 at the first writing of a byte and
    // 1 at the second. The answer is waiting before the write returns.
    eingang += karte(byte & 0xFF, anzahl_[byte & 0xFF]++);
    ergebnis(0);
    return 1;
}

int SkriptPort::ComWrt(int port, std::string_view data)
{
    for (char c : data)
        if (int r = ComWrtByte(port, static_cast<unsigned char>(c)); r < 0)
            return r;
    return ergebnis(static_cast<int>(data.size()));
}

int SkriptPort::ComRdByte(int)
{
    if (!offen_)
        return ergebnis(COM_ERR_NOT_OPEN);
    if (eingang.empty())
        return ergebnis(COM_ERR_TIMEOUT);
    const int b = static_cast<unsigned char>(eingang.front());
    eingang.erase(0, 1);
    return ergebnis(b);
}

int SkriptPort::ComRdTerm(int, std::string &text, int maxCount, int terminator)
{
    text.clear();
    if (!offen_)
        return ergebnis(COM_ERR_NOT_OPEN);
    while (static_cast<int>(text.size()) < maxCount) {
        // On a timeout the characters read so far are still delivered and counted; the timeout
        // shows in the last error, not in the return value.
        if (eingang.empty()) {
            SetComLastError(COM_ERR_TIMEOUT);
            return static_cast<int>(text.size());
        }
        const char c = eingang.front();
        eingang.erase(0, 1);
        // The terminator is taken out of the input but not stored. If maxCount is reached first it
        // stays there: "ab" and a TAB read with maxCount 2 leave the TAB for the next read.
        if (static_cast<unsigned char>(c) == terminator)
            break;
        text += c;
    }
    SetComLastError(0);
    return static_cast<int>(text.size());
}

int SkriptPort::FlushInQ(int)
{
    if (!offen_)
        return ergebnis(COM_ERR_NOT_OPEN);
    eingang.clear();
    ablauf += 'I';
    return ergebnis(0);
}

int SkriptPort::FlushOutQ(int)
{
    if (!offen_)
        return ergebnis(COM_ERR_NOT_OPEN);
    ablauf += 'U';
    return ergebnis(0);
}

int SkriptPort::GetInQLen(int)
{
    return ergebnis(offen_ ? static_cast<int>(eingang.size()) : COM_ERR_NOT_OPEN);
}

int SkriptPort::GetComStat(int)
{
    return ergebnis(offen_ ? 0 : COM_ERR_NOT_OPEN);
}

int SkriptPort::SetComTime(int, double)
{
    return ergebnis(0);
}

namespace
{

// A read card over a look-up of the text for the frame's command and a
// byte code; the command is the byte after MC_ON.
template <class Suche> SkriptPort::Karte leseKarte(Suche suche)
{
    struct Zustand {
        int befehl = -1, code = -1;
        bool marke = false, nachMcOn = false;
    };
    // Held by a shared pointer because std::function copies its target: copies of the card then go
    // on from the same state.
    auto z = std::make_shared<Zustand>();
    return [suche = std::move(suche), z](int byte, int) -> std::string {
        // A request is answered without an echo and leaves the state alone, so asking again gives
        // the same text. The text looked up belongs to the last command and byte code seen, both
        // -1 at the start.
        if (byte == WERT_ANFORDERN) {
            const std::string *text = suche(z->befehl, z->code);
            return text == nullptr ? std::string() : *text + '\t';
        }
        // Each flag tells what the previous byte was, so it is used before this byte sets it anew.
        // MC_ON, C3, WERT_MARKE, 20 thus leave command C3 and code 20 for the next request.
        if (z->nachMcOn)
            z->befehl = byte;
        z->nachMcOn = byte == MC_ON;
        if (z->marke)
            z->code = byte;
        z->marke = byte == WERT_MARKE;
        return SkriptPort::echo(byte, 0);
    };
}

// The pointer leads into the map itself, which the card's closure owns, so it holds as long as
// that closure.
template <class Map, class Key> const std::string *gefunden(const Map &texte, const Key &key)
{
    const auto it = texte.find(key);
    return it == texte.end() ? nullptr : &it->second;
}

} // namespace

SkriptPort::Karte LESEKARTE(std::map<int, std::string> texte)
{
    return leseKarte([texte = std::move(texte)](int, int code) { return gefunden(texte, code); });
}

SkriptPort::Karte RAHMENKARTE(std::map<std::pair<int, int>, std::string> texte)
{
    return leseKarte([texte = std::move(texte)](int befehl, int code) {
        return gefunden(texte, std::pair{befehl, code});
    });
}
