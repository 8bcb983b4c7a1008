// The file information dialog of a parameter set (panel DATINFO): the
// header in view, before a save with the operator and remarks to fill in
// while a clock runs.
#include "parameter/Dateiinfo.h"

#include "parameter/Datum.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parfile.h"
#include "parameter/Texte.h"
#include "parameter/Zeichensatz.h"
#include "platform/Ui.h"
#include "resources/datei.h"

#include <array>
#include <string>

namespace
{

// The header the dialog shows.
struct DateiKopf {
    std::string datum, zeit, name, kartentyp, bearbeiter;
    std::array<std::string, 3> bemerkungen;
};

constexpr Text3 txtTitel = {"Datei-Info", "File Info", "Info-fichier"};
constexpr Text3 txtDatum = {"Datum\n[tt-mm-jjjj]", "Date\n[dd-mm-yyyy]", "Date\n[jj-mm-aaaa]"};
constexpr Text3 txtZeit = {"Zeit\n[hh:mm:ss]", "Time\n[hh:mm:ss]", "Heure\n[hh:mm:ss]"};
constexpr Text3 txtDateiname = {"Dateiname", "Filename", "Nom du fichier"};
constexpr Text3 txtUrsprName = {"Urspr.\nDateiname", "Original\nfilename", "Nom original\ndu fichier"};
constexpr Text3 txtKartentyp = {"Kartentyp", "Card type", "Type de carte"};
constexpr Text3 txtBearbeiter = {"Bearbeiter", "Operator", "Opérateur"};
constexpr Text3 txtBemerkungen = {"Bemerkungen", "Remarks", "Remarques"};
constexpr Text3 txtSpeichern = {"__Speichern", "__Save", "__Enregistrer"};
constexpr Text3 txtLaden = {"Laden", "Open", "Charger"};

// The order carries meaning: index 0 is the operator, 1 to 3 are the remarks. fuellen and
// uebernehmen rely on it for the data, schleife for the step from field to field.
constexpr std::array<int, 4> eingabeFelder = {DATINFO_FELD5, DATINFO_FELD6, DATINFO_FELD7, DATINFO_FELD8};
constexpr int WEISS = 0xFFFFFF;

void beschriften(int panel, int modus)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, DATINFO_FELD1, Attr::Label, TXT(txtDatum));
    SetCtrlAttribute(panel, DATINFO_FELD2, Attr::Label, TXT(txtZeit));
    SetCtrlAttribute(panel, DATINFO_FELD3, Attr::Label, TXT(modus == 3 ? txtUrsprName : txtDateiname));
    SetCtrlAttribute(panel, DATINFO_FELD4, Attr::Label, TXT(txtKartentyp));
    SetCtrlAttribute(panel, DATINFO_FELD5, Attr::Label, TXT(txtBearbeiter));
    SetCtrlAttribute(panel, DATINFO_FELD6, Attr::Label, TXT(txtBemerkungen));
    // View only: the Cancel button becomes a centred OK, and the early return skips the code that
    // shows DATINFO_OK. With a panel 400 wide and a button 80 wide, the left edge is at 160.
    if (modus == 3) {
        int breite = 0, okBreite = 0;
        GetPanelAttribute(panel, Attr::Width, &breite);
        GetCtrlAttribute(panel, DATINFO_ABBR, Attr::Width, &okBreite);
        SetCtrlAttribute(panel, DATINFO_ABBR, Attr::Label, "__OK");
        SetCtrlAttribute(panel, DATINFO_ABBR, Attr::Left, (breite - okBreite) / 2);
        return;
    }
    SetCtrlAttribute(panel, DATINFO_OK, Attr::Visible, 1);
    SetCtrlAttribute(panel, DATINFO_OK, Attr::Label, TXT(modus == 1 ? txtSpeichern : txtLaden));
    SetCtrlAttribute(panel, DATINFO_ABBR, Attr::Label, TXT(txtAbbrechen));
    // Only mode 1 opens the four fields for input and starts in the operator field; mode 2 puts
    // the focus on the "Open" button instead.
    if (modus == 1) {
        for (int f : eingabeFelder) {
            SetCtrlAttribute(panel, f, Attr::CtrlMode, MODE_HOT);
            SetCtrlAttribute(panel, f, Attr::BackColour, WEISS);
        }
        SetActiveCtrl(panel, DATINFO_FELD5);
    } else {
        SetActiveCtrl(panel, DATINFO_OK);
    }
}

void fuellen(int panel, const DateiKopf &k)
{
    SetCtrlVal(panel, DATINFO_FELD1, k.datum);
    SetCtrlVal(panel, DATINFO_FELD2, k.zeit);
    SetCtrlVal(panel, DATINFO_FELD3, k.name);
    SetCtrlVal(panel, DATINFO_FELD4, k.kartentyp);
    SetCtrlVal(panel, DATINFO_FELD5, k.bearbeiter);
    for (std::size_t i = 0; i < 3; ++i) {
        // Shifted by one because entry 0 of eingabeFelder is the operator.
        SetCtrlVal(panel, eingabeFelder[i + 1], k.bemerkungen[i]);
    }
}

// The running clock of mode 1: the slot's time, and its date when the day changed.
void uhr(int panel, int slot, std::string &letzteZeit)
{
    std::string datum, zeit;
    DATE_TIME(datum, zeit);
    // The loop comes by far more often than the time text changes; without this test the slot and
    // the control would be rewritten on every pass. letzteZeit starts empty, so the first pass
    // writes.
    if (zeit == letzteZeit) {
        return;
    }
    letzteZeit = zeit;
    // Written straight into the slot, not only on Save: after Cancel the slot still holds the last
    // time shown.
    dateizeit[slot] = zeit;
    SetCtrlVal(panel, DATINFO_FELD2, zeit);
    std::string tagZuerst;
    // The platform's date must be turned before the comparison, because the slot keeps it day
    // first: "03-07-2024" becomes "07-03-2024". Comparing the unturned text would report a new day
    // on most dates.
    MAKE_DATE(tagZuerst, datum);
    if (dateidatum[slot].sv() != tagZuerst) {
        dateidatum[slot] = tagZuerst;
        SetCtrlVal(panel, DATINFO_FELD1, tagZuerst);
    }
}

// Operator and remarks of the dialog into the header, 30 characters each.
void uebernehmen(int panel)
{
    std::array<std::string, 4> texte;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        GetCtrlVal(panel, eingabeFelder[i], &texte[i]);
    }
    bearbeiter = texte[0];
    for (std::size_t i = 0; i < 3; ++i) {
        Bemerkungen[i] = texte[i + 1];
    }
}

// Runs until one of the two buttons is pressed. Events other than a commit on this panel are
// dropped, but each pass still goes through uhr in mode 1, which keeps the clock going.
int schleife(int panel, int modus, int slot)
{
    std::string letzteZeit;
    for (;;) {
        if (modus == 1) {
            uhr(panel, slot, letzteZeit);
        }
        int p = 0, c = 0;
        if (GetUserEvent(0, &p, &c) != EV_COMMIT || p != panel) {
            continue;
        }
        if (c == DATINFO_OK) {
            // The entries reach the header only here, so Cancel leaves operator and remarks as
            // they were.
            if (modus == 1) {
                uebernehmen(panel);
            }
            return 1;
        }
        if (c == DATINFO_ABBR) {
            return 0;
        }
        // A commit in an entry field moves the focus on: operator, the three remarks, then the OK
        // button after the last one.
        for (std::size_t i = 0; i < eingabeFelder.size(); ++i) {
            if (c == eingabeFelder[i]) {
                SetActiveCtrl(panel, i + 1 < eingabeFelder.size() ? eingabeFelder[i + 1] : DATINFO_OK);
            }
        }
    }
}

// Collects the header as the dialog's own copies. Date, time and card type come from the slot,
// while operator and remarks are not kept per slot. The name is the slot's parameter file before a
// save, otherwise dateiname.
DateiKopf kopfDesSlots(int slot, int modus)
{
    DateiKopf k;
    k.datum = dateidatum[slot].sv();
    k.zeit = dateizeit[slot].sv();
    k.name = modus == 1 ? par_datei[slot] : dateiname;
    k.kartentyp = kartentyp[slot].sv();
    k.bearbeiter = bearbeiter.sv();
    for (std::size_t i = 0; i < 3; ++i) {
        k.bemerkungen[i] = Bemerkungen[i].sv();
    }
    return k;
}

int dateiInfoZeigen(int modus, int slot, const DateiKopf &kopf)
{
    const int panel = LoadPanel(0, "datei.uir", DATINFO);
    // A panel that cannot be loaded looks like Cancel to the caller, so in mode 1 nothing is
    // confirmed.
    if (panel < 0) {
        return 0;
    }
    beschriften(panel, modus);
    // Labels and values are set before the popup is installed, so it opens already filled.
    fuellen(panel, kopf);
    InstallPopup(panel);
    const int ergebnis = schleife(panel, modus, slot);
    RemovePopup(panel);
    DiscardPanel(panel);
    return modus == 3 ? 0 : ergebnis;
}

} // namespace

int DATEI_INFORM(int modus)
{
    // The card number is read once and handed down, so the whole dialog works on one slot. It is
    // checked before it indexes any of the per-card arrays.
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN || modus < 1 || modus > 3) {
        return 0;
    }
    // The slot is stamped before kopfDesSlots copies it; otherwise the dialog would open with the
    // slot's previous date and time until the clock's first pass.
    if (modus == 1) {
        std::string datum, zeit, tagZuerst;
        DATE_TIME(datum, zeit);
        MAKE_DATE(tagZuerst, datum);
        dateizeit[slot] = zeit;
        dateidatum[slot] = tagZuerst;
    }
    return dateiInfoZeigen(modus, slot, kopfDesSlots(slot, modus));
}
