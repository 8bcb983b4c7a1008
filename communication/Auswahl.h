// Reading and writing a selection of parameters of the current axis, one
// group telegram per command byte.
#pragma once

#include "parameter/Parinfo.h"

#include <array>
#include <cstdint>

// Read marks per network axis and parameter index: '1' read since the card
// was linked. The selection read sets them and puts the axis's row back
// when an exchange failed; the abort choice clears the rows of the axes it
// takes off line.
inline std::array<std::array<char, ANZ_PARAMETER>, 32> parGelesen = [] {
    std::array<std::array<char, ANZ_PARAMETER>, 32> a{};
    for (auto &row : a)
        row.fill('0');
    return a;
}();

// One wire address of a selection: a parameter element, its command byte
// and its byte code.
struct AuswahlEintrag {
    std::int16_t parNr = 0;
    std::uint8_t element = 0;
    std::uint8_t befehl = 0;
    std::uint8_t byteCode = 0;
};

inline constexpr int MAX_AUSWAHL_EINTRAEGE = 183;

// The wire addresses of a selection, and which command bytes they use
// ('1' used, '0' not).
struct AuswahlListe {
    std::array<AuswahlEintrag, MAX_AUSWAHL_EINTRAEGE> eintraege{};
    int anzahl = 0;
    std::array<char, 256> befehlBenutzt{};
};

// The addresses of the selected parameter elements (mask 0: element 0)
// that the current card's level can transfer; send 1 the write addresses,
// 0 the read ones. An element whose address is already listed carries no
// position of its own (the elements of an image that travel as one text),
// so it is not listed again and the list cannot overflow. The number of
// entries.
int MAKE_READ_SEND_ARRAYS(const std::array<char, ANZ_PARAMETER> &auswahl,
                          const std::array<std::int32_t, ANZ_PARAMETER> &element, AuswahlListe &liste,
                          int send);

// 0 or the last link error; 0 without any exchange when the current card
// is off line. clearAfter 1 empties the selection afterwards; with
// skipAlreadyRead 1 what the current axis has read already is left out.
// A failed exchange leaves the axis's read marks as they were before.
int AUSWAHL_LESEN(std::array<char, ANZ_PARAMETER> &auswahl, std::array<std::int32_t, ANZ_PARAMETER> &element,
                  int clearAfter, int skipAlreadyRead);
// 0, the last link error, or KOMM_FEHLER_WERT when a value did not fit its
// text (that value stays out of its telegram, the rest goes).
int AUSWAHL_SENDEN(std::array<char, ANZ_PARAMETER> &auswahl, std::array<std::int32_t, ANZ_PARAMETER> &element,
                   int clearAfter);

inline int AUSWAHL_LESEN(ParAuswahl &a, int clearAfter, int skipAlreadyRead)
{
    return AUSWAHL_LESEN(a.auswahl, a.element, clearAfter, skipAlreadyRead);
}
inline int AUSWAHL_SENDEN(ParAuswahl &a, int clearAfter)
{
    return AUSWAHL_SENDEN(a.auswahl, a.element, clearAfter);
}
