// The rules of the controller dialog that need no window: the limits of
// the test-travel values, the digital-input image of the test travel, the
// display axis whose values a network travels with, whether a travel
// survives an axis change, and the look of the test-travel controls.
#pragma once

#include "parameter/Parwerte.h"

#include <optional>

// Network roles of a slot in `netzKonfig`.
inline constexpr char ROLLE_EINZEL = '1';
inline constexpr char ROLLE_SLAVE = '2';
inline constexpr char ROLLE_MASTER = '3';

// Limits of a test-travel value (parameters 81..85) of network axis achse
// from the dictionary's (nullopt: it has none): the ramps up to the
// axis's automatic acceleration, the speed up to its automatic speed, the
// positions inside its stroke limits while the travel limitation is on;
// each axis limit rounded to 0.01. nullopt for another parameter.
struct Wertebereich {
    double min = 0, max = 0;
};
std::optional<Wertebereich> TESTWERT_BEREICH(int parNr, int achse, std::optional<double> dictMin,
                                             std::optional<double> dictMax);

// The image of a card of version class below '9' for the test travel:
// free-running, stop off, no manual travel, synchronism (character 13
// '0') unless einzeln; character 8 the axis of single-axis travel.
void TESTBILD_EIN(Text<32> &bild, bool einzeln, int achseAufKarte);
// The test travel stopped: no manual travel, stop off, enable on.
void TESTBILD_HALT(Text<32> &bild);
// The characters the test travel forces, taken back from the saved image.
void TESTBILD_ZURUECK(Text<32> &bild, const Text<32> &gespeichert);

// The axis whose test values apply when the axes travel together, and
// its card: the card's own first axis outside a network or for a card
// whose role is below slave, else the master's first axis. achse -1 when
// the network has no master.
struct Anzeigeachse {
    int achse = -1;
    int karte = -1;
};
Anzeigeachse ANZEIGE_ACHSE(int karte);

// The card whose state decides the display look: the card itself outside
// a network or for a single card, else the master (slot 0 when the
// network is not connected or has none).
int BETROFFENE_KARTE(int karte);

// Whether the test travel stays enabled when the dialog's axis moves
// from a card with role alteRolle to one with neueRolle: the same card,
// or both in one control association (slave and master either way, or
// two slaves).
bool VERBUND_BLEIBT(bool gleicheKarte, char alteRolle, char neueRolle);

// Whether the test values show the display axis's (read-only): the
// travel enabled for the axes together, the card concerned on line and
// the dialog's axis not the display axis itself.
bool TESTWERTE_ANZEIGEN(bool testEin, bool einzeln, int karte, int achse, int anzeigeAchse);

// The look of the test-travel buttons of card `karte`.
struct TestTasten {
    bool testGedimmt = false;   // enable/disable
    bool startGedimmt = false;  // go to position 1 and 2
    bool einzelSichtbar = true; // single axis
    bool einzelGedimmt = false;
};
TestTasten TEST_TASTEN(int karte, bool testEin, bool einzeln);

// The look's width change of a test-value field (9/125 of the speed
// field's width as loaded).
inline int ANZEIGE_EINZUG(int breite)
{
    return breite * 9 / 125;
}
