// The address map of the card protocol, one row per run of numbers and
// range of levels. Levels compare as characters: '.' (off line) and '/'
// (not recognised) below '0', ':' and ';' above '9'.
#include "parameter/Gruppenbyte.h"

#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

#include <array>
#include <string_view>

namespace
{

constexpr char ALLE_VON = '.';
constexpr char ALLE_BIS = ';';
constexpr int KEINER = 0; // no command in that direction

// Group letters by their write command; the read command is 0x10 higher.
constexpr int A = 0xC0, B = 0xC1, C = 0xC2, D = 0xC3, E = 0xC4, F = 0xC5, G = 0xC6, H = 0xC7, I = 0xC8,
              K = 0xC9, L = 0xCA, M = 0xCB, N = 0xCC, O = 0xCD, P = 0xCE, Q = 0xCF;
constexpr int GRUPPE = -1; // the row's write command is a group: read with + 0x10

struct Adresse {
    int von, bis;      // parameter numbers; consecutive byte codes from code
    int senden, lesen; // command bytes; lesen GRUPPE: senden + 0x10
    int code;
    char stufeVon, stufeBis;
    std::string_view kartentypen; // digits the row needs; "" every card type
};

// clang-format off
constexpr Adresse adressen[] = {
    // Card information: date, time, file name and axis name in the order of the card's frame.
    {2, 3, 0xBA, 0xB9, 0x20, ALLE_VON, ALLE_BIS, ""},
    {1, 1, 0xBA, 0xB9, 0x22, ALLE_VON, ALLE_BIS, ""},
    {4, 4, 0xBA, 0xB9, 0x23, ALLE_VON, ALLE_BIS, ""},
    {5, 5, 0xBD, KEINER, 0x23, '4', ALLE_BIS, ""},
    {5, 5, KEINER, 0xB9, 0x24, '2', '3', ""},
    {5, 5, KEINER, 0xB6, 0x23, '4', ALLE_BIS, ""},
    {6, 6, 0xBD, 0xB6, 0x24, '5', ALLE_BIS, ""},
    {7, 7, 0xBD, 0xB6, 0x25, '8', ALLE_BIS, ""},
    // Fieldbus information: the newer layout, and the older one of 13, 10, 14..17.
    {8, 9, 0xBC, 0xBB, 0x20, '8', ALLE_BIS, ""},
    {10, 10, 0xBC, 0xBB, 0x21, '2', '7', ""},
    {10, 10, 0xBC, 0xBB, 0x22, '8', ALLE_BIS, ""},
    {11, 12, 0xBC, 0xBB, 0x23, '8', ALLE_BIS, ""},
    {13, 13, KEINER, 0xBB, 0x20, '2', '7', ""},
    {14, 17, KEINER, 0xBB, 0x22, '2', '7', ""},
    // Groups A..Q; 19 (elements) and the digital images are taken in code.
    {18, 18, A, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {22, 22, B, GRUPPE, 0x20, ALLE_VON, '7', ""},
    {22, 22, B, GRUPPE, 0x21, '8', ALLE_BIS, ""},
    {23, 23, B, GRUPPE, 0x22, '8', ALLE_BIS, ""},
    {31, 39, C, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {40, 43, C, GRUPPE, 0x29, '8', ALLE_BIS, ""},
    {51, 59, D, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {60, 60, G, GRUPPE, 0x23, ALLE_VON, '6', ""},
    {60, 60, D, GRUPPE, 0x29, '7', ALLE_BIS, ""},
    {61, 61, D, GRUPPE, 0x2A, '7', ALLE_BIS, "234"},
    {62, 66, D, GRUPPE, 0x29, '1', '6', "234"},
    {62, 66, D, GRUPPE, 0x2B, '7', ALLE_BIS, "234"},
    {67, 67, D, GRUPPE, 0x30, '7', ALLE_BIS, "234"},
    {68, 69, D, GRUPPE, 0x2E, '1', '6', "234"},
    {68, 69, D, GRUPPE, 0x31, '7', ALLE_BIS, "234"},
    {71, 71, E, GRUPPE, 0x20, '4', ALLE_BIS, ""},
    {72, 76, E, GRUPPE, 0x20, ALLE_VON, '3', ""},
    {72, 76, E, GRUPPE, 0x21, '4', ALLE_BIS, ""},
    {77, 78, E, GRUPPE, 0x25, ALLE_VON, '3', "3"},
    {77, 78, E, GRUPPE, 0x26, '4', ALLE_BIS, "3"},
    {81, 85, F, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {91, 93, G, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {94, 97, G, GRUPPE, 0x24, ALLE_VON, '6', ""},
    {94, 97, G, GRUPPE, 0x23, '7', ALLE_BIS, ""},
    {98, 99, G, GRUPPE, 0x27, '9', ALLE_BIS, ""},
    {101, 109, H, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {111, 111, H, GRUPPE, 0x29, '1', ALLE_BIS, "2"},
    {121, 122, I, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {161, 161, N, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {171, 179, O, GRUPPE, 0x20, '2', ALLE_BIS, ""},
    {181, 190, P, GRUPPE, 0x20, ALLE_VON, ALLE_BIS, ""},
    {201, 209, Q, GRUPPE, 0x20, '5', ALLE_BIS, "45"},
    // Preset and the card's scale constants are written only; card texts.
    {301, 304, 0xB4, KEINER, 0x20, ALLE_VON, ALLE_BIS, ""},
    {311, 325, 0xB5, KEINER, 0x20, ALLE_VON, ALLE_BIS, ""},
    {331, 331, 0xBD, KEINER, 0x20, '4', ALLE_BIS, ""},
    {331, 331, KEINER, 0xB6, 0x20, ALLE_VON, ALLE_BIS, ""},
    {332, 333, KEINER, 0xB6, 0x21, ALLE_VON, ALLE_BIS, ""},
};
// clang-format on

constexpr int ELEMENTE_19 = 5;
constexpr int BILD_ELEMENTE = 32;

struct Karte {
    char stufe;
    char typ;
};

Karte aktuelleKarte()
{
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN)
        return {'/', '0'};
    return {kommStufe[QM4_nummer], kartentypNr[QM4_nummer]};
}

int setzen(int *befehl, int *byteCode, int b, int c)
{
    if (befehl)
        *befehl = b;
    if (byteCode)
        *byteCode = c;
    return 1;
}

int lesenVon(const Adresse &a)
{
    return a.lesen == GRUPPE ? a.senden + 0x10 : a.lesen;
}

// The digital images: one value per input (K then L) or output (M) up to
// level '5'; from '6' one text for the first part and, on the card with
// the extra inputs and outputs, one for the rest.
int bildAdresse(int parNr, int element, Karte k, int *befehl, int *byteCode, int senden)
{
    const bool eingaenge = parNr == 131;
    const int ersterTeil = eingaenge ? 18 : 6;
    const int basis = eingaenge ? K : M;
    const int richtung = senden ? 0 : 0x10;
    if (element < 0 || element >= BILD_ELEMENTE)
        return 0;
    if (k.stufe <= '5') {
        if (element < 9 && element < ersterTeil)
            return setzen(befehl, byteCode, basis + richtung, 0x20 + element);
        if (eingaenge && element < ersterTeil)
            return setzen(befehl, byteCode, L + richtung, 0x20 + element - 9);
        return 0;
    }
    if (element < ersterTeil)
        return setzen(befehl, byteCode, basis + richtung, 0x20);
    return k.typ == '4' ? setzen(befehl, byteCode, basis + richtung, 0x21) : 0;
}

} // namespace

int GRUPPE_BYTE_NR(int parNr, int element, int *befehl, int *byteCode, int senden)
{
    const Karte k = aktuelleKarte();
    const int richtung = senden ? 0 : 0x10;
    switch (parNr) {
    case 19:
        if (element < 0 || element >= ELEMENTE_19)
            return 0;
        return setzen(befehl, byteCode, A + richtung, 0x21 + element);
    case 21:
        // The directly wired card is asked for its network ID at any level.
        if (QM4_nummer != -1 && k.stufe < '9')
            return 0;
        return setzen(befehl, byteCode, B + richtung, 0x20);
    case 131:
    case 151:
        return bildAdresse(parNr, element, k, befehl, byteCode, senden);
    default:
        break;
    }
    for (const Adresse &a : adressen) {
        if (parNr < a.von || parNr > a.bis || k.stufe < a.stufeVon || k.stufe > a.stufeBis)
            continue;
        if (!a.kartentypen.empty() && a.kartentypen.find(k.typ) == std::string_view::npos)
            continue;
        const int b = senden ? a.senden : lesenVon(a);
        if (b == KEINER)
            continue;
        return setzen(befehl, byteCode, b, a.code + parNr - a.von);
    }
    return 0;
}
