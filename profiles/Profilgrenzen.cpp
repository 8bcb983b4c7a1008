// Each profile's records against the drive limits of its axis on the current card:
// stroke limits (only while the stroke limitation is on), the automatic
// speed, and the automatic acceleration for both ramps.
#include "profiles/Profilgrenzen.h"

#include "parameter/Meldungen.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/Texte.h"
#include "profiles/Profilspeicher.h"
#include "profiles/Sequenzspeicher.h"

#include <string>

namespace
{

constexpr Text3 txtProfileAusserhalb = {
    "ACHTUNG: Die Parameter eines oder mehrerer Profile\nliegen ausserhalb der festgelegten Grenzwerte !",
    "WARNING: One or more profile parameters are\nout of the range of drive parameter limits !",
    "ATTENTION: Les paramètres d'un ou de plusieurs\nprofils sont hors de la gamme des valeurs limites !"};
constexpr Text3 txtProfilnummer = {"Profilnummer: ", "Profile number: ", "Profil no.: "};
constexpr Text3 txtSequenznummer = {"Sequenznummer: ", "Sequence number: ", "Séquence no.: "};
constexpr Text3 txtParameterAusserhalb = {"Parameter ausserhalb des festgelegten Grenzwertes !",
                                          "Parameter out of range of drive parameter limits",
                                          "Paramètre hors de la gamme des valeurs limites !"};

// Added to an offence code to get the parameter number, so the PROFIL_GRENZE_ values may not be
// renumbered on their own: code 2, an acceleration, gives 185 + 2 = 187.
constexpr int ERSTER_GEPRUEFTER_PARAMETER = 185; // code 0 names 185, code 3 names 188

// The offence of one record on an axis, -1 none; in the order of the codes.
int verstoss(const Sequenz &s, int achse)
{
    const bool wegBegrenzt = cbegr[achse] != 0;
    // Both stroke limits belong to the allowed range: with posWegBegr at 100 a sollPos of 100
    // passes and 100.5 is an offence. While cbegr is zero the position goes unchecked and the
    // speed is the first test.
    if (wegBegrenzt && (s.sollPos > posWegBegr[achse] || s.sollPos < negWegBegr[achse]))
        return PROFIL_GRENZE_POSITION;
    if (s.geschw > agesch[achse] || s.geschw < 0.0)
        return PROFIL_GRENZE_GESCHW;
    if (s.beschl > abesch[achse] || s.beschl < 0.0)
        return PROFIL_GRENZE_BESCHL;
    if (s.verz > abesch[achse] || s.verz < 0.0)
        return PROFIL_GRENZE_VERZ;
    // -1 and not 0, because 0 is itself an offence code; the caller tests for v >= 0.
    return -1;
}

std::string parameterName(int code)
{
    std::string name;
    const int nr = ERSTER_GEPRUEFTER_PARAMETER + code;
    switch (sprache) {
    case 2:
        SELECT_PAR_NAME_F(name, nr, 0);
        break;
    case 1:
        SELECT_PAR_NAME_E(name, nr, 0);
        break;
    default:
        SELECT_PAR_NAME_D(name, nr, 0);
        break;
    }
    return name;
}

int warnen(int kind, int escape, const std::string &text)
{
    return MELDUNGS_FENSTER(kind, SYMBOL_WARNUNG, escape, TXT(txtMeldungsTitel), text, sprache);
}

void einzelMeldung(int profil, int sequenz, int code)
{
    const std::string text = TXT(txtProfilnummer) + std::to_string(profil) + "   " + TXT(txtSequenznummer) +
                             std::to_string(sequenz) + "\n" + parameterName(code) + "\n" +
                             TXT(txtParameterAusserhalb);
    warnen(0, 1, text);
}

} // namespace

int TEST_PROFIL_BEGRENZUNGEN(int profile, int *sequence, int *code)
{
    if (profile < 0 || profile >= ANZ_PROFILE || sequence == nullptr || code == nullptr)
        return 0;
    const Sequenz *s = profilListe[profile];
    const int achse = PROFIL_NETZACHSE(profile);
    // The null test has to come before SEQUENZ_ENDE. Leaving here keeps *sequence and *code
    // untouched, also for a profile whose axis is not on the current card, which therefore counts
    // as having no offence.
    if (s == nullptr || SEQUENZ_ENDE(s) || achse < 0 || achse >= ANZ_NETZACHSEN)
        return 0;
    *sequence = 0;
    // A record count above the store's capacity means a broken list: stop there.
    for (; s != nullptr && !SEQUENZ_ENDE(s) && *sequence <= MAX_SEQUENZEN && sequenzImSpeicher(s);
         s = s->naechste, ++*sequence) {
        // *sequence is an index from 0 and is raised only after a record has passed: two good
        // records and a bad third give 2. The walk ends at the first offence, so later ones in the
        // same profile stay unreported.
        if (const int v = verstoss(*s, achse); v >= 0) {
            *code = v;
            return 1;
        }
    }
    return 0;
}

int TEST_PROFILE_GRENZWERTE(int mode)
{
    int ergebnis = 0;
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        int sequenz = 0, code = 0;
        if (TEST_PROFIL_BEGRENZUNGEN(p, &sequenz, &code) == 0)
            continue;
        switch (mode) {
        case 0:
            return 1;
        case 1:
            warnen(0, 1, TXT(txtProfileAusserhalb));
            return 1;
        case 2:
            // The window's answer 2 stands for OK and becomes 1; any other answer becomes 2 and so
            // counts as Cancel.
            return warnen(1, 0, TXT(txtProfileAusserhalb)) == 2 ? 1 : 2;
        case 3:
            einzelMeldung(p, sequenz, code);
            return 1;
        case 4:
            einzelMeldung(p, sequenz, code);
            // The walk goes on from here: with profiles 2 and 5 offending, two messages are shown
            // in turn and the final result is 1.
            ergebnis = 1;
            break;
        default:
            break;
        }
    }
    return ergebnis;
}
