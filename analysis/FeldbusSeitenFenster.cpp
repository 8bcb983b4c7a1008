// The pages of the fieldbus window: the settings re-read from the card,
// the PZD and bus-state streams, and the reading of the bus lists.
#include "analysis/Feldbus.h"
#include "analysis/FeldbusIntern.h"
#include "analysis/FeldbusTabelle.h"
#include "analysis/Feldbuslisten.h"

#include "communication/Abbruch.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Datenbloecke.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "parameter/Textwert.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/feldbus.h"

#include <cstdlib>
#include <string>

namespace feldbusseitenfenster
{
namespace
{

// Keeps three pages of the fieldbus window in step with the card. ShowPZD and ShowZustand each run
// a stream that mode 1 opens, later calls read and mode 0 closes; a Strom holds what they remember
// between calls. ShowEinstellungen polls the settings instead, and when the telegram type has
// changed it goes through ChangeTelegram to ReadBusConfig, which reloads the lists for the axes
// and the bus and can have the window redrawn. Bus and axis come from the shared busDiagBus and
// nrAktiveAchse on each call, so a stream has to be opened again with mode 1 after either changes.
constexpr Text3 txtKeineKommunikation = {"Es ist keine Kommunikation möglich!", "No communication possible!",
                                         "Pas de communication possible!"};
constexpr Text3 txtTelegrammGeaendert = {
    "Der Bus-Telegrammtyp hat geändert.\nSollen die Bus-Konfigurationswerte neu geladen werden?",
    "The bus telegram type has changed.\nDo you want to reload the bus-configuration values?",
    "Le type de télégramme bus a changé.\nVoulez-vous recharger les valeurs\nde configuration bus?"};
constexpr Text3 txtLaden = {"Laden Bus-Konfigurationswerte", "Loading bus configuration values",
                            "Charger valeurs de configuration bus"};
constexpr Text3 txtFormatFehler = {"Format-Fehler in den PZD-Daten !", "Format failure PZD values !",
                                   "Erreur format en valeurs PZD !"};
constexpr Text3 txtPzdFehlerhaft = {"Die PZD-Daten sind fehlerhaft !", "The PZD-values are invalid !",
                                    "Les valeurs PZD sont défectueuses !"};
constexpr Text3 txtKeinePzd = {"Es sind keine PZD-Daten vorhanden!\nWiederholen?", "No PZD-values available!\nRetry?",
                               "Pas de valeurs PZD disponibles!\nRépéter?"};
constexpr Text3 txtKeineZustaende = {"Es sind keine PZD-Daten vorhanden!\nWiederholen?",
                                     "No PZD-values available!\nRetry?", "Pas de valeurs PZD existants!\nRépéter?"};

// The settings page reads the card at most this often while idle.
constexpr double EINST_ABSTAND = 0.2;
constexpr int ZUSTAND_ZEICHEN = 16;

// State of one stream: offen says the transfer was started, erste makes the next read ask as a
// first one, and gemeldet stops further reads after a reported failure until oeffnen clears it.
struct Strom {
    bool offen = false;
    bool erste = true;
    bool gemeldet = false;
};

Strom pzdStrom, zustandStrom;
// The values as last read, the rounded values last put in the table, and the scale factors handed
// to the read. The factors are copied when the stream opens, so a configuration loaded later
// reaches the read only after another ShowPZD(1).
std::array<double, MAX_BUS_PZD> pzdWerte{}, pzdAngezeigt{}, pzdSkalierung{};
std::array<std::string, MAX_BUS_ZUSTAND> zustandTexte, zustandGezeigt;
// Timer() time of the last settings read; below 0 means none has been started yet.
double letzteEinstellung = -1.0;

std::size_t bus()
{
    return static_cast<std::size_t>(busDiagBus);
}

// The lowest bit of the axis number picks one of two configurations: axis 2 uses index 0, axis 3
// index 1.
int pzdAnzahl()
{
    const auto a = static_cast<std::size_t>(nrAktiveAchse & 1);
    return busEintraege(anzBusPzd[bus()][a], busPzdKonfig[bus()][a]);
}

// The card is off line: a read of it does nothing (LESEN_OFFLINE).
bool ohneKarte()
{
    // The slot test has to come first, because QM4_nummer is used as an index only after it has
    // passed.
    return slotGueltig() && onlineFlag[static_cast<std::size_t>(QM4_nummer)] == '0';
}

int zustandAnzahl()
{
    return busEintraege(anzBusZustand[bus()], busZustandKonfig[bus()]);
}

// gemeldet is set before the message opens, so a page refresh arriving from then on returns
// without reading and cannot raise the same message again.
void keineKommunikation(Strom &s)
{
    s.gemeldet = true;
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtKeineKommunikation), sprache);
    KOMM_ABBRUCH_WAHL(3);
}

// A stream without data: the operator may read again.
void nochmal(Strom &s, const Text3 &frage)
{
    if (MELDUNGS_FENSTER(2, 1, 0, TXT(txtBestaetigungsTitel), TXT(frage), sprache) == 2)
        s.erste = true;
    else
        s.gemeldet = true;
}

// Does nothing for a stream that is not open, so mode 0 may be called repeatedly or without an
// earlier start.
void schliessen(Strom &s)
{
    if (!s.offen)
        return;
    OPEN_COM(3);
    DATEN_EINLESEN(2, 0, 0, 0);
    s.offen = false;
}

// If the transfer cannot be started, offen stays false and the page functions return before
// reading, without a message.
void oeffnen(Strom &s)
{
    s.offen = DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE) == 0;
    s.erste = true;
    s.gemeldet = false;
}

void pzdZeigen(int mode)
{
    const auto a = static_cast<std::size_t>(nrAktiveAchse & 1);
    for (int i = 0; i < pzdAnzahl(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const BusPzdInfo &e = busPzdKonfig[bus()][a][k];
        // Rounded before comparing, so a change that disappears in the rounding does not rewrite
        // the cell.
        const double v = PARAMETER_RUNDEN(pzdWerte[k], e.Skalfaktor);
        if (v == pzdAngezeigt[k] && mode != 1)
            continue;
        pzdAngezeigt[k] = v;
        std::string text;
        if (!PZD_TEXT(v, e.Dezimalstellen, text))
            text = TXT(txtFormatFehler);
        // Table rows count from 1, so entry 0 goes to row 1. SetTableValue looks the row up in the
        // row map, so the value follows its entry when the operator has moved it.
        SetTableValue(panel_DATEN, pzdTabelle, i + 1, 2, text);
    }
}

void zustandZeigen(int mode)
{
    for (int i = 0; i < std::min(zustandAnzahl(), MAX_BUS_ZUSTAND); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The comparison uses the shortened text: a change after the 16th character leaves the
        // field as it is.
        std::string t(UTF8_ZEICHEN(zustandTexte[k], ZUSTAND_ZEICHEN));
        if (t == zustandGezeigt[k] && mode != 1)
            continue;
        zustandGezeigt[k] = t;
        // Relies on the field ids following one another from ZUSTAND_FELD1 in the order of the
        // entries.
        SetCtrlVal(panel_ZUSTAND, ZUSTAND_FELD1 + i, t);
    }
}

} // namespace
} // namespace feldbusseitenfenster

void ShowPZD(int mode)
{
    if (mode == 0) {
        feldbusseitenfenster::schliessen(feldbusseitenfenster::pzdStrom);
        return;
    }
    // Mode 1 does not return here; it goes on to a first read and shows the values at once.
    if (mode == 1) {
        feldbusseitenfenster::oeffnen(feldbusseitenfenster::pzdStrom);
        const auto a = static_cast<std::size_t>(nrAktiveAchse & 1);
        for (int i = 0; i < feldbusseitenfenster::pzdAnzahl(); ++i) {
            feldbusseitenfenster::pzdAngezeigt[std::size_t(i)] = 0.0;
            feldbusseitenfenster::pzdSkalierung[std::size_t(i)] =
                busPzdKonfig[feldbusseitenfenster::bus()][a][std::size_t(i)].Skalfaktor;
        }
    }
    // With no configured entries the stream may be open, but nothing is read from it.
    if (feldbusseitenfenster::pzdAnzahl() == 0 || !feldbusseitenfenster::pzdStrom.offen ||
        feldbusseitenfenster::pzdStrom.gemeldet)
        return;
    const int n = feldbusseitenfenster::pzdAnzahl();
    const int r = BUSPZD_DATA_LESEN(
        std::span<double>(feldbusseitenfenster::pzdWerte.data(), std::size_t(n)),
        feldbusseitenfenster::pzdStrom.erste ? 1 : 0, n,
        std::span<const double>(feldbusseitenfenster::pzdSkalierung.data(), std::size_t(n)));
    // Cleared before the result is judged, because nochmal may set it again when the operator
    // wants another try.
    feldbusseitenfenster::pzdStrom.erste = false;
    if (r == BLOCK_GELESEN) {
        feldbusseitenfenster::pzdZeigen(mode);
    } else if (r < 0) {
        // The three failures end differently: a negative result reports lost communication,
        // BLOCK_FEHLER reports invalid data and stops reading, and the remaining results let the
        // operator choose to retry.
        feldbusseitenfenster::keineKommunikation(feldbusseitenfenster::pzdStrom);
    } else if (r == BLOCK_FEHLER) {
        feldbusseitenfenster::pzdStrom.gemeldet = true;
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtBestaetigungsTitel), TXT(feldbusseitenfenster::txtPzdFehlerhaft),
                         sprache);
    } else {
        feldbusseitenfenster::nochmal(feldbusseitenfenster::pzdStrom, feldbusseitenfenster::txtKeinePzd);
    }
}

void ShowZustand(int mode)
{
    if (mode == 0) {
        feldbusseitenfenster::schliessen(feldbusseitenfenster::zustandStrom);
        return;
    }
    if (mode == 1) {
        feldbusseitenfenster::oeffnen(feldbusseitenfenster::zustandStrom);
        // Both lists are emptied so that texts from an earlier opening are neither shown nor taken
        // as already displayed.
        feldbusseitenfenster::zustandTexte.fill({});
        feldbusseitenfenster::zustandGezeigt.fill({});
    }
    // Limited to MAX_BUS_ZUSTAND, the size of the text arrays the span below points into.
    const int n = std::min(feldbusseitenfenster::zustandAnzahl(), MAX_BUS_ZUSTAND);
    if (n == 0 || !feldbusseitenfenster::zustandStrom.offen || feldbusseitenfenster::zustandStrom.gemeldet)
        return;
    const int r = BUSZUSTAND_DATA_LESEN(
        std::span<std::string>(feldbusseitenfenster::zustandTexte.data(), std::size_t(n)),
        feldbusseitenfenster::zustandStrom.erste ? 1 : 0, n);
    feldbusseitenfenster::zustandStrom.erste = false;
    if (r == BLOCK_GELESEN)
        feldbusseitenfenster::zustandZeigen(mode);
    else if (r < 0)
        feldbusseitenfenster::keineKommunikation(feldbusseitenfenster::zustandStrom);
    else
        feldbusseitenfenster::nochmal(feldbusseitenfenster::zustandStrom,
                                      feldbusseitenfenster::txtKeineZustaende);
}

// With ask 0 the reload starts without a question. Otherwise only the answer 2 leads to it, and
// the result is then that of ReadBusConfig.
int ChangeTelegram(int ask)
{
    if (ask && MELDUNGS_FENSTER(2, 3, 0, TXT(txtBestaetigungsTitel),
                                TXT(feldbusseitenfenster::txtTelegrammGeaendert), sprache) != 2)
        return TELEGRAMM_ABGELEHNT;
    return ReadBusConfig(1);
}

double EinstellungenFaellig()
{
    // 0 tells the caller there is no time to wait for. After a read at 12.0 the result is 12.2.
    if (feldbusseitenfenster::ohneKarte() || feldbusseitenfenster::letzteEinstellung < 0)
        return 0;
    return feldbusseitenfenster::letzteEinstellung + feldbusseitenfenster::EINST_ABSTAND;
}

void ShowEinstellungen(int mode)
{
    // Off line the read does nothing; the clock is not looked at either, so
    // the window sleeps until something happens.
    if (feldbusseitenfenster::ohneKarte())
        return;
    // Only mode 2 is held back: with the last read at 12.0, a refresh at 12.1 returns and one at
    // 12.3 reads.
    if (mode == 2 &&
        Timer() - feldbusseitenfenster::letzteEinstellung < feldbusseitenfenster::EINST_ABSTAND &&
        feldbusseitenfenster::letzteEinstellung >= 0)
        return;
    // Stored before the read, so a failing read also keeps the interval and is not repeated at
    // once.
    feldbusseitenfenster::letzteEinstellung = Timer();
    const int slot = QM4_nummer;
    // Copies from before the read, to compare with afterwards. telegrammTyp() returns a reference,
    // so typ must be a value; as a reference it would show the new type and no change would be
    // noticed.
    const int adresse = b_adresse[slot][feldbusseitenfenster::bus()],
              baud = b_baudRate[slot][feldbusseitenfenster::bus()], typ = telegrammTyp();
    int r = WERTE_LESEN(0xBB, 257, 0, 0);
    if (r == 0) {
        if (b_adresse[slot][feldbusseitenfenster::bus()] != adresse || mode == 1)
            SetCtrlVal(panel_EINST, EINST_KNOTADRESSE, b_adresse[slot][feldbusseitenfenster::bus()]);
        if (b_baudRate[slot][feldbusseitenfenster::bus()] != baud || mode == 1) {
            // This configuration character decides between two controls: one takes the rate as a
            // number, the other as list text and only if the bus has a baud rate list.
            const bool can = hwKonfig[slot][9] == 'C';
            if (can)
                SetCtrlVal(panel_EINST, EINST_BAUDRATE, b_baudRate[slot][feldbusseitenfenster::bus()]);
            else if (busEintraege(anzBusBaud[feldbusseitenfenster::bus()],
                                  busBaudListe[feldbusseitenfenster::bus()]) > 0)
                SetCtrlVal(panel_EINST, EINST_BAUDRATE1,
                           FormatBaudRateAuswahl(b_baudRate[slot][feldbusseitenfenster::bus()]));
        }
        if (busTelegrammAktiv && (telegrammTyp() != typ || mode == 1)) {
            // The sign selects which of two controls is visible, and the number is shown without
            // it: -3 appears as "3" in EINST_TELEGRAMMTYP1.
            const bool negativ = telegrammTyp() < 0;
            SetCtrlAttribute(panel_EINST, EINST_TELEGRAMMTYP, Attr::Visible, negativ ? 0 : 1);
            SetCtrlAttribute(panel_EINST, EINST_TELEGRAMMTYP1, Attr::Visible, negativ ? 1 : 0);
            if (negativ)
                SetCtrlVal(panel_EINST, EINST_TELEGRAMMTYP1, std::to_string(-telegrammTyp()));
            else
                SetCtrlVal(panel_EINST, EINST_TELEGRAMMTYP, telegrammTyp());
        }
        // Compared without sign: going from 3 to -3 only switches the controls, while 3 to 5 asks
        // whether to reload.
        if (busTelegrammAktiv && std::abs(telegrammTyp()) != std::abs(typ))
            r = ChangeTelegram(1);
    }
    // Tested first, since the code is not 0 and would otherwise be reported as a communication
    // failure. The window is only asked to close here.
    if (r == TELEGRAMM_ABGELEHNT) {
        busDiagSchliessen = 1;
    } else if (r != 0 && r != LESEN_OFFLINE) {
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(feldbusseitenfenster::txtKeineKommunikation),
                         sprache);
        KOMM_ABBRUCH_WAHL(3);
    }
}

int ReadBusConfig(int redraw)
{
    const std::string titel = TXT(feldbusseitenfenster::txtLaden);
    STATUS_UEBERTRAGUNG(titel, 0, 100, FORTSCHRITT_OHNE_ABBRUCH);
    const int slot = QM4_nummer, gewesen = nrAktA;
    int r = 0, stand = 0;
    // Once r is not 0 the remaining reads are skipped, so the first error is the one returned.
    // Each successful read adds 11: two axes make 3 + 3 + 3 reads and reach 99, one axis makes 6
    // and reaches 66.
    const auto lies = [&](int befehl, int anzahl, int erster) {
        if (r != 0)
            return;
        r = WERTE_LESEN(befehl, anzahl, erster, 0);
        if (r == 0) {
            stand += 11;
            STATUS_UEBERTRAGUNG(titel, stand, 100, FORTSCHRITT_STAND);
        }
    };
    // At most two axes, matching the two entries of busTelTypGelesen.
    for (int a = 0; a < achsAnzahl[slot] && a < 2 && r == 0; ++a) {
        // nrAktA is changed only for the duration of the loop; the reads below are meant for the
        // axis it selects.
        nrAktA = NR_NETZ_ACHSE(slot, a, 0);
        // Never the axis left behind's configuration read as this one's.
        if (ACHSE_ANWAEHLEN() == 2)
            r = LESEN_OFFLINE;
        lies(0xBB, 1, '$');
        // Has to follow the '$' read above, which fetches the type for this axis. It is stored
        // without its sign.
        if (r == 0 && busTelegrammAktiv)
            busTelTypGelesen[std::size_t(a)] = std::abs(telegrammTyp());
        lies(BUS_PZD_CONFIG_TO_PC, 1, 0);
        lies(BUS_TELEGRAMM_CONFIG_TO_PC, 1, 0);
    }
    // The earlier axis is restored after a failure too. ACHSE_ANWAEHLEN stands first in the
    // condition so that it runs whatever r is, while an earlier error is not overwritten.
    nrAktA = gewesen;
    if (ACHSE_ANWAEHLEN() == 2 && r == 0)
        r = LESEN_OFFLINE;
    // These lists belong to the bus or card rather than to an axis, so they are read once, after
    // the loop.
    lies(BUS_ZUSTAND_CONFIG_TO_PC, 1, 0);
    lies(BUS_ADR_CONFIG_TO_PC, 1, 0);
    lies(BUS_BAUDRATE_CONFIG_TO_PC, 1, 0);
    // Reached after errors as well, so the progress display is filled and closed in either case;
    // the short delay keeps the full bar visible.
    STATUS_UEBERTRAGUNG(titel, 0, 0, FORTSCHRITT_VOLL);
    Delay(0.1);
    STATUS_UEBERTRAGUNG(titel, 0, 0, FORTSCHRITT_SCHLIESSEN);
    // The window is redrawn even if a read failed, with whatever the lists then hold.
    if (redraw)
        WriteBusDiagnose(0);
    return r;
}
