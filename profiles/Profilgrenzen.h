// The records of the profiles against the drive limits of their axes.
#pragma once

// Offence codes: which record field left its limit.
inline constexpr int PROFIL_GRENZE_POSITION = 0; // sollPos outside the stroke limits (when on)
inline constexpr int PROFIL_GRENZE_GESCHW = 1;   // geschw above agesch or negative
inline constexpr int PROFIL_GRENZE_BESCHL = 2;   // beschl above abesch or negative
inline constexpr int PROFIL_GRENZE_VERZ = 3;     // verz above abesch or negative

// The first record of the profile outside its axis's limits: 1 with its
// index in *sequence and the offence in *code; 0 none (*sequence then the
// number of records; an empty profile leaves both alone).
int TEST_PROFIL_BEGRENZUNGEN(int profile, int *sequence, int *code);

// Walks profiles 0..15. On an offending profile, mode 0 stops silently, 1
// warns and stops, 2 asks OK/Cancel and stops (1 OK, 2 Cancel), 3 names
// the offender and stops, 4 names each offender and goes on; any other
// mode goes on silently and gives 0. 1 when a profile offended, else 0.
int TEST_PROFILE_GRENZWERTE(int mode);
