// The editing-dialog frame: entry, the turn of the modal loop, the change
// send, the set selector, numeric input, the axis change, OK and Cancel.
#include "dialogs/Editierrahmen.h"

#include "communication/Abbruch.h"
#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Kartenbefehl.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/EreignishaltenFenster.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/Partest.h"
#include "platform/Ui.h"

#include <fmt/core.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace
{

// Bit by bit, so that a NaN left in a slot is no change.
bool gleich(const SendeListe &a, const SendeListe &b)
{
    // Both members of each value are compared. By bits, 0.0 and -0.0 count as different, which at
    // worst marks a card as written.
    for (std::size_t i = 0; i < a.werte.size(); ++i)
        if (a.werte[i].i != b.werte[i].i ||
            std::bit_cast<std::uint64_t>(a.werte[i].d) != std::bit_cast<std::uint64_t>(b.werte[i].d))
            return false;
    return true;
}

constexpr double STANDARD_SCHRITT = 0.01;

} // namespace

Editierrahmen::~Editierrahmen()
{
    // After a normal run panel is already 0 and this does nothing; it matters when the object goes
    // away with its panel still loaded.
    panelWeg();
}

void Editierrahmen::ausfuehren()
{
    EreignisseHalten halten;
    onlineKopie = onlineFlag;
    // The longer timeout holds for the time of the dialog; the end of this method sets 1.0 again,
    // also when the panel did not load.
    if (zeitLimit)
        kommTimeout = 5.0;
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    panel = laden();
    if (panel > 0) {
        // Only a card the dialog goes on to edit gets the selector.
        if (satzwahl) {
            *satzwahl = shownSet = 1;
            WERTE_SENDEN(satzBefehl, 1, ' ');
        }
        // Must follow the choice of set 1 above, because the lists are the baseline against which
        // later changes are found.
        listenBauen();
        // ctrlIds, arten and backup run parallel to felder: the same index means the same field in
        // all of them.
        for (const Feld &f : felder) {
            ctrlIds.push_back(f.ctrl);
            arten.push_back(f.art);
        }
        backup.assign(felder.size(), ParWert{});
        SetCtrlAttribute(panel, ctrlOk, Attr::Label, TXT(txtOk));
        SetCtrlAttribute(panel, ctrlAbbr, Attr::Label, TXT(txtAbbrechen));
        if (ctrlAchse)
            SetCtrlAttribute(panel, ctrlAchse, Attr::Label, TXT(txtAchse));
        if (ctrlSatz) {
            ReplaceListItem(panel, ctrlSatz, 0, TXT(txtNeg), 0);
            ReplaceListItem(panel, ctrlSatz, 1, TXT(txtPos), 1);
        }
        achsRing();
        beschriften();
        aktual(1);
        eingang();
        // Saved only after the values are on the panel and eingang has run, so the backup holds
        // what the user first sees.
        sichern();
        InstallPopup(panel);
        gezeigt();
        while (!closing)
            runde();
    }
    if (zeitLimit)
        kommTimeout = 1.0;
    panelWeg();
}

void Editierrahmen::panelWeg()
{
    // Zero marks the panel as gone, which makes a second call harmless. A global panel is only
    // hidden and stays loaded.
    if (panel <= 0)
        return;
    if (panelGlobal)
        HidePanel(panel);
    else
        DiscardPanel(panel);
    panel = 0;
}

void Editierrahmen::sichern()
{
    BACKUP_EINGABE(panel, -1, backup, ctrlIds, arten, int(felder.size()));
}

int Editierrahmen::naechstesEreignis()
{
    int p = 0, c = 0;
    // Held events go first, so input keeps its order; only when there is none does the call poll
    // without waiting. Anything but a commit on this panel is used up and reported as 0.
    int typ = GEHALTENES_EREIGNIS(&p, &c);
    if (typ == EV_NONE)
        typ = GetUserEvent(0, &p, &c);
    if (typ != EV_COMMIT || p != panel)
        return 0;
    eventCtrl = c;
    return 1;
}

void Editierrahmen::runde()
{
    // One turn of the loop. An event of -1 means that a field was left without a new commit to
    // handle: this turn fetches nothing, asks for a refresh and returns to 0.
    if (event == -1) {
        // The field left is handled; the control that has the focus now
        // shows its saved value again when the field kept the focus.
        if (refocus != 0)
            FELD_RUECKSETZEN(panel, eventCtrl, backup, ctrlIds, arten, int(felder.size()));
        refocus = 0;
        event = 0;
        refresh = true;
    } else {
        // event still holds the value of the last turn here, so each handled commit leads to a
        // refresh in the turn after it.
        if (event == 1)
            refresh = true;
        if (event != 0 && leichtVorEreignis)
            aktual(2);
        event = naechstesEreignis();
    }
    // Runs before the event just fetched is handled. An edit is therefore sent one turn after its
    // entry, but still ahead of an OK that follows it.
    if (refresh) {
        if (event == 0)
            aktual(2);
        sichern();
        if (!aenderungen.empty()) {
            aenderungOffen = !aenderungenSenden();
            // Needed after the sends, which go through all axes that have a list and not just the
            // current one.
            ACHSE_ANWAEHLEN();
        }
        eigeneAenderungen();
        // Must come after the sends: changed values still belong to the set selected so far. Going
        // from set 1 to 0, the edits of set 1 go out first and the selector changes afterwards.
        satzNachfuehren();
        refresh = false;
        // Not over a choice of the switch that waits to be handled.
        if (ctrlSatz && satzwahl && !(event == 1 && eventCtrl == ctrlSatz))
            SetCtrlVal(panel, ctrlSatz, *satzwahl);
    }
    SANDUHR(0);
    if (onlineWache)
        onlineBeobachten();
    if (event == 1) {
        refocus = 0;
        behandeln(eventCtrl);
    } else if (!closing) {
        leerlauf();
    }
}

void Editierrahmen::behandeln(int ctrl)
{
    // A control id of 0 means that the dialog has no such control, hence the second test here and
    // at the set switch.
    if (ctrl == ctrlAchse && ctrlAchse) {
        achsWechsel();
    } else if (ctrl == ctrlOk) {
        ok();
    } else if (ctrl == ctrlAbbr) {
        abbruch();
    } else if (ctrl == ctrlSatz && ctrlSatz) {
        // What the frame does not know goes to commit first; only if that declines is the control
        // treated as a plain field with a parameter.
        satzSchalter();
    } else if (!commit(ctrl)) {
        if (const Feld *f = feldVon(ctrl); f && f->parNr > 0) {
            if (f->art == FELD_DOUBLE)
                numerisch(*f);
            else if (f->art == FELD_INT)
                ganzzahl(*f);
        }
    }
}

const Feld *Editierrahmen::feldVon(int ctrl) const
{
    for (const Feld &f : felder)
        if (f.ctrl == ctrl)
            return &f;
    return nullptr;
}

void *Editierrahmen::wert(const Feld &f, int satz, int *typ) const
{
    // The lookup depends on the global selector, so it is switched to the wanted set for this call
    // and put back on return. The pointer leads to the stored value itself, and writing through it
    // changes the parameter.
    SatzwahlSicherung sicherung;
    if (satzwahl)
        *satzwahl = satz;
    int textLaenge = 0;
    double skal = 0;
    *typ = -1;
    return SELECT_PAR_INFO(typ, &textLaenge, &skal, f.parNr, 0);
}

void Editierrahmen::feldZeigen(const Feld &f, int satz)
{
    int typ = -1;
    void *p = wert(f, satz, &typ);
    if (!p)
        return;
    // The stored type decides the display: an int 125 with factor 10 shows as 12.5, a character
    // '2' as 2. Without a stored value the control stays as it is.
    if (typ == TYP_DOUBLE)
        SetCtrlVal(panel, f.ctrl, *static_cast<double *>(p));
    else if (typ == TYP_INT && f.faktor != 1)
        SetCtrlVal(panel, f.ctrl, *static_cast<int *>(p) / double(f.faktor));
    else if (typ == TYP_INT)
        SetCtrlVal(panel, f.ctrl, *static_cast<int *>(p));
    else if (typ == TYP_ZEICHEN)
        SetCtrlVal(panel, f.ctrl, *static_cast<char *>(p) - '0');
}

void Editierrahmen::felderZeigen(int satz)
{
    for (const Feld &f : felder)
        if (f.parNr > 0)
            feldZeigen(f, satz);
}

void Editierrahmen::feldSpeichern(const Feld &f, double v)
{
    int typ = -1;
    // Writes to the set that is selected, not to the one shown; the two differ between a turn of
    // the switch and satzNachfuehren.
    void *p = wert(f, satzwahl ? *satzwahl : 0, &typ);
    if (!p)
        return;
    karteGeschrieben(); // sent at the next refresh, or at once by the dialog
    if (typ == TYP_DOUBLE)
        *static_cast<double *>(p) = v;
    else if (typ == TYP_INT && f.faktor != 1)
        *static_cast<int *>(p) = int(std::lround(v * f.faktor)); // a rounded tenth is no exact double
    else if (typ == TYP_INT)
        *static_cast<int *>(p) = int(v);
    else if (typ == TYP_ZEICHEN)
        *static_cast<char *>(p) = char('0' + int(v));
}

void Editierrahmen::aktual(int modus)
{
    // Mode 0 moves the focus to Cancel and goes on as mode 1, which redraws axis, caption and
    // fields. Mode 2 touches only the set switch.
    if (modus == 0) {
        SetActiveCtrl(panel, ctrlAbbr);
        modus = 1;
    }
    if (modus == 1) {
        if (ctrlAchse)
            SetCtrlVal(panel, ctrlAchse, nrAktA);
        if (ctrlRegelpar)
            SetCtrlVal(panel, ctrlRegelpar,
                       fmt::format("{} ({})", TXT(txtRegeldifferenz),
                                   TXT(shownSet ? txtSatzPositiv : txtSatzNegativ)));
        felderZeigen(shownSet);
    }
    if (ctrlSatz)
        SetCtrlVal(panel, ctrlSatz, shownSet);
}

void Editierrahmen::achsRing()
{
    if (!ctrlAchse)
        return;
    ACHSLISTE(panel, ctrlAchse, 1);
    SetCtrlVal(panel, ctrlAchse, nrAktA);
}

std::vector<int> Editierrahmen::sendeAchsen() const
{
    std::vector<int> achsen;
    short erste = -1;
    int karte = -1;
    if (QM4_NR_ACHS_NR(&karte, nullptr, &erste, nrAktA, 0) < 0 || karte < 0 || erste < 0)
        return achsen;
    // All axes of the current card, as net numbers: a first axis of 4 and a count of 2 give 4 and
    // 5. A failed lookup gives an empty list.
    for (int a = 0; a < achsAnzahl[karte] && erste + a < ANZ_NETZACHSEN; ++a)
        achsen.push_back(erste + a);
    return achsen;
}

void Editierrahmen::listenBauen()
{
    // The loop overwrites the global axis and slot, which the callers go on using, so the
    // selection is saved around it.
    AuswahlSicherung sicherung;
    // Emptying every list first matters: aenderungenSenden skips empty ones, and so axes of a card
    // edited before get no sends.
    for (auto &l : listen)
        l.clear();
    for (int achse : sendeAchsen()) {
        nrAktA = achse;
        if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, achse, 0) < 0)
            continue;
        listen[achse].resize(aenderungen.size());
        for (std::size_t i = 0; i < aenderungen.size(); ++i) {
            const Aenderungssendung &s = aenderungen[i];
            INIT_SENDEN(listen[achse][i], s.befehl, s.erste, s.anzahl);
        }
    }
}

bool Editierrahmen::aenderungenSenden()
{
    AuswahlSicherung sicherung;
    bool alle = true;
    for (int achse = 0; achse < ANZ_NETZACHSEN; ++achse) {
        if (listen[achse].empty())
            continue;
        nrAktA = achse;
        if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, achse, 0) < 0)
            continue;
        for (std::size_t i = 0; i < aenderungen.size(); ++i) {
            const Aenderungssendung &s = aenderungen[i];
            // Copied before the send so that the comparison below can tell whether the send
            // changed the list.
            const SendeListe vorher = listen[achse][i];
            const int r = s.letzte > 0
                              ? MUTATION_SENDEN_2(listen[achse][i], s.befehl, s.erste, s.anzahl, s.letzte, dezimalen)
                              : MUTATION_SENDEN_1(listen[achse][i], s.befehl, s.erste, s.anzahl);
            // One failure makes the result false for good, but the remaining values and axes are
            // still sent.
            alle = alle && r == 0;
            // A value the card took, or a write that may have reached it.
            if (r != 0 || !gleich(vorher, listen[achse][i]))
                karteGeschrieben();
        }
    }
    return alle;
}

void Editierrahmen::satzSchalter()
{
    GetCtrlVal(panel, ctrlSatz, &shownSet);
    if (satzwahl && shownSet != *satzwahl) {
        // Shows the other set at once; the selector itself follows in the next refresh, through
        // satzNachfuehren.
        aktual(1);
        refresh = true;
    }
}

void Editierrahmen::satzNachfuehren()
{
    if (!satzwahl || *satzwahl == shownSet)
        return;
    *satzwahl = shownSet;
    karteGeschrieben();
    // Selector first, lists second: the old baselines belong to the other set and would make its
    // values look like changes.
    WERTE_SENDEN(satzBefehl, 1, ' ');
    listenBauen();
}

void Editierrahmen::onlineBeobachten()
{
    if (onlineKopie == onlineFlag)
        return;
    onlineKopie = onlineFlag;
    // The list of axes is rebuilt before the dialog's own reaction, which can then rely on it.
    achsRing();
    onlineGeaendert();
}

void Editierrahmen::grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt)
{
    // The field's own limits stand unless the dictionary returns 1 for one of them; minimum and
    // maximum are replaced independently.
    min = f.vorgabeMin;
    max = f.vorgabeMax;
    // The dictionary writes a limit in the parameter's own type.
    int typ = -1;
    wert(f, satzwahl ? *satzwahl : 0, &typ);
    double d = 0;
    int n = 0;
    // An int limit written into a double would be read wrongly, so the target is chosen by type:
    // 100 lands in n and becomes 100.0 on assignment.
    void *ziel = typ == TYP_INT ? static_cast<void *>(&n) : static_cast<void *>(&d);
    if (SELECT_PAR_MIN(ziel, f.parNr, 0) == 1)
        min = typ == TYP_INT ? n : d;
    if (SELECT_PAR_MAX(ziel, f.parNr, 0) == 1)
        max = typ == TYP_INT ? n : d;
    modus = EINLESEN_SCHRITT;
    schritt = f.schritt;
}

// The axis and the name of the field's parameter, which the range message
// names: "Axis1: Imin A"; empty for a field without a parameter.
std::string Editierrahmen::feldName(const Feld &f) const
{
    const std::string name = f.parNr < 0 ? "" : PAR_NAME(f.parNr);
    const std::string achse = ACHS_TITEL(nrAktA, nrAktiveAchse);
    return name.empty() || achse.empty() ? name : fmt::format("{}: {}", achse, name);
}

void Editierrahmen::numerisch(const Feld &f)
{
    double min = 0, max = 0, schritt = STANDARD_SCHRITT;
    int modus = EINLESEN_SCHRITT;
    grenzen(f, min, max, modus, schritt);
    // Leaves in eventCtrl the control the user went to, and in event how the next turn has to go
    // on.
    event = TEST_ACTIVE_CTRL(panel, ctrlIds, f.ctrl, &eventCtrl, int(ctrlIds.size()));
    refresh = true;
    if (eventCtrl == ctrlAbbr)
        return; // Cancel restores everything
    int ausserhalb = 0;
    const double v = PARAMETER_EINLESEN(panel, f.ctrl, &ausserhalb, min, max, modus, schritt, feldName(f));
    feldSpeichern(f, v);
    // The value is stored in this case too; the focus goes back to the field, and refocus makes
    // the next turn restore the control that was entered instead.
    if (ausserhalb) {
        refocus = f.ctrl;
        SetActiveCtrl(panel, refocus);
        GEHALTENE_VERWERFEN(panel, ctrlAbbr);
    }
    nachEingabe(f);
}

void Editierrahmen::ganzzahl(const Feld &f)
{
    int v = 0;
    GetCtrlVal(panel, f.ctrl, &v);
    feldSpeichern(f, v);
    refresh = true;
    nachEingabe(f);
}

void Editierrahmen::achsWechsel()
{
    int neu = nrAktA;
    GetCtrlVal(panel, ctrlAchse, &neu);
    if (neu == nrAktA)
        return;
    const int alteKarte = QM4_nummer, alteAchse = nrAktA;
    nrAktA = neu;
    // If the axis cannot be resolved, axis, slot and ring go back and the dialog stays on the old
    // card.
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) < 0) {
        nrAktA = alteAchse;
        QM4_nummer = alteKarte;
        SetCtrlVal(panel, ctrlAchse, nrAktA);
        return;
    }
    const bool karteNeu = QM4_nummer != alteKarte;
    if (karteNeu) {
        // A new card starts with set 1 like a new dialog, and needs its own baselines before any
        // edit is compared with them.
        if (satzwahl)
            *satzwahl = shownSet = 1;
        refresh = true;
        listenBauen();
    }
    aktual(1);
    // The selector belongs to the new card: not sent where it was not selected.
    if (ACHSE_ANWAEHLEN() != 2 && karteNeu && satzwahl) {
        karteGeschrieben();
        WERTE_SENDEN(satzBefehl, 1, ' ');
    }
}

void Editierrahmen::okRahmen()
{
    aktual(2);
    RemovePopup(panel);
    // An edit the card did not take goes once more; a card that still does
    // not take it is given up and stores nothing.
    if (aenderungOffen && !aenderungenSenden() && karteOnline())
        KOMM_ABBRUCH_WAHL(3);
    // Stores only on the cards marked as written, and after the last attempt to send, so that a
    // late edit is stored as well.
    BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, geschrieben);
    closing = true;
    kopien.geaendertMarkieren();
}

void Editierrahmen::abbruchRahmen()
{
    aktual(0);
    // The values in memory go back before the written cards are reloaded; cards without a write
    // are not in geschrieben.
    kopien.zuruecksetzen();
    BEFEHL_AN_KARTEN(LOAD_FROM_EEPROM, 0, geschrieben);
    RemovePopup(panel);
    closing = true;
}
