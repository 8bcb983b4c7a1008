// Any byte stream from the PC into the card's side of the protocol: the
// frame parser of a directly wired card (or of a master with nodes behind
// it) of any type and level must answer it without failing, and every
// answer it gives is a well-formed one.
#include "emulator/Link.h"
#include "emulator/ModelCard.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr std::array<const char *, 8> typen = {"QM430", "QM4KG", "QM4RR", "QM4KK",
                                               "QM4KL", "QM4KN", "QM4KE", "QM4KA"};

void pruefen(const emu::Answer &a)
{
    // A text answer ends in TAB, the echoes are one byte.
    if (a.kind != emu::AnswerKind::Text && a.body.size() != 1)
        std::abort();
    if (a.kind == emu::AnswerKind::Text && !a.tab)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider f(data, size);
    const std::string typ = f.PickValueInArray(typen);
    const char stufe = f.ConsumeIntegralInRange<char>('0', ';');
    std::vector<std::unique_ptr<emu::Card>> karten;
    const bool netz = f.ConsumeBool();
    for (int id : {0, 3, 7}) {
        emu::CardSpec s = emu::cardSpec(typ, stufe);
        if (netz)
            s = emu::networkCard(std::move(s), karten.empty());
        karten.push_back(std::make_unique<emu::ModelCard>(id, std::move(s)));
        if (!netz)
            break;
    }
    emu::Link link(karten);
    std::vector<emu::Answer> antworten;
    for (std::uint8_t b : f.ConsumeRemainingBytes<std::uint8_t>()) {
        antworten.clear();
        link.receive(b, antworten);
        for (const emu::Answer &a : antworten)
            pruefen(a);
        (void)link.stateName();
        (void)link.addressedNode();
    }
    return 0;
}
