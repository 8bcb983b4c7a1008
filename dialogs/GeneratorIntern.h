// The generator window shared by its window files: editing
// (GeneratorFenster.cpp), its captions (GeneratorbeschriftungFenster.cpp),
// the card's inputs (GeneratoreintrittFenster.cpp) and the test travel
// (GeneratorfahrtFenster.cpp).
#pragma once

#include "communication/Profilfahrt.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Profilgraph.h"
#include "profiles/Generator.h"
#include "profiles/Profilspeicher.h"

#include <cstddef>
#include <string>

namespace generatorfenster
{

inline std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// The setpoint kind of the current profile's axis: position, pressure, force.
int sollArt();

} // namespace generatorfenster

class Generatorfenster : public Editierrahmen
{
  public:
    Generatorfenster();
    ~Generatorfenster() override;

  protected:
    int laden() override;
    void beschriften() override;
    void aktual(int modus) override;
    void eingang() override;
    bool commit(int ctrl) override;
    void grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt) override;
    void nachEingabe(const Feld &f) override;
    void leerlauf() override;
    void ok() override;
    void abbruch() override;

  private:
    // ---- captions (GeneratorbeschriftungFenster.cpp) ----
    void texte(int modus);
    void einheiten();
    void graphTitel();
    // ---- editing (GeneratorFenster.cpp) ----
    void zeichnen(int modus);
    void farben(int modus);
    void profilWahl();
    void sequenzWahl(int neu);
    void uebernehmen();
    void einfuegen();
    void loeschen();
    void achsZuweisung();
    void graphEreignis(bool rechts);
    // The take-over question about the current record: 2 Yes (taken over
    // and sent), 1 No, 0 Cancel; 1 without a question when nothing changed.
    int uebernahmeFrage();
    int sendenAenderung(int anzahl);
    int netzAchse() const;
    bool online() const;
    void eepromBefehl(int befehl, int info);
    // ---- the card's inputs (GeneratoreintrittFenster.cpp) ----
    // Saves the user's first inputs, forces the generator's and sends them.
    void eingaengeZwingen();
    // Puts bild into the first characters of the card's input image.
    void bildSetzen(const std::string &bild);
    // Sends the image (not to a card without inputs); the send's result.
    int bildSenden();
    bool profileSpeichern();

    // ---- test travel (GeneratorfahrtFenster.cpp) ----
    void zustaende();
    void fahrtAnhalten();
    void haltAusstehend();
    bool fahrtCommit(int ctrl);
    void freigabe();
    void ganzesProfil();
    void direkt();
    void schrittweite();
    void tippen(bool vor);
    void start();
    void home();
    void tippAnwenden();
    void statusAbfrage();
    void buchfuehren(int ctrl);
    void toggleZeigen(int ctrl, int an, int farbeAn);

    Sequenz *aktuell = nullptr;
    ProfilKoepfe kopie{};
    ProfilGraphFenster graph;
    bool warnen = true;
    bool geaendert = false;
    bool okIgnorieren = false;
    std::string digEinEintritt;
    int modus = LAUF_GESPERRT;
    int startAn = 0, homeAn = 0, ganz = 0, gotoAn = 0, freigAn = 0;
    bool startLauf = false, homeLauf = false;
    ProfilFahrtZustand fahrt;
    int tippRueck = 0, tippVor = 0;
    double tippZeit = 0;
    // The control states refresh only when one of these changed.
    int letzterModus = -100, letzteSeq = -1, letztesGanz = -1;
};
