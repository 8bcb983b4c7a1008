// The value texts a card sends, through every decoder that turns them
// into stored values, and the layout conversions of older generations,
// for any selection (slots, axes and sets also outside their ranges).
#include "communication/Befehle.h"
#include "communication/Leseschritt.h"
#include "communication/Werttext.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>

namespace
{

// Feeds one fuzz input through the value decoders and the layout conversions. auswahl sets the
// global selection, texte fills the global value texts, decodieren reads them back as each type,
// and after a second filling wandeln runs the conversions. The helpers share one
// FuzzedDataProvider, so changing the order or number of draws changes what an existing corpus
// input exercises.
constexpr std::array<int, 8> leseBefehle = {BUS_INFO_TO_PC,   PARA_GRP_B_TO_PC, PARA_GRP_D_TO_PC,
                                            PARA_GRP_E_TO_PC, PARA_GRP_G_TO_PC, PARA_GRP_C_TO_PC,
                                            VERSION_TO_PC,    PARA_GRP_K_TO_PC};
constexpr std::array<int, 6> schreibBefehle = {PARA_GRP_B_TO_MC, PARA_GRP_D_TO_MC, PARA_GRP_E_TO_MC,
                                               PARA_GRP_G_TO_MC, PARA_GRP_K_TO_MC, PARA_GRP_M_TO_MC};

void auswahl(FuzzedDataProvider &f)
{
    // The selection ranges reach past both ends of the slot numbers 0 to 15, since the code under
    // test has to cope with such values.
    QM4_nummer = f.ConsumeIntegralInRange(-2, 17);
    nrAktA = f.ConsumeIntegralInRange(-2, 33);
    nrAktiveAchse = f.ConsumeIntegralInRange(-1, 2);
    drIstGruppe = f.ConsumeIntegralInRange(-1, 2);
    regParGruppe = f.ConsumeIntegralInRange(-1, 2);
    drRegParGruppe = f.ConsumeIntegralInRange(-1, 2);
    b_busWahl = f.ConsumeIntegralInRange(-1, 2);
    sigAufzKanal = f.ConsumeIntegralInRange(-1, 7);
    // Stays within the slots because it indexes the arrays below directly; only this slot's
    // attributes are set, the others keep their contents.
    const int slot = f.ConsumeIntegralInRange(0, ANZ_KARTEN - 1);
    // '-' to '<' takes in the digits and a few characters on either side of them.
    kommStufe[slot] = f.ConsumeIntegralInRange<char>('-', '<');
    kartentypNr[slot] = f.ConsumeIntegralInRange<char>('0', '9');
    anzDigEin[slot] = f.ConsumeIntegralInRange(0, 40);
    anzDigAus[slot] = f.ConsumeIntegralInRange(0, 40);
}

void texte(FuzzedDataProvider &f)
{
    WERT_LOESCHEN(1);
    // Entry 0 is not written here, and the coin toss below leaves gaps between the filled entries.
    for (int p = 1; p < ANZ_WERTE && f.remaining_bytes() > 0; ++p)
        if (f.ConsumeBool())
            wert.setzen(p, f.ConsumeRandomLengthString(40));
}

void decodieren(FuzzedDataProvider &f)
{
    for (int p = 0; p < ANZ_WERTE; ++p) {
        int i = 0;
        double d = 0.0;
        char c = 0;
        Text<19> t;
        WERT_TO_PAR(&i, TYP_INT, -1.0, 0, p);
        WERT_TO_PAR(&d, TYP_DOUBLE, f.ConsumeFloatingPoint<double>(), 0, p);
        WERT_TO_PAR(&c, TYP_ZEICHEN, -1.0, 0, p);
        // The length runs from -1 up to 19, the size given to the Text target.
        WERT_TO_PAR(&t, TYP_TEXT, -1.0, f.ConsumeIntegralInRange(-1, 19), p);
        int n = 0;
        WERT_ALS_INT(wert[p], n);
        WERT_ALS_REAL(wert[p], d);
        std::string s;
        textVon(p, f.ConsumeIntegralInRange(-1, 40), s);
    }
    // At most eight fields, and none once the input is used up, as further draws would only repeat
    // the lower bounds.
    for (int k = 0; k < 8 && f.remaining_bytes() > 0; ++k) {
        // Draws inside braces are evaluated from left to right, so each member takes its bytes in
        // a fixed order. The first range includes ANZ_WERTE, one past the last entry.
        const Feld feld{f.ConsumeIntegralInRange(0, ANZ_WERTE), f.ConsumeIntegralInRange(0, 360),
                        static_cast<Art>(f.ConsumeIntegralInRange(0, 3)), f.ConsumeIntegralInRange(-2, 40),
                        f.ConsumeBool() ? 0.001 : 0.0};
        feldSpeichern(feld);
    }
}

void wandeln(FuzzedDataProvider &f)
{
    LESEWERT_VERSIONEN(f.PickValueInArray(leseBefehle), f.ConsumeIntegralInRange(0, 0x60),
                       f.ConsumeIntegralInRange(-5, 40));
    std::array<int, ANZ_WERTE> flags{};
    for (int &fl : flags)
        fl = f.ConsumeBool();
    // Command and last index go in by address, so the conversion may change both.
    int befehl = f.PickValueInArray(schreibBefehle);
    int letzte = f.ConsumeIntegralInRange(-3, 40);
    SENDEWERT_VERSIONEN(&befehl, flags, &letzte, f.ConsumeIntegralInRange(0, 1));
    std::string s = f.ConsumeRandomLengthString(40);
    // The three modes run one after the other on the same string.
    for (int mode : {0, 1, 2})
        STRING_AUFBEREITEN(s, mode);
    const double v = f.ConsumeFloatingPoint<double>();
    DEZ_RUNDEN(s, v, f.ConsumeIntegralInRange(-2, 12), f.ConsumeIntegralInRange(-1, 30));
    PAR_TO_WERT(&v, TYP_DOUBLE, f.ConsumeFloatingPoint<double>(), f.ConsumeIntegralInRange(-2, 12),
                f.ConsumeIntegralInRange(0, ANZ_WERTE - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A static initialiser runs once per process, so the parameter index is built before the first
    // input and kept for the later ones.
    static const bool bereit = (INIT_PAR_INDEX(), true);
    (void)bereit;
    FuzzedDataProvider f(data, size);
    auswahl(f);
    texte(f);
    decodieren(f);
    // Fills the texts anew, so the conversions get contents of their own.
    texte(f);
    wandeln(f);
    return 0;
}
