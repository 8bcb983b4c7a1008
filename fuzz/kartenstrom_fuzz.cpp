// Any bytes as what the card answers: the program's own transfers through
// the in-memory port - the start-up read (link test, identification and
// every read group), a group write, the recording upload and the status
// poll. The emulator's model card answers each byte the program writes;
// the input passes each answer on, drops, cuts or garbles it, or puts
// stray bytes in its place, so that the transfers get far into a card's
// stream before it goes wrong.
#include "analysis/Aufzpuffer.h"
#include "emulator/Link.h"
#include "emulator/ModelCard.h"
#include "communication/Aufztransfer.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Statusabfrage.h"
#include "communication/Verbindung.h"
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Modellhaken.h"
#include "parameter/Parwerte.h"
#include "platform/Pausenmass.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/SkriptPort.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kartenstrom
{

// The input the card answers from, for the run under way.
FuzzedDataProvider *eingabe = nullptr;
// Bytes the program may write in one run: a loop that never gives up on
// a card goes silent here and ends by its own time-outs.
constexpr std::size_t SCHREIB_MAX = 200000;
std::size_t geschrieben = 0;
int antworten = 0;

constexpr std::array<const char *, 8> typen = {"QM430", "QM4KG", "QM4RR", "QM4KK",
                                               "QM4KL", "QM4KN", "QM4KE", "QM4KA"};
std::vector<std::unique_ptr<emu::Card>> karten;
std::unique_ptr<emu::Link> link;

// What the model card says to one byte, as it goes on the line.
std::string modell(int byte)
{
    std::vector<emu::Answer> a;
    link->receive(byte, a);
    std::string s;
    for (const emu::Answer &x : a)
        s += x.body + (x.tab ? "\t" : "");
    return s;
}

// The card's answer to one byte the PC wrote: the model's, as the input
// lets it through; the model's alone once the input ends.
std::string antwort(int byte, int)
{
    if (++geschrieben > SCHREIB_MAX)
        return {};
    std::string s = modell(byte);
    FuzzedDataProvider &f = *eingabe;
    if (f.remaining_bytes() == 0)
        return s;
    switch (f.ConsumeIntegralInRange(0, 15)) {
    case 11:
        return {};
    case 12:
        return s.substr(0, f.ConsumeIntegralInRange<std::size_t>(0, s.size()));
    case 13:
        return s + f.ConsumeRandomLengthString(8);
    case 14:
        return f.ConsumeRandomLengthString(8);
    case 15:
        if (!s.empty())
            s[f.ConsumeIntegralInRange<std::size_t>(0, s.size() - 1)] = static_cast<char>(f.ConsumeIntegral<std::uint8_t>());
        return s;
    default:
        return s;
    }
}

// The user's answers to the link's questions: the first few from the
// input (a retry among them), then Escape.
int meldung(int kind, int, int, std::string_view, std::string_view, int)
{
    if (kind < 0 || ++antworten > 3 || eingabe->remaining_bytes() == 0)
        return 0;
    return eingabe->ConsumeIntegralInRange(0, 2);
}

void aufzeichnung()
{
    aufzStatus = 1;
    for (auto &zeile : aufzPuffer)
        zeile.fill(0.0);
    aufzGraphIndex = 0;
    aufzLeseIndex = 0;
    aufzKanalAktiv = {1, 0, 1, 0, 0, 1};
    aufzKanalSkal = {0, 0, 0, 0, 0, 0};
    sigAufzAufl.fill(1.0);
    sigAufzOffset.fill(0.0);
    sigAufzSTime = 0.01;
    AufzTransfer t;
    t.modus = AUFZ_VORBEREITEN;
    if (AUFZ_LESEN(t) != 0)
        return;
    t.modus = AUFZ_RUHE;
    if (SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_MASKE) != 0 || SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_START) != 0)
        return;
    // As the window's timer does: a step after the other, given up after
    // a silence or past the rows a recording can have.
    for (int schritt = 0, still = 0; schritt < 2 * AUFZ_ZEILEN && still < 3; ++schritt) {
        const int r = AUFZ_LESEN(t);
        if (r != AUFZ_NICHTS && r != AUFZ_KEINE_ANTWORT)
            break;
        still = r == AUFZ_KEINE_ANTWORT ? still + 1 : 0;
    }
    SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_STOP_RESET);
}

} // namespace kartenstrom

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool bereit = [] {
        // The link's pauses as short as the layer takes them.
        SetDelayScale(1e-9);
        modellHaken.meldung = kartenstrom::meldung;
        return true;
    }();
    (void)bereit;
    FuzzedDataProvider f(data, size);
    kartenstrom::eingabe = &f;
    kartenstrom::geschrieben = 0;
    kartenstrom::antworten = 0;
    AUSGANGSLAGE();
    kartenstrom::karten.clear();
    kartenstrom::karten.push_back(std::make_unique<emu::ModelCard>(
        0, emu::cardSpec(f.PickValueInArray(kartenstrom::typen), f.ConsumeIntegralInRange<char>('0', ';'))));
    kartenstrom::link = std::make_unique<emu::Link>(kartenstrom::karten);
    SkriptPort port;
    port.karte = kartenstrom::antwort;
    const int schritte = f.ConsumeIntegralInRange(0, 15);
    if (KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 0) == KARTE_BEREIT)
        WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 0);
    onlineFlag[0] = '1';
    if (schritte & 1)
        WERTE_SENDEN(PARA_GRP_B_TO_MC, 1, 0);
    if (schritte & 2)
        kartenstrom::aufzeichnung();
    if (schritte & 4)
        QM4_STATUS_ABFRAGE(1);
    if (schritte & 8)
        WERTE_SENDEN(PARA_GRP_D_TO_MC, 1, 0);
    kartenstrom::eingabe = nullptr;
    kartenstrom::link.reset();
    return 0;
}
