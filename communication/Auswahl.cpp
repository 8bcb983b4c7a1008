// Selections of parameters: their wire addresses at the card's level, and
// their transfer command by command, each command as one group telegram
// of only the positions the selection holds.
#include "communication/Auswahl.h"
#include "communication/Linkspur.h"

#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Werttext.h"
#include "parameter/Datum.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Gruppenbyte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parnamen.h"
#include "parameter/Texte.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <fmt/core.h>

namespace auswahl
{
namespace
{

constexpr int PAR_ZUSATZFUNKTIONEN = 19; // one value per card, kept on every axis of it
constexpr std::int32_t ZUSATZ_ELEMENTE = 0x1F;
constexpr int KEINE_POSITION = -1;
constexpr double KEIN_FAKTOR = -1.0;

// No slot (-1) is the wired card itself and counts as on line.
bool karteOffline()
{
    if (QM4_nummer == -1)
        return false;
    return !slotGueltig() || onlineFlag[QM4_nummer] == '0';
}

// On a connected network with a network change pending, a slave card's
// values are not exchanged.
bool netzRegel()
{
    return statusZeichen[SZ_NETZ_MELDUNG] != '0' && netzOnline != 0 && slotGueltig() &&
           hwKonfig[QM4_nummer][12] == '1';
}

void parSpur(int nr, int element)
{
    if (!testAusgabe)
        return;
    std::string name;
    PAR_NAME_INTERN(name, nr, element);
    linkSpur("\n" + name + "=");
}

int position(const AuswahlEintrag &e)
{
    const int p = e.byteCode - BYTE_CODE_VERSATZ;
    return p >= 1 && p < ANZ_WERTE ? p : KEINE_POSITION;
}

// --- Digital images ------------------------------------------------------------------------

// The image of 131 (inputs) or 151 (outputs) of the current slot: its first
// part travels at byte code 0x20, the rest of the larger card at 0x21.
struct Bild {
    Text<32> &zeichen;
    int &anzahl;
    int ersterTeil;
    int gross; // characters of the card with the extra inputs and outputs
};

std::optional<Bild> bildVon(int nr)
{
    if (!slotGueltig() || (nr != 131 && nr != 151))
        return std::nullopt;
    if (nr == 131)
        return Bild{digEin[QM4_nummer], anzDigEin[QM4_nummer], 18, 26};
    return Bild{digAus[QM4_nummer], anzDigAus[QM4_nummer], 6, 14};
}

void bildAnzahlSetzen(Bild &b)
{
    b.anzahl = kartentypNr[QM4_nummer] == '4' ? b.gross : b.ersterTeil;
}

// Characters from `ab` taken from a received text, at most n.
void bildZeichen(Bild &b, std::size_t ab, int n, std::string_view text)
{
    for (std::size_t i = 0;
         i < static_cast<std::size_t>(std::max(n, 0)) && i < text.size() && ab + i < Text<32>::kapazitaet;
         ++i)
        b.zeichen[ab + i] = text[i];
}

void bildLesen(Bild &b, const AuswahlEintrag &e, int p)
{
    const std::string_view text = wert[p];
    if (kartenStufe() < '6') { // one input or output per position, as a number
        int v = 0;
        if (IST_NAN_ERSATZ(text) || !WERT_ALS_INT(text, v) || v < 0 || v > 2)
            v = 3;
        if (e.element < Text<32>::kapazitaet)
            b.zeichen[e.element] = static_cast<char>('0' + v);
    } else if (e.byteCode == ERSTER_BYTE_CODE) {
        bildZeichen(b, 0, b.ersterTeil, text);
    } else {
        bildAnzahlSetzen(b);
        bildZeichen(b, static_cast<std::size_t>(b.ersterTeil), b.anzahl - b.ersterTeil, text);
        b.zeichen[static_cast<std::size_t>(b.anzahl)] = '\0';
    }
    linkSpur(b.zeichen.sv());
}

// false when the image has no character to send at the element.
bool bildSenden(Bild &b, const AuswahlEintrag &e, int p)
{
    if (kartenStufe() < '6') {
        const char c = e.element < Text<32>::kapazitaet ? b.zeichen[e.element] : '\0';
        if (c < '0' || c > '9')
            return false;
        const int v = c - '0';
        PAR_TO_WERT(&v, TYP_INT, KEIN_FAKTOR, 0, p);
        return true;
    }
    if (e.element < b.ersterTeil) {
        PAR_TO_WERT(b.zeichen.c_str(), TYP_TEXT, KEIN_FAKTOR, 0, p, b.ersterTeil);
        return true;
    }
    bildAnzahlSetzen(b);
    PAR_TO_WERT(b.zeichen.c_str() + b.ersterTeil, TYP_TEXT, KEIN_FAKTOR, 0, p, b.anzahl - b.ersterTeil);
    return true;
}

// --- One value -----------------------------------------------------------------------------

// A text value's room: parameters 1 to 3 report none, their variables have it.
int textRaum(int nr, int textLaenge)
{
    if (textLaenge > 0)
        return textLaenge;
    const ParEintrag *z = PAR_EINTRAG(nr);
    return z != nullptr && z->ort.kapazitaet > 0 ? z->ort.kapazitaet : WERT_LAENGE - 1;
}

void wertSpeichern(const AuswahlEintrag &e, int p)
{
    parSpur(e.parNr, e.element);
    if (auto b = bildVon(e.parNr)) {
        bildLesen(*b, e, p);
        return;
    }
    int typ = -1, laenge = 0;
    double skal = KEIN_FAKTOR;
    void *ziel = SELECT_PAR_INFO(&typ, &laenge, &skal, e.parNr, e.element);
    if (ziel == nullptr)
        return;
    if (e.parNr == 1) { // the file name is a std::string
        Text<WERT_LAENGE - 1> puffer;
        if (WERT_TO_PAR(puffer.z.data(), TYP_TEXT, KEIN_FAKTOR, WERT_LAENGE - 1, p) != 2)
            dateiname = puffer.sv();
        return;
    }
    WERT_TO_PAR(ziel, typ, skal, typ == TYP_TEXT ? textRaum(e.parNr, laenge) : 0, p);
}

// Today's date and the time of now, not the stored texts.
std::optional<std::string> uhrText(int nr)
{
    if (nr != 2 && nr != 3)
        return std::nullopt;
    std::string datum, zeit;
    DATE_TIME(datum, zeit);
    return nr == 2 ? datum : zeit;
}

// 0 written into position p; WERT_PASST_NICHT; KEINE_POSITION when the
// parameter has no value for the current selection.
int wertSchreiben(const AuswahlEintrag &e, int p)
{
    if (auto b = bildVon(e.parNr)) {
        parSpur(e.parNr, e.element);
        return bildSenden(*b, e, p) ? 0 : KEINE_POSITION;
    }
    int typ = -1, laenge = 0;
    double skal = KEIN_FAKTOR;
    const void *quelle = SELECT_PAR_INFO(&typ, &laenge, &skal, e.parNr, e.element);
    if (quelle == nullptr)
        return KEINE_POSITION;
    parSpur(e.parNr, e.element);
    if (auto uhr = uhrText(e.parNr))
        return PAR_TO_WERT(uhr->c_str(), TYP_TEXT, KEIN_FAKTOR, 0, p, textRaum(e.parNr, laenge));
    if (e.parNr == 1)
        quelle = dateiname.c_str();
    double schritt = 0.0;
    int dezimalen = 6;
    if (typ == TYP_DOUBLE && SELECT_STEP_PREC(&schritt, &dezimalen, e.parNr, 0) == 0)
        dezimalen = 6;
    return PAR_TO_WERT(quelle, typ, skal, dezimalen, p, typ == TYP_TEXT ? textRaum(e.parNr, laenge) : 0);
}

// --- Read marks ----------------------------------------------------------------------------

// The rows of the network axes of the current card (the current axis alone
// when the tables do not know it).
std::pair<int, int> kartenAchsen()
{
    short erste = 0;
    int karte = -1;
    if (!slotGueltig() || QM4_NR_ACHS_NR(&karte, nullptr, &erste, nrAktA, 0) < 0 || karte != QM4_nummer)
        return {nrAktA, nrAktA + 1};
    const int bis = std::min(erste + std::max<int>(anzHwAchsen[QM4_nummer], 1), ANZ_NETZACHSEN);
    return {std::max<int>(erste, 0), bis};
}

void zusatzMarkieren(int index, char marke)
{
    auto [von, bis] = kartenAchsen();
    for (int a = von; a < bis; ++a)
        parGelesen[a][index] = marke;
}

bool zusatzIrgendwoGelesen(int index)
{
    auto [von, bis] = kartenAchsen();
    for (int a = von; a < bis; ++a)
        if (parGelesen[a][index] == '1')
            return true;
    return false;
}

// Marks the selection read on the current axis, and drops what it has read
// already when asked to.
void markieren(std::array<char, ANZ_PARAMETER> &auswahl, std::array<std::int32_t, ANZ_PARAMETER> &element,
               bool auslassen)
{
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        if (auswahl[i] != '1')
            continue;
        const bool zusatz = parNummern[i] == PAR_ZUSATZFUNKTIONEN;
        if (zusatz && zusatzIrgendwoGelesen(i))
            zusatzMarkieren(i, '1');
        if (parGelesen[nrAktA][i] != '1') {
            if (zusatz)
                zusatzMarkieren(i, '1');
            else
                parGelesen[nrAktA][i] = '1';
        } else if (auslassen) {
            auswahl[i] = '0';
            element[i] = 0;
        }
        if (zusatz && auswahl[i] == '1')
            element[i] = ZUSATZ_ELEMENTE;
    }
}

void markenZurueck(const std::array<char, ANZ_PARAMETER> &vorher)
{
    const int zusatz = PAR_INDEX(PAR_ZUSATZFUNKTIONEN);
    const bool zusatzZurueck = zusatz >= 0 && vorher[zusatz] != '1' && parGelesen[nrAktA][zusatz] == '1';
    parGelesen[nrAktA] = vorher;
    if (zusatzZurueck)
        zusatzMarkieren(zusatz, '0');
}

// --- Telegrams -----------------------------------------------------------------------------

// Entry numbers by position 1..34 of one command.
std::array<int, ANZ_WERTE> positionen(const AuswahlListe &liste, int befehl)
{
    std::array<int, ANZ_WERTE> karte{};
    karte.fill(KEINE_POSITION);
    for (int n = 0; n < liste.anzahl; ++n) {
        const AuswahlEintrag &e = liste.eintraege[n];
        const int p = position(e);
        if (e.befehl == befehl && p != KEINE_POSITION && karte[p] == KEINE_POSITION)
            karte[p] = n;
    }
    return karte;
}

int telegrammLesen(const AuswahlListe &liste, int befehl)
{
    WERT_LOESCHEN(1);
    const auto karte = positionen(liste, befehl);
    std::array<signed char, ANZ_WERTE> maske{};
    for (int p = 0; p < ANZ_WERTE; ++p)
        maske[p] = karte[p] == KEINE_POSITION || p == 0 ? -1 : 1;
    LESEN_GRUPPEN_MELDUNG(befehl);
    const int r = GRUPPE_LESEN(befehl, maske, 1);
    if (statusZeichen[SZ_NETZ_MELDUNG] != '0')
        NETZ_STATUS_ABFRAGE(1);
    if (netzRegel())
        return r;
    for (int p = 1; p < ANZ_WERTE; ++p)
        if (karte[p] != KEINE_POSITION && !wert.nichtEmpfangen(p))
            wertSpeichern(liste.eintraege[karte[p]], p);
    return r;
}

int telegrammSenden(const AuswahlListe &liste, int befehl)
{
    WERT_LOESCHEN(1);
    SENDEN_GRUPPEN_MELDUNG(befehl);
    const auto karte = positionen(liste, befehl);
    int passtNicht = 0;
    for (int p = 1; p < ANZ_WERTE; ++p)
        if (karte[p] != KEINE_POSITION && wertSchreiben(liste.eintraege[karte[p]], p) == WERT_PASST_NICHT)
            passtNicht = KOMM_FEHLER_WERT;
    const int r = GRUPPE_SENDEN_1(befehl, 1);
    return r != 0 ? r : passtNicht;
}

// Every used command in rising order; the read polls the network while a
// change is announced or latched, the write only while it is announced.
int befehleDurchgehen(const AuswahlListe &liste, bool lesen, int (*telegramm)(const AuswahlListe &, int))
{
    int ergebnis = 0;
    for (int befehl = 0; befehl < 256; ++befehl) {
        const char meldung = statusZeichen[SZ_NETZ_MELDUNG];
        if (lesen ? meldung != '0' : meldung == '1')
            NETZ_STATUS_ABFRAGE(1);
        if (liste.befehlBenutzt[befehl] != '1' || netzRegel())
            continue;
        // A poll in between closed the card's transfer with its own MC_OFF.
        if (statusZeichen[SZ_PHASE] == '2')
            if (int r = STEUER_BEFEHLE(MC_ON, 0); r != 0)
                ergebnis = r;
        if (int r = telegramm(liste, befehl); r != 0)
            ergebnis = r;
    }
    return ergebnis;
}

void merken(int &ergebnis, int r)
{
    if (r != 0)
        ergebnis = r;
}

// The telegrams between MC_ON and MC_OFF; a failure of either is a result
// too, and the telegrams still go.
int uebertragen(const AuswahlListe &liste, bool lesen)
{
    int ergebnis = 0;
    merken(ergebnis, STEUER_BEFEHLE(MC_ON, 0));
    merken(ergebnis, befehleDurchgehen(liste, lesen, lesen ? telegrammLesen : telegrammSenden));
    merken(ergebnis, STEUER_BEFEHLE(MC_OFF, 0));
    return ergebnis;
}

} // namespace
} // namespace auswahl

int MAKE_READ_SEND_ARRAYS(const std::array<char, ANZ_PARAMETER> &auswahl,
                          const std::array<std::int32_t, ANZ_PARAMETER> &element, AuswahlListe &liste,
                          int send)
{
    liste.anzahl = 0;
    liste.befehlBenutzt.fill('0');
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        if (auswahl[i] != '1')
            continue;
        const auto maske = static_cast<std::uint32_t>(element[i]);
        for (int el = 0; el < 32; ++el) {
            if (maske == 0 ? el != 0 : (maske & (1u << el)) == 0)
                continue;
            int befehl = 0, code = 0;
            if (!GRUPPE_BYTE_NR(parNummern[i], el, &befehl, &code, send ? RICHTUNG_SENDEN : RICHTUNG_LESEN))
                continue;
            const auto doppelt = std::find_if(
                liste.eintraege.begin(), liste.eintraege.begin() + liste.anzahl,
                [&](const AuswahlEintrag &e) { return e.befehl == befehl && e.byteCode == code; });
            if (doppelt != liste.eintraege.begin() + liste.anzahl || liste.anzahl >= MAX_AUSWAHL_EINTRAEGE)
                continue;
            liste.eintraege[liste.anzahl++] = {
                static_cast<std::int16_t>(parNummern[i]), static_cast<std::uint8_t>(el),
                static_cast<std::uint8_t>(befehl), static_cast<std::uint8_t>(code)};
            liste.befehlBenutzt[static_cast<std::uint8_t>(befehl)] = '1';
        }
    }
    return liste.anzahl;
}

int AUSWAHL_LESEN(std::array<char, ANZ_PARAMETER> &auswahl, std::array<std::int32_t, ANZ_PARAMETER> &element,
                  int clearAfter, int skipAlreadyRead)
{
    if (auswahl::karteOffline())
        return 0;
    const bool marken = achseGueltig();
    const auto vorher = marken ? parGelesen[nrAktA] : std::array<char, ANZ_PARAMETER>{};
    if (marken)
        auswahl::markieren(auswahl, element, skipAlreadyRead != 0);
    AuswahlListe liste;
    if (MAKE_READ_SEND_ARRAYS(auswahl, element, liste, 0) == 0)
        return 0;
    const int ergebnis = auswahl::uebertragen(liste, true);
    if (clearAfter)
        AUSWAHL_LOESCHEN(auswahl, element);
    if (ergebnis != 0 && marken)
        auswahl::markenZurueck(vorher);
    return ergebnis;
}

int AUSWAHL_SENDEN(std::array<char, ANZ_PARAMETER> &auswahl, std::array<std::int32_t, ANZ_PARAMETER> &element,
                   int clearAfter)
{
    if (auswahl::karteOffline())
        return 0;
    AuswahlListe liste;
    if (MAKE_READ_SEND_ARRAYS(auswahl, element, liste, 1) == 0)
        return 0;
    const int ergebnis = auswahl::uebertragen(liste, false);
    if (clearAfter)
        AUSWAHL_LOESCHEN(auswahl, element);
    return ergebnis;
}
