// The units of the parameters for the current axis, by a table of
// parameter numbers and the kind of unit they carry.
#include "parameter/Einheiten.h"
#include "parameter/Parnamen.h"

#include <algorithm>

namespace
{

enum class EinheitArt {
    Fest,     // the text itself
    Weg,      // the position unit of the axis, then the text
    WegSoll,  // the position unit and the suffix of the command signal type
    WegIst,   // the position unit and the suffix of the actual signal type
    Druck,    // the load-pressure unit
    DruckSig, // the load-pressure unit and the suffix of the pressure signal type
};

struct EinheitRegel {
    EinheitArt art;
    const char *text;
    std::array<short, 11> nummern; // 0 ends the list
};

constexpr EinheitRegel einheitRegeln[] = {
    {EinheitArt::Fest, "mA", {32, 33, 34, 35, 38}},
    {EinheitArt::Fest, "%", {36, 37, 40, 41, 42, 72, 73, 75, 78}},
    {EinheitArt::Fest, "Hz", {39}},
    {EinheitArt::Fest, "s", {74, 76, 77, 95, 99, 176, 189, 204, 208}},
    {EinheitArt::WegSoll, "", {55}},
    {EinheitArt::WegIst, "", {59}},
    {EinheitArt::Weg, "", {60, 83, 84, 91, 92, 93, 98, 106, 107, 185, 351}},
    {EinheitArt::Weg, "/s", {85, 101, 102, 105, 108, 109, 186}},
    {EinheitArt::Weg, "/s2", {81, 82, 103, 104, 187, 188}},
    {EinheitArt::DruckSig, "", {66, 67}},
    {EinheitArt::Druck, "", {111, 202, 205, 206}},
};

const EinheitRegel *regelFuer(int parNr)
{
    if (parNr <= 0) {
        return nullptr; // 0 fills the lists
    }
    for (const EinheitRegel &r : einheitRegeln) {
        if (std::find(r.nummern.begin(), r.nummern.end(), parNr) != r.nummern.end()) {
            return &r;
        }
    }
    return nullptr;
}

// An unknown unit index gives the empty unit.
std::string text(const char *t)
{
    return t ? t : "";
}

// The value of a per-axis array for the current network axis; -1 outside it.
int achsWert(const ProAchse<int> &feld)
{
    return (nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN) ? feld[static_cast<std::size_t>(nrAktA)] : -1;
}

int druckSignalTyp()
{
    if (nrAktA < 0 || nrAktA >= ANZ_NETZACHSEN || drIstGruppe < 0 || drIstGruppe > 1) {
        return -1;
    }
    return lastDrSigTyp[static_cast<std::size_t>(nrAktA)][static_cast<std::size_t>(drIstGruppe)];
}

std::string einheitVon(const EinheitRegel &r)
{
    const std::string weg = text(ACHS_EINHEIT(QM4_nummer, nrAktiveAchse, nrAktA));
    switch (r.art) {
    case EinheitArt::Fest:
        return r.text;
    case EinheitArt::Weg:
        return weg + r.text;
    case EinheitArt::WegSoll:
        return weg + text(SIGTYP_EINHEIT(achsWert(sollSigTyp)));
    case EinheitArt::WegIst:
        return weg + text(SIGTYP_EINHEIT(achsWert(istSigTyp)));
    case EinheitArt::Druck:
        return text(DRUCK_EINHEIT(achsWert(lastDrEinheit)));
    case EinheitArt::DruckSig:
        return text(DRUCK_EINHEIT(achsWert(lastDrEinheit))) + text(SIGTYP_EINHEIT(druckSignalTyp()));
    }
    return {};
}

} // namespace

int SELECT_PAR_EINH(std::string &einheit, int parNr, int klammern)
{
    const EinheitRegel *regel = regelFuer(parNr);
    einheit = regel ? einheitVon(*regel) : std::string();
    if (einheit.empty()) {
        return 0;
    }
    if (klammern == 1) {
        einheit = "[" + einheit + "]";
    }
    return 1;
}
