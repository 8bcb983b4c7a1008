/*
 * Keeps the value texts in one flat character block, checking positions before access and ending
 * each text with its own NUL.
 */
#include "parameter/Wertpuffer.h"

#include "parameter/Textwert.h"

std::string_view WertTexte::operator[](int i) const
{
    return gueltig(i) ? textLesen(&block[i * WERT_LAENGE], WERT_LAENGE - 1) : std::string_view{};
}

const char *WertTexte::c_str(int i) const
{
    return gueltig(i) ? &block[i * WERT_LAENGE] : "";
}

void WertTexte::setzen(int i, std::string_view s)
{
    if (gueltig(i)) {
        textSetzen(&block[i * WERT_LAENGE], WERT_LAENGE - 1, s);
    }
}

bool WertTexte::nichtEmpfangen(int i) const
{
    return gueltig(i) && block[i * WERT_LAENGE] == WERT_NICHT_EMPFANGEN;
}

void WertTexte::loeschen(bool markieren)
{
    block.fill(' ');
    for (int i = 0; i < ANZ_WERTE; ++i) {
        // The fill above also overwrote the terminators; text 1 gets its NUL back at 30 + 29 = 59.
        block[i * WERT_LAENGE + WERT_LAENGE - 1] = '\0';
        if (markieren) {
            block[i * WERT_LAENGE] = WERT_NICHT_EMPFANGEN;
        }
    }
}

void WERT_FORMATIEREN()
{
    WERT_LOESCHEN(0);
}

void WERT_LOESCHEN(int markieren)
{
    // Only exactly 1 sets the mark; another non-zero value just blanks.
    wert.loeschen(markieren == 1);
}
