/*
 * Holds each Sequenz in one map keyed by its own address, so a pointer can be checked without
 * reading through it. Records enter by sequenzAnlegen and leave by sequenzFreigeben, which
 * listeFreigeben calls for each one. Live lists and undo copies share this map and its limit.
 */
#include "profiles/Sequenzspeicher.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace
{

struct Speicher {
    std::unordered_map<const Sequenz *, std::unique_ptr<Sequenz>> records;
    int grenze = -1;
};

Speicher &speicher()
{
    static Speicher s;
    return s;
}

} // namespace

Sequenz *sequenzAnlegen()
{
    Speicher &sp = speicher();
    if (sp.grenze >= 0 && static_cast<int>(sp.records.size()) >= sp.grenze) {
        return nullptr;
    }
    try {
        auto neu = std::make_unique<Sequenz>();
        Sequenz *s = neu.get();
        s->naechste = s;
        sp.records.emplace(s, std::move(neu));
        return s;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

bool sequenzFreigeben(Sequenz *s)
{
    return speicher().records.erase(s) == 1;
}

int listeFreigeben(Sequenz *kopf)
{
    int n = 0;
    Sequenz *s = kopf;
    // A freed record is no longer ours, so even a list that loops ends.
    while (sequenzImSpeicher(s)) {
        // The link must be read before the record is freed, and so must the comparison that
        // recognises the end.
        Sequenz *weiter = s->naechste;
        bool ende = weiter == s;
        sequenzFreigeben(s);
        ++n;
        if (ende) {
            break;
        }
        s = weiter;
    }
    return n;
}

bool sequenzImSpeicher(const Sequenz *s)
{
    return s != nullptr && speicher().records.contains(s);
}

int sequenzenBelegt()
{
    return static_cast<int>(speicher().records.size());
}

void sequenzSpeicherGrenze(int n)
{
    speicher().grenze = n;
}
