// The store into the card: a begin mark that empties the card's profiles,
// then every sequence of every profile in list order, and the card's
// EEPROM store at the end, also after a failure or a cancel, so the card
// keeps what it got.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Nachabbruch.h"
#include "communication/ProfiluebertragungIntern.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "profiles/Profilgrenzen.h"
#include "profiles/Profilhinweis.h"

#include <optional>

namespace profiluebertragungsenden
{
namespace
{

constexpr double BEGINN_TIMEOUT = 10.0;
constexpr double EEPROM_TIMEOUT = 30.0;
constexpr double NORMAL_TIMEOUT = 1.0;
constexpr int POSITION_BEAFLAG = 0x23;
constexpr int POSITION_PROFILNR = 0x21;

// All records of the store, counting stopped after the store's capacity.
int alleSequenzen()
{
    int n = 0;
    for (int p = 0; p < ANZ_PROFILE && n <= MAX_SEQUENZEN; ++p)
        n += datensaetze(p, MAX_SEQUENZEN + 1 - n);
    return n;
}

int beginnSenden()
{
    beaFlag = BEA_SENDEN_BEGINNT;
    kommTimeout = BEGINN_TIMEOUT;
    const int r = WERTE_SENDEN(PARA_GRP_P_TO_MC, 1, POSITION_BEAFLAG);
    kommTimeout = NORMAL_TIMEOUT;
    return r;
}

// The first sequence of a profile goes with the profile and sequence
// numbers (positions 2..10), every further one from the processing code on.
int sequenzSenden()
{
    if (beaFlag == BEA_ERSTE_SEQUENZ) {
        const int r = WERTE_SENDEN(PARA_GRP_P_TO_MC, 9 + OHNE_SANDUHR, POSITION_PROFILNR);
        beaFlag = BEA_WEITERE_SEQUENZ;
        return r;
    }
    return WERTE_SENDEN(PARA_GRP_P_TO_MC, 7 + OHNE_SANDUHR, POSITION_BEAFLAG);
}

int profilSenden(int p, ProfilFenster &fenster, int &gesendet, int gesamt)
{
    profilNr = p;
    seqNr = 0;
    beaFlag = BEA_ERSTE_SEQUENZ;
    const int anzahl = datensaetze(p, MAX_SEQUENZEN);
    const Sequenz *s = profilListe[p];
    for (int i = 0; i < anzahl; ++i, s = s->naechste) {
        fenster.profil(p + 1);
        fenster.sequenz(seqNr + 1);
        SEQUENZ_IN_PUFFER(*s);
        if (fenster.abbruch())
            return PROFILE_ABGEBROCHEN;
        fenster.balken(++gesendet * 100 / gesamt);
        if (const int r = sequenzSenden(); r != 0)
            return fenster.abbruchImWarten() ? PROFILE_ABGEBROCHEN : linkErgebnis(r);
        ++seqNr;
    }
    return 0;
}

int alleSenden(ProfilFenster &fenster, int gesamt)
{
    fenster.sequenz(1);
    fenster.sequenzDimmen();
    if (const int r = beginnSenden(); r != 0)
        return linkErgebnis(r);
    int gesendet = 0;
    for (int p = 0; p < ANZ_PROFILE; ++p)
        if (const int r = profilSenden(p, fenster, gesendet, gesamt); r != 0)
            return r;
    return 0;
}

int eepromSpeichern()
{
    MELDUNG_SAVE_TO_EEPROM(1);
    kommTimeout = EEPROM_TIMEOUT;
    const int r = BEFEHL_SENDEN(SAVE_TO_EEPROM, 1);
    kommTimeout = NORMAL_TIMEOUT;
    MELDUNG_SAVE_TO_EEPROM(0);
    return r;
}

} // namespace
} // namespace profiluebertragungsenden

int PROFILE_SENDEN(ProfilFenster &fenster)
{
    if (TEST_PROFILE_GRENZWERTE(2) == 2)
        return PROFILE_ABGEBROCHEN;
    const int gesamt = profiluebertragungsenden::alleSequenzen();
    if (gesamt > MAX_SEQUENZEN)
        return PROFILE_FEHLERHAFT;
    if (gesamt == 0) {
        profilNr = 0;
        seqNr = 0;
        beaFlag = BEA_SENDEN_BEGINNT;
        // The card that did not take the mark keeps its old profiles.
        if (const int r = WERTE_SENDEN(PARA_GRP_P_TO_MC, 1, profiluebertragungsenden::POSITION_BEAFLAG);
            r != 0)
            return linkErgebnis(r);
        return PROFILE_KEINE;
    }
    fenster.zeigen();
    const int r = profiluebertragungsenden::alleSenden(fenster, gesamt);
    if (!karteOnline())
        return r;
    std::optional<NachAbbruch> nachAbbruch;
    if (r == PROFILE_ABGEBROCHEN)
        nachAbbruch.emplace();
    // A send that went through is done only once the card has stored it.
    const int s = profiluebertragungsenden::eepromSpeichern();
    return r == 0 && s != 0 ? linkErgebnis(s) : r;
}
