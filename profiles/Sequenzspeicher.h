// Ownership of the sequence records: every record is held here from its
// allocation to its release, so a walk can tell a record of the store from
// a stray link, and nothing is leaked at exit.
#pragma once

#include "profiles/Profilspeicher.h"

// A new zeroed record linked to itself; none when memory ran out.
Sequenz *sequenzAnlegen();

// Frees one record; false (and nothing done) when it is not one of ours.
bool sequenzFreigeben(Sequenz *s);

// Frees a whole list, end record included, walking it by the store's rule;
// stops at a link that is not one of ours. Number freed.
int listeFreigeben(Sequenz *kopf);

bool sequenzImSpeicher(const Sequenz *s);
int sequenzenBelegt();

// For tests of the out-of-memory paths: at most n records at once (-1: no
// limit but the machine's).
void sequenzSpeicherGrenze(int n);
