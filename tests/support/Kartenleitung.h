// A card of a real generation on the emulator, port 1 open on it through
// the link layer, and slot 0 set up as the identification would leave it
// for that card; no windows (a message goes to the trace). Unpaced: the
// tests are about bytes. KartenStrecke is the same with the window harness.
#pragma once

#include "tests/support/EmulatorPort.h"
#include "tests/support/Kartenidentitaet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

class Kartenleitung : public ::testing::Test
{
  protected:
    static constexpr double timeout = 0.3;

    explicit Kartenleitung(emu::CardSpec spec = emu::cardSpec("QM4KK", ';'));
    // A network of such cards: settings with model and netzIds.
    explicit Kartenleitung(emu::EmulatorSettings settings);
    void SetUp() override;
    void TearDown() override;

    // Puts another card in place of the wired one and sets slot 0 up for it.
    void karteTauschen(const emu::CardSpec &spec);
    static void alsIdentifiziert(const emu::CardSpec &spec, int slot = 0) { ALS_IDENTIFIZIERT(spec, slot); }
    static void kartenFaktoren() { KARTEN_FAKTOREN(); }
    // The model card with that network ID (WIRED: the wired card).
    emu::ModelCard &karte(int node = emu::Emulator::WIRED);
    // A stored text of the card (under the emulator's lock).
    std::optional<std::string> aufKarte(int axis, int command, int code, int set = 0,
                                        int node = emu::Emulator::WIRED);
    void aufKarteSetzen(int axis, int command, int code, std::string text, int set = 0,
                        int node = emu::Emulator::WIRED);
    // The axis to address: sets nrAktiveAchse, nrAktA and the card's axis.
    void achse(int a);

    // The bytes the card received; the command bytes of write (0xC0..0xCF)
    // or read (0xD0..0xDF) frames among them, as "C0 C2 ...".
    std::string fromPc() const { return link.emu.fromPc(); }
    std::string befehle(int von, int bis) const;
    int received(int byte) const;

    EmulatorPort link;
};
