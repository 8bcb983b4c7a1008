// Look-ups of the dictionary: number to index, group byte to index, and the
// address, type and scale factor of a value for the current selection.
#include "parameter/Parinfo.h"

#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"

#include <optional>

namespace
{

// Groups end where the parameters without a group begin (number 301).
constexpr int ERSTER_INDEX_NACH_GRUPPEN = 119;

// The entry i of an array, or none when i is outside it.
template <class A> auto bei(const A &feld, int i) -> const typename A::value_type *
{
    return (i >= 0 && i < static_cast<int>(feld.size())) ? &feld[i] : nullptr;
}

// The number of byte positions of group k whose first index is erster.
int gruppenBytes(int k, int erster)
{
    switch (parNummern[erster]) {
    case 18:
        return 6; // 18, then the five elements of 19
    case 131:
    case 151:
        return 2; // the image in two parts
    default:
        break;
    }
    int naechster = ERSTER_INDEX_NACH_GRUPPEN;
    for (int j = k + 1; j < 16; ++j) {
        if (gruppeErsterIndex[j] >= 0) {
            naechster = gruppeErsterIndex[j];
            break;
        }
    }
    return naechster - erster;
}

// The current value of what selects a value; element for the element kinds.
int indexWert(ParIndex i, int element)
{
    switch (i) {
    case ParIndex::Keiner:
        return 0;
    case ParIndex::Karte:
        return QM4_nummer;
    case ParIndex::Achse:
        return nrAktA;
    case ParIndex::AchsNr:
        return nrAktiveAchse;
    case ParIndex::DrIst:
        return drIstGruppe;
    case ParIndex::RegPar:
        return regParGruppe;
    case ParIndex::DrRegPar:
        return drRegParGruppe;
    case ParIndex::Bus:
        return b_busWahl;
    case ParIndex::Kanal:
        return sigAufzKanal;
    case ParIndex::Profil:
        return profilNr;
    case ParIndex::Element:
    case ParIndex::BildElement:
        return element;
    }
    return -1;
}

// The address of the selected value, none when an index is outside its array.
void *adresse(const ParEintrag &e, int element)
{
    const ParOrt &o = e.ort;
    int a = indexWert(e.aussen, element);
    int i = indexWert(e.innen, element);
    bool bild = e.innen == ParIndex::BildElement;
    int innenGrenze = bild ? e.textLaenge : o.innen;
    if (a < 0 || a >= o.aussen || i < 0 || i >= innenGrenze) {
        return nullptr;
    }
    if (bild) {
        i = 0; // the caller places the element's character itself
    }
    return static_cast<char *>(o.basis) + a * o.schrittAussen + i * o.schrittInnen;
}

std::optional<double> wertVon(const double *p)
{
    return p ? std::optional<double>(*p) : std::nullopt;
}

std::optional<double> lastDrAuflVon(int satz)
{
    const auto *achse = bei(lastDrAufl, nrAktA);
    return achse ? wertVon(bei(*achse, satz)) : std::nullopt;
}

// The scale factor as it stands now; none when its source index is outside its array.
std::optional<double> skalFaktorVon(ParSkal s)
{
    switch (s) {
    case ParSkal::Keine:
        return -1.0;
    case ParSkal::Magnetstrom:
        return f_magnetstrom;
    case ParSkal::Regelzyklus:
        return static_cast<double>(f_regelzyklus);
    case ParSkal::Prozent:
        return f_prozent;
    case ParSkal::IstAufl:
        return wertVon(bei(istAufl, nrAktA));
    case ParSkal::IstAuflProfil: {
        // The profile's axis is one of the current card's.
        const int achse = profilNr >= 0 && profilNr < ANZ_PROFILE
                              ? NR_NETZ_ACHSE(QM4_nummer, profilAchse[static_cast<std::size_t>(profilNr)], 0)
                              : -1;
        return achse >= 0 ? wertVon(bei(istAufl, achse)) : std::nullopt;
    }
    case ParSkal::LastDrAuflSatz:
        return lastDrAuflVon(drIstGruppe);
    case ParSkal::LastDrAufl0:
        return lastDrAuflVon(0);
    case ParSkal::Milli:
        return 0.001;
    case ParSkal::Trigger:
        if (trigKanal < 0 || trigKanal >= ANZ_AUFZ_KANAELE) {
            return std::nullopt;
        }
        return SKAL_FAKTOR_AUFZ(trigKanal, 0, 0);
    case ParSkal::DruckRegler: {
        const char *ziffer = bei(kartentypNr, QM4_nummer);
        if (ziffer == nullptr) {
            return std::nullopt;
        }
        return *ziffer == '5' ? wertVon(bei(istAufl, nrAktA)) : lastDrAuflVon(0);
    }
    }
    return std::nullopt;
}

} // namespace

void INIT_PAR_INDEX()
{
    parNrZuIndex.fill(0);
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        int nr = parNummern[i];
        if (nr >= 0 && nr <= MAX_PAR_NR) {
            parNrZuIndex[nr] = static_cast<std::uint8_t>(i);
        }
    }
}

int PAR_INDEX(int parNr)
{
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        if (parNummern[i] == parNr) {
            return i;
        }
    }
    return -1;
}

int GRUPPE_ZU_INDEX(int befehl, int byteNr, int *element)
{
    int ohneElement = 0;
    int &el = element ? *element : ohneElement;
    el = 0;
    int basis = 0;
    if (befehl >= 0xC0 && befehl <= 0xCF) {
        basis = 0xC0;
    } else if (befehl >= 0xD0 && befehl <= 0xDF) {
        basis = 0xD0;
    } else {
        return -1;
    }
    int k = befehl - basis;
    int erster = gruppeErsterIndex[k];
    if (erster < 0 || byteNr < 1 || byteNr > gruppenBytes(k, erster)) {
        return -1;
    }
    switch (parNummern[erster]) {
    case 151:
        el = byteNr == 2 ? 6 : 0;
        return erster;
    case 131:
        el = byteNr == 2 ? 18 : 0;
        return erster;
    case 18:
        if (byteNr >= 2) {
            el = byteNr - 2;
            return erster + 1;
        }
        return erster;
    default:
        return erster + byteNr - 1;
    }
}

void *SELECT_PAR_INFO(int *typ, int *textLaenge, double *skalFaktor, int parNr, int element)
{
    int typOhne = 0, laengeOhne = 0;
    double skalOhne = 0.0;
    int &t = typ ? *typ : typOhne;
    int &laenge = textLaenge ? *textLaenge : laengeOhne;
    double &skal = skalFaktor ? *skalFaktor : skalOhne;
    laenge = 0;
    skal = -1.0;
    const ParEintrag *e = PAR_EINTRAG(parNr);
    if (e == nullptr) {
        return nullptr;
    }
    t = e->typ;
    laenge = e->textLaenge;
    void *adr = adresse(*e, element);
    std::optional<double> faktor = skalFaktorVon(e->skal);
    if (adr == nullptr || !faktor) {
        return nullptr;
    }
    skal = *faktor;
    return adr;
}

void AUSWAHL_LOESCHEN(std::array<char, ANZ_PARAMETER> &auswahl,
                      std::array<std::int32_t, ANZ_PARAMETER> &element)
{
    auswahl.fill('0');
    element.fill(0);
}
