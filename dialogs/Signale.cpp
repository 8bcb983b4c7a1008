// The command/actual signal dialog: one signal of one axis at a time,
// edited live on the card; the measuring-system warning before a type
// change; the drive-limit fitting and the EEPROM save on OK.
#include "dialogs/Signale.h"
#include "analysis/Analysekanal.h"
#include "analysis/Aufzpuffer.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppesenden.h"
#include "dialogs/Dialoghaken.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Kartenbefehl.h"
#include "dialogs/Signallogik.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Gruppenbyte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Partest.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/signale.h"

namespace signale
{
namespace
{

// Edits one signal of one axis at a time: command value, actual value or one of the pressure
// signals, chosen by art. Control events arrive in commit(), which changes the global arrays and
// sets refresh, while numeric input runs through the frame and returns through grenzen() and
// nachEingabe(). Several methods depend on art, drIstGruppe and the current axis being set before
// the fields are set up and drawn. OK asks its questions first, then fits limits, stores the
// written cards and marks changes; Cancel restores the copies and has the cards reload.
constexpr int GRUPPE_D = 195;
constexpr int GRUPPE_F = 197;
constexpr int GRUPPE_H = 199;
constexpr int CODE_IST_AUFL = '(';

constexpr Text3 txtAngepasst = {
    "Einige Parameter wurden angepasst.\nWenn Sie das Menü mit Abbrechen verlassen,\nso werden diese Änderungen "
    "rückgängig gemacht.",
    "Some parameters have been modified.\nIf you want to reject these modifications,\nplease leave the menu with "
    "Cancel.",
    "Quelques paramètres ont été modifiés.\nPour regagner les anciennes valeurs,\nveuillez quitter le menu par "
    "Annuler."};
constexpr Text3 txtBegrenzungen = {
    "Einige Parameter für Geschwindigkeit und\nBeschleunigung (Verzögerung) aus dem Menü\n"
    "'Parameter_Antrieb_Begrenzungen' werden angepasst",
    "Some parameters of speed and acceleration (decelaration)\nfrom the menu 'Parameters_Drive_Limits'\nwill be "
    "adjusted",
    "Quelques paramètres de limitation pour les paramètres de\nvitesse et accélération (ralentissement) du menu\n"
    "'Paramètres_Commande_Limites' seront adaptés"};

// The pressure-set selector goes only to a card that has it; true when sent.
bool selektorSenden()
{
    // Command and code are filled in by the lookup of parameter 61 and are used only if it returns
    // 1. The result lets gewaehlt() mark the card as written.
    int befehl = 0, code = 0;
    if (GRUPPE_BYTE_NR(61, 0, &befehl, &code, RICHTUNG_SENDEN) != 1)
        return false;
    WERTE_SENDEN(befehl, 1, code);
    return true;
}

// The first network axis of the current card and its number of hardware axes.
std::pair<int, int> kartenAchsen()
{
    short erste = -1;
    // If the card cannot be determined, the current axis alone is returned, so proKarte() still
    // sets that one. A stored axis count of 0 is raised to 1 for the same reason.
    if (QM4_NR_ACHS_NR(nullptr, nullptr, &erste, nrAktA, 0) < 0 || erste < 0 || QM4_nummer < 0)
        return {nrAktA, 1};
    return {erste, std::max<int>(1, anzHwAchsen[std::size_t(QM4_nummer)])};
}

// Sets a value on the axes of the current card. With first axis 4 and two hardware axes it writes
// entries 4 and 5; the bound stops it at the end of the array.
template <class T> void proKarte(ProAchse<T> &a, T v)
{
    const auto [erste, n] = kartenAchsen();
    for (int h = 0; h < n && erste + h < ANZ_NETZACHSEN; ++h)
        a[std::size_t(erste + h)] = v;
}

class Signaldialog : public Editierrahmen
{
  public:
    Signaldialog()
    {
        // Resolution and offset have no parameter number here, because it depends on the kind of
        // signal shown; feldParameter() supplies it together with limits and step.
        felder = {{P_EINGANG1_ACHSE, FELD_INT},       {P_EINGANG1_EWEGGR, FELD_INT},
                  {P_EINGANG1_SIGART, FELD_INT},      {P_EINGANG1_SIGTYP, FELD_INT},
                  {P_EINGANG1_BENEING, FELD_INT},     {P_EINGANG1_INVERT, FELD_INT},
                  {P_EINGANG1_DRMESSART, FELD_INT},   {P_EINGANG1_ZYLFLVERH, FELD_DOUBLE, 68, 0, 0.01, 100, 0.001},
                  {P_EINGANG1_AUFL, FELD_DOUBLE},     {P_EINGANG1_OFFSET, FELD_DOUBLE},
                  {P_EINGANG1_SKAL_TASTE, FELD_SONST}, {P_EINGANG1_OK_TASTE, FELD_SONST},
                  {P_EINGANG1_ABBR_TASTE, FELD_SONST}};
        rahmenCtrls(P_EINGANG1_ACHSE, P_EINGANG1_OK_TASTE, P_EINGANG1_ABBR_TASTE);
        aenderungen = {{GRUPPE_D, 1, 19}};
        onlineWache = true;
        for (auto *a : {&wegEinheit, &sollSigTyp, &sollBenEing, &sollInvert, &istSigTyp, &istBenEing, &istInvert,
                        &lastDrEinheit, &lastDrMessart})
            kopien.achsweise(*a);
        for (auto *a : {&lastDrSigTyp, &lastDrBenEing, &lastDrInvert})
            kopien.achsweise(*a);
        for (auto *a : {&sollAufl, &istAufl, &offsetMesssys, &lastDrZylV})
            kopien.achsweise(*a);
        for (auto *a : {&lastDrAufl, &lastDrOffset})
            kopien.achsweise(*a);
        // What the drive-limit fitting on OK may change (groups F and H).
        for (auto *a : {&regBeschl, &regVerzoeg, &regPos1, &regPos2, &regGeschw, &heilv, &hschlv, &hbesch, &abesch,
                        &agesch, &negWegBegr, &posWegBegr, &rsuchv, &rsaltv, &lastDrBegr})
            kopien.achsweise(*a);
        // The types last accepted and the values on entry are kept apart: the first are what a
        // refused type change returns to, the second serve the resolution question and the
        // comparison on OK.
        letzterSollTyp = sollSigTyp;
        letzterIstTyp = istSigTyp;
        eintrittIstTyp = istSigTyp;
        eintrittIstEing = istBenEing;
        eintrittIstAufl = istAufl;
        eintrittSollAufl = sollAufl;
        eintrittDrAufl = lastDrAufl;
        // Editing begins with the first pressure set. gezeigt() sends the matching selector later,
        // so this has to be set before then.
        drIstGruppe = 0;
    }

  protected:
    int laden() override
    {
        // A code the card should never hold: refused before anything changes.
        if (const Codefehler f = SIGNALCODES_PRUEFEN(nrAktA); f.parNr != 0) {
            // The refusal leaves before a panel exists and gives a negative result in place of a
            // panel handle.
            MELDUNGS_FENSTER(0, 5, 1, TXT(txtMeldungsTitel), CODEFEHLER_TEXT(f), sprache);
            return -1;
        }
        return LoadPanel(0, "signale.uir", P_EINGANG1);
    }
    void beschriften() override
    {
        // art is handed over by address here and in the next call, so feldParameter() comes last
        // and works with the kind that is then in force.
        SOLLISTKONF_BESCHR(panel, 0, &art);
        angepasst = SOLLISTKONF_AKTUAL(panel, 0, &marker, &art) != 0;
        feldParameter();
    }
    void aktual(int modus) override
    {
        if (modus == 2)
            SetCtrlVal(panel, P_EINGANG1_SIGART, art);
    }
    void eingang() override { SetActiveCtrl(panel, P_EINGANG1_SIGTYP); }
    // The selector goes out once the dialog is seen: the user does not
    // wait for the wire to see it.
    void gezeigt() override { gewaehlt(); }
    bool commit(int ctrl) override;
    void grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt) override;
    void nachEingabe(const Feld &f) override;
    void leerlauf() override { hinweis(); }
    void achsWechsel() override;
    void ok() override;
    void abbruch() override;

  private:
    // The selector sent to the current card, which then got a write.
    void gewaehlt()
    {
        // Sending the selector is a write like any edit, so the card is marked and takes part in
        // the store or reload at the end.
        if (selektorSenden())
            karteGeschrieben();
    }
    void hinweis();
    void feldParameter();
    void neuAnzeigen(int modus);
    void einheit();
    void signaltyp();
    void eingangWahl();
    void signalart();
    bool fragenBestanden();
    bool signaleGeprueft();
    int begrenzungVerletzt() const;
    ProKarte<bool> begrenzungenSenden();
    void analyseKanaeleVerwerfen() const;

    int art = ART_SOLL;
    int marker = 0;
    bool angepasst = false;
    // Set by grenzen() before the input and put back by nachEingabe() if the input was out of
    // range.
    double auflVorher = 0;
    ProAchse<int> letzterSollTyp{}, letzterIstTyp{}, eintrittIstTyp{}, eintrittIstEing{};
    ProAchse<double> eintrittIstAufl{}, eintrittSollAufl{};
    ProAchseSatz<double> eintrittDrAufl{};
};

void Signaldialog::hinweis()
{
    // The flag is cleared before the message opens, so one adjustment is reported once. Both idle
    // turns and commit() come here, whichever is first.
    if (!angepasst)
        return;
    angepasst = false;
    MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(txtAngepasst), sprache);
}

// The parameters behind the numeric fields follow the kind shown.
void Signaldialog::feldParameter()
{
    for (Feld &f : felder) {
        if (f.ctrl == P_EINGANG1_AUFL) {
            // Command, actual and pressure resolution are parameters 55, 59 and 66. The step is
            // 0.001 for pressure and 0.000001 otherwise.
            f.parNr = art == ART_SOLL ? 55 : art == ART_IST ? 59 : 66;
            f.vorgabeMin = 0.1;
            f.vorgabeMax = 100;
            f.schritt = DRUCK_ART(art) ? 0.001 : 0.000001;
        } else if (f.ctrl == P_EINGANG1_OFFSET) {
            // The command signal has no offset parameter, hence -1; the actual and pressure
            // offsets are 60 and 67.
            f.parNr = art == ART_SOLL ? -1 : art == ART_IST ? 60 : 67;
            f.vorgabeMin = -100;
            f.vorgabeMax = 100;
            f.schritt = DRUCK_ART(art) ? 0.001 : 0.01;
        }
    }
}

void Signaldialog::neuAnzeigen(int modus)
{
    // Only sets the flag: a redraw without adjustments must not wipe out a notice still waiting
    // for hinweis().
    if (SOLLISTKONF_AKTUAL(panel, modus, &marker, &art) != 0)
        angepasst = true;
}

bool Signaldialog::commit(int ctrl)
{
    // A waiting notice is shown before the next edit, so the user sees it before changing more
    // values.
    hinweis();
    switch (ctrl) {
    case P_EINGANG1_EWEGGR: einheit(); return true;
    case P_EINGANG1_SIGTYP: signaltyp(); return true;
    case P_EINGANG1_BENEING: eingangWahl(); return true;
    case P_EINGANG1_SIGART: signalart(); return true;
    case P_EINGANG1_DRMESSART: {
        int v = 0;
        GetCtrlVal(panel, ctrl, &v);
        if (v != lastDrMessart[std::size_t(nrAktA)]) {
            lastDrMessart[std::size_t(nrAktA)] = v;
            neuAnzeigen(4);
            refresh = true;
        }
        return true;
    }
    case P_EINGANG1_INVERT: {
        int v = 0;
        GetCtrlVal(panel, ctrl, &v);
        // The conditional below picks the array element by kind of signal and assigns through it;
        // the pressure flag is additionally indexed by the set being edited.
        const auto a = std::size_t(nrAktA);
        (art == ART_SOLL ? sollInvert[a] : art == ART_IST ? istInvert[a] : lastDrInvert[a][std::size_t(drIstGruppe)]) = v;
        refresh = true;
        return true;
    }
    case P_EINGANG1_SKAL_TASTE:
        // The scaling help opens only if the input check finds nothing. For the actual value, both
        // fields are then filled again from the arrays, with the offset rounded to the 0.01 step
        // of its field.
        if (TEST_EINGAENGE(1) == 0) {
            SKALIERUNGSHILFE();
            if (art == ART_IST) {
                SetCtrlVal(panel, P_EINGANG1_AUFL, istAufl[std::size_t(nrAktA)]);
                SetCtrlVal(panel, P_EINGANG1_OFFSET, PARAMETER_RUNDEN(offsetMesssys[std::size_t(nrAktA)], 0.01));
            }
        }
        refresh = true;
        return true;
    default: return false; // the numeric fields: the frame's input
    }
}

void Signaldialog::einheit()
{
    int u = 0;
    GetCtrlVal(panel, P_EINGANG1_EWEGGR, &u);
    // Pressure kinds use the load pressure unit and the others the path unit. The reference makes
    // the comparison and the write go to the same array.
    ProAchse<int> &ziel = DRUCK_ART(art) ? lastDrEinheit : wegEinheit;
    if (u == ziel[std::size_t(nrAktA)])
        return;
    SOLLISTKONF_BESCHR(panel, 3, &art);
    // The unit is set for the whole card, not just the axis shown.
    proKarte(ziel, u);
    SetCtrlVal(panel, P_EINGANG1_EWEGGR, u);
    refresh = true;
}

void Signaldialog::signaltyp()
{
    const auto a = std::size_t(nrAktA);
    int t = 0;
    GetCtrlVal(panel, P_EINGANG1_SIGTYP, &t);
    refresh = true;
    if (art == ART_SOLL) {
        if (t == sollSigTyp[a])
            return;
        sollSigTyp[a] = t;
        // The new type is already stored when the question is asked. A 0 means declined, and the
        // last accepted type goes back into the array, from which the control is then set.
        if (TYPWARNUNG(letzterSollTyp[a], t) == 0) {
            sollSigTyp[a] = letzterSollTyp[a];
        } else {
            letzterSollTyp[a] = t;
            neuAnzeigen(2);
        }
        SetCtrlVal(panel, P_EINGANG1_SIGTYP, sollSigTyp[a]);
    } else if (art == ART_IST) {
        if (t == istSigTyp[a])
            return;
        const int vorher = letzterIstTyp[a];
        istSigTyp[a] = t;
        bool ja = TYPWARNUNG(vorher, t) != 0;
        // The resolution question is asked only after the warning was accepted; -1 from it takes
        // the type back as well.
        if (ja)
            ja = IST_AUFLOESUNG(vorher, eintrittIstTyp[a], eintrittIstEing[a], eintrittIstAufl[a]) != -1;
        if (!ja) {
            istSigTyp[a] = vorher;
        } else {
            neuAnzeigen(2);
            // Only the step from a non-analog to an analog type sends the resolution ahead. The
            // card is marked first so that this write is covered by OK and Cancel.
            if (!SIGTYP_ANALOG(vorher) && SIGTYP_ANALOG(istSigTyp[a])) {
                karteGeschrieben();
                WERTE_SENDEN(GRUPPE_D, 1, CODE_IST_AUFL); // before the change send
            }
            letzterIstTyp[a] = istSigTyp[a];
        }
        SetCtrlVal(panel, P_EINGANG1_SIGTYP, istSigTyp[a]);
    } else {
        // The pressure type belongs to the set being edited and is changed without a warning or a
        // resolution question.
        int &ziel = lastDrSigTyp[a][std::size_t(drIstGruppe)];
        if (t == ziel)
            return;
        ziel = t;
        neuAnzeigen(2);
        SetCtrlVal(panel, P_EINGANG1_SIGTYP, ziel);
    }
}

void Signaldialog::eingangWahl()
{
    const auto a = std::size_t(nrAktA);
    int e = 0;
    GetCtrlVal(panel, P_EINGANG1_BENEING, &e);
    // Bound once to the input of the kind and set shown, so the check for a change and the write
    // cannot touch different entries.
    int &ziel = art == ART_SOLL ? sollBenEing[a] : art == ART_IST ? istBenEing[a] : lastDrBenEing[a][std::size_t(drIstGruppe)];
    if (e == ziel)
        return;
    ziel = e;
    neuAnzeigen(3);
    SetCtrlVal(panel, P_EINGANG1_BENEING, e);
    refresh = true;
}

void Signaldialog::signalart()
{
    int neu = art;
    GetCtrlVal(panel, P_EINGANG1_SIGART, &neu);
    if (neu == art)
        return;
    SANDUHR(1);
    // Remembered to tell later whether the set really changed; switching between kinds within the
    // same set needs no new selector.
    const int satzVorher = drIstGruppe;
    const int k = QM4_nummer >= 0 ? QM4_nummer : 0;
    // Only cards with a selectable pressure set follow the choice. Changing to the command or
    // actual value leaves the set as it is, so returning to the same pressure signal sends
    // nothing.
    if (DRUCKSATZ_WAEHLBAR(kartentypNr[std::size_t(k)], versionNr[std::size_t(k)]) &&
        (neu == ART_DRUCK1 || neu == ART_DRUCK2))
        drIstGruppe = neu - ART_DRUCK1;
    art = neu;
    // Needs the new art, and has to run before the redraw so the numeric fields show the
    // parameters of the new kind.
    feldParameter();
    neuAnzeigen(1);
    SetCtrlVal(panel, P_EINGANG1_SIGART, art);
    if (drIstGruppe != satzVorher) {
        // Parameters 63 to 67 now come from the other set.
        gewaehlt();
        listenBauen();
    }
    SetActiveCtrl(panel, P_EINGANG1_SIGART);
    refresh = true;
}

void Signaldialog::grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt)
{
    // The frame's limits are worked out first and then replaced for parameter 59 alone.
    Editierrahmen::grenzen(f, min, max, modus, schritt);
    if (f.parNr == 59) {
        // The dictionary alone limits the actual resolution.
        double d = 0;
        // If the dictionary gives no limit, that side is practically open at 1e300, and the
        // default range of 0.1 to 100 does not apply.
        min = SELECT_PAR_MIN(&d, 59, 0) == 1 ? d : -1e300;
        max = SELECT_PAR_MAX(&d, 59, 0) == 1 ? d : 1e300;
        auflVorher = istAufl[std::size_t(nrAktA)];
    }
}

void Signaldialog::nachEingabe(const Feld &f)
{
    const auto a = std::size_t(nrAktA);
    // refocus naming this field means the frame turned the input down. The array and the control
    // both return to the value kept by grenzen().
    if (f.parNr == 59 && refocus == f.ctrl) {
        // Out of range: the actual resolution stays as it was.
        istAufl[a] = auflVorher;
        SetCtrlVal(panel, f.ctrl, istAufl[a]);
    }
    // Unless the card type is '8', the command resolution is common to the card, so the input is
    // copied to its other axes.
    if (f.parNr == 55 && QM4_nummer >= 0 && kartentypNr[std::size_t(QM4_nummer)] != '8')
        proKarte(sollAufl, sollAufl[a]);
}

void Signaldialog::achsWechsel()
{
    int neu = nrAktA;
    GetCtrlVal(panel, ctrlAchse, &neu);
    if (neu == nrAktA) {
        // The axis shown again: its pressure set stays as shown and sent.
        SetCtrlVal(panel, ctrlAchse, nrAktA);
        return;
    }
    const int alt = nrAktA;
    nrAktA = neu;
    // Derives card and hardware axis from the new number. If that or the following check fails,
    // the old number is put back and both are derived again, because the rest of the dialog relies
    // on the three agreeing.
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) < 0) {
        nrAktA = alt;
        QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
        SetCtrlVal(panel, ctrlAchse, nrAktA);
        return;
    }
    if (const Codefehler f = SIGNALCODES_PRUEFEN(nrAktA); f.parNr != 0) {
        MELDUNGS_FENSTER(0, 5, 1, TXT(txtMeldungsTitel), CODEFEHLER_TEXT(f), sprache);
        nrAktA = alt;
        QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
        SetCtrlVal(panel, ctrlAchse, nrAktA);
        return;
    }
    SANDUHR(1);
    // A new axis starts with the first pressure set. This comes before the lists are built and the
    // selector is sent, as both depend on the set.
    drIstGruppe = 0;
    listenBauen();
    // The new card is addressed before gewaehlt(), so the selector goes to it and not to the
    // previous one.
    ACHSE_ANWAEHLEN();
    gewaehlt();
    SOLLISTKONF_BESCHR(panel, 0, &art);
    feldParameter();
    neuAnzeigen(0);
    SetCtrlVal(panel, ctrlAchse, nrAktA);
    refresh = true;
}

// The signal checks of every card; the first finding keeps the dialog open.
bool Signaldialog::signaleGeprueft()
{
    AuswahlSicherung sicherung;
    for (int slot = 0; slot < ANZ_KARTEN; ++slot) {
        // The card's first network axis; a negative result means there is none, and the card is
        // skipped.
        const int n = NR_NETZ_ACHSE(slot, 0, 0);
        if (n < 0)
            continue;
        QM4_nummer = slot;
        nrAktiveAchse = 0;
        nrAktA = n;
        // The checks read the selection set just above. The first one with a finding stops the
        // rest, so the user gets one problem at a time.
        if (TEST_SIGNAL_VERSION(1) != 0 || TEST_EINGAENGE(1) != 0 || TEST_SOLL_IST_AUFL(0, 1) != 0)
            return false;
    }
    return true;
}

// The first network axis with an analog actual value whose automatic
// acceleration or speed the resolution cannot carry, or -1.
int Signaldialog::begrenzungVerletzt() const
{
    for (int n = 0; n < ANZ_NETZACHSEN; ++n) {
        const auto i = std::size_t(n);
        if (!SIGTYP_ANALOG(istSigTyp[i]))
            continue;
        // With a resolution of 0.5 the limit is 1270 * 0.5 = 635, so an automatic acceleration of
        // 700 is a violation. The tolerance keeps a value equal to the limit apart from rounding
        // from counting as one.
        const double grenze = 1270 * istAufl[i];
        if (COMPARE_DOUBLE(abesch[i], grenze, 0.0000001) == 1 || COMPARE_DOUBLE(agesch[i], grenze, 0.0000001) == 1)
            return n;
    }
    return -1;
}

// The cards that got fitted limits.
ProKarte<bool> Signaldialog::begrenzungenSenden()
{
    AuswahlSicherung sicherung;
    ProKarte<bool> karten{};
    for (int n = 0; n < ANZ_NETZACHSEN; ++n) {
        // A result of 1 means that limits of this axis were fitted; other axes are passed over
        // without any traffic.
        if (TEST_BEGRENZUNGEN(n, 0) != 1)
            continue;
        nrAktA = n;
        if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, n, 0) < 0)
            continue; // fitted; an axis without a card has nothing to send to
        ACHSE_ANWAEHLEN();
        karten[std::size_t(QM4_nummer)] = true;
        // Group H follows only if group F went out with result 0. The card was marked before, so
        // it is stored with whatever it received.
        if (WERTE_SENDEN(GRUPPE_F, 1, 0) == 0)
            WERTE_SENDEN(GRUPPE_H, 1, 0);
    }
    return karten;
}

// Every question of OK before anything changes: false keeps the dialog
// open with nothing discarded, fitted, sent or marked.
bool Signaldialog::fragenBestanden()
{
    const bool aufzeichnung = aufzStatus > 1;
    // The answer is only collected here; the recording itself is discarded after the remaining
    // questions have passed.
    if (aufzeichnung && MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(txtAufzDatenLoeschen), sprache) != 2)
        return false;
    if (!signaleGeprueft())
        return false;
    if (begrenzungVerletzt() >= 0 &&
        MELDUNGS_FENSTER(1, 4, 0, TXT(txtMeldungsTitel), TXT(txtBegrenzungen), sprache) != 2)
        return false;
    // The hook is optional and is called only if it has been set.
    if (aufzeichnung && dialogHaken.aufzeichnungInit)
        dialogHaken.aufzeichnungInit();
    return true;
}

void Signaldialog::ok()
{
    refocus = 0;
    if (!fragenBestanden())
        return;
    {
        // Fitting and storing move from card to card, so sicherung is limited to this block and
        // ends before the axis is addressed again below.
        AuswahlSicherung sicherung;
        const ProKarte<bool> gepasst = begrenzungenSenden();
        RemovePopup(panel);
        // Each card written to stores its edits, each fitted card its limits.
        ProKarte<bool> karten = geschrieben;
        // A card may be in the list because of an edit, a fitted limit or both, and it gets one
        // store command in either case.
        for (std::size_t k = 0; k < karten.size(); ++k)
            karten[k] = karten[k] || gepasst[k];
        BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, karten);
        closing = true;
    }
    ACHSE_ANWAEHLEN();
    analyseKanaeleVerwerfen();
    kopien.geaendertMarkieren();
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
}

// The card's analysis channels are scaled by the resolutions: a card with
// a changed one has them read again before they are shown next.
void Signaldialog::analyseKanaeleVerwerfen() const
{
    constexpr double TOLERANZ_AUFL = 0.0000001;
    auto anders = [](double a, double b) { return COMPARE_DOUBLE(a, b, TOLERANZ_AUFL) != 0; };
    for (std::size_t n = 0; n < std::size_t(ANZ_NETZACHSEN); ++n) {
        // Compares the resolutions of command, actual and both pressure sets with the entry state,
        // so a value changed and put back causes no new reading.
        const bool geaendert = anders(sollAufl[n], eintrittSollAufl[n]) || anders(istAufl[n], eintrittIstAufl[n]) ||
                               anders(lastDrAufl[n][0], eintrittDrAufl[n][0]) ||
                               anders(lastDrAufl[n][1], eintrittDrAufl[n][1]);
        int karte = -1;
        // The channels are held per card, so one changed axis is enough to mark them as not read.
        // An axis without a valid card is left out.
        if (geaendert && QM4_NR_ACHS_NR(&karte, nullptr, nullptr, int(n), 0) > 0 && karte >= 0 && karte < ANZ_KARTEN)
            analyseKanalGelesen[std::size_t(karte)] = '0';
    }
}

void Signaldialog::abbruch()
{
    refocus = 0;
    // The values held here return to the entry state first; then the cards that got a write reload
    // theirs, so both sides agree again.
    kopien.zuruecksetzen();
    Delay(0.5);
    RemovePopup(panel);
    BEFEHL_AN_KARTEN(LOAD_FROM_EEPROM, 0, geschrieben);
    closing = true;
}

} // namespace
} // namespace signale

// Returns 2 if no question was needed, 1 if the user accepted and 0 if the change was declined.
// Callers test for 0 alone, so a card that is off line or not selected lets the type through
// without a message.
int TYPWARNUNG(int alt, int neu)
{
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || onlineFlag[std::size_t(QM4_nummer)] == '0')
        return 2;
    // A negative class means this pair of types needs no warning.
    const int klasse = TYPWARNUNG_KLASSE(alt, neu);
    if (klasse < 0)
        return 2;
    return MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TYPWARNUNG_TEXT(klasse), sprache) == 2 ? 1 : 0;
}

void SOLLISTKONF()
{
    signale::Signaldialog dialog;
    dialog.ausfuehren();
}
