// Reading and writing a selection of parameters of the current axis, one
// group telegram per command byte.
#pragma once

#include "parameter/Parinfo.h"

#include <array>
#include <cstdint>

// 0 or the last link error; 0 without any exchange when the current card
// is off line. clearAfter 1 empties the selection afterwards; with
// skipAlreadyRead 1 what the current axis has read already is left out.
int AUSWAHL_LESEN(std::array<char, ANZ_PARAMETER> &auswahl, std::array<std::int32_t, ANZ_PARAMETER> &element,
                  int clearAfter, int skipAlreadyRead);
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
