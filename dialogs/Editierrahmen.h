// The frame every parameter dialog is built on: a modal panel that shows
// the values of the current network axis, sends each accepted change to
// the card while it is on line, stores the card's parameters on OK and
// throws the changes away on Cancel.
//
// A dialog is its panel, a table of its fields and the few hooks it needs
// beyond the frame: it derives from Editierrahmen, fills the table, the
// entry copies and its options in its constructor and calls ausfuehren().
// The frame's turn (in this order): the light refresh and the next event;
// the refresh step (fields saved, changed values sent, set selector sent);
// the online watch and the dialog's live display on turns without a
// commit; the commit, handled by its control. Moving the focus is no
// commit: the tab order leads from the last field to OK.
#pragma once

#include "communication/Mutationen.h"
#include "dialogs/Eintrittskopie.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Parwerte.h"

#include <array>
#include <string>
#include <vector>

// Kinds of the field table.
inline constexpr int FELD_INT = 2;    // rings and switches (integer value)
inline constexpr int FELD_DOUBLE = 3; // numeric fields
inline constexpr int FELD_SONST = -1; // buttons: not saved

// One row of the field table, in tab order.
struct Feld {
    int ctrl = 0;
    int art = FELD_SONST;
    int parNr = -1;  // the parameter the field edits, -1 none
    int einheit = 0; // its unit text, 0 none
    // Limits where the dictionary has none, and the step of the rounding.
    double vorgabeMin = 0;
    double vorgabeMax = 500;
    double schritt = 0.01;
    // An integer parameter kept in units of 1/faktor of the shown value
    // (tenths of a percent: 10): shown divided, stored multiplied and rounded.
    int faktor = 1;
};

// A change send of the axes of the card: the group range compared after
// every commit. letzte > 0 sends all changes of an axis in one telegram
// (MUTATION_SENDEN_2, doubles rounded to the frame's decimals), otherwise
// each run of changed values in its own write (MUTATION_SENDEN_1).
struct Aenderungssendung {
    int befehl = 0;
    int erste = 1;
    int anzahl = 0;
    int letzte = 0;
};

class Editierrahmen
{
  public:
    virtual ~Editierrahmen();
    // The dialog from its entry to OK or Cancel.
    void ausfuehren();

  protected:
    // ---- what a dialog sets up --------------------------------------------------
    int panel = 0;
    bool panelGlobal = false; // a panel of the whole run: hidden, not discarded
    std::vector<Feld> felder;
    int ctrlAchse = 0, ctrlOk = 0, ctrlAbbr = 0;
    int ctrlSatz = 0, ctrlRegelpar = 0; // set switch and the group caption naming the set
    int *satzwahl = nullptr;            // the set selector, nullptr none
    int satzBefehl = 0;                 // its group write command (byte ' ')
    std::vector<Aenderungssendung> aenderungen;
    std::array<int, 35> dezimalen{}; // by byte number, for MUTATION_SENDEN_2
    bool onlineWache = false;
    bool zeitLimit = false;      // the link time-out 5 s while open, 1 s after
    bool leichtVorEreignis = false; // the light refresh before each event fetch
    Eintrittskopien kopien;
    // The cards that got a write: OK stores and Cancel reloads each of them.
    ProKarte<bool> geschrieben{};

    // ---- loop state --------------------------------------------------------------
    int event = 1;      // 1 a commit to handle, 0 none, -1 the focus moved on after a field
    int eventCtrl = -1; // the control of the commit, or the one with the focus after it
    int refocus = 0;    // a field to keep the focus on after a value out of range
    bool refresh = true;
    bool closing = false;
    bool aenderungOffen = false; // a change send failed: the card may lack an edit
    int shownSet = 1;

    // ---- hooks -------------------------------------------------------------------
    // Loads the panel; a negative handle ends the dialog at once, before
    // anything goes to the card (a refusal sends nothing).
    virtual int laden() = 0;
    // Caption set-up (after the frame's captions and the axis ring).
    virtual void beschriften() {}
    // Value refresh: 0 focus on Cancel, then 1; 1 every value of the
    // current axis and set; 2 the light refresh (the set switch).
    virtual void aktual(int modus);
    // Entry steps of the dialog after the frame's own, before the popup.
    virtual void eingang() {}
    // Entry steps once the dialog is on screen, before its first turn.
    virtual void gezeigt() {}
    // A commit of a control the frame does not know; true when handled.
    virtual bool commit(int ctrl) { return false; }
    // Limits and rounding of a numeric field.
    virtual void grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt);
    // After a field's value was stored (the immediate send of a dialog).
    virtual void nachEingabe(const Feld &f) {}
    // Turns without a commit: the dialog's live display.
    virtual void leerlauf() {}
    // The online watch found a change (after the ring was refilled).
    virtual void onlineGeaendert() {}
    // The refresh step's change send of lists the dialog keeps itself.
    virtual void eigeneAenderungen() {}
    virtual void achsWechsel();
    virtual void ok() { okRahmen(); }
    virtual void abbruch() { abbruchRahmen(); }
    // The network axes whose send lists the change send keeps: those of
    // the current card.
    virtual std::vector<int> sendeAchsen() const;

    // ---- services of the frame ---------------------------------------------------
    // The frame's own controls: axis ring, OK, Cancel, the set switch and
    // the caption naming the set (0 none).
    void rahmenCtrls(int achse, int ok, int abbr, int satz = 0, int regelpar = 0)
    {
        ctrlAchse = achse;
        ctrlOk = ok;
        ctrlAbbr = abbr;
        ctrlSatz = satz;
        ctrlRegelpar = regelpar;
    }
    // The set selector and its group; decimals 2 at byte numbers 2..letzte.
    void satzGruppe(int *wahl, int befehl, int letzte)
    {
        satzwahl = wahl;
        satzBefehl = befehl;
        for (int b = 2; b <= letzte; ++b)
            dezimalen[std::size_t(b)] = 2;
    }
    void okRahmen();
    void abbruchRahmen();
    void achsRing();
    void listenBauen();
    // The change send of every axis; false when a write of it failed.
    bool aenderungenSenden();
    void numerisch(const Feld &f);
    std::string feldName(const Feld &f) const;
    void ganzzahl(const Feld &f);
    const Feld *feldVon(int ctrl) const;
    // The value of a field's parameter for the current axis in set `satz`
    // (the selector set meanwhile); null when it has none.
    void *wert(const Feld &f, int satz, int *typ) const;
    void feldZeigen(const Feld &f, int satz);
    void felderZeigen(int satz);
    void feldSpeichern(const Feld &f, double v);
    void sichern();
    void panelWeg();
    // The current card got a write.
    void karteGeschrieben()
    {
        if (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN)
            geschrieben[std::size_t(QM4_nummer)] = true;
    }

  private:
    void runde();
    void behandeln(int ctrl);
    void satzSchalter();
    void satzNachfuehren();
    void onlineBeobachten();
    int naechstesEreignis();
    std::vector<int> ctrlIds, arten;
    std::vector<ParWert> backup;
    std::array<std::vector<SendeListe>, ANZ_NETZACHSEN> listen;
    ProKarte<char> onlineKopie{};
};
