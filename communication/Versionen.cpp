// The layouts of older card generations: before a write the texts move
// from the program's layout into the card's, after a read back again.
#include "communication/Werttext.h"

#include "communication/Befehle.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"

#include <fmt/core.h>

namespace versionen
{
namespace
{

constexpr int LETZTE = ANZ_WERTE - 1;

void kopieren(int nach, int von)
{
    const std::string text(wert[von]);
    wert.setzen(nach, text);
}

// --- Write: positions of the flags and their texts -----------------------------------

// Position p goes: the later positions move down by one (flagged texts with them).
void weglassen(std::span<int, ANZ_WERTE> flags, int p)
{
    for (int i = p; i < LETZTE; ++i) {
        flags[i] = flags[i + 1];
        if (flags[i])
            kopieren(i, i + 1);
    }
    flags[LETZTE] = 0;
}

// A gap at p: the positions from p on move up by one; p is not sent.
void luecke(std::span<int, ANZ_WERTE> flags, int p, int letzte)
{
    for (int i = std::min(letzte, LETZTE - 1); i >= p; --i) {
        flags[i + 1] = flags[i];
        if (flags[i + 1])
            kopieren(i + 1, i);
    }
    flags[p] = 0;
}

void kuerzen(int position, int laenge)
{
    const std::string text(wert[position]);
    wert.setzen(position, std::string_view(text).substr(0, static_cast<std::size_t>(std::max(laenge, 0))));
}

// Old cards take the image input by input: only what changed since the last send.
template <std::size_t N>
void einzelnSenden(std::span<int, ANZ_WERTE> flags, const Text<32> &bild, Text<N> &gesendet, int erstes,
                   int anzahl)
{
    // Never past the copy sent, the image or the list of values, whatever
    // count the group asks for.
    const std::size_t grenze = std::min(N, Text<32>::kapazitaet);
    for (int p = 1; p <= anzahl && p < ANZ_WERTE; ++p) {
        const std::size_t i = static_cast<std::size_t>(erstes + p - 1);
        if (erstes < 0 || i >= grenze)
            break;
        const char c = bild[i];
        flags[p] = c != '\0' && c != gesendet[i];
        if (flags[p]) {
            wert.setzen(p, std::string_view(&c, 1));
            gesendet[i] = c;
        }
    }
}

// From level '6' an image goes as one text, and the rest of it on the larger card.
void bildTexte(std::span<int, ANZ_WERTE> flags, int erster, int anzahl, int *letzte)
{
    kuerzen(1, erster);
    if (flags[2] && anzahl > erster)
        kuerzen(2, anzahl - erster);
    else
        flags[2] = 0;
    *letzte = std::min(*letzte, 2);
}

// An image group (K or M): as texts from level '6', else the first
// inputs or outputs one by one, and nothing unless position 1 is asked for.
template <std::size_t N>
void bildSenden(std::span<int, ANZ_WERTE> flags, char s, const Text<32> &bild, Text<N> &gesendet, int erster,
                int anzahl, int einzeln, int &letzte)
{
    if (s >= '6') {
        bildTexte(flags, erster, anzahl, &letzte);
    } else if (!flags[1]) {
        letzte = 0;
    } else {
        einzelnSenden(flags, bild, gesendet, 0, einzeln);
        letzte = einzeln;
    }
}

void bildGesendetMerken(int befehl)
{
    if (!slotGueltig())
        return;
    if (befehl == PARA_GRP_K_TO_MC) {
        digEinGesendetAlt = digEin[QM4_nummer].sv().substr(0, Text<18>::kapazitaet);
        digEinGesendet = digEinGesendetAlt.sv();
    }
    else if (befehl == PARA_GRP_M_TO_MC)
        digAusGesendetAlt = digAus[QM4_nummer].sv().substr(0, Text<6>::kapazitaet);
}

// --- Read: texts moving up into the program's layout ---------------------------------

// The texts from the last position read down to von move up by k.
void hochschieben(int von, int k, int letzte)
{
    for (int i = std::min(letzte, LETZTE - k); i >= von; --i)
        kopieren(i + k, i);
}

void fuellen(int position, std::string_view text)
{
    wert.setzen(position, text);
}

} // namespace
} // namespace versionen

int SENDEWERT_VERSIONEN(int *command, std::span<int, ANZ_WERTE> flags, int *lastPosition, int mode)
{
    if (command == nullptr || lastPosition == nullptr)
        return 0;
    if (mode == 1) {
        versionen::bildGesendetMerken(*command);
        return 0;
    }
    if (!slotGueltig())
        return 0;
    const char s = kartenStufe();
    const int slot = QM4_nummer;
    int &letzte = *lastPosition;
    switch (*command) {
    case PARA_GRP_B_TO_MC:
        if (s < '8') {
            flags[3] = 0; // no CAN address; the axis number goes first
            versionen::weglassen(flags, 1);
            letzte -= 1;
        }
        break;
    case PARA_GRP_D_TO_MC:
        if (s < '7') {
            const bool mit17 = flags[17] != 0;
            versionen::weglassen(flags, 10);
            versionen::weglassen(flags, 10);
            versionen::weglassen(flags, 15);
            letzte -= mit17 ? 3 : 2;
        }
        break;
    case PARA_GRP_E_TO_MC:
        if (s < '4') {
            versionen::weglassen(flags, 1);
            letzte -= 1;
        }
        break;
    case PARA_GRP_G_TO_MC:
        if (s < '7') {
            versionen::luecke(flags, 4, letzte);
            letzte = std::min(letzte + 1, versionen::LETZTE);
        }
        break;
    case PARA_GRP_K_TO_MC:
        versionen::bildSenden(flags, s, digEin[slot], digEinGesendetAlt, 18, anzDigEin[slot], 9, letzte);
        break;
    case PARA_GRP_L_TO_MC:
        if (s < '6' && flags[1]) {
            versionen::einzelnSenden(flags, digEin[slot], digEinGesendetAlt, 9, 9);
            letzte = 9;
        } else {
            letzte = 0;
        }
        break;
    case PARA_GRP_M_TO_MC:
        versionen::bildSenden(flags, s, digAus[slot], digAusGesendetAlt, 6, anzDigAus[slot], 6, letzte);
        break;
    default:
        break;
    }
    letzte = std::max(letzte, 0);
    return 0;
}

int LESEWERT_VERSIONEN(int command, int firstByteCode, int count)
{
    if (!slotGueltig())
        return 0;
    const char s = kartenStufe();
    const int letzte = std::min(firstByteCode + count - 31, versionen::LETZTE);
    switch (command) {
    case BUS_INFO_TO_PC:
        if (s < '8') {
            // Every text the card sent moves up, so none is lost under the two filled in.
            versionen::hochschieben(1, 2, letzte);
            versionen::fuellen(1, std::to_string(b_busWahl));
            versionen::fuellen(2, std::to_string(b_netzID[QM4_nummer]));
        }
        break;
    case PARA_GRP_B_TO_PC:
        if (s < '8') {
            versionen::hochschieben(1, 1, letzte);
            versionen::fuellen(1, std::to_string(QM4_nummer));
        }
        break;
    case PARA_GRP_D_TO_PC:
        if (s < '7') {
            versionen::hochschieben(15, 3, letzte);
            for (int i = std::min(letzte, 14); i >= 10; --i)
                versionen::kopieren(i + 2, i);
            const bool achse = achseGueltig();
            versionen::fuellen(10, fmt::format("{:.2f}", achse ? offsetMesssys[nrAktA] : 0.0));
            versionen::fuellen(11, "0");
            drIstGruppe = 0;
            versionen::fuellen(17, fmt::format("{:.3f}", achse ? lastDrOffset[nrAktA][0] : 0.0));
        }
        break;
    case PARA_GRP_E_TO_PC:
        if (s < '4') {
            versionen::hochschieben(1, 1, letzte);
            versionen::fuellen(1, std::to_string(regParGruppe));
        }
        break;
    case PARA_GRP_G_TO_PC:
        if (s < '7')
            for (int i = 4; i <= letzte && i < versionen::LETZTE; ++i)
                versionen::kopieren(i, i + 1);
        break;
    default:
        break;
    }
    return 0;
}
