// The controller dialog's class, shared by its two files: the frame part
// (captions, refresh, fields, axis change, OK and Cancel) and the test
// travel (enable, single axis, the position commands, the live watch).
#pragma once

#include "communication/Betriebsmodus.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Regellogik.h"

#include <array>

class Regelparameter : public Editierrahmen
{
  public:
    Regelparameter();

  protected:
    int laden() override;
    void beschriften() override;
    void aktual(int modus) override;
    bool commit(int ctrl) override;
    void grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt) override;
    void nachEingabe(const Feld &f) override;
    void leerlauf() override;
    void achsWechsel() override;
    void ok() override;
    void abbruch() override;

  private:
    // The value refresh: -1 keeps the speed field's place, 0 focus on
    // Cancel, then 1 units, axis, set and gains, 2 the test values, 3 the
    // test buttons; 4 the position buttons alone.
    void regparAktual(int modus);
    void testwerteZeigen();
    void tastenZeigen();
    // Test travel.
    void testFreigabe();
    void einzelAchse();
    void startPos(int welche);
    void startsAus();
    void testwertVorher();
    void stop(int mode, int achse);
    void anDialogachse();
    // The card's inputs out of the test travel: back to the saved image.
    void eingaengeFreigeben();
    void verweigert();
    // OK and Cancel: the travel ended and the inputs restored.
    void testEnde(int aktualModus);

    DigEinBilder bilder;
    int dialogAchse = 0;
    int dialogKarte = 0;
    Anzeigeachse anzeige;
    bool testEin = false;
    bool einzeln = false;
    bool eingaengeGezwungen = false;
    std::array<int, 2> start{}, startZuletzt{};
    int liveLesen = 0;
    int sicht = -1; // look of the test values: -1 not set, 0 editable, 1 the display axis's
    int geschwBreite = 0, geschwLinks = 0;
};
