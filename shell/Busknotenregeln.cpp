// The node-address and network-ID rules of the fieldbus node window.
#include "shell/Busknoten.h"

#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"

namespace busknotenregeln
{
namespace
{

// The rules hand back pointers to these constants, so nullptr can stand for "no violation" and a
// returned pointer stays valid after the call. The texts about the selected controller belong to
// network operation, those about the connected one to a directly linked card.
constexpr Text3 txtGewaehltMasterAdr = {
    "Der gewählte Achsregler ist ein 'Master'.\nNur die Knotenadresse gleich Null ist zugelassen !",
    "The selected axis controller is a 'Master'.\nOnly the knot adress of zero is admittes !",
    "Le régulateur d'axe selectionné est du type 'Maître'.\nSeulement l'adresse de réseau égal zéro\nest admise !"};
constexpr Text3 txtGewaehltSlaveAdr = {
    "Der gewählte Achsregler ist ein 'Slave'.\nEine Knotenadresse gleich Null ist nicht zugelassen !",
    "The selected axis controller is a 'Slave'.\nA Knot adress of zero is not admitted !",
    "Le régulateur d'axe selectionné est du type 'Esclave'.\nL'adresse de réseau égal zéro\nest pas admise !"};
constexpr Text3 txtAdresseNull = {"Eine Knotenadresse gleich Null ist nicht zugelassen !",
                                  "A Knot adress of zero is not admittes !",
                                  "L'adresse de bus égal zéro\nest pas admise !"};
constexpr Text3 txtAngeschlMasterAdr = {
    "Der angeschlossene Achsregler ist ein 'Master'.\nNur die Knotenadresse gleich Null ist zugelassen !",
    "The connected axis controller is a 'Master'.\nOnly the knot adress of zero is admitted !",
    "Le régulateur d'axe connecté est du type 'Maître'.\nSeulement l'adresse de réseau égal zéro\nest admise !"};
constexpr Text3 txtAngeschlSlaveAdr = {
    "Der angeschlossene Achsregler ist ein 'Slave'.\nEine Knotenadresse gleich Null ist nicht zugelassen !",
    "The connected axis controller is a 'Slave'.\nA Knot adress of zero is not admitted !",
    "Le régulateur d'axe connecté est du type 'Esclave'.\nL'adresse de réseau égal zéro\nest pas admise !"};
constexpr Text3 txtKeinExternerKnoten = {"Die angeschlossene Karte verfügt nicht\nüber einen externen Busknoten",
                                         "The connected axis controller\ndoesn't provide a bus port",
                                         "Le régulateur d'axe connecté\nne possède pas de port bus"};
constexpr Text3 txtGewaehltMasterId = {
    "Der gewählte Achsregler ist ein 'Master'.\nNur die Identnummer gleich Null ist zugelassen !",
    "The selected axis controller is a 'Master'.\nOnly the network ident number of zero is admitted !",
    "Le régulateur d'axe selectionné est du type 'Maître'.\nSeulement le numéro d'identité de réseau égal "
    "zéro\nest admis !"};
constexpr Text3 txtGewaehltSlaveId = {
    "Der gewählte Achsregler ist ein 'Slave'.\nEine ID-Nummer gleich Null ist nicht zugelassen !",
    "The selected axis controller is a 'Slave'.\nAn ID Number of zero is not admitted !",
    "Le régulateur d'axe selectionné est du type 'Esclave'.\nUn numéro ID égal zéro n'est pas admis !"};
constexpr Text3 txtAngeschlMasterId = {
    "Der angeschlossene Achsregler ist ein 'Master'.\nNur die Identnummer gleich Null ist zugelassen !",
    "The connected axis controller is a 'Master'.\nOnly the network ident number of zero is admitted !",
    "Le régulateur d'axe connecté est du type 'Maître'.\nSeulement le numéro d'identité de réseau égal "
    "zéro\nest admis !"};
constexpr Text3 txtAngeschlSlaveId = {
    "Der angeschlossene Achsregler ist ein 'Slave'.\nEine ID-Nummer gleich Null ist nicht zugelassen !",
    "The connected axis controller is a 'Slave'.\nAn ID Number of zero is not admitted !",
    "Le régulateur d'axe connecté est du type 'Esclave'.\nUn numéro ID égal zéro n'est pas admis !"};

// Reduces the role to '1' (slave), '2' (master) or '0' for everything else. BUSKNOTEN_VERSTOSS
// applies it again to the role it is given, so a caller may fill in an arbitrary character.
char rolleVon(char r)
{
    return r == '1' || r == '2' ? r : '0';
}

// A master must be 0, any other node must not be 0.
const Text3 *nullRegel(char rolle, int wert, const Text3 &master, const Text3 &slave)
{
    // Roles '0' and '1' both take the second return: in network operation a node without a known
    // role is held to the slave rule. Role '0' with value 0 gives the slave text, with value 5
    // nullptr.
    if (rolle == '2')
        return wert != 0 ? &master : nullptr;
    return wert == 0 ? &slave : nullptr;
}

const Text3 *adressRegel(const BusknotenLage &l, char rolle)
{
    // On bus 1 the role plays no part: address zero is refused for master and slave alike.
    if (l.bus != 0) {
        // This comes before the zero test, so a directly connected card without an external node
        // gets this message even when its address is also zero. In network operation the feature
        // is not checked.
        if (!l.netz && l.externerBus != 'A' && l.externerBus != 'B')
            return &txtKeinExternerKnoten;
        return l.adresse == 0 ? &txtAdresseNull : nullptr;
    }
    if (l.netz)
        return nullRegel(rolle, l.adresse, txtGewaehltMasterAdr, txtGewaehltSlaveAdr);
    // Without network operation the role belongs to the connected card; while that is off-line
    // there is nothing to check against.
    if (!l.online)
        return nullptr;
    // A connected card with neither role is refused whatever the address, unlike in network
    // operation, where '0' passes through nullRegel.
    if (rolle == '0')
        return &txtKeinInternerBus;
    return nullRegel(rolle, l.adresse, txtAngeschlMasterAdr, txtAngeschlSlaveAdr);
}

const Text3 *idRegel(const BusknotenLage &l, char rolle)
{
    // The network ID is checked for bus 0 only; on bus 1 no value violates a rule.
    if (l.bus != 0)
        return nullptr;
    if (l.netz)
        return nullRegel(rolle, l.netzId, txtGewaehltMasterId, txtGewaehltSlaveId);
    if (!l.online)
        return nullptr;
    if (rolle == '0')
        return &txtKeinInternerBus;
    return nullRegel(rolle, l.netzId, txtAngeschlMasterId, txtAngeschlSlaveId);
}

} // namespace
} // namespace busknotenregeln

// Returns the first violation found, or nullptr. PRUEFE_ADRESSE also covers the ID once the
// address passes: a master in network operation on bus 0 with address 0 and ID 4 gets the ID text.
// PRUEFE_NETZ_ID skips the address, and other values of welche check nothing.
const Text3 *BUSKNOTEN_VERSTOSS(const BusknotenLage &lage, int welche)
{
    const char rolle = busknotenregeln::rolleVon(lage.rolle);
    if (welche == PRUEFE_ADRESSE) {
        if (const Text3 *t = busknotenregeln::adressRegel(lage, rolle))
            return t;
        return busknotenregeln::idRegel(lage, rolle);
    }
    return welche == PRUEFE_NETZ_ID ? busknotenregeln::idRegel(lage, rolle) : nullptr;
}

char BUSKNOTEN_ROLLE()
{
    const auto s = static_cast<std::size_t>(QM4_nummer);
    // The network configuration stores the role one character higher than the hardware
    // configuration does: '3' becomes '2' (master), '2' becomes '1' (slave), and '1' becomes '0'.
    if (netzBetrieb)
        return busknotenregeln::rolleVon(static_cast<char>(netzKonfig[s] - 1));
    return busknotenregeln::rolleVon(hwKonfig[s][12]);
}

// Gathers the current card's values and shows the message of a violation; 1 means one was shown, 0
// that the entries pass. The role comes from the caller and is not read from the configuration
// here.
int BUSKNOTEN_TEST(int welche, char rolle)
{
    const auto s = static_cast<std::size_t>(QM4_nummer);
    // Whatever is not 1 counts as bus 0, which keeps the index into b_adresse at 0 or 1.
    const int bus = b_busWahl == 1 ? 1 : 0;
    BusknotenLage lage;
    lage.netz = netzBetrieb != 0;
    lage.bus = bus;
    lage.online = onlineFlag[s] == '1';
    lage.rolle = rolle;
    lage.externerBus = hwKonfig[s][9];
    lage.adresse = b_adresse[s][static_cast<std::size_t>(bus)];
    lage.netzId = b_netzID[s];
    const Text3 *t = BUSKNOTEN_VERSTOSS(lage, welche);
    if (!t)
        return 0;
    MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(*t), sprache);
    return 1;
}
