// The operations on the profile store. Every walk follows the links from a
// head to the record that links to itself.
#include "profiles/Profilspeicher.h"

#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "profiles/Sequenzspeicher.h"

#include <bit>
#include <cstdint>

namespace
{

constexpr Text3 txtMaxSequenzen = {"Die maximale Anzahl Sequenzen ist überschritten !",
                                   "Maximum number of sequences has been passed !",
                                   "Le nombre maximal de séquences est dépassé !"};
constexpr Text3 txtSpeicherVoll = {"Speicher voll !", "Memory full !", "Mémoire complète !"};

void warnen(const Text3 &text)
{
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

bool profilGueltig(int p)
{
    return p >= 0 && p < ANZ_PROFILE;
}

// The link that points to record in the list starting at *kopf (the head
// itself or a predecessor's link); none when the end comes first.
Sequenz **linkAuf(Sequenz **kopf, const Sequenz *record)
{
    // The walk carries the address of a link, not a record, so callers can insert or unlink by
    // writing through it, with no special case for the head. The match is tested before the end,
    // so the end record can be found too.
    Sequenz **link = kopf;
    while (*link != record) {
        if (*link == nullptr || SEQUENZ_ENDE(*link)) {
            return nullptr;
        }
        link = &(*link)->naechste;
    }
    return link;
}

// Makes s the end of its list: the records after it are freed.
void zumEndeMachen(Sequenz *s)
{
    // An end record links to itself, so freeing its successor would free s. For other records the
    // link is closed before the reset, which keeps whatever link it finds.
    if (!SEQUENZ_ENDE(s)) {
        listeFreigeben(s->naechste);
    }
    s->naechste = s;
    SEQUENZ_RESET(s);
}

// Copies one list into ziel: 0 done, 1 out of memory (ziel then holds the
// part copied so far, closed by a record of its own), 2 cut after 100.
int listeKopieren(Sequenz *quelle, Sequenz *&ziel)
{
    ziel = nullptr;
    Sequenz *vorige = nullptr;
    int anzahl = 0;
    for (Sequenz *s = quelle; s != nullptr; s = s->naechste) {
        Sequenz *kopie = sequenzAnlegen();
        if (kopie == nullptr) {
            return 1;
        }
        *kopie = *s;
        // The assignment brought the source's link along. Linking the copy to itself keeps ziel a
        // properly closed list after every step, so a partial copy can be freed like any other.
        kopie->naechste = kopie;
        (vorige ? vorige->naechste : ziel) = kopie;
        if (SEQUENZ_ENDE(s)) {
            return 0;
        }
        // Counts data records only. The copy of the 101st is zeroed and, already linked to itself,
        // serves as the end record, which leaves 100 data records in the copy.
        if (++anzahl > MAX_SEQUENZEN) {
            SEQUENZ_RESET(kopie);
            return 2;
        }
        vorige = kopie;
    }
    return 0;
}

void kopieFreigeben(ProfilKoepfe &kopie)
{
    for (Sequenz *&kopf : kopie) {
        listeFreigeben(kopf);
        kopf = nullptr;
    }
}

int sicherungAnlegen(ProfilKoepfe &kopie)
{
    int ergebnis = 0;
    // The heads are cleared without freeing their records, so a copy still held must first be
    // released with modus -1.
    kopie.fill(nullptr);
    for (profilNr = 0; profilNr < ANZ_PROFILE; ++profilNr) {
        seqNr = 0;
        int r = listeKopieren(profilListe[profilNr], kopie[profilNr]);
        if (r == 1) {
            // An incomplete copy is no undo: give it back whole.
            kopieFreigeben(kopie);
            return 1;
        }
        if (r == 2) {
            ergebnis = 2;
        }
    }
    return ergebnis;
}

int sicherungZurueck(ProfilKoepfe &kopie)
{
    // All heads are checked before the live store is touched, so a refusal changes nothing. An
    // emptied copy has null heads and fails here, which also stops a second restore from the same
    // copy.
    for (const Sequenz *kopf : kopie) {
        if (!sequenzImSpeicher(kopf)) {
            return 1;
        }
    }
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        listeFreigeben(profilListe[p]);
        profilListe[p] = kopie[p];
        kopie[p] = nullptr; // the records are the store's now
    }
    return 0;
}

} // namespace

void INIT_PROFILE()
{
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        listeFreigeben(profilListe[p]);
        profilListe[p] = sequenzAnlegen();
        profilAchse[p] = 0;
    }
}

Sequenz *SEQUENZ_RESET(Sequenz *record)
{
    if (record == nullptr) {
        return nullptr;
    }
    Sequenz *link = record->naechste;
    *record = Sequenz{};
    record->naechste = link;
    return link;
}

Sequenz *SEQUENZ_ADR(int profil, int *index)
{
    if (index == nullptr || !profilGueltig(profil) || profilListe[profil] == nullptr) {
        return nullptr;
    }
    Sequenz *s = profilListe[profil];
    // With three data records, *index 3 gives the end record, while *index 5 meets the end at i =
    // 3, sets *index to 3 and returns null.
    for (int i = 0; i < *index; ++i) {
        if (SEQUENZ_ENDE(s)) {
            *index = i;
            return nullptr;
        }
        s = s->naechste;
    }
    return s;
}

int PROFIL_LOESCHEN(ProfilKoepfe &heads)
{
    if (!profilGueltig(profilNr)) {
        return 0;
    }
    // A reference to the head itself: it moves on with each freed record, so the list stays valid
    // even when the loop gives up early.
    Sequenz *&kopf = heads[profilNr];
    int anzahl = 0;
    while (sequenzImSpeicher(kopf) && !SEQUENZ_ENDE(kopf)) {
        Sequenz *weiter = kopf->naechste;
        sequenzFreigeben(kopf);
        kopf = weiter;
        if (++anzahl > MAX_SEQUENZEN) {
            return -1;
        }
    }
    return anzahl;
}

int PROFIL_NETZACHSE(int profil)
{
    if (profil < 0 || profil >= ANZ_PROFILE)
        return -1;
    return NR_NETZ_ACHSE(QM4_nummer, profilAchse[static_cast<std::size_t>(profil)], 0);
}

int SEQUENZEN_LOESCHEN()
{
    int altA = nrAktA, altAchse = nrAktiveAchse;
    int summe = 0;
    bool zuLang = false;
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        // The store holds the current card's profiles: every one on an axis of it.
        if (PROFIL_NETZACHSE(p) < 0) {
            continue;
        }
        // PROFIL_LOESCHEN takes its profile from the global profilNr, not from an argument. A list
        // that is too long does not stop the others from being cleared; it only turns the result
        // into -1.
        profilNr = p;
        int n = PROFIL_LOESCHEN(profilListe);
        if (n < 0) {
            zuLang = true;
        } else {
            summe += n;
        }
    }
    nrAktA = altA;
    nrAktiveAchse = altAchse;
    profilNr = 0;
    seqNr = 0;
    return zuLang ? -1 : summe;
}

int ANZ_SEQUENZEN(int start, int modus)
{
    int von = modus == 0 ? 0 : start;
    int bis = modus == 1 ? start : ANZ_PROFILE - 1;
    if (von < 0 || bis >= ANZ_PROFILE) {
        return 0;
    }
    int anzahl = 0;
    for (int p = von; p <= bis; ++p) {
        Sequenz *s = profilListe[p];
        if (s == nullptr) {
            continue;
        }
        // Above the limit only after a cut, and then each further profile in the range is emptied.
        // Counting can therefore delete records.
        if (anzahl > MAX_SEQUENZEN) {
            zumEndeMachen(s);
            continue;
        }
        for (; !SEQUENZ_ENDE(s); s = s->naechste) {
            // The count runs across profiles. With 60 records in profile 0 and 50 in profile 1,
            // the first 40 of profile 1 stay, its 41st becomes the end record and the result is
            // 101. Exactly 100 records are left alone.
            if (anzahl == MAX_SEQUENZEN) {
                zumEndeMachen(s);
                anzahl = MAX_SEQUENZEN + 1;
                break;
            }
            ++anzahl;
        }
    }
    return anzahl;
}

Sequenz *SEQUENZ_NEU(int *fehler)
{
    int ohneFehler = 0;
    int &f = fehler ? *fehler : ohneFehler;
    f = 0;
    // Refuses at 100 already, as one more record would pass the limit. The count covers all
    // profiles, not just the one being edited.
    if (ANZ_SEQUENZEN(0, 0) >= MAX_SEQUENZEN) {
        f = 1;
        warnen(txtMaxSequenzen);
        return nullptr;
    }
    Sequenz *neu = sequenzAnlegen();
    if (neu == nullptr) {
        f = 2;
        warnen(txtSpeicherVoll);
    }
    return neu;
}

Sequenz *SEQUENZ_EINFUEGEN(int profil, Sequenz *before)
{
    if (!profilGueltig(profil) || before == nullptr) {
        return nullptr;
    }
    // Looked up before a record is allocated, so a foreign `before` costs nothing. The link stays
    // valid through SEQUENZ_NEU, because a count that cuts lists also makes it refuse.
    Sequenz **link = linkAuf(&profilListe[profil], before);
    if (link == nullptr) {
        return nullptr;
    }
    int fehler = 0;
    Sequenz *neu = SEQUENZ_NEU(&fehler);
    if (neu == nullptr) {
        return nullptr;
    }
    *neu = sequenz;
    // The copy of sequenz brought its link along, which must be replaced before the record is
    // hooked in.
    neu->naechste = before;
    *link = neu;
    return neu;
}

Sequenz *SEQUENZ_UEBERNEHMEN(Sequenz *record)
{
    if (record == nullptr) {
        return nullptr;
    }
    // The whole buffer is copied into record below, so it must first hold the link record is to
    // have. An end record gets a new end behind it and becomes a data record at the same address.
    sequenz.naechste = record->naechste;
    if (SEQUENZ_ENDE(record)) {
        int fehler = 0;
        Sequenz *neuesEnde = SEQUENZ_NEU(&fehler);
        if (neuesEnde == nullptr) {
            return nullptr;
        }
        sequenz.naechste = neuesEnde;
    }
    *record = sequenz;
    return record;
}

Sequenz *SEQUENZ_LOESCHEN(int profil, Sequenz *record)
{
    if (SEQUENZ_ENDE(record)) {
        return record;
    }
    if (!profilGueltig(profil) || record == nullptr) {
        return nullptr;
    }
    Sequenz **link = linkAuf(&profilListe[profil], record);
    if (link == nullptr) {
        return nullptr;
    }
    Sequenz *weiter = record->naechste;
    *link = weiter;
    // Freed only after its predecessor's link, or the head, points past it; weiter was read while
    // the record still existed.
    sequenzFreigeben(record);
    return weiter;
}

int SEQUENZ_VERGLEICHEN(const Sequenz *record, const Sequenz *buffer)
{
    if (record == nullptr || buffer == nullptr) {
        return record != buffer ? 1 : 0;
    }
    // Compares bit patterns, so 0.0 and -0.0 count as different, while a NaN equals an identical
    // NaN.
    auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
    bool gleich = bits(record->sollPos) == bits(buffer->sollPos) &&
                  bits(record->geschw) == bits(buffer->geschw) &&
                  bits(record->beschl) == bits(buffer->beschl) && bits(record->verz) == bits(buffer->verz) &&
                  bits(record->stopZeit) == bits(buffer->stopZeit) && record->seqAusg == buffer->seqAusg &&
                  record->naechste == buffer->naechste;
    return gleich ? 0 : 1;
}

int PROFILE_BACK_UP(ProfilKoepfe &kopie, int modus)
{
    int ergebnis = -1;
    if (modus == 1) {
        ergebnis = sicherungAnlegen(kopie);
    } else if (modus == 0) {
        ergebnis = sicherungZurueck(kopie);
    } else if (modus == -1) {
        kopieFreigeben(kopie);
        ergebnis = 0;
    }
    // The copy loop uses the global profilNr as its counter and would otherwise leave it at 16,
    // outside the profiles.
    profilNr = 0;
    return ergebnis;
}
