// The look-ups of limits, defaults and steps: the table's value, or the
// rule's value for the current axis, written in the parameter's type.
#include "parameter/Grenzwerte.h"

#include "parameter/Grenztabelle.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"

#include <algorithm>
#include <optional>
#include <string>

namespace
{

bool achsNrGueltig()
{
    return nrAktiveAchse == 0 || nrAktiveAchse == 1;
}

GrenzWert zahl(double z)
{
    return {GrenzArt::Zahl, z};
}
GrenzWert zeichen(char c)
{
    return {GrenzArt::Zeichen, static_cast<double>(c)};
}

bool istAnalog()
{
    return SIGNAL_ART(istSigTyp[nrAktA]) == SIGNAL_ANALOG;
}

// The value of a rule now; none when the selection it reads is out of range.
std::optional<GrenzWert> regelWert(GrenzRegel r, int parNr)
{
    switch (r) {
    case GrenzRegel::Keine:
        break;
    case GrenzRegel::Max51:
        if (!slotGueltig() || !achsNrGueltig()) {
            return std::nullopt;
        }
        return zahl(reglertyp[QM4_nummer][nrAktiveAchse] == '3' ? 5 : 4);
    case GrenzRegel::MaxSigTyp:
        if (!slotGueltig()) {
            return std::nullopt;
        }
        return zahl(versionNr[QM4_nummer] >= '8' ? 14 : 10);
    case GrenzRegel::Def9:
        return zahl(QM4_nummer);
    case GrenzRegel::Def18:
        if (!slotGueltig()) {
            return std::nullopt;
        }
        return zeichen(kartentypNr[QM4_nummer] == '5' ? '3' : '0');
    case GrenzRegel::DefIst: {
        int w = 0;
        if (SELECT_DEFAULT_IST(&w, parNr) != 0) {
            return std::nullopt;
        }
        return zahl(w);
    }
    case GrenzRegel::Def64:
        if (!achsNrGueltig()) {
            return std::nullopt;
        }
        // Both sets on one input, where the card has them on types '2' and
        // '3'. The input check of the card with 26 inputs counts the second
        // set, which there (and on a card of no known type, from which it
        // must come on line too) takes a sensor of its own, on a
        // current-loop input of every generation.
        if (drIstGruppe == 1 && !kartentypIn("23")) {
            return zahl(nrAktiveAchse == 0 ? 1 : 3);
        }
        return zahl(nrAktiveAchse == 0 ? 5 : 7);
    case GrenzRegel::Min59:
    case GrenzRegel::Max59:
    case GrenzRegel::Def59: {
        if (!achseGueltig()) {
            return std::nullopt;
        }
        static constexpr double analog[] = {0.1, 1000, 10}, digital[] = {0.001, 10, 0.01};
        int i = static_cast<int>(r) - static_cast<int>(GrenzRegel::Min59);
        return zahl(istAnalog() ? analog[i] : digital[i]);
    }
    }
    return std::nullopt;
}

// Writes a text into the parameter's variable: parameter 1 is a std::string,
// every other text a buffer of the parameter's capacity.
int textSchreiben(void *ziel, const ParEintrag &e, const char *text)
{
    if (e.ort.kapazitaet == 0) {
        *static_cast<std::string *>(ziel) = text;
    } else {
        zeichenSetzen(static_cast<char *>(ziel), static_cast<std::size_t>(e.ort.kapazitaet), text);
    }
    return 1;
}

int wertSchreiben(void *ziel, int parNr, const GrenzWert &w)
{
    switch (w.art) {
    case GrenzArt::Keine:
        return 0;
    case GrenzArt::NichtsDazu:
        return 1;
    case GrenzArt::Regel: {
        std::optional<GrenzWert> r = regelWert(w.regel, parNr);
        return r ? wertSchreiben(ziel, parNr, *r) : 0;
    }
    default:
        break;
    }
    const ParEintrag *e = PAR_EINTRAG(parNr);
    if (ziel == nullptr || e == nullptr) {
        return 0;
    }
    // A value of the wrong kind for the variable is never written.
    switch (w.art) {
    case GrenzArt::Text:
    case GrenzArt::TextSprache:
        if (e->typ != TYP_TEXT) {
            return 0;
        }
        return textSchreiben(ziel, *e, w.art == GrenzArt::Text ? w.text : TXT(*w.sprachText));
    case GrenzArt::Zeichen:
        // A character parameter, or one position of a digital image.
        if (e->typ != TYP_ZEICHEN && (e->typ != TYP_TEXT || e->ort.kapazitaet == 0)) {
            return 0;
        }
        *static_cast<char *>(ziel) = static_cast<char>(w.zahl);
        return 1;
    default:
        break;
    }
    if (e->typ == TYP_INT) {
        *static_cast<int *>(ziel) = static_cast<int>(w.zahl);
        return 1;
    }
    if (e->typ == TYP_DOUBLE) {
        *static_cast<double *>(ziel) = w.zahl;
        return 1;
    }
    return 0;
}

template <GrenzWert GrenzZeile::*Spalte> int auswaehlen(void *ziel, int parNr)
{
    const GrenzZeile *z = GRENZ_ZEILE(parNr);
    return z ? wertSchreiben(ziel, parNr, z->*Spalte) : 0;
}

} // namespace

int SIGNAL_ART(int typ)
{
    return (typ >= 0 && typ < static_cast<int>(signalArt.size())) ? signalArt[typ] : SIGNAL_UNGUELTIG;
}

int SELECT_PAR_MIN(void *ziel, int parNr, int)
{
    return auswaehlen<&GrenzZeile::min>(ziel, parNr);
}

int SELECT_PAR_MAX(void *ziel, int parNr, int)
{
    return auswaehlen<&GrenzZeile::max>(ziel, parNr);
}

int SELECT_PAR_DEFAULT(void *ziel, int parNr, int)
{
    return auswaehlen<&GrenzZeile::vorgabe>(ziel, parNr);
}

int SELECT_DEFAULT_IST(int *ziel, int parNr)
{
    int wert = 0;
    int ergebnis = -1;
    if ((parNr == 56 || parNr == 57) && slotGueltig() && achsNrGueltig()) {
        const Text<16> &hw = hwKonfig[QM4_nummer];
        int nullen = 0, einsen = 0;
        for (int i = 0; i < 4; ++i) {
            nullen += hw[i] == '0';
            einsen += hw[i] == '1';
        }
        int typ = 2, eingang = 8 + nrAktiveAchse;
        // Without position 8, or with too few declared inputs (an 'X'), the
        // axis counts its position digitally on its own input.
        if (hw[8] != '0' && (nullen >= 2 || einsen >= 2)) {
            typ = nullen >= 2 ? 5 : 8;
            char passend = typ == 5 ? '0' : '1';
            eingang = 4;
            int gefunden = 0;
            for (int i = 0; i < 4; ++i) {
                if (hw[i] == passend && gefunden++ == nrAktiveAchse) {
                    eingang = i;
                    break;
                }
            }
        }
        wert = parNr == 56 ? typ : eingang;
        ergebnis = 0;
    }
    if (ziel) {
        *ziel = wert;
    }
    return ergebnis;
}

int SELECT_STEP_PREC(double *schritt, int *dezimalen, int parNr, int)
{
    const GrenzZeile *z = GRENZ_ZEILE(parNr);
    if (z == nullptr || z->schritt.minimum <= 0.0) {
        return 0;
    }
    double s = z->schritt.minimum;
    if (z->schritt.aufloesung) {
        if (!achseGueltig()) {
            return 0;
        }
        s = std::max(aufloesungSchritt[nrAktA], s);
    }
    if (schritt) {
        *schritt = s;
    }
    if (dezimalen && z->schritt.dezimalen >= 0) {
        *dezimalen = z->schritt.dezimalen;
    }
    return 1;
}
