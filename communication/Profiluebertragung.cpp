// The whole profile store between the program and the current card, with
// the progress pop-up, and the messages of faulty profiles and a full store.
#include "communication/Profiluebertragung.h"

#include "communication/ProfiluebertragungIntern.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"
#include "profiles/Sequenzspeicher.h"

namespace profiluebertragung
{
namespace
{

constexpr Text3 txtProfileFehlerhaft = {"Profile sind fehlerhaft!", "Error in Profiles!",
                                        "Les Profils sont défectueux!"};
constexpr Text3 txtSpeicherVoll = {"Speicher voll!", "Memory full!", "Mémoire complète!"};

// Results without a text here, PROFILE_KEINE among them, are passed over silently.
void ergebnisMelden(int r)
{
    const char *text = nullptr;
    if (r == PROFILE_FEHLERHAFT || r == PROFILE_ANZAHL_FALSCH)
        text = TXT(txtProfileFehlerhaft);
    else if (r == PROFILE_SPEICHER_VOLL)
        text = TXT(txtSpeicherVoll);
    if (text != nullptr)
        MELDUNGS_FENSTER(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), text, sprache);
}

} // namespace
} // namespace profiluebertragung

// Folds the four results about the store's contents into one; link errors and 0 pass unchanged.
int linkErgebnis(int r)
{
    switch (r) {
    case PROFILE_KEINE:
    case PROFILE_FEHLERHAFT:
    case PROFILE_ANZAHL_FALSCH:
    case PROFILE_SPEICHER_VOLL:
        return PROFILE_VERZEICHNIS_FEHLER;
    default:
        return r;
    }
}

int datensaetze(int p, int grenze)
{
    if (p < 0 || p >= ANZ_PROFILE)
        return 0;
    int n = 0;
    // The order of the tests matters: a pointer is checked against the store before its record is
    // read. The limit also ends a chain that runs in a circle. Three records before the end give 3
    // with limit 10 and 2 with limit 2.
    for (const Sequenz *s = profilListe[p]; n < grenze && sequenzImSpeicher(s) && !SEQUENZ_ENDE(s);
         s = s->naechste)
        ++n;
    return n;
}

int UEBERTRAGUNG_PROFILE(int send)
{
    // No card on line gives 0 like a success, without a window.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || onlineFlag[QM4_nummer] == '0')
        return 0;
    profilNr = 0;
    seqNr = 0;
    ProfilFenster fenster(send != 0);
    const int r = send != 0 ? PROFILE_SENDEN(fenster) : PROFILE_LESEN(fenster);
    profilNr = 0;
    seqNr = 0;
    // Leaves the finished window visible for half a second; after an error it closes at once,
    // before the message appears.
    if (r == 0 && fenster.gezeigt())
        Delay(0.5);
    fenster.schliessen();
    profiluebertragung::ergebnisMelden(r);
    return r;
}
