// The plan of the individual analysis window.
#include "analysis/Analysewerte.h"

#include "parameter/Hilfsfkt.h"

#include <algorithm>

Analyseplan ANALYSE_PLAN(std::span<const AnalyseKanalInfo> kanaele, int anzahl, char netzRolle,
                         char versionsKlasse)
{
    Analyseplan p;
    // A count of -1, meaning not read, becomes 0, and a list shorter than the count limits it.
    p.anzahl = std::clamp(std::min(anzahl, static_cast<int>(kanaele.size())), 0, ANALYSE_ANZEIGEN);
    p.netz = netzRolle == '1' || netzRolle == '2';
    p.status = versionsKlasse > ':';
    p.antwort = p.anzahl + (p.netz ? 1 : 0) + (p.status ? 1 : 0);
    for (int i = 0; i < p.anzahl; ++i) {
        const AnalyseKanalInfo &k = kanaele[static_cast<std::size_t>(i)];
        p.faktor.push_back(k.Skalfaktor * k.Aufloesung);
        p.schritt.push_back(k.Dezimalstellen > 0 ? SCHRITT_GROESSE(k.Dezimalstellen) : 1.0);
        p.praezision.push_back(k.Dezimalstellen >= 0 && k.Dezimalstellen <= 10 ? k.Dezimalstellen : 0);
    }
    // The status values carry no scaling. With 5 channels and both status words, antwort is 7 and
    // two factors of 1.0 are appended behind the five.
    p.faktor.resize(static_cast<std::size_t>(p.antwort), 1.0);
    return p;
}
