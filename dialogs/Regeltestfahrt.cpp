// The controller dialog's test travel: the card's inputs forced into test
// mode, the position commands GOTO_POS1 and GOTO_POS2, the watch of the
// card's output that ends a move, and the stop.
#include "dialogs/Regelparameter.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Testfahrt.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "resources/regler.h"

namespace
{

constexpr Text3 txtSlaveEinzeln = {
    "Ein Netzwerkregler des Typs 'Slave' ist angeschlossen.\nDas Einzelachsverfahren ist in der vorliegenden "
    "Version\nnicht möglich !",
    "Vexo is connected to an network axis controller of 'slave' type.\nIn the actual version single axis "
    "movement is not possible !",
    "Vexo est connecté à un régulateur d'axe à réseau.\ndu type 'Esclave'. Sous la version actuelle,\nle "
    "déplacement individuel n'est pas possible !"};
constexpr Text3 txtMasterLaden = {
    "Bitte laden Sie zuerst die\nParameter des Netz-Masters\n(Menü Datei_On-Offline)",
    "Please load first\nParameters of network-master\n(Menu File_OnOffLine)",
    "Veuillez d'abord charger les\nparamètres de la carte-maître\n(Menu Fichier_OnOffLine)"};

// Index 0 is position 1 and index 1 position 2, here as in startBefehle, start and startZuletzt;
// the order must stay the same in all four.
constexpr std::array<int, 2> startTasten = {P_REGPAR_STARTPOS1, P_REGPAR_STARTPOS2};
constexpr std::array<int, 2> startBefehle = {GOTO_POS1, GOTO_POS2};

bool alteKlasse()
{
    return versionNr[std::size_t(QM4_nummer)] < '9';
}

int testModus(bool einzeln)
{
    return einzeln ? MODUS_TEST_EINZEL : MODUS_TEST_GLEICHLAUF;
}

} // namespace

void Regelparameter::stop(int mode, int achse)
{
    // liveLesen goes by address, so the call can change the watch state. Several callers test it
    // first and skip the stop when no watch is running.
    TEST_FAHREN_STOP(mode, &liveLesen, achse);
}

void Regelparameter::anDialogachse()
{
    nrAktA = dialogAchse;
    ACHSE_ANWAEHLEN();
}

void Regelparameter::startsAus()
{
    // Both arrays are cleared together. If startZuletzt stayed at 1, the next press of that button
    // would look unchanged in startPos and no command would be sent.
    start = startZuletzt = {};
}

void Regelparameter::verweigert()
{
    eingaengeGezwungen = testEin = false;
    anDialogachse();
}

void Regelparameter::eingaengeFreigeben()
{
    if (!alteKlasse()) {
        HAND_EINRICHTEN_EIN_AUS(0, bilder);
        return;
    }
    auto &bild = digEin[std::size_t(QM4_nummer)];
    // Two steps: the halt image goes out first, so manual travel is off before the saved
    // characters return. Since bild refers into digEin, each change is in place when the following
    // send runs.
    TESTBILD_HALT(bild);
    EINGAENGE_SENDEN(0);
    TESTBILD_ZURUECK(bild, bilder[std::size_t(QM4_nummer)]);
    EINGAENGE_SENDEN(0);
}

// A test value is about to be edited: the move stops first.
void Regelparameter::testwertVorher()
{
    startsAus();
    regparAktual(4);
    if (liveLesen)
        stop(0, nrAktA);
}

void Regelparameter::testFreigabe()
{
    int modusVorher = MODE_HOT;
    GetCtrlAttribute(panel, P_REGPAR_TESTFAHREN, Attr::CtrlMode, &modusVorher);
    // The switch cannot be operated while the change is under way; its former mode returns at the
    // end, after the refresh.
    SetCtrlAttribute(panel, P_REGPAR_TESTFAHREN, Attr::CtrlMode, MODE_INDICATOR);
    int ein = 0;
    GetCtrlVal(panel, P_REGPAR_TESTFAHREN, &ein);
    testEin = ein != 0;
    if (testEin) {
        if (alteKlasse()) {
            TESTBILD_EIN(digEin[std::size_t(QM4_nummer)], einzeln, nrAktiveAchse);
            EINGAENGE_SENDEN(0);
            eingaengeGezwungen = true;
        } else if (HAND_EINRICHTEN_EIN_AUS(testModus(einzeln), bilder) != 0) {
            // Clears testEin again, so the refresh below shows the switch as off.
            verweigert();
        } else {
            eingaengeGezwungen = true;
        }
    } else {
        einzeln = false;
        startsAus();
        // The move is stopped before the inputs are released, and the dialog's axis is selected
        // last.
        if (liveLesen)
            stop(1, dialogAchse);
        eingaengeFreigeben();
        eingaengeGezwungen = false;
        anDialogachse();
    }
    regparAktual(2);
    SetCtrlAttribute(panel, P_REGPAR_TESTFAHREN, Attr::CtrlMode, modusVorher);
}

void Regelparameter::einzelAchse()
{
    int neu = 0;
    GetCtrlVal(panel, P_REGPAR_EINZACHSE, &neu);
    // A press that changes nothing must not stop a running move.
    if ((neu != 0) == einzeln)
        return;
    startsAus();
    regparAktual(4);
    if (liveLesen)
        stop(0, nrAktA);
    if (neu) {
        if (!netzBetrieb && hwKonfig[std::size_t(QM4_nummer)][12] == '1') {
            MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtSlaveEinzeln), sprache);
            // Reaching this point means einzeln was false, so neu = 0 skips the switching below
            // and the refresh resets the button.
            neu = 0;
        } else if (MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(txtGleichlaufAus), sprache) != 2) {
            neu = 0;
        } else {
            // The axis number becomes a digit, so axis 1 gives '1'.
            digEin[std::size_t(QM4_nummer)][8] = char('0' + nrAktiveAchse);
            EINGAENGE_SENDEN(0);
        }
    }
    if ((neu != 0) != einzeln) {
        einzeln = neu != 0;
        if (alteKlasse()) {
            digEin[std::size_t(QM4_nummer)][13] = einzeln ? '1' : '0';
            EINGAENGE_SENDEN(0);
        } else {
            const int r = HAND_EINRICHTEN_EIN_AUS(testModus(einzeln), bilder);
            if (einzeln)
                anDialogachse();
            if (r != 0)
                verweigert();
        }
    }
    regparAktual(2);
}

void Regelparameter::startPos(int welche)
{
    const int ctrl = startTasten[std::size_t(welche)];
    const int andere = 1 - welche;
    int ein = 0;
    GetCtrlVal(panel, ctrl, &ein);
    if (ein && netzOnline && netzKonfig[std::size_t(QM4_nummer)] != ROLLE_EINZEL && anzeige.karte >= 0 &&
        onlineFlag[std::size_t(anzeige.karte)] != '1') {
        MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(txtMasterLaden), sprache);
        // The refused press is treated like a release: with nothing running, start stays 0, no
        // command goes out and the final refresh resets the button.
        ein = 0;
    }
    start[std::size_t(welche)] = ein;
    // One position at a time: choosing one ends a move to the other.
    if (liveLesen || (ein && start[std::size_t(andere)])) {
        // With position 1 running and 2 pressed, both entries of position 1 become 0 and the move
        // stops. Entry 2 is then 1 against a last value of 0, so GOTO_POS2 is sent.
        start[std::size_t(andere)] = startZuletzt[std::size_t(andere)] = 0;
        regparAktual(4);
        if (liveLesen)
            stop(0, nrAktA);
    }
    if (start[std::size_t(welche)] != startZuletzt[std::size_t(welche)]) {
        if (!ein) {
            // A release sends no position command; it only returns the selection from the master's
            // axis to the dialog's.
            anDialogachse();
        } else {
            // In single-axis travel a slave moves its own axis, so the selection is left alone.
            if (netzOnline && netzKonfig[std::size_t(dialogKarte)] == ROLLE_SLAVE && !einzeln && anzeige.achse >= 0) {
                nrAktA = anzeige.achse; // the master moves the association
                ACHSE_ANWAEHLEN();
            }
            BEFEHL_SENDEN(startBefehle[std::size_t(welche)], 0);
        }
    }
    startZuletzt[std::size_t(welche)] = start[std::size_t(welche)];
    regparAktual(3);
}

// While a position is chosen: the card's output that tells the move has ended.
void Regelparameter::leerlauf()
{
    if (!start[0] && !start[1])
        return;
    // A false result leaves the buttons as they are, and the next idle call asks again.
    if (!TESTFAHRT_LESEN(&liveLesen, einzeln, anzeige.achse, anzeige.karte))
        return;
    startsAus();
    SetCtrlVal(panel, P_REGPAR_STARTPOS1, 0);
    SetCtrlVal(panel, P_REGPAR_STARTPOS2, 0);
    // The watch may already have ended in the read above, hence the test.
    if (liveLesen)
        stop(0, dialogAchse);
}
