// The check of a whole firmware file of about 1 MB before a download, and
// the card's identification read through the modem line against the same read on a direct
// line, both at 9600 baud on the paced emulator (counter wall_s per read).
#include "bench/Benchlauf.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Serhand.h"
#include "emulator/Emulator.h"
#include "parameter/Hexdatei.h"
#include "parameter/Parinfo.h"
#include "platform/Zeit.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <fmt/core.h>

namespace
{

// 16-byte data records above linear base 1 until the text holds about 1 MB.
std::string firmware()
{
    // The checksum is the two's complement of the byte sum: 02+00+00+04+00+01 is 07, hence F9.
    std::string t = ":020000040001F9\r\n";
    unsigned basis = 1, adresse = 0;
    while (t.size() < (1u << 20)) {
        // A data record has only four hex digits for its offset, so each 64 KiB (4096 records)
        // needs a new base record before the offset restarts at 0.
        if (adresse == 0x10000) {
            ++basis;
            adresse = 0;
            // Base 2 gives 2+4+0+2 = 8 and so F8. The outer mask turns 0x100 into 00 when the
            // sum's low byte is 0.
            const unsigned s = (0x100 - ((2 + 4 + (basis >> 8) + (basis & 0xFF)) & 0xFF)) & 0xFF;
            t += fmt::format(":02000004{:04X}{:02X}\r\n", basis, s);
        }
        // Length and both offset bytes count towards the checksum; the record type 00 adds
        // nothing.
        unsigned summe = 16 + (adresse >> 8) + (adresse & 0xFF);
        std::string daten;
        for (unsigned i = 0; i < 16; ++i) {
            // The product is taken before the mask. The first record holds 00, 07, 0E up to 69,
            // with the sum 16 + 840 = 0x358 and the checksum A8.
            const unsigned b = (adresse + i) * 7 & 0xFF;
            daten += fmt::format("{:02X}", b);
            summe += b;
        }
        t += fmt::format(":10{:04X}00{}{:02X}\r\n", adresse, daten, (0x100 - (summe & 0xFF)) & 0xFF);
        adresse += 16;
    }
    return t + ":00000001FF\r\n";
}

void BM_HexCheck1MB(benchmark::State &state)
{
    // Built once ahead of the loop, so that only the check is timed.
    const std::string text = firmware();
    for (auto _ : state) {
        const HexBefund b = HEX_TEXT_PRUEFEN(text);
        if (b.code != HEX_OK) {
            state.SkipWithError(fmt::format("check failed: {} line {}", b.code, b.zeile).c_str());
            return;
        }
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}

constexpr long BAUD = 9600;

// The card's identification group, framed as every group read.
int gruppeLesen()
{
    return WERTE_LESEN(VERSION_TO_PC, 4, ' ', 0);
}

// Both variants share the card, the port setup and the timed loop; they differ only in the
// dialling before it.
void lesen(benchmark::State &state, bool mitModem)
{
    emu::EmulatorSettings settings;
    settings.model = emu::cardSpec("QM4KK", ';');
    settings.cardBaud = BAUD;
    settings.pace = true;
    emu::Emulator karte(settings);
    karte.start();
    ::setenv("VEXO_COM1", karte.devicePath().c_str(), 1);
    comPort = 1;
    baudrate = BAUD;
    kommTimeout = 1.0;
    QM4_nummer = 0;
    onlineFlag[0] = '1';
    modemVerbindung = -1;
    OPEN_COM(1);
    if (mitModem) {
        karte.setModem(emu::ModemSettings{});
        modemPausenFaktor = 0.0;
        std::string reply;
        // The call must succeed and the reply must begin with CONNECT; rfind from position 0 tests
        // just the prefix.
        if (sendATBefehl("atdt123", reply, 0, 0, 0) != 0 || reply.rfind("CONNECT", 0) != 0) {
            state.SkipWithError("no line");
            return;
        }
        modemVerbindung = 1;
    }
    // Starts after the dialling, which therefore stays out of the figure.
    double wand = 0;
    for (auto _ : state) {
        const double start = Timer();
        if (gruppeLesen() != 0) {
            state.SkipWithError("read failed");
            break;
        }
        wand += Timer() - start;
    }
    // The sum is divided by the iterations: three reads of 0.5 s each show 0.5, not 1.5.
    state.counters["wall_s"] = benchmark::Counter(wand, benchmark::Counter::kAvgIterations);
    // The link state is global to the process, so it is put back for the next benchmark, also
    // after a failed read.
    modemVerbindung = -1;
    OPEN_COM(0);
}

void BM_GroupReadDirect9600(benchmark::State &state)
{
    lesen(state, false);
}
void BM_GroupReadModem9600(benchmark::State &state)
{
    lesen(state, true);
}

} // namespace

BENCHMARK(BM_HexCheck1MB)->Unit(benchmark::kMillisecond);
// Real time, because a read largely waits for the paced line and processor time would hide that.
BENCHMARK(BM_GroupReadDirect9600)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupReadModem9600)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BENCH_LAUF(argc, argv);
}
