// Every card type at the newest level and at an old one: found and
// identified, its scale constants and every parameter group of both axes
// read, then every group written and read back. What the PC holds is
// checked against the emulator's image at the wire address the address
// map gives, so the decoders, the group write, the version conversions
// and the emulator are checked against each other.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Verbindung.h"
#include "parameter/Gruppenbyte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "tests/support/Kartenleitung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace kartelesen_test
{

struct Fall {
    const char *typ;
    char stufe;
};

// The joystick values travel when the configuration asks for them.
emu::CardSpec spezifikation(const Fall &f)
{
    emu::CardSpec s = emu::cardSpec(f.typ, f.stufe);
    s.hwConfig = "010120111A20XXXX";
    return s;
}

// One value of a parameter: number, element and set (or -1 none).
struct Wert {
    int nr, element, satz;
};

int *selektor(const ParEintrag &e)
{
    switch (e.innen) {
    case ParIndex::DrIst:
        return &drIstGruppe;
    case ParIndex::RegPar:
        return &regParGruppe;
    case ParIndex::DrRegPar:
        return &drRegParGruppe;
    default:
        return nullptr;
    }
}

// The group parameters the group read and write carry as values: not the
// identity of group B, the selectors, the images, the recording and the
// profile groups.
std::vector<Wert> gruppenWerte()
{
    std::vector<Wert> w;
    for (const ParEintrag &e : parTabelle) {
        if (e.gruppe == ' ' || e.gruppe == 'B' || e.gruppe == 'K' || e.gruppe == 'M' || e.gruppe == 'O' ||
            e.gruppe == 'P' || e.nummer == 61 || e.nummer == 71 || e.nummer == 201)
            continue;
        const int elemente = e.nummer == 19 ? 5 : 1;
        for (int el = 0; el < elemente; ++el)
            for (int satz = 0; satz < (selektor(e) ? 2 : 1); ++satz)
                w.push_back({e.nummer, el, selektor(e) ? satz : -1});
    }
    return w;
}

// The selection of a value: its set chosen, the address and type.
struct Ort {
    void *adresse;
    int typ;
    double skal;
};
Ort ort(const Wert &w)
{
    if (w.satz >= 0)
        *selektor(*PAR_EINTRAG(w.nr)) = w.satz;
    int typ = -1, laenge = 0;
    double skal = -1.0;
    void *a = SELECT_PAR_INFO(&typ, &laenge, &skal, w.nr, w.element);
    return {a, typ, skal};
}

// What the read rounds a value to.
double leseSchritt(int nr)
{
    if (nr >= 101 && nr <= 111)
        return 0.001;
    if (nr >= 202 && nr <= 209)
        return 0.01;
    return 0.0;
}

double zahl(const std::string &t)
{
    return std::stod(t);
}

// A card on the line that the program has not identified yet.
class Kartenbild : public Kartenleitung
{
  public:
    explicit Kartenbild(emu::CardSpec spec) : Kartenleitung(std::move(spec)) {}
    void SetUp() override
    {
        Kartenleitung::SetUp();
        unbekannt();
    }
    static void unbekannt()
    {
        onlineFlag[0] = '0';
        kartentyp[0] = "";
        kommStufe[0] = '/';
        hwKonfig[0] = "";
    }

    void allesLesen()
    {
        ASSERT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
        for (int achse : {0, 1}) {
            nrAktA = achse;
            ASSERT_GE(ACHS_WECHSEL(0), 0);
            ASSERT_EQ(WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 0), 0) << "axis " << achse;
        }
    }

    void allesSchreiben()
    {
        for (int achse : {0, 1}) {
            nrAktA = achse;
            ASSERT_GE(ACHS_WECHSEL(0), 0);
            ASSERT_EQ(WERTE_SENDEN(PARA_GRP_A_TO_MC, ALLE_GRUPPEN, 0), 0) << "axis " << achse;
        }
    }
};

class Karte : public Kartenbild, public ::testing::WithParamInterface<Fall>
{
  public:
    Karte() : Kartenbild(spezifikation(GetParam())) {}

    // The card's text at the value's read or write address; none when the
    // level or type has no address for it.
    std::optional<std::string> aufKarteVon(const Wert &w, int achse, int richtung)
    {
        int befehl = 0, code = 0;
        if (GRUPPE_BYTE_NR(w.nr, w.element, &befehl, &code, richtung) == 0)
            return std::nullopt;
        return aufKarte(achse, befehl, code, std::max(w.satz, 0)).value_or("0");
    }

    // The PC's value equals the card's text as the read converts it.
    void wieGelesen(const Wert &w, int achse)
    {
        const auto text = aufKarteVon(w, achse, RICHTUNG_LESEN);
        if (!text)
            return;
        nrAktA = achse;
        nrAktiveAchse = achse;
        const Ort o = ort(w);
        ASSERT_NE(o.adresse, nullptr);
        switch (o.typ) {
        case TYP_ZEICHEN:
            EXPECT_EQ(*static_cast<char *>(o.adresse), (*text)[0]);
            break;
        case TYP_INT:
            EXPECT_EQ(*static_cast<int *>(o.adresse), static_cast<int>(std::lround(zahl(*text))));
            break;
        default: {
            double x = zahl(*text) * (o.skal != -1.0 ? o.skal : 1.0);
            if (leseSchritt(w.nr) > 0)
                x = PARAMETER_RUNDEN(x, leseSchritt(w.nr));
            EXPECT_NEAR(*static_cast<double *>(o.adresse), x, 1e-9 * std::max(1.0, std::fabs(x)));
        }
        }
    }

    // The card's text is the PC's value as the write converts it.
    void wieGeschrieben(const Wert &w, int achse)
    {
        const auto text = aufKarteVon(w, achse, RICHTUNG_SENDEN);
        if (!text)
            return;
        nrAktA = achse;
        nrAktiveAchse = achse;
        const Ort o = ort(w);
        ASSERT_NE(o.adresse, nullptr);
        switch (o.typ) {
        case TYP_ZEICHEN:
            EXPECT_EQ(*text, std::string(1, *static_cast<char *>(o.adresse)));
            break;
        case TYP_INT:
            EXPECT_EQ(*text, std::to_string(*static_cast<int *>(o.adresse)));
            break;
        default: {
            const double v = *static_cast<double *>(o.adresse);
            const double erwartet = o.skal != -1.0 ? v / o.skal : v;
            EXPECT_NEAR(zahl(*text), erwartet, 1e-6 * std::max(1.0, std::fabs(erwartet)));
        }
        }
    }

    // Whether the card keeps the value's two sets apart; an older card has one.
    static bool zweiSaetze(const Wert &w)
    {
        if (w.satz < 0)
            return false;
        const char s = kommStufe[0];
        return PAR_EINTRAG(w.nr)->innen == ParIndex::DrIst    ? s >= '7'
               : PAR_EINTRAG(w.nr)->innen == ParIndex::RegPar ? s >= '4'
                                                              : true;
    }

    // New values of every kind, different by parameter, axis and set, that
    // survive the wire and the read's rounding.
    void neueWerte()
    {
        for (int achse : {0, 1})
            for (const Wert &w : gruppenWerte()) {
                nrAktA = achse;
                nrAktiveAchse = achse;
                const Ort o = ort(w);
                const int n = w.nr + w.element + 3 * achse + 5 * (zweiSaetze(w) ? w.satz : 0);
                if (o.adresse == nullptr)
                    continue;
                if (o.typ == TYP_ZEICHEN)
                    *static_cast<char *>(o.adresse) = static_cast<char>('1' + n % 8);
                else if (o.typ == TYP_INT)
                    *static_cast<int *>(o.adresse) = 1 + n % 7;
                else
                    *static_cast<double *>(o.adresse) = 0.5 + 0.25 * (n % 11);
            }
        drIstGruppe = regParGruppe = drRegParGruppe = 0;
        digEin[0] = "0110011001100110011001100110";
        digAus[0] = "1001100110011001";
        digEin[0][static_cast<std::size_t>(anzDigEin[0])] = '\0';
        digAus[0][static_cast<std::size_t>(anzDigAus[0])] = '\0';
    }

    // The values as written, each overwritten, so that the read must bring
    // them back (a card-wide value once; one the read does not bring stays).
    std::map<std::tuple<int, int, int, int>, double> merken()
    {
        std::map<std::tuple<int, int, int, int>, double> m;
        std::set<void *> gesehen;
        for (int achse : {0, 1})
            for (const Wert &w : gruppenWerte()) {
                nrAktA = achse;
                nrAktiveAchse = achse;
                const Ort o = ort(w);
                if (o.adresse == nullptr || !gesehen.insert(o.adresse).second)
                    continue;
                const double v = o.typ == TYP_ZEICHEN ? *static_cast<char *>(o.adresse)
                                 : o.typ == TYP_INT   ? *static_cast<int *>(o.adresse)
                                                      : *static_cast<double *>(o.adresse);
                m[{w.nr, w.element, w.satz, achse}] = v;
                if (o.typ == TYP_ZEICHEN)
                    *static_cast<char *>(o.adresse) = 'x';
                else if (o.typ == TYP_INT)
                    *static_cast<int *>(o.adresse) = -77;
                else
                    *static_cast<double *>(o.adresse) = -77.0;
            }
        return m;
    }

    void imBild(int achse, void (Karte::*pruefen)(const Wert &, int))
    {
        for (const Wert &w : gruppenWerte()) {
            SCOPED_TRACE(testing::Message() << "parameter " << w.nr << " element " << w.element << " set "
                                            << w.satz << " axis " << achse);
            (this->*pruefen)(w, achse);
        }
    }
};

TEST_P(Karte, BothAxesAreReadWrittenAndReadBack)
{
    ASSERT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), KARTE_BEREIT);
    EXPECT_EQ(kommStufe[0], GetParam().stufe);
    allesLesen();
    EXPECT_EQ(f_magnetstrom, 0.5);
    EXPECT_EQ(f_prozent, 0.125);
    for (int achse : {0, 1})
        imBild(achse, &Karte::wieGelesen);
    EXPECT_EQ(karte().strayReads(), 0) << "the PC asked for a position the card does not have";

    neueWerte();
    allesSchreiben();
    for (int achse : {0, 1})
        imBild(achse, &Karte::wieGeschrieben);
    const std::string bild = std::string(digEin[0].sv()), ausgaenge = std::string(digAus[0].sv());

    const auto geschrieben = merken();
    digEin[0] = "";
    digAus[0] = "";
    allesLesen();
    for (const auto &[schluessel, v] : geschrieben) {
        const auto [nr, element, satz, achse] = schluessel;
        const Wert w{nr, element, satz};
        if (!aufKarteVon(w, achse, RICHTUNG_LESEN))
            continue;
        nrAktA = nrAktiveAchse = achse;
        const Ort o = ort(w);
        const double jetzt = o.typ == TYP_ZEICHEN ? *static_cast<char *>(o.adresse)
                             : o.typ == TYP_INT   ? *static_cast<int *>(o.adresse)
                                                  : *static_cast<double *>(o.adresse);
        // six decimals of value / factor on the wire
        EXPECT_NEAR(jetzt, v, 1e-5 * std::max(1.0, std::fabs(v)))
            << "parameter " << nr << " element " << element << " set " << satz << " axis " << achse;
    }
    // Below level 6 the first 18 inputs and 6 outputs travel, one by one.
    const bool einzeln = kommStufe[0] < '6';
    EXPECT_EQ(digEin[0].sv(), einzeln ? bild.substr(0, 18) : bild);
    EXPECT_EQ(digAus[0].sv(), einzeln ? ausgaenge.substr(0, 6) : ausgaenge);
    EXPECT_EQ(karte().strayReads(), 0);
}

constexpr Fall faelle[] = {
    {"QM430", ';'}, {"QM4KG", ';'}, {"QM4RR", ';'}, {"QM4KK", ';'}, {"QM4KL", ';'}, {"QM4KN", ';'},
    {"QM4KE", ';'}, {"QM4KA", ';'}, {"QM430", '5'}, {"QM4KG", '5'}, {"QM4RR", '5'}, {"QM4KK", '5'},
    {"QM4KL", '5'}, {"QM4KN", '5'}, {"QM4KE", '5'}, {"QM4KA", '5'},
};

INSTANTIATE_TEST_SUITE_P(Kartentypen, Karte, testing::ValuesIn(faelle), [](const auto &info) {
    return std::string(info.param.typ) + (info.param.stufe == ';' ? "_neu" : "_Stufe5");
});

// An old card takes its digital images input by input, only what changed
// since the last send. A second card of the same kind, read after the first
// one, must still get the whole image the PC writes, though the first card
// was sent the same.
class ZweiKarten : public Kartenbild
{
  public:
    ZweiKarten() : Kartenbild(spezifikation({"QM430", '5'})) {}

    // Identified and read, then the images written and read back.
    std::pair<std::string, std::string> bildSchreiben(std::string_view ein, std::string_view aus)
    {
        if (KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1) != KARTE_BEREIT) {
            ADD_FAILURE() << "card not identified";
            return {};
        }
        allesLesen();
        digEin[0] = ein;
        digAus[0] = aus;
        allesSchreiben();
        digEin[0] = "";
        digAus[0] = "";
        allesLesen();
        return {std::string(digEin[0].sv()), std::string(digAus[0].sv())};
    }
};

TEST_F(ZweiKarten, TheSecondCardGetsTheWholeImageTheFirstWasSent)
{
    const std::string ein = "011001100110011001", aus = "100110";
    ASSERT_EQ(bildSchreiben("000000000000000000", "000000"),
              std::make_pair(std::string("000000000000000000"), std::string("000000")));
    ASSERT_EQ(bildSchreiben(ein, aus), std::make_pair(ein, aus)) << "the first card";

    karteTauschen(spezifikation({"QM430", '5'}));
    unbekannt();
    EXPECT_EQ(bildSchreiben(ein, aus), std::make_pair(ein, aus)) << "the second card";
    EXPECT_EQ(karte().strayReads(), 0);
}

} // namespace kartelesen_test
