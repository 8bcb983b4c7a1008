// The reading conventions shared by the decoders of the group read.
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppesenden.h"
#include "communication/Leseschritt.h"
#include "communication/Linkglobals.h"
#include "communication/Sendetext.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Werttext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"

#include <array>
#include <climits>
#include <cmath>

#include <fmt/core.h>

namespace
{

// Marks the transfer as open again only when the network is connected or the current card is on
// line. The range test comes first, so a card number outside the table counts as off line and
// never indexes onlineFlag.
void transferOffen()
{
    const bool online = QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[QM4_nummer] != '0';
    if (netzOnline != 0 || online)
        statusZeichen[SZ_PHASE] = '1';
}

// Trace line of one stored parameter. leseSpur tests the flag as well; the test here spares the
// name lookup and the string building while the trace is off.
void gespeichert(int nr, int element, const std::string &wertText)
{
    if (!testAusgabe)
        return;
    std::string name;
    PAR_NAME_INTERN(name, nr, element);
    leseSpur("\n" + name + "=" + wertText);
}

} // namespace

// A negative count is sent as 0.
int schrittLesen(const Leseschritt &s)
{
    return PARATOPC_BEFEHLE(s.befehl, s.ersterByte, std::max(s.anzahl, 0));
}

// Only a whole read gets its range here; a partial read keeps the first byte and count its caller
// put in.
void ganzLesen(Leseschritt &s, int anzahl)
{
    if (!s.ganz)
        return;
    s.ersterByte = ERSTER_BYTE_CODE;
    s.anzahl = std::max(anzahl, 0);
}

// The tests run in this order: a position that was not received and the text standing for NaN are
// refused before the conversion is tried.
bool intVon(int p, int &n)
{
    const std::string_view t = wert[p];
    return !wert.nichtEmpfangen(p) && !IST_NAN_ERSATZ(t) && WERT_ALS_INT(t, n);
}

// The blanks are cut while the text is still in the card's bytes, so maxLen counts wire
// characters. The work is done on a copy, which leaves ziel untouched when nothing was received.
bool kartenTextVon(int p, int maxLen, std::string &ziel)
{
    if (wert.nichtEmpfangen(p))
        return false;
    std::string t(wert[p]);
    DEL_TRAILING_SPACE(t, maxLen);
    STRING_AUFBEREITEN(t, 0);
    ziel = std::move(t);
    return true;
}

bool textVon(int p, int maxLen, std::string &ziel)
{
    std::string t;
    if (!kartenTextVon(p, maxLen, t))
        return false;
    ziel = EMPFANGSTEXT(t);
    return true;
}

// Asks SELECT_PAR_INFO where the parameter lives and of which type it is, then converts by f.art.
// Each case compares the type before casting the untyped pointer, since a wrong cast would write
// the wrong number of bytes. A missing target, another type or an unreadable text leaves the
// parameter as it was.
void feldSpeichern(const Feld &f)
{
    if (wert.nichtEmpfangen(f.position))
        return;
    int typ = -1, laenge = 0;
    // The value -1.0 means that the parameter has no scale factor; the Real case tests for exactly
    // this number.
    double skal = -1.0;
    void *ziel = SELECT_PAR_INFO(&typ, &laenge, &skal, f.parNr, f.element);
    if (ziel == nullptr)
        return;
    const std::string_view text = wert[f.position];
    double x = 0.0;
    switch (f.art) {
    case Art::Ganzzahl: {
        int n = 0;
        if (typ != TYP_INT || !intVon(f.position, n))
            return;
        *static_cast<int *>(ziel) = n;
        gespeichert(f.parNr, f.element, std::to_string(n));
        return;
    }
    case Art::Gerundet:
        // The limit keeps the cast to int in range. lround takes halves away from zero, so 2.5 is
        // stored as 3 and -2.5 as -3.
        if (typ != TYP_INT || !WERT_ALS_REAL(text, x) || std::fabs(x) > INT_MAX)
            return;
        *static_cast<int *>(ziel) = static_cast<int>(std::lround(x));
        gespeichert(f.parNr, f.element, std::to_string(*static_cast<int *>(ziel)));
        return;
    case Art::Zeichen:
        if (typ != TYP_ZEICHEN || text.empty())
            return;
        *static_cast<char *>(ziel) = text.front();
        gespeichert(f.parNr, f.element, std::string(1, text.front()));
        return;
    case Art::Real:
        if (typ != TYP_DOUBLE || !WERT_ALS_REAL(text, x))
            return;
        // Scaling comes before rounding, so schritt is in units of the stored value: 1234 with
        // factor 0.01 is rounded as 12.34, not as 1234.
        if (skal != -1.0)
            x *= skal;
        if (f.schritt > 0.0)
            x = PARAMETER_RUNDEN(x, f.schritt);
        *static_cast<double *>(ziel) = x;
        gespeichert(f.parNr, f.element, fmt::format("{:f}", x));
        return;
    }
}

void felderSpeichern(std::span<const Feld> felder)
{
    for (const Feld &f : felder)
        feldSpeichern(f);
}

namespace lesehilfen
{
namespace
{
// A slave card under a pending network change exchanges no values, the
// selector's neither: the read stops quietly after the step.
bool netzSlaveGesperrt()
{
    // The range test has to stand before the hwKonfig access.
    return statusZeichen[SZ_NETZ_MELDUNG] != '0' && netzOnline != 0 && QM4_nummer >= 0 &&
           QM4_nummer < ANZ_KARTEN && hwKonfig[QM4_nummer][12] == '1';
}
} // namespace
} // namespace lesehilfen

int satzWaehlen(int schreibBefehl, int position)
{
    // Only the group D selector needs the status query switched off first and the transfer marked
    // open afterwards.
    const bool gruppeD = schreibBefehl == PARA_GRP_D_TO_MC;
    if (gruppeD && NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) == ABFRAGE_WARTEN_ABGELEHNT)
        return 0; // nothing sent: the set echo of the read decides
    std::array<int, ANZ_WERTE> flags{};
    flags[static_cast<std::size_t>(position)] = 1;
    SENDEN_GRUPPEN_MELDUNG(schreibBefehl);
    const int r = GRUPPE_SENDEN(schreibBefehl, flags, {}, position, 0);
    if (gruppeD)
        transferOffen();
    // An error is dropped only for a locked slave card; otherwise the caller gets it unchanged.
    return r != 0 && lesehilfen::netzSlaveGesperrt() ? 0 : r;
}

int satzSchreiben(Leseschritt &s, int schreibBefehl, int anzahl, int ersterByte)
{
    if (NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) == ABFRAGE_WARTEN_ABGELEHNT)
        return 0; // nothing sent: the card's own set number decides
    // Returning here is still clean for the pop-up: it has not been closed yet, so nothing has to
    // be reopened.
    if (const int r = STEUER_BEFEHLE(MC_OFF, 0); r != 0)
        return r;
    const bool fensterWeg = s.fortschritt && uebertragungsModus != 0;
    if (fensterWeg) // the group write shows its own
        STATUS_UEBERTRAGUNG(s.titel, 0, s.gesamt, FORTSCHRITT_SCHLIESSEN);
    const int w = WERTE_SENDEN(schreibBefehl, anzahl, ersterByte);
    // Reopened before w is examined, so the read has its pop-up back after a failed group write
    // too.
    if (fensterWeg)
        STATUS_UEBERTRAGUNG(s.titel, 0, s.gesamt, FORTSCHRITT_OEFFNEN);
    if (w != 0) {
        // The group write has told the user and broken off, or was cancelled.
        s.abgebrochen = s.abgebrochen || w == 2;
        return SCHRITT_ENDE;
    }
    // Reached only after a successful group write; the phase is then marked whatever MC_ON
    // returned.
    const int r = STEUER_BEFEHLE(MC_ON, 0);
    transferOffen();
    return r;
}

void leseSpur(const std::string &text)
{
    if (!testAusgabe)
        return;
    TracePrint(text);
}
