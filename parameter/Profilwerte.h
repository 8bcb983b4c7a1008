// The values of the profile group: the 16 profiles' record chains, their
// axes and the edit buffer, as the dictionary and the parameter file see
// them. The store that owns the records is profiles/Profilspeicher.h.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int ANZ_PROFILE = 16;
inline constexpr int MAX_SEQUENZEN = 100; // data records over all profiles

// One sequence; its six values are card parameters 185..190 in this order.
struct Sequenz {
    double sollPos = 0.0;  // 185 target (position, or pressure/force setpoint)
    double geschw = 0.0;   // 186 speed
    double beschl = 0.0;   // 187 acceleration
    double verz = 0.0;     // 188 deceleration
    double stopZeit = 0.0; // 189 stop time in seconds
    int32_t seqAusg = 0;   // 190 sequence output
    Sequenz *naechste = nullptr;
};

using ProfilKoepfe = std::array<Sequenz *, ANZ_PROFILE>;

inline ProfilKoepfe profilListe{};                     // first record of profile 0..15
// 181: the axis 0/1 of the current card each profile is assigned to, as
// the generator stores it (and files keep it); PROFIL_NETZACHSE maps it.
inline std::array<int32_t, ANZ_PROFILE> profilAchse{};
inline int profilNr = 0;                               // 182: current profile 0..15
inline int seqNr = 0;                                  // 183: current record in it, from 0
inline int beaFlag = 0;                                // 184: edit command of the profile group
inline Sequenz sequenz;                                // 185-190: edit and transfer buffer

// The values of record s into the edit and transfer buffer; the buffer's
// link stays.
inline void SEQUENZ_IN_PUFFER(const Sequenz &s)
{
    sequenz.sollPos = s.sollPos;
    sequenz.geschw = s.geschw;
    sequenz.beschl = s.beschl;
    sequenz.verz = s.verz;
    sequenz.stopZeit = s.stopZeit;
    sequenz.seqAusg = s.seqAusg;
}

// True for the end record of a list.
inline bool SEQUENZ_ENDE(const Sequenz *s)
{
    return s != nullptr && s->naechste == s;
}
