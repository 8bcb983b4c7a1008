// The synchronism window of a connected network: from one data block of
// the master card its command value, the reference (its actual value or
// the average of all) and per network axis the actual value and its
// difference to the reference.
#include "analysis/Gleichlauf.h"

#include "communication/Achswechsel.h"
#include "communication/Auswahl.h"
#include "communication/Befehle.h"
#include "communication/Datenbloecke.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "communication/Statusabfrage.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Einheiten.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/live.h"

#include <fmt/core.h>

#include <cmath>
#include <utility>
#include <vector>

namespace gleichlaufnetzfenster
{
namespace
{

constexpr Text3 txtTitel = {"Gleichlaufdaten (Netzbetrieb)", "Synchronism (Network)",
                            "Valeurs synchronisme (Réseau)"};
constexpr Text3 txtSoll = {"Soll (Master)", "Preset (Master)", "Consigne (Maître)"};
constexpr Text3 txtIstWerte = {"Ist-Werte", "Actual\nvalues", "Valeurs\nRéelles"};
constexpr Text3 txtMittel = {"Ist-Mittelwert", "Actual-Average", "Réel-Moyen"};
constexpr Text3 txtMaster = {"Ist (Master)", "Actual (Master)", "Réel (Maître)"};
constexpr Text3 txtDiffMittel = {"Differenz zum\nIst-Mittelwert", "Difference to\nActual-Average",
                                 "Différence à\nRéel-Moyen"};
constexpr Text3 txtDiffMaster = {"Differenz zum\nIst (Master)", "Difference to\nActual (Master)",
                                 "Différence à\nRéel (Maître)"};
constexpr Text3 txtFehler = {"Messwerte oder Kommunikation fehlerhaft,\ndas Fenster wird geschlossen !",
                             "Error in measure values or communication,\nthe window will be closed !",
                             "Erreur dans les valeurs de mesure ou dans la communication,\nla fenêtre sera fermée !"};
constexpr Text3 txtEinheitUngueltig = {"Die gelesene Wegeinheit des Masters\nist ungültig !",
                                       "The displacement unity, read from master,\nis invalid !",
                                       "L'unité de distance, lue du maître,\nest invalable !"};
constexpr int ZEILEN_ABSTAND = 30; // the value fields' height and a gap

// Index 16 lies apart from the role characters, which are read by slot. The answer must not change
// while the window is open: blockLaenge fixes the block layout from it once, while zeilen and
// zeigen ask again.
bool mittelwert()
{
    return netzKonfig[16] == '2';
}

void warnen(const Text3 &t)
{
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(t), sprache);
}

// The unit and scale of the current network axis; 0, 1 off line, 2 read failed.
int LESE_EINHEIT_SKALIERUNG(std::string &einheit, double &skala)
{
    const auto a = static_cast<std::size_t>(nrAktA);
    const auto slot = static_cast<std::size_t>(QM4_nummer);
    einheit.clear();
    // With 0 the values are fetched from the card for this call; otherwise those already held for
    // the axis are used and nothing is read.
    if (achsGelesen[slot] == 0) {
        // Copied before the read, which overwrites these globals, and put back on success and
        // failure alike. The off-line return below comes before the read, so it has nothing to
        // restore.
        const int weg = wegEinheit[a], sig = istSigTyp[a];
        const double aufl = istAufl[a];
        ParAuswahl w;
        AUSWAHL_LOESCHEN(w);
        for (int nr : {51, 56, 59})
            w.auswahl[static_cast<std::size_t>(PAR_INDEX(nr))] = '1';
        if (onlineFlag[slot] != '1')
            return 1;
        const int r = AUSWAHL_LESEN(w, 1, 0);
        if (r == 0) {
            // The range 0 to 4 is checked before the lookup. Another unit brings a warning but
            // does not fail the call: the text stays empty, the result is still 0 and the window
            // opens with "[]".
            const char *t = wegEinheit[a] >= 0 && wegEinheit[a] <= 4 ? WEG_EINHEIT(wegEinheit[a]) : nullptr;
            if (t)
                einheit = t;
            else
                warnen(txtEinheitUngueltig);
        }
        // Must come before the old values are put back, since it needs those just read. Signal
        // types 4 to 9 take the extra factor f_ana_aufl_int; type 3 or 10 uses the resolution
        // alone.
        skala = istAufl[a] * (istSigTyp[a] >= 4 && istSigTyp[a] <= 9 ? f_ana_aufl_int : 1.0);
        // The card's values are only looked at: the parameter set stays.
        wegEinheit[a] = weg, istSigTyp[a] = sig, istAufl[a] = aufl;
        return r == 0 ? 0 : 2;
    }
    const char *t = WEG_EINHEIT(wegEinheit[a]);
    einheit = t ? t : "?";
    skala = istAufl[a] * (istSigTyp[a] >= 4 && istSigTyp[a] <= 9 ? f_ana_aufl_int : 1.0);
    return 0;
}

// Layout of the block: the command value at index 0, the average at 1 if there is one, then the
// axis values, the network status and, if sent, the card status. Both vectors have the length
// laenge; a '0' in da marks an entry without a value.
struct Netzblock {
    int laenge = 0;
    int ersterAchswert = 1; // 2 with the average
    int netzstatus = 0;     // index of the network status
    bool kartenstatus = false;
    std::vector<int> werte;
    std::vector<char> da;
};

// Counts the network axes on cards with role '2' or '3', up to the first axis number that cannot
// be resolved, and derives the layout from that. Three axes with the average give ersterAchswert
// 2, netzstatus 5 and, with the card status, laenge 7; without the average these are 1, 4 and 6.
Netzblock blockLaenge()
{
    int anzahl = 0;
    for (int a = 0; a < ANZ_NETZACHSEN; ++a) {
        int slot = -1;
        if (QM4_NR_ACHS_NR(&slot, nullptr, nullptr, a, 0) < 0)
            break;
        const char r = netzKonfig[static_cast<std::size_t>(slot)];
        anzahl += r == '2' || r == '3' ? 1 : 0;
    }
    Netzblock b;
    b.ersterAchswert = mittelwert() ? 2 : 1;
    b.netzstatus = anzahl + b.ersterAchswert;
    // A comparison of character codes: ';' comes after '9' and ':', so a stage written as a digit
    // has no card status in the block.
    b.kartenstatus = kommStufe[static_cast<std::size_t>(QM4_nummer)] >= ';';
    b.laenge = b.netzstatus + 1 + (b.kartenstatus ? 1 : 0);
    b.werte.assign(static_cast<std::size_t>(b.laenge), 0);
    b.da.assign(static_cast<std::size_t>(b.laenge), '0');
    return b;
}

// The caller sets the public members and fills b by a first read, then calls zeilen once and lauf
// after it. zeilen builds the control lists and the size of gezeigt, on which zeigen relies
// without checking.
class Netzfenster
{
  public:
    int panel = 0;
    int masterAchse = 0;
    double skala = 1.0;
    Netzblock b;
    void zeilen();
    int lauf(char &onlineZurueck, int masterSlot);

  private:
    void zeigen();
    std::vector<int> istCtrl, diffCtrl;
    // The raw values last drawn, under the same index as b.werte.
    std::vector<int> gezeigt;
    int gezeigteRef = 0;
};

// Builds one row for each axis value of the block. It duplicates controls and appends to the
// lists, so it may run only once for a loaded panel.
void Netzfenster::zeilen()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlVal(panel, P_GLDATEN1_M_SOLL_LABEL, TXT(txtSoll));
    SetCtrlVal(panel, P_GLDATEN1_M_IST_LABEL, TXT(mittelwert() ? txtMittel : txtMaster));
    SetCtrlVal(panel, P_GLDATEN1_T_DIFF, TXT(mittelwert() ? txtDiffMittel : txtDiffMaster));
    SetCtrlVal(panel, P_GLDATEN1_T_ISTWERTE, TXT(txtIstWerte));
    SetCtrlVal(panel, P_GLDATEN1_ACHSNAME, "");
    SetCtrlAttribute(panel, P_GLDATEN1_OK_TASTE, Attr::Label, TXT(txtSchliessen));
    int top = 0, hoehe = 0, okTop = 0;
    GetCtrlAttribute(panel, P_GLDATEN1_ISTWERT, Attr::Top, &top);
    GetPanelAttribute(panel, Attr::Height, &hoehe);
    GetCtrlAttribute(panel, P_GLDATEN1_OK_TASTE, Attr::Top, &okTop);
    int r = 0;
    // i is the index in the block and r the row: with the average, the axis value at index 2
    // belongs to row 0.
    for (int i = b.ersterAchswert; i < b.netzstatus; ++i, ++r) {
        int ist = P_GLDATEN1_ISTWERT, diff = P_GLDATEN1_DIFFWERT, name = P_GLDATEN1_ACHSNAME;
        const int y = top + r * ZEILEN_ABSTAND;
        // Row 0 uses the panel's own controls and later rows get copies. An axis without a value
        // gets no copy, but its place in the lists is still filled, so that row r stays entry r;
        // zeigen passes over it by the same mark in da.
        if (b.da[static_cast<std::size_t>(i)] != '0' && r > 0) {
            ist = DuplicateCtrl(panel, P_GLDATEN1_ISTWERT, panel, nullptr, y, 190);
            diff = DuplicateCtrl(panel, P_GLDATEN1_DIFFWERT, panel, nullptr, y, 300);
            name = DuplicateCtrl(panel, P_GLDATEN1_ACHSNAME, panel, nullptr, y + 4, 20);
        }
        if (b.da[static_cast<std::size_t>(i)] != '0') {
            std::string n;
            ACHSNAMEN_DARST(n, achsname[static_cast<std::size_t>(r)].sv(), r, 0);
            SetCtrlVal(panel, name, n);
        }
        istCtrl.push_back(ist);
        diffCtrl.push_back(diff);
    }
    // The panel already has room for one row, so three rows add 2 * 30 = 60 to its height and move
    // the close button down by as much.
    const int mehr = (r > 0 ? r - 1 : 0) * ZEILEN_ABSTAND;
    SetPanelAttribute(panel, Attr::Height, hoehe + mehr);
    SetCtrlAttribute(panel, P_GLDATEN1_OK_TASTE, Attr::Top, okTop + mehr);
    gezeigt.assign(static_cast<std::size_t>(b.laenge), -1);
}

void Netzfenster::zeigen()
{
    // Scales and rounds to two decimals: a raw 12346 at scale 0.001 is 12.346 and is shown as
    // 12.35. Differences are formed from the raw integers first and so are rounded only once.
    const auto zahl = [this](int roh) { return std::round(roh * skala * 100.0) / 100.0; };
    // Without the average the reference is the master's own axis value: master axis 2 with the
    // first axis value at 1 is entry 3. The master's axis number must therefore lie within the
    // counted axes.
    const int ref = mittelwert() ? b.werte[1] : b.werte[static_cast<std::size_t>(b.ersterAchswert + masterAchse)];
    // Every difference follows its reference too, not only its own value.
    const bool refNeu = std::exchange(gezeigteRef, ref) != ref;
    // The loop ends before the network status, which lauf evaluates, and the card status, which is
    // handled below.
    for (int i = 0; i < b.netzstatus; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool achswert = i >= b.ersterAchswert;
        if (b.da[k] == '0' || (b.werte[k] == gezeigt[k] && !(achswert && refNeu)))
            continue;
        gezeigt[k] = b.werte[k];
        if (i == 0) {
            SetCtrlVal(panel, P_GLDATEN1_M_SOLL, zahl(b.werte[k]));
        } else if (!achswert) {
            SetCtrlVal(panel, P_GLDATEN1_M_IST, zahl(b.werte[k]));
        } else {
            const auto r = static_cast<std::size_t>(i - b.ersterAchswert);
            SetCtrlVal(panel, istCtrl[r], zahl(b.werte[k]));
            SetCtrlVal(panel, diffCtrl[r], zahl(b.werte[k] - ref));
            // Without the average the block has no separate reference entry, so the master's row
            // also feeds the field at the top.
            if (!mittelwert() && static_cast<int>(r) == masterAchse)
                SetCtrlVal(panel, P_GLDATEN1_M_IST, zahl(ref));
        }
    }
    // The card status is always the last entry. It goes to the global and its display on each
    // pass, not just after a change.
    if (b.kartenstatus) {
        qm4_status = b.werte[static_cast<std::size_t>(b.laenge - 1)];
        linkHaken.statusAnzeige(3);
    }
}

// Ends the transfer, after pauses of one second in total. Each way out of lauf and the failed
// first read pass through here exactly once.
void schliessen()
{
    Delay(0.5);
    Delay(0.5);
    OPEN_COM(3);
    DATEN_EINLESEN(2, 0, 0, 0);
}

// Shows the block already in b before it reads the next one, so the first read must have
// succeeded. The result is always 0; what becomes of the master's on-line state goes back through
// onlineZurueck.
int Netzfenster::lauf(char &onlineZurueck, int masterSlot)
{
    bool erste = true;
    for (;;) {
        const int status = b.werte[static_cast<std::size_t>(b.netzstatus)];
        // Checked before zeigen, so that the values of a block with a network error are not drawn.
        // The transfer is closed first; then the status is stored and reported.
        if (status != 0) {
            SANDUHR(1);
            schliessen();
            data_netzstatus = status;
            NETZWERK_FEHLER(1);
            onlineZurueck = '0';
            RemovePopup(panel);
            return 0;
        }
        zeigen();
        // The window appears only after the first values are drawn, so it does not open with empty
        // fields. The hourglass set by the read in zeilen's caller ends here at the latest.
        if (std::exchange(erste, false)) {
            SANDUHR(0);
            InstallPopup(panel);
            SetActiveCtrl(panel, P_GLDATEN1_OK_TASTE);
        }
        int p = 0, c = 0;
        const int ev = GetUserEvent(0, &p, &c);
        if (ev == EV_NONE) {
            // Reading happens only when no event is waiting. The last argument is 0 for these
            // repeated reads and 1 for the first one in GLEICHLAUFDATEN_NETZ.
            if (NETZ_GLEICHL_DATEN_LESEN(b.werte, b.da, b.laenge, 0) != BLOCK_GELESEN) {
                warnen(txtFehler);
                RemovePopup(panel);
                // The caller writes this character back only while the flag is still '1', so a
                // master already marked off line needs nothing here.
                if (onlineFlag[static_cast<std::size_t>(masterSlot)] != '0')
                    onlineZurueck = '0';
                schliessen();
                return 0;
            }
        } else if (ev == EV_COMMIT && p == panel && c == P_GLDATEN1_OK_TASTE) {
            SANDUHR(1);
            RemovePopup(panel);
            schliessen();
            SANDUHR(0);
            return 0;
        }
    }
}

} // namespace
} // namespace gleichlaufnetzfenster

int GLEICHLAUFDATEN_NETZ()
{
    int masterSlot = -1;
    const int master = NR_MASTER_ACHSE_0(&masterSlot);
    if (master < 0 || masterSlot < 0 || masterSlot >= ANZ_KARTEN)
        return 2;
    gleichlaufnetzfenster::Netzfenster f;
    f.panel = LoadPanel(0, "live.uir", P_GLDATEN1);
    if (f.panel < 0)
        return 2;
    SANDUHR(1);
    // A reference, not a copy: the calls below may change the flag, and the check at the end must
    // see that.
    auto &flag = onlineFlag[static_cast<std::size_t>(masterSlot)];
    char zurueck = flag;
    // LESE_EINHEIT_SKALIERUNG reads from a card only when its flag is '1'. The previous character
    // is kept in zurueck for the end.
    flag = '1';
    const int vorher = nrAktA;
    nrAktA = master;
    // Each step runs only if the one before succeeded, so no unit is read after a failed
    // selection. Failures still run through the restoring code below.
    bool bereit = ACHS_WECHSEL(0) != 2;
    std::string einheit;
    bereit = bereit && gleichlaufnetzfenster::LESE_EINHEIT_SKALIERUNG(einheit, f.skala) == 0;
    if (bereit) {
        kommTimeout = 1.0;
        DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE);
        // The layout must be known before the first read, which needs the length and the two
        // vectors sized to it.
        f.b = gleichlaufnetzfenster::blockLaenge();
        f.masterAchse = master;
        // The transfer was started above, so a failure has to close it here; after a success lauf
        // does so on its way out.
        if (NETZ_GLEICHL_DATEN_LESEN(f.b.werte, f.b.da, f.b.laenge, 1) != BLOCK_GELESEN) {
            gleichlaufnetzfenster::warnen(gleichlaufnetzfenster::txtFehler);
            gleichlaufnetzfenster::schliessen();
            bereit = false;
        }
    }
    SANDUHR(0);
    if (bereit) {
        f.zeilen();
        SetCtrlVal(f.panel, P_GLDATEN1_SOLL_EINH, fmt::format("[{}]", einheit));
        SetCtrlVal(f.panel, P_GLDATEN1_IST_EINH, fmt::format("[{}]", einheit));
        f.lauf(zurueck, masterSlot);
    }
    // Runs after a failure too. The old axis number must be back before the second ACHS_WECHSEL,
    // which selects by it and supplies the result.
    nrAktA = vorher;
    const int r = ACHS_WECHSEL(0);
    // A master that the link took off line meanwhile (a failed read, the
    // closing of the transfer, the selection back) stays off line.
    if (flag == '1')
        flag = zurueck;
    // This panel is loaded anew for each call, so the rows added by zeilen go with it and the next
    // opening starts from one row.
    DiscardPanel(f.panel);
    return r;
}
