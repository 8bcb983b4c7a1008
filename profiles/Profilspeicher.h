// The profile store: 16 motion profiles, each a chain of sequence records
// ending in a record that links to itself and carries no data. The walk
// rule everywhere: start at the head, stop at the record whose link is
// itself. Records are owned by the store (Sequenzspeicher.h), never by
// their callers.
#pragma once

#include "parameter/Profilwerte.h"

// The network axis of profile profil's axis on the current card; -1 when
// it has none (a profile outside 0..15, an axis that is not 0 or 1, a
// card without network axes).
int PROFIL_NETZACHSE(int profil);

// Makes 16 empty profiles (each an end record) assigned to axis 0; frees
// whatever the store held before.
void INIT_PROFILE();

// Zeroes the record's values, keeps its link; returns the link.
Sequenz *SEQUENZ_RESET(Sequenz *record);

// The record at *index of the profile (the end record for index = count);
// none when the end comes first (then *index = count) or the profile is not
// 0..15. A negative index gives the head.
Sequenz *SEQUENZ_ADR(int profil, int *index);

// Frees the data records of profile profilNr in heads; the head is left at
// the end record. Number freed; -1 after the 101st (the rest stays).
int PROFIL_LOESCHEN(ProfilKoepfe &heads);

// Frees the data records of every profile assigned to an axis of the
// current card; profilNr and seqNr become 0, nrAktA and nrAktiveAchse are kept.
// Total freed, -1 when a list held more than 100 records.
int SEQUENZEN_LOESCHEN();

// Data records of all profiles (modus 0), of profile start (1), or of
// profiles start..15 (other). Stops at 101 and cuts the list there.
int ANZ_SEQUENZEN(int start, int modus);

// A new zeroed end record; none with *fehler 1 when the store is full,
// 2 when memory ran out (each shown to the user).
Sequenz *SEQUENZ_NEU(int *fehler);

// Puts a copy of sequenz in front of `before` (a record of the profile);
// none when no record could be had or `before` is not in the profile.
Sequenz *SEQUENZ_EINFUEGEN(int profil, Sequenz *before);

// Writes sequenz into record; into the end record it appends a new end
// record first. The record, or none when the store refused.
Sequenz *SEQUENZ_UEBERNEHMEN(Sequenz *record);

// Deletes record from the profile and returns the record that followed it;
// the end record is returned unchanged; none when record is not in it.
Sequenz *SEQUENZ_LOESCHEN(int profil, Sequenz *record);

// 1 when record and buffer differ in any value (bit for bit) or the link.
int SEQUENZ_VERGLEICHEN(const Sequenz *record, const Sequenz *buffer);

// Undo copy of all profiles in kopie (caller's array of heads).
// modus 1: deep copy; 0 ok, 1 out of memory (the copy is then empty and a
// restore refuses), 2 a list longer than 100 (the copy is cut there).
// modus 0: the copy becomes the live store (kopie is emptied); 1 and
// nothing changed when the copy is incomplete.
// modus -1: frees the copy. Every mode leaves profilNr at 0.
int PROFILE_BACK_UP(ProfilKoepfe &kopie, int modus);

// Takes the profiles of a parameter file (parameter/Pardatei.h) over into
// the store (which the caller has emptied): 0, or 1 when the store became
// full and the rest was left out.
struct ParDateiInhalt;
int PARDATEI_PROFILE_UEBERNEHMEN(const ParDateiInhalt &inhalt);
