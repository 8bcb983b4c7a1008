// The card into the store: the card's directory (which profiles, how many
// sequences in all), then profile by profile its sequences until the
// card's end mark. Every answer must name the profile and sequence asked
// for, and the sequences must add up to the directory's total.
#include "communication/Abbruch.h"
#include "parameter/Modellhaken.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/ProfiluebertragungIntern.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "profiles/Profilgrenzen.h"
#include "profiles/Profilspeicher.h"

namespace profiluebertragunglesen
{
namespace
{

constexpr int POSITION_PROFILNR = 0x21;
constexpr int POSITION_BEAFLAG = 0x23;
constexpr int POSITION_SOLLPOS = 0x24;

struct Verzeichnis {
    int maske = 0;
    int gesamt = 0;
};

// 0 and the directory, or the transfer's result.
int verzeichnisLesen(Verzeichnis &v)
{
    beaFlag = BEA_VERZEICHNIS;
    if (WERTE_SENDEN(PARA_GRP_P_TO_MC, 1, POSITION_BEAFLAG) != 0 ||
        WERTE_LESEN(PARA_GRP_P_TO_PC, 2, POSITION_PROFILNR, 0) != 0)
        return PROFILE_VERZEICHNIS_FEHLER;
    v = {profilNr, seqNr};
    sequenz.seqAusg = 0;
    if (v.gesamt == 0)
        return PROFILE_KEINE;
    // A negative total is as faulty as one above the store's capacity.
    if (v.gesamt < 0 || v.gesamt > MAX_SEQUENZEN)
        return PROFILE_FEHLERHAFT;
    return 0;
}

struct Lesestand {
    Verzeichnis verzeichnis;
    int zaehler = 1; // requests so far, from 1; each end mark takes one back
    int fehler = 0;
};

// The request of one sequence: the first of a profile with the profile
// and sequence numbers, every further one with the processing code alone.
int sequenzAnfordern()
{
    if (beaFlag == BEA_ERSTE_ANFORDERN) {
        int r = WERTE_SENDEN(PARA_GRP_P_TO_MC, 3 + OHNE_SANDUHR, POSITION_PROFILNR);
        if (r == 0)
            r = WERTE_LESEN(PARA_GRP_P_TO_PC, 9 + OHNE_SANDUHR, POSITION_PROFILNR, 0);
        beaFlag = BEA_WEITERE_ANFORDERN;
        return r;
    }
    int r = WERTE_SENDEN(PARA_GRP_P_TO_MC, 1 + OHNE_SANDUHR, POSITION_BEAFLAG);
    if (r == 0)
        r = WERTE_LESEN(PARA_GRP_P_TO_PC, 6 + OHNE_SANDUHR, POSITION_SOLLPOS, 0);
    return r;
}

// Before a request: Cancel, too many requests, else the bar. False to stop.
bool weiterAnfordern(ProfilFenster &fenster, Lesestand &st)
{
    const int gesamt = st.verzeichnis.gesamt;
    if (fenster.abbruch()) {
        st.fehler = PROFILE_ABGEBROCHEN;
        return false;
    }
    if (st.zaehler > gesamt + 1) {
        st.zaehler = gesamt;
        st.fehler = PROFILE_ANZAHL_FALSCH;
        return false;
    }
    fenster.balken((st.zaehler - 1) * 100 / gesamt);
    ++st.zaehler;
    return true;
}

// One profile's sequences over the records of its list from the first
// (overwritten in order; at the end record the list grows).
void profilLesen(int p, ProfilFenster &fenster, Lesestand &st)
{
    profilNr = p;
    seqNr = 0;
    beaFlag = BEA_ERSTE_ANFORDERN;
    const bool vorhanden = ((st.verzeichnis.maske >> p) & 1) != 0;
    if (!vorhanden) {
        fenster.sequenzDimmen();
        return;
    }
    fenster.profil(p + 1);
    fenster.sequenz(1);
    Sequenz *satz = profilListe[p];
    while (st.fehler == 0 && weiterAnfordern(fenster, st)) {
        const int nr = profilNr, seq = seqNr;
        if (const int r = sequenzAnfordern(); r != 0) {
            st.fehler = fenster.abbruchImWarten() ? PROFILE_ABGEBROCHEN : linkErgebnis(r);
            return;
        }
        if (sequenz.seqAusg < 0 || sequenz.seqAusg > SEQUENZ_ENDMARKE)
            st.fehler = PROFILE_FEHLERHAFT;
        if (profilNr != nr || seqNr != seq) {
            st.fehler = PROFILE_FEHLERHAFT;
            profilNr = nr;
            seqNr = seq;
        }
        if (sequenz.seqAusg == SEQUENZ_ENDMARKE) {
            --st.zaehler;
            return;
        }
        fenster.sequenz(seqNr + 1);
        ++seqNr;
        if (st.fehler != 0)
            return;
        Sequenz *genommen = SEQUENZ_UEBERNEHMEN(satz);
        if (genommen == nullptr) { // the store has told the user
            st.fehler = PROFILE_SPEICHER_VOLL;
            return;
        }
        satz = genommen->naechste;
    }
}

} // namespace
} // namespace profiluebertragunglesen

int PROFILE_LESEN(ProfilFenster &fenster)
{
    profiluebertragunglesen::Lesestand st;
    if (const int r = profiluebertragunglesen::verzeichnisLesen(st.verzeichnis); r != 0)
        return r;
    modellHaken.sanduhrSetzen(0);
    fenster.zeigen();
    // The PC's profiles are kept until the card's are complete: a read that
    // fails half-way leaves them as they were.
    ProfilKoepfe vorher{};
    const bool gesichert = PROFILE_BACK_UP(vorher, 1) == 0;
    SEQUENZEN_LOESCHEN();
    for (int p = 0; p < ANZ_PROFILE && st.fehler == 0; ++p) {
        profiluebertragunglesen::profilLesen(p, fenster, st);
        if (st.fehler != 0 && st.fehler != PROFILE_SPEICHER_VOLL)
            KOMM_ABBRUCH_WAHL(2);
    }
    // Fewer sequences than announced; a failure has its own result already.
    if (st.fehler == 0 && st.zaehler != st.verzeichnis.gesamt + 1) {
        st.fehler = PROFILE_ANZAHL_FALSCH;
        KOMM_ABBRUCH_WAHL(2);
    }
    if (gesichert)
        PROFILE_BACK_UP(vorher, st.fehler == 0 ? -1 : 0);
    if (karteOnline())
        TEST_PROFILE_GRENZWERTE(1);
    return st.fehler;
}
