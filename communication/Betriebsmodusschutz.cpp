// The guarded entries of the mode switch: manual and test operation, and
// open loop; who may switch on a network, and the messages of a refusal.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Textallg.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"

namespace betriebsmodusschutz
{
namespace
{

// Decides whether the selected axis may change its mode, and makes the change through
// MODUS_WECHSEL if so. Both entries first resolve nrAktA to a card, then ask for a refusal, then
// switch, and finally put back selection and on-line flag. A refusal ends with 1 before anything
// is sent. A link lost on the way is found by an Umschaltung object built just before the switch
// and asked after it.
constexpr Text3 txtNichtOnline = {
    "Bitte stellen Sie zuerst eine OnLine Verbindung\nmit der gewählten Achse her (Menü 'Datei_OnLine/OffLine')",
    "Please first realize an OnLine connection with the\nselected axis (menu 'File_OnLine/OffLine')",
    "Veuillez réaliser une connexion 'OnLine' avec\nl'axe selectionné (menu 'Fichier_OnLine/OffLine')"};
constexpr Text3 txtEinzelNichtOnline = {
    "Bitte stellen Sie für den Einzelachsbetrieb\neine OnLine Verbindung mit der gewählten Achse her\n(Menü "
    "'Datei_OnLine/OffLine')",
    "For single axis mode please realize\nan OnLine connection with the\nselected axis (menu "
    "'File_OnLine/OffLine')",
    "Pour le mode axe individuel, veuillez réaliser une\nconnexion 'OnLine' avec l'axe selectionné\n(menu "
    "'Fichier_OnLine/OffLine')"};
constexpr Text3 txtSlaveVentil = {
    "Der angeschlossene Achsregler ist ein Slave-QM4\nDie Ventilbetätigung ist nur möglich im\nNetzbetrieb über "
    "den Master !",
    "The connected axis regulator is a slave QM4\nThe Valve Operation mode of a slave is only possible\nin "
    "network mode by the master QM4 !",
    "Le régulateur connecté est un QM4 Esclave\nL'Opération de valve n'est possible qu'en\nservice réseau par "
    "QM4 Maître !"};

// The fixed 1 lets callers return the call directly as their refusal result.
int ablehnen(const Text3 &text)
{
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
    return 1;
}

// Needs a valid slot; both entries check it with slotGueltig beforehand.
char rolle(int slot)
{
    return netzKonfig[static_cast<std::size_t>(slot)];
}

// The slot itself when it is the master, else the lowest master slot; -1 none.
int master(int slot)
{
    if (rolle(slot) == '3')
        return slot;
    for (int s = 0; s < ANZ_KARTEN; ++s)
        if (rolle(s) == '3')
            return s;
    return -1;
}

bool slaveHardware(int slot)
{
    return hwKonfig[slot][12] == '1';
}

// The refusal message of manual and test operation; null when allowed.
const Text3 *handVerweigert(int slot, int mode)
{
    if (netzOnline) {
        // A card with role '1' depends on its own link alone; the other roles need the master on
        // line as well.
        if (rolle(slot) == '1')
            return karteOnline(slot) ? nullptr : &txtNichtOnline;
        if (!karteOnline(master(slot)))
            return &txtMasterNichtOnline;
        // Role '2' needs its own link for single-axis modes 2 and 3. Modes 4, 5 and the return to
        // 0 pass with the master on line.
        if (rolle(slot) == '2' && !karteOnline(slot) &&
            (mode == MODUS_HAND_EINZEL || mode == MODUS_TEST_EINZEL))
            return &txtEinzelNichtOnline;
        return nullptr;
    }
    // Network operation is set but not on line, so every mode is refused, the return to automatic
    // included.
    if (netzBetrieb)
        return &txtMasterNichtOnline;
    if (!karteOnline(slot))
        return &txtNichtOnline;
    // Tested outside the network only, because the message sends the user to network operation
    // through the master.
    return slaveHardware(slot) ? &txtSlaveHand : nullptr;
}

// Open loop: 1 refused (a message for mode 1, and for a missing master), else 0.
int openLoopVerweigert(int slot, int mode)
{
    const bool ein = mode == MODUS_OPEN_LOOP;
    if (netzOnline) {
        if (rolle(slot) == '1') {
            // Switching off passes for a card that is off line; MODUS_WECHSEL then returns 0
            // without sending.
            if (!karteOnline(slot) && ein)
                return ablehnen(txtNichtOnline);
        } else {
            const int m = master(slot);
            // With no master at all even switching off is refused; a master that is merely off
            // line blocks switching on.
            if (m < 0 || (ein && !karteOnline(m)))
                return ablehnen(txtMasterNichtOnline);
        }
    } else {
        if (netzBetrieb && ein)
            return ablehnen(txtMasterNichtOnline);
        // Outside a network, switching off an off-line card is refused without a message.
        if (!karteOnline(slot))
            return ein ? ablehnen(txtNichtOnline) : 1;
    }
    if (slaveHardware(slot) && ein)
        return ablehnen(txtSlaveVentil);
    return 0;
}

// The card a switch goes to: on line before it and off line after it,
// a write of the switch failed and the link broke off.
class Umschaltung
{
  public:
    // Remembers the card number itself, as QM4_nummer may move during the switch. The slot is
    // tested before it is used as an index.
    Umschaltung() : karte_(QM4_nummer), online_(slotGueltig(karte_) && karteOnline(karte_)) {}
    // A card that was off line from the start does not count as failed.
    bool gescheitert() const { return online_ && !karteOnline(karte_); }

  private:
    int karte_;
    bool online_;
};

} // namespace
} // namespace betriebsmodusschutz

int HAND_EINRICHTEN_EIN_AUS(int mode, const DigEinBilder &savedImages)
{
    // Brings card and card axis in line with nrAktA before either is used.
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    const int slot = QM4_nummer;
    if (!slotGueltig(slot))
        return 1;
    const int achseVorher = nrAktA;
    const char onlineVorher = onlineFlag[slot];
    // Mode 1 is excluded here and has its own entry, OPENLOOP_EIN_AUS.
    if (mode != 0 && (mode < 2 || mode > 5))
        return -2;
    if (const Text3 *t = betriebsmodusschutz::handVerweigert(slot, mode))
        return betriebsmodusschutz::ablehnen(*t);
    // Has to come before the Umschaltung object, which records the card selected at that moment.
    if (netzOnline && betriebsmodusschutz::rolle(slot) == '2')
        SELECT_QM4_DIRECT(0);
    const betriebsmodusschutz::Umschaltung u;
    MODUS_WECHSEL(mode, savedImages, 0);
    nrAktA = achseVorher;
    ACHSE_ANWAEHLEN();
    // Asked after the axis is selected again, so a link lost during that selection counts as well.
    const bool gescheitert = u.gescheitert();
    // A card that broke off must not get its old on-line flag back.
    if (karteOnline(slot))
        onlineFlag[slot] = onlineVorher;
    if ((mode == MODUS_HAND_EINZEL || mode == MODUS_TEST_EINZEL) && slotGueltig(QM4_nummer)) {
        // Input 8 carries the axis number on the card, so nrAktiveAchse 1 gives '1'. The selection
        // above must be done first.
        digEin[QM4_nummer][8] = static_cast<char>('0' + nrAktiveAchse);
        if (EINGAENGE_SENDEN(0) != 0)
            return MODUS_GESCHEITERT;
        TEXT_DIGITALE_EINGAENGE(digEin[QM4_nummer].sv(), 1);
    }
    return gescheitert ? MODUS_GESCHEITERT : 0;
}

int OPENLOOP_EIN_AUS(int mode, const DigEinBilder &savedImages, int restoreAxis)
{
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    const int slot = QM4_nummer;
    if (!slotGueltig(slot))
        return 1;
    if (mode != 0 && mode != 1)
        return -2;
    if (betriebsmodusschutz::openLoopVerweigert(slot, mode) != 0)
        return 1;
    const int achseVorher = nrAktA;
    // Not const: after a direct selection the flag of the card then selected is the one to keep.
    char onlineVorher = onlineFlag[slot];
    if (netzOnline) {
        int r = 0;
        if (betriebsmodusschutz::rolle(slot) == '2')
            r = SELECT_QM4_DIRECT(0);
        if (slotGueltig(QM4_nummer))
            onlineVorher = onlineFlag[QM4_nummer];
        // The old flag is already saved above, so this '1' lasts until the restore after the
        // switch.
        if (r == 0 && betriebsmodusschutz::rolle(slot) == '3')
            onlineFlag[slot] = '1';
    }
    const betriebsmodusschutz::Umschaltung u;
    MODUS_WECHSEL(mode, savedImages, 0);
    const bool gescheitert = u.gescheitert();
    // Goes by QM4_nummer instead of slot, matching the card whose flag was read last.
    if (slotGueltig(QM4_nummer) && karteOnline(QM4_nummer))
        onlineFlag[QM4_nummer] = onlineVorher;
    if (restoreAxis != 0) {
        nrAktA = achseVorher;
        // The switch has been judged by now, so a failed selection needs its own check.
        if (ACHSE_ANWAEHLEN() == 2)
            return MODUS_GESCHEITERT;
    }
    return gescheitert ? MODUS_GESCHEITERT : 0;
}
