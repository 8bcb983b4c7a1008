/*
 * Puts the link's globals into one known state before each test and resets a few flags afterwards.
 * The base fixture is set up first and torn down last, so these values change while its link
 * exists. A test then makes its request and calls gesendet() for what went out or antwortDa() for
 * the start of the reply.
 */
#include "tests/support/Messlink.h"

#include "analysis/Aufzpuffer.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Pausenmass.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"
#include "tests/support/netzachsen_hilfe.h"

void Messlink::SetUp()
{
    LinkFixture::SetUp();
    Meldungsmitschrift::leeren();
    sprache = 0;
    QM4_nummer = nrAktiveAchse = nrAktA = drIstGruppe = 0;
    hwKonfig[0] = "010100111A20XXXX"; // no network role
    NETZACHSEN_EINRICHTEN(0);         // the card owns network axes 0 and 1
    kommStufe[0] = ':';
    versionNr[0] = ':';
    anzDigEin[0] = 18;
    anzDigAus[0] = 6;
    regzufkt[0] = {'0', '0', '0', '0', '0'};
    f_sspg = 0.01;
    f_magnetstrom = 0.1;
    f_s12bit = 0.005;
    istAufl.fill(1.0);
    istAufl[0] = 0.001;
    istAufl[1] = 0.002;
    lastDrAufl[0] = {0.5, 0.25};
    aufzKanalAktiv.fill(0);
    data_vcc = 0.0;
    for (auto *a :
         {&data_sollpos, &data_istpos, &data_regdiff, &data_anaein, &data_maga, &data_magb, &data_anaaus})
        a->fill(0.0);
    data_digein = "";
    data_digaus = "";
    data_seqterm = data_netzstatus = data_qm4status = qm4_status = diag_code = 0;
    messwertUngueltig = 0;
    aufzLeseIndex = aufzGraphIndex = 0;
    aufzStatus = 1;
    // Emptied at the very end of the set-up, so that gesendet() does not return bytes from before
    // the test.
    link.emu.clearLog();
}

void Messlink::TearDown()
{
    testAusgabe = testAusgabeData = testAusgabeAufz = 0;
    netzOnline = 0;
    sprache = 0;
    LinkFixture::TearDown();
}

// The test's own waits for the emulator stay real where a test shortens
// the link's pauses.
std::string Messlink::gesendet() const
{
    Delay(0.05 / DelayScale());
    return fromPc();
}

bool Messlink::antwortDa() const
{
    // 100 looks 0.01 s apart make up the second; at a delay scale of 0.1 each call asks for 0.1 s,
    // which the scale brings back to 0.01 s.
    for (int i = 0; i < 100; ++i) {
        if (GetInQLen(comPort) > 0)
            return true;
        Delay(0.01 / DelayScale());
    }
    return false;
}
