/*
 * Builds sequence records, adds them to a profile through the store's own function, and reads a
 * profile back as plain numbers for comparison.
 */
#include "profiles/Profilspeicher.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

Sequenz SATZ(double ziel, double geschw, double beschl, double verz, double stop, int ausgang)
{
    Sequenz s;
    s.sollPos = ziel;
    s.geschw = geschw;
    s.beschl = beschl;
    s.verz = verz;
    s.stopZeit = stop;
    s.seqAusg = ausgang;
    return s;
}

void PROFIL_ANHAENGEN(int p, const std::vector<Sequenz> &saetze)
{
    // The profile is a linked list closed by an end record, and new records go in at that end.
    Sequenz *s = profilListe[static_cast<std::size_t>(p)];
    while (!SEQUENZ_ENDE(s))
        s = s->naechste;
    for (const Sequenz &q : saetze) {
        // The store takes the record from the global edit buffer, so it is filled before each
        // call; the returned record's successor is the place for the next one.
        sequenz = q;
        s = SEQUENZ_UEBERNEHMEN(s);
        ASSERT_NE(s, nullptr);
        s = s->naechste;
    }
    sequenz = Sequenz{};
}

std::vector<std::vector<double>> PROFIL_INHALT(int p)
{
    std::vector<std::vector<double>> v;
    for (const Sequenz *s = profilListe[static_cast<std::size_t>(p)]; !SEQUENZ_ENDE(s); s = s->naechste)
        v.push_back(
            {s->sollPos, s->geschw, s->beschl, s->verz, s->stopZeit, static_cast<double>(s->seqAusg)});
    return v;
}
