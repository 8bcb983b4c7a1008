// The window-independent decisions of the network-configuration dialog.
#include "dialogs/Netzkonflogik.h"

#include "communication/Netzkonfig.h"

// Stateless helpers that turn a role character, ring values, a test result or a network ID into
// the answers the dialog acts on.
NetzRolle NETZKONF_ROLLE(char hwRolle)
{
    switch (hwRolle) {
    case '1':
        return NetzRolle::Slave;
    case '2':
        return NetzRolle::Master;
    default:
        return NetzRolle::Keine;
    }
}

std::array<bool, NETZKONF_RINGE> NETZKONF_EDITIERBAR(NetzRolle rolle, int slaveId)
{
    // Starts with every ring locked, which is the result for a card without a network role.
    std::array<bool, NETZKONF_RINGE> e{};
    if (rolle == NetzRolle::Master)
        e.fill(true);
    else if (rolle == NetzRolle::Slave && NETZKONF_ID_GUELTIG(slaveId))
        e[static_cast<std::size_t>(slaveId)] = true;
    return e;
}

std::string NETZKONF_AUS_RINGEN(const std::array<int, NETZKONF_RINGE> &werte)
{
    // Values must be single digits: 3 becomes '3', but 10 would become ':'.
    std::string k;
    for (int w : werte)
        k.push_back(static_cast<char>('0' + w));
    return k;
}

bool NETZKONF_ANZEIGBAR(int testErgebnis)
{
    return testErgebnis != NETZKONFIG_UNGUELTIG && testErgebnis != NETZKONFIG_MODUS;
}

bool NETZKONF_ID_GUELTIG(int id)
{
    // 16 must fail, as it is the index of the mode ring.
    return id >= 0 && id <= 15;
}
