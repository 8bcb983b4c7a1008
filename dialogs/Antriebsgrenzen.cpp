// The drive dialog, limits: the speeds and acceleration of manual
// operation, the reference-run speeds and check, the automatic limits, the
// stroke limits and the load-pressure limit of every network axis (groups H
// and I). The controller's test-run values are fitted to the limits when an
// axis is left and on OK, and the profiles are checked on OK.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Kartenbefehl.h"
#include "dialogs/Paramet.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Einheiten.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "platform/Ui.h"
#include "profiles/Profilgrenzen.h"
#include "profiles/Profilhinweis.h"
#include "resources/paramet.h"

#include <fmt/core.h>

namespace antriebsgrenzen
{
namespace
{

// Edits speed, acceleration, stroke and pressure limits per network axis and keeps dependent
// values within them. The entry ranges come from grenzen, which reads the maxima currently in
// abesch and agesch. Leaving an axis or pressing OK calls anpassen, which has TEST_BEGRENZUNGEN
// fit the values and, if something changed, sends groups F and H for that axis. The selection
// lives in the globals nrAktA, QM4_nummer and nrAktiveAchse, which have to be changed and put back
// together. OK then checks the profiles and sends the save command.
constexpr int GRUPPE_F = 197;
constexpr int GRUPPE_H = 199;
constexpr int GRUPPE_I = 200;
constexpr double ANALOG_SCHRITTE = 1270.0; // an analog sensor follows no more steps
constexpr double FELD_SCHRITT = 0.1;

constexpr Text3 txtTitel = {"Antrieb-Parameter Begrenzungen", "Drive Parameters limits",
                            "Paramètres de commande - limites"};
constexpr Beschriftung texte[] = {
    {P_ANTRIEB1_HEILV, {"__Eilganggeschw.", "__Rapid traverse\nspeed", "__Vitesse de\ndéplacement rapide"}},
    {P_ANTRIEB1_HSCHLV, {"__Schleichgeschw.", "Cr__eep speed", "Vitesse len__te"}},
    {P_ANTRIEB1_HBESCH, {"__Beschleunigung", "__Acceleration", "A__ccélération"}},
    {P_ANTRIEB1_ABESCH, {"__Max. Beschleunigung", "__Max. Acceleration", "Accélération __max."}},
    {P_ANTRIEB1_AGESCH, {"Ma__x. Geschwindigkeit", "Max. Spee__d", "Vite__sse max."}},
    {P_ANTRIEB1_NBEGR, {"__Neg. Wegbegrenzung", "__Neg. stroke limitation", "Limitation dépl. __nég."}},
    {P_ANTRIEB1_PBEGR, {"__Pos. Wegbegrenzung", "__Pos. stroke limitation", "Limitation dépl. __pos."}},
    {P_ANTRIEB1_LDRBEGR,
     {"L__astdruck-\nbegrenzung", "C__harge Pressure\nlimitation", "Limitation de\npression de c__harge"}},
    {P_ANTRIEB1_RSUCHV,
     {"Referenz\nS__uchgeschw.", "Reference\n__Search speed", "Référence\nVitesse de\n__recherche"}},
    {P_ANTRIEB1_RSALTV,
     {"Referenz\nSchal__tergeschw.", "Reference\nS__witch Speed", "Vitesse de\ncomm__utation"}},
    {P_ANTRIEB1_CREF,
     {"Referenzfahrt-\n__Kontrolle", "Reference R__un\nCheck", "Contrôle de\n__déplacement"}},
    {P_ANTRIEB1_CBEGS, {"Wegbeg__renzung", "Stro__ke limitation", "__Limitation de dépl."}},
};
constexpr std::array<int, 5> geschwEinheiten = {P_ANTRIEB1_HEILV_EINH, P_ANTRIEB1_HSCHLV_EINH,
                                                 P_ANTRIEB1_RSUCHV_EINH, P_ANTRIEB1_RSALTV_EINH,
                                                 P_ANTRIEB1_AGESCH_EINH};

// Shows the profile-update note while it lives.
class Profilhinweis
{
  public:
    Profilhinweis() { MELDUNG_SAVE_TO_EEPROM(1); }
    ~Profilhinweis() { MELDUNG_SAVE_TO_EEPROM(0); }
    Profilhinweis(const Profilhinweis &) = delete;
    Profilhinweis &operator=(const Profilhinweis &) = delete;
};

// Signal types 4 to 9 stand for analog sensors here; grenzen then derives the maxima from the
// resolution.
bool analogerIstwert(int achse)
{
    return istSigTyp[achse] >= 4 && istSigTyp[achse] <= 9;
}

class Antriebsgrenzen : public Editierrahmen
{
  public:
    Antriebsgrenzen()
    {
        // No ranges stand in this table, since they depend on the axis and on other fields;
        // grenzen supplies them by parameter number.
        felder = {{P_ANTRIEB1_ACHSE, FELD_INT},
                  {P_ANTRIEB1_HEILV, FELD_DOUBLE, 101},
                  {P_ANTRIEB1_HSCHLV, FELD_DOUBLE, 102},
                  {P_ANTRIEB1_HBESCH, FELD_DOUBLE, 103},
                  {P_ANTRIEB1_ABESCH, FELD_DOUBLE, 104},
                  {P_ANTRIEB1_AGESCH, FELD_DOUBLE, 105},
                  {P_ANTRIEB1_NBEGR, FELD_DOUBLE, 106},
                  {P_ANTRIEB1_PBEGR, FELD_DOUBLE, 107},
                  {P_ANTRIEB1_RSUCHV, FELD_DOUBLE, 108},
                  {P_ANTRIEB1_RSALTV, FELD_DOUBLE, 109},
                  {P_ANTRIEB1_LDRBEGR, FELD_DOUBLE, 111},
                  {P_ANTRIEB1_CREF, FELD_INT, 121},
                  {P_ANTRIEB1_CBEGS, FELD_INT, 122},
                  {P_ANTRIEB1_DUMMY, FELD_SONST},
                  {P_ANTRIEB1_OK_TASTE, FELD_SONST},
                  {P_ANTRIEB1_ABBR_TASTE, FELD_SONST}};
        rahmenCtrls(P_ANTRIEB1_ACHSE, P_ANTRIEB1_OK_TASTE, P_ANTRIEB1_ABBR_TASTE);
        panelGlobal = true;
        aenderungen = {{GRUPPE_H, 1, 10}, {GRUPPE_I, 1, 2}};
        onlineWache = true;
        for (auto *a : {&heilv, &hschlv, &hbesch, &abesch, &agesch, &negWegBegr, &posWegBegr, &rsuchv, &rsaltv,
                        &lastDrBegr})
            kopien.achsweise(*a);
        kopien.achsweise(cref);
        kopien.achsweise(cbegr);
        // The fitting may change the test-run values: Cancel restores them,
        // and OK counts them as changes of their card.
        for (auto *a : {&regBeschl, &regVerzoeg, &regPos1, &regPos2, &regGeschw})
            kopien.achsweise(*a);
    }

  protected:
    int laden() override;
    void beschriften() override;
    void aktual(int modus) override;
    void grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt) override;
    void nachEingabe(const Feld &f) override;
    void achsWechsel() override;
    void ok() override;
    std::vector<int> sendeAchsen() const override;

  private:
    bool lastdruckSichtbar() const;
    void einheiten();
    // Fits the values of axis to its limits, asking first; false when the
    // user declined. A fitting writes groups F and H of that axis whole.
    bool anpassen(int achse);
};

int Antriebsgrenzen::laden()
{
    return KeepPanelLoaded(panel_P_ANTRIEB1, "paramet.uir", P_ANTRIEB1);
}

// Needs both card type '2' and '1' as the first entry of regzufkt; otherwise the field is hidden,
// though it stays in felder.
bool Antriebsgrenzen::lastdruckSichtbar() const
{
    return kartentypNr[QM4_nummer] == '2' && regzufkt[QM4_nummer][0] == '1';
}

void Antriebsgrenzen::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_ANTRIEB1_DUMMY, Attr::Left, 1000);
    SetCtrlVal(panel, P_ANTRIEB1_HANDBETRIEB, TXT(Text3{"Handbetrieb", "Manual operation", "Service manuel"}));
    SetCtrlVal(panel, P_ANTRIEB1_REFERENZFAHRT,
               TXT(Text3{"Referenzfahrt", "Reference traversing", "Déplacement de référence"}));
    SetCtrlVal(panel, P_ANTRIEB1_AUTOMATIK, TXT(Text3{"Begrenzungen", "Limits", "Limites"}));
    BESCHRIFTEN(panel, texte);
    // One decimal on show matches FELD_SCHRITT, the 0.1 step that grenzen sets.
    for (const Feld &f : felder)
        if (f.art == FELD_DOUBLE)
            SetCtrlAttribute(panel, f.ctrl, Attr::Precision, 1);
    const int sichtbar = lastdruckSichtbar() ? 1 : 0;
    SetCtrlAttribute(panel, P_ANTRIEB1_LDRBEGR, Attr::Visible, sichtbar);
    SetCtrlAttribute(panel, P_ANTRIEB1_LDRBEGR_EINH, Attr::Visible, sichtbar);
    SetActiveCtrl(panel, P_ANTRIEB1_HEILV);
}

// With "mm" as the axis unit the labels read "[mm/s]", "[mm/s2]" and "[mm]". A null unit becomes
// an empty text, because a std::string must not be built from null.
void Antriebsgrenzen::einheiten()
{
    const char *u = ACHS_EINHEIT(QM4_nummer, nrAktiveAchse, nrAktA);
    const std::string weg = u ? u : "";
    for (int c : geschwEinheiten)
        SetCtrlVal(panel, c, fmt::format("[{}/s]", weg));
    for (int c : {P_ANTRIEB1_HBESCH_EINH, P_ANTRIEB1_ABESCH_EINH})
        SetCtrlVal(panel, c, fmt::format("[{}/s2]", weg));
    for (int c : {P_ANTRIEB1_NBEGR_EINH, P_ANTRIEB1_PBEGR_EINH})
        SetCtrlVal(panel, c, fmt::format("[{}]", weg));
    const char *p = DRUCK_EINHEIT(lastDrEinheit[nrAktA]);
    SetCtrlVal(panel, P_ANTRIEB1_LDRBEGR_EINH, fmt::format("[{}]", p ? p : ""));
}

void Antriebsgrenzen::aktual(int modus)
{
    // Modes 0 and 1 renew the whole panel; mode 2 skips to the stroke limits below, so that
    // switching P_ANTRIEB1_CBEGS does not rewrite the other fields.
    if (modus <= 1) {
        einheiten();
        Editierrahmen::aktual(modus);
        // Without a reference switch the reference values do not apply;
        // they keep their values.
        const bool ohneReferenz = istSigTyp[nrAktA] != 0;
        // The zeros are written after the base refresh, so that they and not the stored values
        // stay on show.
        if (ohneReferenz) {
            SetCtrlVal(panel, P_ANTRIEB1_RSUCHV, 0.0);
            SetCtrlVal(panel, P_ANTRIEB1_RSALTV, 0.0);
            SetCtrlVal(panel, P_ANTRIEB1_CREF, 0);
        }
        for (int c : {P_ANTRIEB1_RSUCHV, P_ANTRIEB1_RSALTV, P_ANTRIEB1_CREF})
            SetCtrlAttribute(panel, c, Attr::Dimmed, ohneReferenz ? 1 : 0);
    }
    SetCtrlVal(panel, P_ANTRIEB1_CBEGS, cbegr[nrAktA] != 0 ? 1 : 0);
    for (int c : {P_ANTRIEB1_NBEGR, P_ANTRIEB1_PBEGR})
        SetCtrlAttribute(panel, c, Attr::Dimmed, cbegr[nrAktA] == 0 ? 1 : 0);
}

// Gives the range for one entry of field f. The maxima are read at the moment of entry, so a rapid
// speed above the present agesch can be entered only after agesch has been raised.
void Antriebsgrenzen::grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt)
{
    const int a = nrAktA;
    modus = EINLESEN_SCHRITT;
    schritt = FELD_SCHRITT;
    min = 0;
    switch (f.parNr) {
    case 103:
        max = abesch[a];
        break;
    case 104:
    case 105:
        // With an analog sensor and a resolution of 0.01 the maximum is 1270 * 0.01 = 12.7; other
        // sensors get the fixed 100000.
        max = analogerIstwert(a) ? ANALOG_SCHRITTE * istAufl[a] : 100000.0;
        break;
    case 106:
    case 107:
        min = -40000.0;
        max = 400000.0;
        break;
    case 111: {
        double d = 0;
        // 0 and 1000 stand unless the parameter lookup supplies a bound, which a return of 1
        // signals; each bound is replaced on its own.
        max = 1000.0;
        if (SELECT_PAR_MIN(&d, 111, 0) == 1)
            min = d;
        if (SELECT_PAR_MAX(&d, 111, 0) == 1)
            max = d;
        break;
    }
    default: // the manual and reference speeds
        max = agesch[a];
        break;
    }
}

void Antriebsgrenzen::nachEingabe(const Feld &f)
{
    // 122 is the stroke limitation switch. aktual(2) reads cbegr, so the new value has to be
    // stored there before this call.
    if (f.parNr == 122)
        aktual(2);
}

std::vector<int> Antriebsgrenzen::sendeAchsen() const
{
    std::vector<int> achsen;
    for (int a = 0; a < ANZ_NETZACHSEN; ++a) {
        int karte = -1;
        // Stops at the first axis without a card, so the list has no gaps: cards for axes 0 to 2
        // give {0, 1, 2}, and a later axis is not looked at.
        if (QM4_NR_ACHS_NR(&karte, nullptr, nullptr, a, 0) < 0 || karte < 0)
            break;
        achsen.push_back(a);
    }
    return achsen;
}

bool Antriebsgrenzen::anpassen(int achse)
{
    // -1 means that the user declined and 1 that values were changed; any other result needs no
    // sending.
    const int r = TEST_BEGRENZUNGEN(achse, 1);
    if (r == -1)
        return false;
    if (r == 1) {
        // When achsWechsel calls, the globals already name the new axis, so they are turned to the
        // fitted one for the sending, and sicherung is there to put them back.
        AuswahlSicherung sicherung;
        nrAktA = achse;
        QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, achse, 0);
        karteGeschrieben();
        if (WERTE_SENDEN(GRUPPE_F, 1, 0) == 0)
            WERTE_SENDEN(GRUPPE_H, 1, 0);
    }
    return true;
}

void Antriebsgrenzen::achsWechsel()
{
    const int alt = nrAktA;
    const int alteKarte = QM4_nummer, alteAchse = nrAktiveAchse;
    GetCtrlVal(panel, ctrlAchse, &nrAktA);
    if (nrAktA != alt) {
        // The left side runs first: if the new axis has no card, nothing is fitted and the user is
        // not asked. Otherwise the old axis is passed by number, as nrAktA is already the new one.
        const bool zurueck =
            QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) < 0 || !anpassen(alt);
        // All three go back together, since QM4_NR_ACHS_NR may have set the card and its axis
        // before the user declined.
        if (zurueck) {
            nrAktA = alt;
            QM4_nummer = alteKarte;
            nrAktiveAchse = alteAchse;
            SetCtrlVal(panel, ctrlAchse, alt);
        }
    }
    // A selection broken off leaves the card off line: its axis shown all the same.
    if (ACHSE_ANWAEHLEN() != 0)
        aktual(1);
}

void Antriebsgrenzen::ok()
{
    // Only the shown axis is fitted here; an axis shown earlier had its turn in achsWechsel when
    // it was left.
    if (!anpassen(nrAktA))
        return; // the dialog stays open
    // Runs after the fitting, so the profiles are compared with the final limits.
    TEST_PROFILE_GRENZWERTE(1);
    {
        // The block limits the note to the time of the sending; it is gone before the panel is
        // removed.
        Profilhinweis hinweis;
        BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, geschrieben);
    }
    RemovePopup(panel);
    closing = true;
    kopien.geaendertMarkieren();
}

} // namespace
} // namespace antriebsgrenzen

void ANTRIEB_BEGRENZ()
{
    antriebsgrenzen::Antriebsgrenzen dialog;
    dialog.ausfuehren();
}
