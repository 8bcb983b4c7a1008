// What the two directions of the profile transfer share; not for other
// modules.
#pragma once

#include "profiles/Profilspeicher.h"

// Results of UEBERTRAGUNG_PROFILE besides 0 and the link failures.
inline constexpr int PROFILE_KEINE = -1;
inline constexpr int PROFILE_VERZEICHNIS_FEHLER = 1;
inline constexpr int PROFILE_ABGEBROCHEN = 2;
inline constexpr int PROFILE_FEHLERHAFT = 3;
inline constexpr int PROFILE_ANZAHL_FALSCH = 4;
inline constexpr int PROFILE_SPEICHER_VOLL = 5;

// Processing codes of the profile group.
inline constexpr int BEA_SENDEN_BEGINNT = -1;
inline constexpr int BEA_ERSTE_SEQUENZ = 3;
inline constexpr int BEA_WEITERE_SEQUENZ = 4;
inline constexpr int BEA_ERSTE_ANFORDERN = 5;
inline constexpr int BEA_WEITERE_ANFORDERN = 6;
inline constexpr int BEA_VERZEICHNIS = 9;

// The value of seqAusg that marks the end of a profile on the card.
inline constexpr int SEQUENZ_ENDMARKE = 2;

// The progress pop-up P_UEB_PROF: loaded when shown, discarded when the
// object goes or on schliessen().
class ProfilFenster
{
  public:
    explicit ProfilFenster(bool senden) : senden_(senden) {}
    ~ProfilFenster() { schliessen(); }
    ProfilFenster(const ProfilFenster &) = delete;
    ProfilFenster &operator=(const ProfilFenster &) = delete;

    // Shows it in the user's language; the wait cursor goes off.
    void zeigen();
    void schliessen();
    bool gezeigt() const { return panel_ > 0; }

    // Numbers as the user counts them, from 1; a sequence number shows
    // in the normal colour.
    void profil(int nummer);
    void sequenz(int nummer);
    // The sequence number in the dimmed colour: the profile has no sequences.
    void sequenzDimmen();
    void balken(int prozent);
    // A press of Cancel since the last look (no waiting).
    bool abbruch();
    // After a transfer that failed in a wait the user broke off: true when
    // the press was Cancel (taken now).
    bool abbruchImWarten();

  private:
    bool senden_;
    int panel_ = 0;
};

// A result of the group write or read as this transfer reports it: the
// codes that mean something else here become 1 (given up).
int linkErgebnis(int r);

// The data records of profile p, at most grenze (a broken list stops there).
int datensaetze(int p, int grenze);

// The two directions; the caller brackets them with the resets and messages.
int PROFILE_SENDEN(ProfilFenster &fenster);
int PROFILE_LESEN(ProfilFenster &fenster);
