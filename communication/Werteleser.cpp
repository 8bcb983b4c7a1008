// The group read as a whole: the save question, the frame of MC_ON and
// MC_OFF, the steps with their retries and the identity check, the
// progress pop-up and the results.
#include "communication/Abbruch.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Leseschritt.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Textallg.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Modellhaken.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace werteleser
{
namespace
{

constexpr Text3 txtLadenAchse = {"Laden Parameterwerte Achse ", "Loading parameters axis ",
                                 "Charger valeurs des\nparamètres d'axe "};
constexpr int ALLE_ENDE = 0xE0; // the all-groups read ends before this command
constexpr int ID_FEHLER_MELDUNG = 3;

bool offline()
{
    // A slot outside the valid range counts as not off line, so a false result does not prove that
    // QM4_nummer may be used as an index.
    return slotGueltig() && onlineFlag[QM4_nummer] == '0';
}

// Groups the read of every group leaves out on this axis and card.
bool ausgelassen(int befehl)
{
    const bool ersteAchse = nrAktiveAchse == 0;
    // Without a valid slot the type falls back to '0', which is neither '4' nor '5', so group Q is
    // then left out.
    const char t = slotGueltig() ? kartentypNr[QM4_nummer] : '0';
    switch (befehl) {
    case PARA_GRP_K_TO_PC:
    case PARA_GRP_M_TO_PC:
    case PARA_GRP_O_TO_PC:
        return !ersteAchse;
    case PARA_GRP_L_TO_PC:
        return !ersteAchse || kartenStufe() >= '6';
    case PARA_GRP_P_TO_PC:
        return true;
    case PARA_GRP_Q_TO_PC:
        return kartenStufe() < '5' || (t != '4' && t != '5');
    default:
        return false;
    }
}

// Total for the bar when every group is read. The second axis needs fewer steps because
// ausgelassen drops K, L, M and O there.
int gesamtSchritte()
{
    if (nrAktiveAchse == 1)
        return 11;
    return kartenStufe() >= '2' ? 20 : 15;
}

// No: go on; Yes and saved: go on; Yes and nothing saved: no read.
bool speichernGefragt(int askSave)
{
    // The question is skipped when the caller did not ask for it, when no slot is valid, or when
    // the slot has no changed data that a read would overwrite.
    if (!askSave || !slotGueltig() || datenGeaendert[QM4_nummer] == '0')
        return true;
    const int antwort =
        MELDUNGS_FENSTER(2, 1, 0, TXT(txtBestaetigungsTitel), TXT(txtDatenSpeichern), sprache);
    return antwort != 2 || WERTE_SPEICHERN(0) != 0;
}

// MC_ON or MC_OFF of the read under the shared retry count; false when given up (broken off).
bool rahmen(int befehl, int &zaehler)
{
    // The count is not cleared here; schritteLesen sets it back to 0 after each step that
    // succeeds.
    return UNTER_FEHLER_REGEL(&zaehler, {}, [befehl] { return STEUER_BEFEHLE(befehl, 0); }) ==
           Regelende::Erledigt;
}

bool netzSlaveAnhalten()
{
    // All four conditions must hold, and slotGueltig has to stand before the access to hwKonfig
    // because it guards the index.
    return statusZeichen[SZ_NETZ_MELDUNG] != '0' && netzOnline != 0 && slotGueltig() &&
           hwKonfig[QM4_nummer][12] == '1';
}

// Heading of a command in the test output. The texts only describe the scaling of the values;
// nothing is calculated from them.
struct Ueberschrift {
    int befehl;
    const char *text;
};
constexpr Ueberschrift ueberschriften[] = {
    {VERSION_TO_PC, "VERSION_TO_PC"},
    {DATA_EINZEL_TO_PC, "DATA_EINZEL_TO_PC\nParameter=wert[1]*istAufl[nrAktA]"},
    {PARAM_INFO_TO_PC, "PARAM_INFO_TO_PC"},
    {CONFIG_TO_PC, "CONFIG_TO_PC"},
    {PARA_GRP_C_TO_PC, "C\nwert[2..5,8]=Parameter*f_magnetstrom\nwert[9]=Parameter*f_regelzyklus"},
    {PARA_GRP_D_TO_PC, "D\nwert[10]=Parameter*istAufl[nrAktA]\nwert[17]=Parameter*lastDrAufl[nrAktA]"
                       "\nwert[18]=Parameter*f_prozent"},
    {PARA_GRP_E_TO_PC, "E\nwert[2..8]=Parameter*f_prozent"},
    {PARA_GRP_F_TO_PC, "F\nwert[1..5]=Parameter*istAufl[nrAktA]"},
    {PARA_GRP_G_TO_PC, "G\nwert[1..3,8]=Parameter*istAufl[nrAktA]"},
    {PARA_GRP_H_TO_PC, "H\nwert[1..9]=Parameter*istAufl[nrAktA]"},
    {PARA_GRP_Q_TO_PC, "Q\nwert[3,4,7..9]=Parameter*f_prozent"},
};

// Outcome of the step loop: ergebnis becomes the result of WERTE_LESEN unless an identity error
// outranks it, and weiter false ends the loop.
struct Lauf {
    int ergebnis = 0;
    bool weiter = true;
};

// One step: the command's decoder. An exchange without a decoder succeeds.
int schritt(Leseschritt &s)
{
    // The three decoder tables are asked in turn and the first hit wins, so a command known to the
    // group table never reaches the other two.
    Dekodierer d = GRUPPEN_DEKODIERER(s.befehl);
    if (d == nullptr)
        d = INFO_DEKODIERER(s.befehl);
    if (d == nullptr)
        d = DESKRIPTOR_DEKODIERER(s.befehl);
    WERT_LOESCHEN(1);
    LESEN_GRUPPEN_MELDUNG(s.befehl);
    return d ? d(s) : 0;
}

// Runs the commands from s.befehl up to, but not including, ende. The state of the read is carried
// in s from step to step, and the reason for an early end is left in lauf.
void schritteLesen(Leseschritt &s, int ende, int einzelAnzahl, Lauf &lauf, int &zaehler)
{
    s.stand = 0;
    // The loop header does not advance befehl: it moves on only when a group is left out or a step
    // has succeeded.
    for (int befehl = s.befehl; befehl < ende && lauf.weiter;) {
        if (s.alleGruppen && ausgelassen(befehl)) {
            ++befehl;
            continue;
        }
        // A step tried again steps the bar again from where it began.
        const int standVorher = s.stand;
        // Each attempt works on a copy of s, so a retry starts from the same fields. Only the
        // identity, limit, progress and cancel results are copied back, and grenzen stays set once
        // any attempt has set it.
        const auto einmal = [&] {
            Leseschritt schrittAuftrag = s;
            schrittAuftrag.befehl = befehl;
            schrittAuftrag.anzahl = einzelAnzahl;
            schrittAuftrag.stand = standVorher;
            int fehler = schritt(schrittAuftrag);
            s.identitaet = schrittAuftrag.identitaet;
            s.grenzen = s.grenzen || schrittAuftrag.grenzen;
            s.stand = schrittAuftrag.stand;
            s.abgebrochen = schrittAuftrag.abgebrochen;
            // With the wrong card there is no point in a retry: the error is reported and the link
            // broken off here, and fehler becomes 0 so that the failure rule takes the step as
            // done. The loop then ends through lauf.weiter.
            if (s.identitaet != 0 && statusZeichen[SZ_NETZ_MELDUNG] == '0') {
                KOMMUNIKATION_FEHLERMELDUNG(ID_FEHLER_MELDUNG);
                lauf = {1, false};
                KOMM_ABBRUCH_WAHL(2);
                fehler = 0;
            }
            return fehler;
        };
        if (UNTER_FEHLER_REGEL(&zaehler, {}, einmal) != Regelende::Erledigt) {
            // A step given up gives 2 when the user cancelled and 1 otherwise. The wait is asked
            // about a cancel only if a progress panel is open.
            const bool abbruch = s.abgebrochen || (s.fortschritt && ABBRUCH_IM_WARTEN(s.titel, s.stand, s.gesamt) == 1);
            lauf = {abbruch ? 2 : 1, false};
            break;
        }
        zaehler = 0;
        ++befehl;
        if (s.grenzen) {
            lauf = {LESEN_GRENZEN, false};
            break;
        }
        if (statusZeichen[SZ_NETZ_MELDUNG] == '1')
            NETZ_STATUS_ABFRAGE(1);
        // Checked after the status query, so the flag is seen as that query left it.
        if (offline()) {
            lauf = {LESEN_KARTE_WEG, false};
            break;
        }
        if (lauf.weiter && netzSlaveAnhalten()) {
            // The slave's values of this step may not have been exchanged either.
            lauf = {UEBERTRAGUNG_UNVOLLSTAENDIG, false};
            break;
        }
        // The old value of stand is shown and then raised: if the decoders do not move it, the
        // first step shows 0 and the second 1. Cancel ends the read with 2.
        if (s.alleGruppen && lauf.weiter &&
            STATUS_UEBERTRAGUNG(s.titel, s.stand++, s.gesamt, FORTSCHRITT_STAND) == 1)
            lauf = {2, false};
    }
}

} // namespace
} // namespace werteleser

// Reads every group, several whole commands or part of one. With firstByte 0, count is the number
// of consecutive commands; otherwise it is the number of values of one command from that byte on.
int WERTE_LESEN(int command, int count, int firstByte, int askSave)
{
    if (werteleser::offline())
        return LESEN_OFFLINE;
    SanduhrZustand sanduhr;
    Leseschritt s;
    s.alleGruppen = count == ALLE_LESEGRUPPEN;
    // The low byte of count is the number and anything above it suppresses the hourglass: 0x0103
    // means three without an hourglass.
    const bool ohneSanduhr = !s.alleGruppen && (count >> 8) != 0;
    const int anzahl = s.alleGruppen ? 0 : count & 0xFF;
    if (!ohneSanduhr && modellHaken.sanduhrZustand() == 0)
        modellHaken.sanduhrSetzen(1);
    WERT_LOESCHEN(0);
    // The question comes before MC_ON, so no exchange with the card is open while the dialog waits
    // for an answer.
    if (!werteleser::speichernGefragt(askSave))
        return LESEN_NICHT_GESPEICHERT;
    s.befehl = s.alleGruppen ? PARA_GRP_A_TO_PC : command;
    s.ganz = s.alleGruppen || firstByte == 0;
    s.ersterByte = s.ganz ? ERSTER_BYTE_CODE : firstByte;
    // The end is exclusive: two whole commands from command on end at command + 2, while a partial
    // read covers just the one command.
    const int ende = s.alleGruppen ? werteleser::ALLE_ENDE : s.ganz ? command + anzahl : command + 1;
    if (s.alleGruppen)
        s.gesamt = werteleser::gesamtSchritte();
    OPEN_COM(3);
    int zaehler = 0;
    if (!werteleser::rahmen(MC_ON, zaehler))
        return 1;
    s.fortschritt = s.alleGruppen || uebertragungsModus != 0;
    if (s.fortschritt) {
        s.titel = std::string(TXT(werteleser::txtLadenAchse)) + std::to_string(nrAktiveAchse + 1);
        STATUS_UEBERTRAGUNG(s.titel, 0, s.gesamt, FORTSCHRITT_OEFFNEN);
        modellHaken.sanduhrSetzen(0);
    }
    werteleser::Lauf lauf;
    werteleser::schritteLesen(s, ende, s.ganz ? 0 : anzahl, lauf, zaehler);
    if (s.alleGruppen && lauf.ergebnis == 0)
        STATUS_UEBERTRAGUNG(s.titel, 0, 0, FORTSCHRITT_VOLL);
    // MC_OFF is sent after a full read or a stop for the network slave, but not after the other
    // results. If it fails, the result becomes 1, even where it was UEBERTRAGUNG_UNVOLLSTAENDIG.
    const bool schliessen = lauf.ergebnis == 0 || lauf.ergebnis == UEBERTRAGUNG_UNVOLLSTAENDIG;
    if (schliessen && !werteleser::rahmen(MC_OFF, zaehler))
        lauf.ergebnis = 1;
    if (s.fortschritt) {
        if (lauf.ergebnis == 0)
            Delay(0.5);
        STATUS_UEBERTRAGUNG(s.titel, 0, 0, FORTSCHRITT_SCHLIESSEN);
    }
    // An identity error outranks whatever result the loop or MC_OFF left behind.
    return s.identitaet != 0 ? LESEN_IDENTITAET : lauf.ergebnis;
}

int GRUPPE_LESEN(int command, std::span<const signed char> mask, int waitCursor)
{
    // Finds the highest position asked for; any entry but -1 counts, and entry 0 is ignored. A
    // mask of {-1, 0, -1, 1} gives 3. If nothing is asked for, the function returns 0 without an
    // exchange.
    int letzte = 0;
    for (int i = 1; i < static_cast<int>(mask.size()) && i < ANZ_WERTE; ++i)
        if (mask[static_cast<std::size_t>(i)] != -1)
            letzte = i;
    if (letzte == 0)
        return 0;
    // The hourglass is taken away again only if this call put it up, so one set by the caller
    // stays.
    const bool sanduhr = waitCursor != 0 && modellHaken.sanduhrZustand() == 0;
    if (sanduhr)
        modellHaken.sanduhrSetzen(1);
    const int r = GRUPPE_TO_PC(command, mask, letzte);
    if (sanduhr)
        modellHaken.sanduhrSetzen(0);
    return r;
}

// Writes the heading of a command to the read trace. Returns -1 when the test output is off, else
// 0, even if the command has no heading.
int LESEN_GRUPPEN_MELDUNG(int command)
{
    if (!testAusgabe)
        return -1;
    std::string text;
    for (const werteleser::Ueberschrift &u : werteleser::ueberschriften)
        if (u.befehl == command)
            text = u.text;
    if (command == BUS_INFO_TO_PC && kartenStufe() >= '2')
        text = "BUS_INFO_TO_PC";
    // Groups without an entry in the table get just their letter, found by the distance from group
    // A.
    if (text.empty() && command >= PARA_GRP_A_TO_PC && command <= PARA_GRP_Q_TO_PC)
        text = gruppenBuchstaben[static_cast<std::size_t>(command - PARA_GRP_A_TO_PC)];
    if (command == DATA_EINZEL_TO_PC && nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN)
        text += fmt::format("\nventIstwert={:f}", ventIstwert[nrAktA]);
    if (!text.empty())
        leseSpur("\n\n-->LESEN Gruppe " + text);
    return 0;
}
