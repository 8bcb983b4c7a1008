// Test travel commands of the generator: the digital inputs that steer the
// card's profile run, the start and stop of a run, its status, and the
// temporary stop time of the first record for a home travel.
#include "communication/Profilfahrt.h"

#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Gruppesenden.h"
#include "communication/Messwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"
#include "profiles/Profilspeicher.h"

namespace profilfahrt
{
namespace
{

constexpr Text3 txtNichtProfile = {
    "Test Verfahren ist nicht möglich, wenn der Sollwert\nfür diese Achse nicht auf 'Profile' gesetzt ist.\n(Menü "
    "'Konfiguration Soll-/Istwert')",
    "Test travelling isn't possible, if the preset\nvalue for this axis isn't set on 'Profiles'.\n(Menu "
    "'Configuration Preset/Actual Values')",
    "Pour cet axe, le déplacement de test n'est pas possible,\nsi vous n'avez pas choisi 'Profils' comme valeur de "
    "consigne.\n(Menu 'Configuration Valeurs de consigne/actuelles')"};

constexpr int SOLL_PROFILE = 10; // setpoint type "Profile"
// Length of the start pulse, and also the wait after the enable is switched off in PROFIL_STOP.
constexpr double PULS = 0.2;
constexpr double TEMP_STOPZEIT = 0.1;
constexpr int SLOT_DIGAUS = 10;
constexpr int SLOT_SEQTERM = 19;

// Inputs by their number 1..
enum FahrtEingang : std::size_t { FREIGABE = 1, GANZ = 3, START = 4, LAUF = 5, PROFIL = 6 };

// Changes only the image in memory; nothing reaches the card before senden. Inputs count from 1
// and the image from 0, so PROFIL with bit 2 writes index 7, which is input 8.
void setzen(FahrtEingang e, bool ein, std::size_t bit = 0)
{
    if (slotGueltig())
        digEin[QM4_nummer][e - 1 + bit] = ein ? '1' : '0';
}

bool ohneEingaenge()
{
    return slotGueltig() && kartentypNr[QM4_nummer] == '4';
}

int senden()
{
    return EINGAENGE_SENDEN(0);
}

// The input is switched off and sent even when the first send failed, so the image does not keep
// the start input set. An error of the second send goes before one of the first.
int startPuls()
{
    setzen(START, true);
    int r = senden();
    Delay(PULS);
    setzen(START, false);
    const int r2 = senden();
    return r2 != 0 ? r2 : r;
}

// One stream read of a slot; the stream is opened first when it is not.
int lesen(int slot, ProfilFahrtZustand &z)
{
    // The first argument is 0 to open the stream, 1 to read on in an open one and 2 to close it.
    const int r = DATEN_EINLESEN(z.strom ? 1 : 0, slot, 1, DATEN_MESSWERTE);
    if (r == 0) {
        z.strom = 1;
        return 0;
    }
    // Only this result closes the stream explicitly; the other failures just clear the flag.
    // Either way the next call opens it again.
    if (r == MESSWERT_LESEN_ABBR) {
        DATEN_EINLESEN(2, 0, 0, 0);
        z.strom = 0;
        return -2;
    }
    z.strom = 0;
    return r == MESSWERT_OFFLINE ? -3 : -1;
}

void stromSchliessen(ProfilFahrtZustand &z)
{
    if (z.strom)
        DATEN_EINLESEN(2, 0, 0, 0);
    z.strom = 0;
}

// Sends the first record of the current profile with stop time stop.
int ersterSatzSenden(double stop)
{
    // WERTE_SENDEN is given no record, so a copy of the first one is placed in the global buffer
    // and the old buffer, index and flag are put back whatever the result. The stored record keeps
    // its own stop time. The caller must have checked profilNr and the list entry.
    const Sequenz altPuffer = sequenz;
    const int altSeq = seqNr, altFlag = beaFlag;
    sequenz = *profilListe[static_cast<std::size_t>(profilNr)];
    seqNr = 0;
    beaFlag = 2;
    sequenz.stopZeit = stop;
    const int r = WERTE_SENDEN(PARA_GRP_P_TO_MC, 8, 0x21);
    sequenz = altPuffer;
    seqNr = altSeq;
    beaFlag = altFlag;
    return r;
}

} // namespace
} // namespace profilfahrt

// Off line the setpoint type is not looked at. On line an axis outside the range is refused like a
// wrong type.
int TEST_SOLLW_TYP(int achse)
{
    if (!karteOnline())
        return 1;
    if (achse >= 0 && achse < ANZ_NETZACHSEN &&
        sollSigTyp[static_cast<std::size_t>(achse)] == profilfahrt::SOLL_PROFILE)
        return 1;
    MELDUNGS_FENSTER(0, SYMBOL_INFO, 1, TXT(txtMeldungsTitel), TXT(profilfahrt::txtNichtProfile), sprache);
    return 0;
}

int DIGEIN_SETZEN(int modus)
{
    // profilNr goes out in binary, lowest bit on input 6: number 5 sets inputs 6 and 8 and clears
    // 7 and 9. Bits above the fourth are dropped.
    if (modus == 1)
        for (std::size_t bit = 0; bit < 4; ++bit)
            profilfahrt::setzen(profilfahrt::PROFIL, (profilNr >> bit) & 1, bit);
    else if (modus == 0)
        profilfahrt::setzen(profilfahrt::FREIGABE, false);
    return profilfahrt::ohneEingaenge() ? 0 : profilfahrt::senden();
}

int PROFIL_STOP(int art, ProfilFahrtZustand &z, int ganzesProfil)
{
    profilfahrt::stromSchliessen(z);
    if (art > 2)
        return 0;
    int r = 0;
    // The enable goes off in a send of its own and stays off for PULS before the other inputs
    // change. If that send fails, the image is not prepared for a next run.
    if (!profilfahrt::ohneEingaenge()) {
        profilfahrt::setzen(profilfahrt::FREIGABE, false);
        r = profilfahrt::senden();
        if (r == 0)
            Delay(profilfahrt::PULS);
    }
    if (r == 0) {
        // Set as soon as the enable is off, before the second send; kind 1 raises it to 2 only
        // when that send succeeds too.
        z.gestoppt = 1;
        if (art == 0)
            profilfahrt::setzen(profilfahrt::FREIGABE, true);
        profilfahrt::setzen(profilfahrt::GANZ, ganzesProfil != 0);
        // Start off and run on, so that a later start pulse finds its input at 0 and can switch it
        // on.
        profilfahrt::setzen(profilfahrt::START, false);
        profilfahrt::setzen(profilfahrt::LAUF, true);
        r = profilfahrt::ohneEingaenge() ? 0 : profilfahrt::senden();
        if (r == 0 && art == 1)
            z.gestoppt = 2;
    }
    // The temporary stop time must not stay in the card, whatever failed above.
    if (z.stopZeitFlag && SEQ_1_STOP_TEMP(0, z) < 0)
        return -1;
    return r;
}

int PROFIL_KOMMANDO(int &modus, int cmd)
{
    switch (cmd) {
    case 0:
        // Running modes are even and the paused one is the next odd number: 6 becomes 7, and a
        // mode already paused stays. The change is made before the send and remains when that
        // fails.
        if (modus == 6 || modus == 8 || modus == 10)
            ++modus;
        profilfahrt::setzen(profilfahrt::LAUF, false);
        return profilfahrt::senden();
    case 1: {
        if (modus == 7 || modus == 9 || modus == 11)
            --modus;
        profilfahrt::setzen(profilfahrt::LAUF, true);
        const int r = profilfahrt::senden();
        return r != 0 ? r : profilfahrt::startPuls();
    }
    case 2: {
        // A paused mode such as 7 is refused here before anything is sent.
        if (modus != FAHRT_PROFIL && modus != FAHRT_KETTE && modus != FAHRT_HOME)
            return -1;
        profilfahrt::setzen(profilfahrt::GANZ, modus == FAHRT_PROFIL);
        int r = profilfahrt::senden();
        // Chain and home travel need their three group values in the card before the pulse starts
        // the run; if this write fails, no pulse is given.
        if (r == 0 && modus != FAHRT_PROFIL)
            r = WERTE_SENDEN(PARA_GRP_P_TO_MC, 3, 0x21);
        return r != 0 ? r : profilfahrt::startPuls();
    }
    case 3:
        return profilfahrt::startPuls();
    default:
        return 0;
    }
}

// Meant to be called repeatedly: the stream stays open while the run goes on and is closed once
// the end is seen.
int PROFDATA_LESEN(int modus, ProfilFahrtZustand &z)
{
    switch (modus) {
    case 0:
        profilfahrt::stromSchliessen(z);
        return -1;
    case 1:
    case 3:
    case 4:
    case 8:
    case 10: {
        if (const int r = profilfahrt::lesen(profilfahrt::SLOT_SEQTERM, z); r != 0)
            return r;
        if (data_seqterm != 0)
            profilfahrt::stromSchliessen(z);
        return data_seqterm;
    }
    case 6: {
        if (const int r = profilfahrt::lesen(profilfahrt::SLOT_DIGAUS, z); r != 0)
            return r;
        // Index 2 is output 3, as the outputs count from 1.
        const bool aus3 = data_digaus[2] == '1';
        if (aus3)
            profilfahrt::stromSchliessen(z);
        return aus3 ? 1 : 0;
    }
    // Nothing is read in these modes, and an open stream stays open.
    case 2:
    case 5:
    case 7:
    case 9:
    case 11:
    case 12:
        return 0;
    default:
        return modus < 0 ? -3 : -1;
    }
}

// Both modes work on profilNr as it stands at the call, so it must still name the same profile
// when the record is sent back. With a stored stop time of 0, mode 1 sends 0.1 and sets the flag,
// a second mode 1 does nothing, and mode 0 sends 0 and clears it.
int SEQ_1_STOP_TEMP(int modus, ProfilFahrtZustand &z)
{
    if (!karteOnline() || profilNr < 0 || profilNr >= ANZ_PROFILE)
        return 0;
    const Sequenz *erster = profilListe[static_cast<std::size_t>(profilNr)];
    if (erster == nullptr || SEQUENZ_ENDE(erster))
        return 0;
    if (modus == 1 && !z.stopZeitFlag && erster->stopZeit == 0.0) {
        z.stopZeitFlag = 1; // set even when the send fails: it may have reached the card
        return profilfahrt::ersterSatzSenden(profilfahrt::TEMP_STOPZEIT) == 0 ? 1 : -1;
    }
    if (modus == 0 && z.stopZeitFlag) { // the record as the store holds it now
        // On failure the flag stays set, so a later call with mode 0 tries again.
        if (profilfahrt::ersterSatzSenden(erster->stopZeit) != 0)
            return -1;
        z.stopZeitFlag = 0;
        return 1;
    }
    return 0;
}
