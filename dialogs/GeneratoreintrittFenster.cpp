// The way into the profile generator: the cards it refuses, the master
// card it addresses in a network, the card's inputs forced while it is
// open, and the axis given back on leaving.
#include "dialogs/Generator.h"
#include "dialogs/GeneratorIntern.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

namespace generatoreintrittfenster
{
namespace
{

// Guards the entry to the profile generator, runs the window and puts the active axis back
// afterwards. PROFIL_GENERATOR() notes the axis, lets eintrittErlaubt() refuse the card or switch
// to another one in a network, and only then creates the window. The window's input methods work
// on the digEin image of the card QM4_nummer: one forces values after saving the old ones, one
// writes characters, one sends. Changing the image and sending it are separate steps, so a changed
// image reaches the card only through a send.
constexpr double NORMAL_TIMEOUT = 1.0;

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

} // namespace
} // namespace generatoreintrittfenster

namespace generatoreintrittfenster
{
namespace
{

constexpr Text3 txtSlaveOnline = {
    "Der angeschlossene Achsregler ist ein Slave-QM4\nDer Profilgenerator wird nicht unterstützt !",
    "The connected axis regulator is a slave QM4\nThe Profile generator is not supported!",
    "Le régulateur connecté est un QM4 Esclave\nLe Générateur de profils n'est pas supporté!"};
constexpr Text3 txtSlaveOffline = {
    "Die aktuelle Hardware-Konfiguration zeigt ein Slave-QM4\nDer Profilgenerator wird nicht unterstützt "
    "!\nAenderung der Hardware-Konfiguration im Menü 'Datei_Neu'",
    "The actual hardware configuration is indicating a slave QM4\nThe Profile generator is not supported! You can "
    "change\nthe hardware configuration in the menu 'File New'",
    "La configuration de matériel actuelle indique un QM4 Esclave\nLe Générateur de profils n'est pas supporté! "
    "Vous avez la possibilité\nde changer la configuration sous le menu 'Fichier Nouveau'"};
constexpr Text3 txtMasterOnline = {
    "Der angeschlossene Achsregler ist ein Master-QM4 der\nVersion 1.6. Der Profilgenerator wird nicht "
    "unterstützt !",
    "The connected axis regulator is a master QM4 of version 1.6\nThe Profile generator is not supported!",
    "Le régulateur connecté est un QM4 Maître de la version 1.6\nLe Générateur de profils n'est pas supporté!"};
constexpr Text3 txtMasterOffline = {
    "Die aktuelle Hardware-Konfiguration zeigt ein Master-QM4\nDer Profilgenerator wird nicht unterstützt "
    "!\nAenderung der Hardware-Konfiguration im Menü 'Datei_Neu'",
    "The actual hardware configuration is indicating a master QM4\nThe Profile generator is not supported! You "
    "can change\nthe hardware configuration in the menu 'File New'",
    "La configuration de matériel actuelle indique un QM4 Maître\nLe Générateur de profils n'est pas supporté! "
    "Vous avez la possibilité\nde changer la configuration sous le menu 'Fichier Nouveau'"};
constexpr Text3 txtKeinMaster = {
    "Keine Master-Reglerkarte gefunden\nBitte schalten Sie den Netzbetrieb aus\n(Menü 'Datei_Netz')",
    "No Master regulation card found\nPlease switch off network\n(Menu 'File_Network')",
    "Pas de carte-maître trouvée\nVeuillez supprimer le service réseau\n(Menu 'Fichier_Réseau')"};

// The result is false in every case, so a check can show its message and refuse in one return
// statement.
bool ablehnen(const Text3 &t, int symbol)
{
    MELDUNGS_FENSTER(0, symbol, 1, TXT(txtMeldungsTitel), TXT(t), sprache);
    return false;
}

// The checks before the window opens; false refused (the message shown).
bool eintrittErlaubt()
{
    // The card number indexes several arrays below, so a number outside 0 to ANZ_KARTEN - 1 is
    // refused first, without a message.
    const int k = QM4_nummer;
    if (k < 0 || k >= ANZ_KARTEN)
        return false;
    const bool on = onlineFlag[at(k)] == '1';
    const char rolle = hwKonfig[at(k)][12];
    // Outside a network the card has to manage alone, so role '1' (slave) is refused, and role '2'
    // (master) only together with version character '9'. Being online merely selects the wording:
    // the connected card or the configured hardware.
    if (!netzBetrieb && rolle == '1')
        return ablehnen(on ? txtSlaveOnline : txtSlaveOffline, SYMBOL_INFO);
    if (!netzBetrieb && rolle == '2' && versionNr[at(k)] == '9')
        return ablehnen(on ? txtMasterOnline : txtMasterOffline, SYMBOL_INFO);
    if (netzBetrieb && netzKonfig[at(k)] == '2') {
        // The comma discards the result of the selection; entry is allowed whatever it returns.
        if (netzOnline)
            return SELECT_QM4_DIRECT(0), true;
        // Offline, the first card marked '3' is taken. A negative axis number leaves nrAktA
        // unchanged, yet the axis selection still follows.
        for (int id = 0; id < ANZ_KARTEN; ++id)
            if (netzKonfig[at(id)] == '3') {
                if (const int a = NR_NETZ_ACHSE(id, 0, 0); a >= 0)
                    nrAktA = a;
                ACHSE_ANWAEHLEN();
                return true;
            }
        return ablehnen(txtKeinMaster, SYMBOL_WARNUNG);
    }
    return true;
}

} // namespace
} // namespace generatoreintrittfenster

void Generatorfenster::eingaengeZwingen()
{
    const int k = QM4_nummer;
    // The copy must be taken before the loop overwrites the image. Nine characters are enough,
    // since the forced positions all lie within them.
    digEinEintritt = std::string(digEin[generatoreintrittfenster::at(k)].sv().substr(0, 9));
    auto &bild = digEin[generatoreintrittfenster::at(k)];
    // Positions are counted from one here and from zero below. The first nine characters become
    // "010010000", or "010000000" for card type '8', whose fifth input stays '0'.
    for (int i : {1, 3, 4, 6, 7, 8, 9})
        bild[generatoreintrittfenster::at(i - 1)] = '0';
    bild[1] = '1';
    bild[4] = kartentypNr[generatoreintrittfenster::at(k)] == '8' ? '0' : '1';
    bildSenden();
}

// Characters beyond the length of bild keep their value, and nothing is sent; bildSenden() has to
// follow for the card to see the change.
void Generatorfenster::bildSetzen(const std::string &bild)
{
    for (std::size_t i = 0; i < bild.size(); ++i)
        digEin[generatoreintrittfenster::at(QM4_nummer)][i] = bild[i];
}

int Generatorfenster::bildSenden()
{
    // Card type '4' has no inputs, so skipping the send counts as success with 0.
    if (kartentypNr[generatoreintrittfenster::at(QM4_nummer)] == '4')
        return 0;
    return EINGAENGE_SENDEN(1);
}

int PROFIL_GENERATOR()
{
    // Saved before the checks because eintrittErlaubt() may move nrAktA to an axis of the master
    // card.
    const int nrAktAEintritt = nrAktA;
    if (!generatoreintrittfenster::eintrittErlaubt()) {
        nrAktA = nrAktAEintritt;
        return 1;
    }
    {
        // The inner block destroys the window before the timeout and the axis are put back, so its
        // destructor still runs with the axis used for the generator.
        Generatorfenster fenster;
        fenster.ausfuehren();
    }
    kommTimeout = generatoreintrittfenster::NORMAL_TIMEOUT;
    nrAktA = nrAktAEintritt;
    // Restoring nrAktA only sets the variable; the axis change that follows supplies the return
    // value.
    return ACHS_WECHSEL(0);
}
