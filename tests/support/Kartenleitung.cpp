// The emulated card wired to the link, and what the tests ask of it.
#include "tests/support/Kartenleitung.h"

#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/LinkFixture.h"

#include <algorithm>

#include <fmt/core.h>

namespace
{
emu::EmulatorSettings modellEinstellungen(emu::CardSpec spec)
{
    emu::EmulatorSettings s = EmulatorPort::unpaced();
    s.model = std::move(spec);
    return s;
}
} // namespace

Kartenleitung::Kartenleitung(emu::CardSpec spec) : link(modellEinstellungen(std::move(spec))) {}

Kartenleitung::Kartenleitung(emu::EmulatorSettings settings) : link(std::move(settings)) {}

void Kartenleitung::SetUp()
{
    AUSGANGSLAGE();
    // The order matters: LINK_AUSGANGSLAGE empties every hwKonfig entry and resets the on-line
    // flags, so the slot can be filled from the card's spec only afterwards. If the port does not
    // open, the assertion ends SetUp here.
    ASSERT_EQ(LINK_AUSGANGSLAGE(link, timeout), 0);
    alsIdentifiziert(karte().spec());
}

void Kartenleitung::TearDown()
{
    OPEN_COM(0);
    AUSGANGSLAGE();
}

void Kartenleitung::karteTauschen(const emu::CardSpec &spec)
{
    // The new card takes over the network ID of the one it replaces, so it is reached under the
    // same node. Slot 0 is then filled again, or the program would go on with the old card's type
    // and version.
    link.emu.setCard(std::make_unique<emu::ModelCard>(karte().netzId, spec));
    alsIdentifiziert(spec);
}

emu::ModelCard &Kartenleitung::karte(int node)
{
    emu::ModelCard *m = nullptr;
    // The pointer leaves the callback, so the caller works on the card outside withCard; aufKarte
    // and aufKarteSetzen do their work inside it instead.
    link.emu.withCard(node, [&](emu::Card &c) { m = dynamic_cast<emu::ModelCard *>(&c); });
    EXPECT_NE(m, nullptr) << "no model card " << node;
    return *m;
}

std::optional<std::string> Kartenleitung::aufKarte(int axis, int command, int code, int set, int node)
{
    // Stays empty if the node's card is not a ModelCard, so a test sees "no value" rather than an
    // empty text.
    std::optional<std::string> t;
    link.emu.withCard(node, [&](emu::Card &c) {
        if (auto *m = dynamic_cast<emu::ModelCard *>(&c))
            t = m->storedIn(axis, command, code, set);
    });
    return t;
}

void Kartenleitung::aufKarteSetzen(int axis, int command, int code, std::string text, int set, int node)
{
    link.emu.withCard(node, [&](emu::Card &c) {
        if (auto *m = dynamic_cast<emu::ModelCard *>(&c))
            m->setIn(axis, command, code, set, std::move(text));
    });
}

void Kartenleitung::achse(int a)
{
    // The program's two axis numbers and the card's own axis have to agree. The card's is set in
    // the emulator itself, not by a command through the link.
    nrAktiveAchse = a;
    nrAktA = NR_NETZ_ACHSE(QM4_nummer, a, 0);
    link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { c.achse = a; });
}

std::string Kartenleitung::befehle(int von, int bis) const
{
    std::string s;
    for (char c : fromPc()) {
        // Where char is signed, 0xC0 would be negative and miss the range without this cast. With
        // 0xC0 to 0xCF, the bytes A2 C0 05 C2 give "C0 C2".
        const int b = static_cast<unsigned char>(c);
        if (b >= von && b <= bis)
            s += fmt::format("{}{:02X}", s.empty() ? "" : " ", b);
    }
    return s;
}

int Kartenleitung::received(int byte) const
{
    const std::string in = fromPc();
    // The cast to char gives byte the same sign as the characters compared, so values above 0x7F
    // are found too.
    return static_cast<int>(std::count(in.begin(), in.end(), static_cast<char>(byte)));
}
