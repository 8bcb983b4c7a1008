/*
 * Turns the card and network tables (roles, controller types, limits, link state) into answers for
 * the controller dialog: value limits, input images, the axis to display and which buttons are
 * usable. It keeps no state of its own; the TESTBILD functions write into the image passed in.
 * TEST_TASTEN and TESTWERTE_ANZEIGEN build on the role and link rules, while TESTBILD_ZURUECK
 * takes back what the other two image functions set.
 */
#include "dialogs/Regellogik.h"

#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"

namespace
{

constexpr double ACHS_SCHRITT = 0.01;
constexpr double POS_OHNE_GRENZE = 1000000.0;

char rolle(int karte)
{
    // An index outside the table, such as -1, gives '0', which sorts below ROLLE_EINZEL and so
    // counts as below slave.
    return karte >= 0 && karte < ANZ_KARTEN ? netzKonfig[std::size_t(karte)] : '0';
}

// Position control and the pressure controller have no second axis to leave.
bool ohneGleichlauf(int karte)
{
    const char t = reglertyp[std::size_t(karte)][0];
    return t == '0' || t == '3';
}

// The last slot with the master's role, 0 when there is none.
int masterSlot()
{
    int slot = 0;
    for (int k = 0; k < ANZ_KARTEN; ++k)
        if (netzKonfig[std::size_t(k)] == ROLLE_MASTER)
            slot = k;
    return slot;
}

} // namespace

std::optional<Wertebereich> TESTWERT_BEREICH(int parNr, int achse, std::optional<double> dictMin,
                                             std::optional<double> dictMax)
{
    const auto a = std::size_t(achse);
    switch (parNr) {
    case 81:
    case 82:
        return Wertebereich{dictMin.value_or(0), PARAMETER_RUNDEN(abesch[a], ACHS_SCHRITT)};
    case 85:
        return Wertebereich{dictMin.value_or(0), PARAMETER_RUNDEN(agesch[a], ACHS_SCHRITT)};
    case 83:
    case 84:
        // With the limitation off the stroke limits are ignored; if the dictionary has no limits
        // either, the range is -1000000 to 1000000.
        if (cbegr[a] == 0)
            return Wertebereich{dictMin.value_or(-POS_OHNE_GRENZE), dictMax.value_or(POS_OHNE_GRENZE)};
        return Wertebereich{PARAMETER_RUNDEN(negWegBegr[a], ACHS_SCHRITT),
                            PARAMETER_RUNDEN(posWegBegr[a], ACHS_SCHRITT)};
    default:
        return std::nullopt;
    }
}

void TESTBILD_HALT(Text<32> &bild)
{
    for (std::size_t i : {13u, 11u, 10u, 9u, 1u})
        bild[i] = '0';
    bild[4] = bild[0] = '1';
}

void TESTBILD_EIN(Text<32> &bild, bool einzeln, int achseAufKarte)
{
    TESTBILD_HALT(bild);
    bild[8] = einzeln ? char('0' + achseAufKarte) : '0';
}

void TESTBILD_ZURUECK(Text<32> &bild, const Text<32> &gespeichert)
{
    // This list must cover every character that TESTBILD_HALT and TESTBILD_EIN write, or a forced
    // one would outlast the test travel.
    for (std::size_t i : {0u, 1u, 4u, 8u, 9u, 10u, 11u, 13u})
        bild[i] = gespeichert[i];
}

Anzeigeachse ANZEIGE_ACHSE(int karte)
{
    if (!netzBetrieb || rolle(karte) < ROLLE_SLAVE)
        return {NR_NETZ_ACHSE(karte, 0, 0), karte};
    int master = -1;
    const int achse = NR_MASTER_ACHSE_0(&master);
    if (achse < 0)
        return {-1, -1};
    return {achse, master};
}

int BETROFFENE_KARTE(int karte)
{
    if (!netzBetrieb || rolle(karte) == ROLLE_EINZEL)
        return karte;
    if (!netzOnline)
        return 0;
    // The first master found wins here, while masterSlot keeps the last one.
    for (int k = 0; k < ANZ_KARTEN; ++k)
        if (netzKonfig[std::size_t(k)] == ROLLE_MASTER)
            return k;
    return 0;
}

bool VERBUND_BLEIBT(bool gleicheKarte, char alteRolle, char neueRolle)
{
    if (gleicheKarte)
        return true;
    const bool slaveAlt = alteRolle == ROLLE_SLAVE, slaveNeu = neueRolle == ROLLE_SLAVE;
    // '2' to '3', '3' to '2' and '2' to '2' stay; '3' to '3' or a change involving '1' does not.
    return (slaveAlt && (slaveNeu || neueRolle == ROLLE_MASTER)) || (alteRolle == ROLLE_MASTER && slaveNeu);
}

bool TESTWERTE_ANZEIGEN(bool testEin, bool einzeln, int karte, int achse, int anzeigeAchse)
{
    return testEin && !einzeln && karteOnline(BETROFFENE_KARTE(karte)) && achse != anzeigeAchse;
}

TestTasten TEST_TASTEN(int karte, bool testEin, bool einzeln)
{
    TestTasten t;
    const char r = rolle(karte);
    const bool eigenerLink = !netzBetrieb || r == ROLLE_EINZEL;
    // The card's own link counts outside a network and for a single card, otherwise the network's.
    t.testGedimmt = (eigenerLink && !karteOnline(karte)) || (!eigenerLink && !netzOnline);
    t.startGedimmt = !testEin || (einzeln && netzOnline && r != ROLLE_EINZEL && !karteOnline(karte));
    t.einzelSichtbar = netzBetrieb || hwKonfig[std::size_t(karte)][10] != '1';
    bool typGedimmt = false;
    if (!netzBetrieb) {
        typGedimmt = ohneGleichlauf(karte);
    } else if (netzOnline && r == ROLLE_EINZEL) {
        typGedimmt = ohneGleichlauf(karte);
    } else if (netzOnline) {
        int imVerbund = 0;
        for (int k = 0; k < ANZ_KARTEN; ++k)
            if (netzKonfig[std::size_t(k)] == ROLLE_SLAVE || netzKonfig[std::size_t(k)] == ROLLE_MASTER)
                ++imVerbund;
        // With fewer than two cards in the association the controller type in the master slot
        // decides; from two on it no longer matters.
        typGedimmt = imVerbund < 2 && ohneGleichlauf(masterSlot());
    }
    t.einzelGedimmt = !testEin || !karteOnline(karte) || typGedimmt;
    return t;
}
