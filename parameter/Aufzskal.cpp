// The recording scale factor by the scaling class of a channel's signal,
// and the availability of the signals by card type.
#include "parameter/Aufzskal.h"

#include "parameter/Aufzkatalog.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Achsname.h"

#include <string_view>

namespace
{

// Availability of each signal code (row) on card-type digits 0..8 (column).
// clang-format off
constexpr std::array<std::string_view, ANZ_AUFZ_SIGNALE> verfuegbar = {
    "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", // 0-6
    "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", // 7-13
    "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", // 14-20
    "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", // 21-27
    "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", "111111101", // 28-34
    "111111101", "111111101", "111111101", "111111101", "111111101", "111111101",              // 35-40
    "000010000", "000010000",                                                                  // 41-42
};
// clang-format on

constexpr int ANZ_KARTENTYP_ZIFFERN = 9;

// The signals of the second load-pressure set.
constexpr int DRUCK_2_SIGNAL_A = 41;
constexpr int DRUCK_2_SIGNAL_B = 42;

// Sensor types for which SKAL_FAKTOR_AUFZ multiplies the axis resolution by the converter factor
// in modus 1.
bool analogesIstSignal(int sigTyp)
{
    return sigTyp >= 4 && sigTyp <= 9;
}

// Fills aufzKanalAchse and aufzKanalSkal from a catalogue built for the current card. They keep
// these values until the next reload, so a change of card or of sigAufzTyp has no effect on them
// before that.
void kanaeleNeuLesen()
{
    AufzKatalog katalog{};
    LESE_AUFZ_TYPEN(katalog);
    for (std::size_t k = 0; k < aufzKanalAchse.size(); ++k) {
        const AufzTypEintrag &z = katalog[static_cast<std::size_t>(STRUCT_INDEX(katalog, sigAufzTyp[k]))];
        // Only auswahl 1 means the second axis; 0, -1 and the input numbers from 1000 all count as
        // the first.
        aufzKanalAchse[k] = z.auswahl == 1 ? 1 : 0;
        aufzKanalSkal[k] = z.skalKlasse;
    }
}

// QM4_nummer must be a valid slot here; SKAL_FAKTOR_AUFZ checks it before it calls druckFaktor.
char kartenZeichen(const std::array<char, 16> &zeichen)
{
    return zeichen[static_cast<std::size_t>(QM4_nummer)];
}

// The load-pressure resolution of a channel on network axis n (set s).
double druckFaktor(int kanal, int modus, int n)
{
    const char typ = kartenZeichen(kartentypNr);
    const int signal = sigAufzTyp[static_cast<std::size_t>(kanal)];
    // sigAufzTyp holds the card's numbers, not codes. Comparing with 41 and 42 works because only
    // type '4' records these signals, and there every code is available, so number and code agree.
    const int s = (signal == DRUCK_2_SIGNAL_A || signal == DRUCK_2_SIGNAL_B) ? 1 : 0;
    // Older pressure cards record only the first set of their first axis.
    if (typ == '4' && kartenZeichen(versionNr) < '7') {
        // Replaces the channel's own axis n by the card's first one.
        const int erste = NR_NETZ_ACHSE(QM4_nummer, 0, 0);
        if (erste < 0 || erste >= ANZ_NETZACHSEN) {
            return 1.0;
        }
        const double aufl = lastDrAufl[static_cast<std::size_t>(erste)][0];
        return modus == 1 ? aufl * f_ana_aufl_int : aufl;
    }
    const double aufl = lastDrAufl[static_cast<std::size_t>(n)][static_cast<std::size_t>(s)];
    if (modus != 1) {
        return aufl;
    }
    // Card type '2' has a converter factor of its own in modus 1.
    return aufl * (typ == '2' ? f_ana_aufl_int_15_bit : f_ana_aufl_int);
}

} // namespace

double SKAL_FAKTOR_AUFZ(int kanal, int modus, int neuLesen)
{
    if (neuLesen) {
        kanaeleNeuLesen();
    }
    if (kanal < 0 || kanal >= ANZ_AUFZ_KANAELE) {
        return 1.0;
    }
    const int klasse = aufzKanalSkal[static_cast<std::size_t>(kanal)];
    // Classes 1, 11 and 12 need only global factors and return before slot and axis are looked at.
    // Classes 13 to 15 go on below; every other class, such as the 0 of digital signals, gives
    // 1.0.
    switch (klasse) {
    case 1:
        return f_sspg;
    case 11:
        return f_s12bit;
    case 12:
        return modus == 1 ? f_s12bit * f_ana_aufl_int_15_bit : f_s12bit;
    case 13:
    case 14:
    case 15:
        break;
    default:
        return 1.0;
    }
    // The resolutions belong to the recorded card's own axis.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN) {
        return 1.0;
    }
    // The axis comes from the last reload but is looked up on the card that is current now.
    const int n = NR_NETZ_ACHSE(QM4_nummer, aufzKanalAchse[static_cast<std::size_t>(kanal)], 0);
    if (n < 0 || n >= ANZ_NETZACHSEN) {
        return 1.0;
    }
    if (klasse == 15) {
        return druckFaktor(kanal, modus, n);
    }
    // Classes 13 and 14, preset and actual values alike, use the axis's istAufl.
    const double aufl = istAufl[static_cast<std::size_t>(n)];
    return (modus == 1 && analogesIstSignal(istSigTyp[static_cast<std::size_t>(n)])) ? aufl * f_ana_aufl_int
                                                                                     : aufl;
}

int GET_AUFZSIGNAL_EINTRAG(int kartentypZiffer, int signal)
{
    // LESE_AUFZ_TYPEN passes a character minus '0', which can be negative or above 8, so the range
    // is checked before indexing.
    if (kartentypZiffer < 0 || kartentypZiffer >= ANZ_KARTENTYP_ZIFFERN || signal < 0 ||
        signal >= ANZ_AUFZ_SIGNALE) {
        return 0;
    }
    // The signal picks the string and the card digit the character in it: signal 41 gives 1 for
    // digit 4 and 0 for digit 2.
    return verfuegbar[static_cast<std::size_t>(signal)][static_cast<std::size_t>(kartentypZiffer)] == '1' ? 1
                                                                                                          : 0;
}
