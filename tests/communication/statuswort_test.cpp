// A card that answers the link but not its status word, through the real
// serial layer against the emulator: the forced card poll gives up after
// one resynchronisation, tells the user once, and leaves the card off
// line. Its length comes from the tries and time-outs alone: three
// requests at the link's time-out, and, for a card gone silent, the
// resynchronisation's 1 s pause and three tries at its 3 s time-out.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using emu::FaultKind;

const int KARTENSTATUS_BYTE = MESSWERT_BYTE(MESSWERT_KARTENSTATUS);
const int PRUEF_BYTE = MESSWERT_BYTE(MESSWERT_PRUEFSLOT); // the check slot, asked last

class Statuswort : public Kartenleitung
{
  protected:
    Meldungsmitschrift mitschrift;

    void SetUp() override
    {
        Kartenleitung::SetUp();
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1'; // the card has been read
        statusZeichen[SZ_PHASE] = '0';
        link.emu.clearLog();
    }
    static bool notizGezeigt()
    {
        const auto &w = Meldungsmitschrift::gezeigt();
        return std::any_of(w.begin(), w.end(), [](const GezeigteMeldung &m) { return m.kind == -1; });
    }
    // The texts of the messages shown, notes left out.
    static std::vector<std::string> meldungen()
    {
        std::vector<std::string> texte;
        for (const GezeigteMeldung &m : Meldungsmitschrift::gezeigt())
            if (m.kind != -1)
                texte.push_back(m.text);
        return texte;
    }
    // Bytes the silent card let pass unheard.
    int ungehoert() const
    {
        int n = 0;
        for (const emu::LogEntry &e : link.emu.log())
            if (e.dir == emu::LogEntry::Dir::Note && e.note.find("not heard") != std::string::npos)
                ++n;
        return n;
    }
};

const char *const RS232_PRUEFEN =
    "Bitte RS232 Verbindung überprüfen!\nIst die richtige Schnittstelle gewählt?";
const char *const ABGEBROCHEN = "Die Verbindung mit\ndem Achsregler\nwurde abgebrochen!";

// The card echoes the transfer's opening, the resynchronisation and the
// opening again, but never the status word: the second failed read is the
// last, reported once with the link's own text and the break-off notice.
TEST_F(Statuswort, AnUnansweredStatusWordEndsAfterOneResynchronisation)
{
    link.emu.setFaults({{.kind = FaultKind::NoEcho, .byte = KARTENSTATUS_BYTE, .times = -1}});
    Meldungsmitschrift::antworten({ANTWORT_OK, ANTWORT_OK});
    QM4_STATUS_ABFRAGE(1);

    const std::string lesen =
        bytes({MC_ON, DATEN_MESSWERTE, KARTENSTATUS_BYTE, KARTENSTATUS_BYTE, KARTENSTATUS_BYTE});
    EXPECT_EQ(fromPc(), lesen + bytes({RESYNC_ABBRUCH, RESYNC_LEERLAUF, WERT_ANFORDERN, RAHMEN_ENDE}) + lesen)
        << "three requests, one resynchronisation, three requests again; no check slot, no close";
    EXPECT_TRUE(notizGezeigt());
    EXPECT_EQ(meldungen(), (std::vector<std::string>{RS232_PRUEFEN, ABGEBROCHEN}));
    EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0') << "no further polls";
    EXPECT_EQ(statusZeichen[SZ_KARTEN_ABFRAGE], '0');
    EXPECT_EQ(fromPc().find(static_cast<char>(PRUEF_BYTE)), std::string::npos);
}

// The card falls silent once the transfer is open: the resynchronisation
// fails too (three tries of 0xA0), its failure is the one report, and no
// second read is tried.
TEST_F(Statuswort, ACardGoneSilentEndsWithTheFailedResynchronisation)
{
    link.emu.setFaults({{.kind = FaultKind::Silence, .times = -1, .param = 2}});
    Meldungsmitschrift::antworten({ANTWORT_OK, ANTWORT_OK});
    QM4_STATUS_ABFRAGE(1);

    EXPECT_EQ(fromPc(),
              bytes({MC_ON, DATEN_MESSWERTE, KARTENSTATUS_BYTE, KARTENSTATUS_BYTE, KARTENSTATUS_BYTE,
                     RESYNC_ABBRUCH, RESYNC_LEERLAUF, RESYNC_LEERLAUF, RESYNC_LEERLAUF}))
        << "three requests, 0xA8, three tries of 0xA0: nothing more";
    EXPECT_EQ(ungehoert(), 7) << "the card heard none of them";
    EXPECT_TRUE(notizGezeigt());
    EXPECT_EQ(meldungen(), (std::vector<std::string>{RS232_PRUEFEN, ABGEBROCHEN}));
    EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
    EXPECT_EQ(statusZeichen[SZ_KARTEN_ABFRAGE], '0');
}

} // namespace
