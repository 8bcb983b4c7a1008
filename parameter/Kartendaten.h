// Per-slot card characters and records: what the identification learns of
// each card (type, version, hardware), the axes it carries and the card's
// own record of the file it was last programmed from. Indexed by card slot
// (`QM4_nummer`). The start values are those of a slot without a card.
#pragma once

#include "parameter/Parwerte.h"

#include <array>
#include <string_view>

namespace kartendaten_detail
{
template <class T> ProKarte<T> alle(T wert)
{
    ProKarte<T> a{};
    a.fill(wert);
    return a;
}
} // namespace kartendaten_detail

// Card-type digit: '1'..'8' for the accepted card types, '0' for any other
// (and before a card was identified).
inline ProKarte<char> kartentypNr = kartendaten_detail::alle('0');
// Short software version cut from `QM4_SW_Version`; "1.8" without a card.
inline ProKarte<Text<9>> softwareVersion = kartendaten_detail::alle(Text<9>{{'1', '.', '8'}});
// Version class '0'..';' ('0' + class), '/' not recognised.
inline ProKarte<char> versionNr = kartendaten_detail::alle(';');
// Communication level '0'..';', '.' card off line, '/' not recognised; it
// decides the wire addresses and the value conversions.
inline ProKarte<char> kommStufe = kartendaten_detail::alle('/');
// Digital inputs and outputs: 26 / 14 on card-type digit '4', else 18 / 6.
inline ProKarte<int> anzDigEin = kartendaten_detail::alle(18);
inline ProKarte<int> anzDigAus = kartendaten_detail::alle(6);
// '1' the card of the slot is on line, '0' off line (kept by the link).
inline ProKarte<char> onlineFlag = kartendaten_detail::alle('0');

// A card slot, or the current one (`QM4_nummer`; -1 is none).
inline bool slotGueltig(int slot)
{
    return slot >= 0 && slot < ANZ_KARTEN;
}
inline bool slotGueltig()
{
    return slotGueltig(QM4_nummer);
}
// The card of the slot (of the current one) is on line; no slot is not.
inline bool karteOnline(int slot)
{
    return slotGueltig(slot) && onlineFlag[static_cast<std::size_t>(slot)] == '1';
}
inline bool karteOnline()
{
    return karteOnline(QM4_nummer);
}
// The current card's communication level, '/' with no slot chosen.
inline char kartenStufe()
{
    return slotGueltig() ? kommStufe[static_cast<std::size_t>(QM4_nummer)] : '/';
}
// The current card's type digit, '0' with no slot chosen; and whether it is
// one of `typen`.
inline char kartenTyp()
{
    return slotGueltig() ? kartentypNr[static_cast<std::size_t>(QM4_nummer)] : '0';
}
inline bool kartentypIn(std::string_view typen)
{
    return typen.find(kartenTyp()) != std::string_view::npos;
}
// The current card has a joystick input (character 4 or 5 of its hardware
// configuration '2'): from level '8' its group C then holds the joystick
// values, positions 10 to 13.
inline bool mitJoystick()
{
    return slotGueltig() && (hwKonfig[static_cast<std::size_t>(QM4_nummer)][4] == '2' ||
                             hwKonfig[static_cast<std::size_t>(QM4_nummer)][5] == '2');
}
// The current card holds the load-pressure values of group D (the set
// selector and positions 12 to 19): card types '2', '3' and '4' from level '1'.
inline bool mitLastdruckWerten()
{
    return kartenStufe() >= '1' && kartentypIn("234");
}

// Axes of the card by its hardware configuration (character 10 of
// `hwKonfig`): 1 or 2, 0 before any configuration was taken.
inline ProKarte<short> anzHwAchsen{};
// Controlled axes and their mask (bit n = axis n on the card): 2 and 3 for
// the synchronism controller types, else 1 and 1.
inline ProKarte<short> achsAnzahl{};
inline ProKarte<short> achsAktiv{};
// Mask of the axes whose parameters were read in this connection.
inline ProKarte<short> achsGelesen{};

// The card's record of its last programming: date month first, time and
// the parameter file's name.
inline ProKarte<Text<10>> mc_dateidatum;
inline ProKarte<Text<8>> mc_dateizeit;
inline ProKarte<Text<24>> mc_dateiname;
