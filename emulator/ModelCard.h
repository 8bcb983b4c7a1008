// A card of a real generation and variant: its groups have the positions
// that its protocol level and card type give them, the sets behind a
// selector (group D load-pressure sets, E controller sets, Q pressure
// controller sets, O recording channels, the fieldbus of BB) are chosen by
// writing the selector position, card-wide values are kept once for both
// axes, and the identification texts, the scale constants and the card
// information answer as the firmware does.
//
//   auto card = std::make_unique<emu::ModelCard>(0, emu::cardSpec("QM4KK", ';'));
//   emulator.setCard(std::move(card));
#pragma once

#include "emulator/Card.h"
#include "emulator/Handfahrt.h"
#include "emulator/Modes.h"
#include "emulator/Testfahrt.h"

#include <array>
#include <string>
#include <string_view>

namespace emu
{

// What the firmware of a card reports and is.
struct CardSpec {
    std::string typeCode = "QM4KK";
    char level = ';';    // protocol generation '0'..';' (newest)
    std::string version; // software version text; "" the release of the level
    std::string firmware = "2.10";
    std::string hwConfig = "010100111A20XXXX"; // character 10: axes, 11: flash, 12: network role
    std::string flashStatus = "success";
    std::string networkConfig = "00000000000000000";
    bool networkHardware = false;  // the type is reported with a leading '@'
    bool networkIdInvalid = false; // the type is reported as "netzID_nv"
};

// The hardware configuration cardSpec gives the card with 26 inputs.
inline constexpr std::string_view LARGE_IO_HW_CONFIG = "010111111A20XXXX";

// Whether code is one of the card family's type codes.
bool isCardType(std::string_view code);
// The identity of a card of that type and level, with its release version.
CardSpec cardSpec(std::string typeCode, char level);
// That identity as a card of a network has it: the master reports its network
// hardware and role '2' (character 12 of the configuration), a node role '1'.
CardSpec networkCard(CardSpec spec, bool master);
// The release version text of a level ("V1.8" ...), with the build
// suffix for the card types that report one.
std::string releaseVersion(const std::string &typeCode, char level);

class ModelCard : public Card
{
  public:
    ModelCard(int netzId, CardSpec spec);

    const CardSpec &spec() const { return spec_; }

    std::optional<std::string> readValue(int axis, int command, int code) const override;
    bool writeValue(int axis, int command, int code, std::string_view text) override;
    // Refuses what the operating-mode table does not allow from the card's mode.
    bool admits(int axis, int command, int code, std::string_view text) override;
    const ModeState &modes() const { return modes_; }
    // Where an axis moved by hand or in open loop is (raw units).
    double handPosition(int axis) const;
    // GOTO_POS1 and GOTO_POS2 start the test travel; the EEPROM as the card's.
    void runAction(int axis, int command) override;
    // Where the test travel has an axis (raw units), whether it still moves,
    // and how many position commands it took.
    double testPosition(int axis) const;
    bool testMoving(int axis) const;
    int testCommands() const { return travel_.commands(); }
    double &testTimeScale() { return travel_.timeScale; }
    // A master reports its network hardware only until the PC chose a node.
    void nodeSelected() override { nodeChosen_ = true; }
    void catchUp() override;

    // Positions of a group (any of its commands) at the card's level; 0 none.
    int positions(int command) const;
    // The stored text of a position in set (or channel, or bus) `set` of a
    // group with a selector; any other position ignores set.
    std::optional<std::string> storedIn(int axis, int command, int code, int set) const;
    void setIn(int axis, int command, int code, int set, std::string text);
    // The set a selector currently chooses on an axis.
    int selected(int axis, int command) const;
    // Positions asked for (reads: they were answered with the fill text)
    // or written (echoed, not stored) that the card does not have.
    int strayReads() const { return strayReads_; }
    int strayPositions() const { return strayReads_ + strayWrites_; }

  private:
    struct Place {
        int axis;
        int key;
        int code;
    };
    bool writeImage(int axis, int command, int code, std::string_view text);
    std::optional<Place> place(int axis, int command, int code, int set) const;
    int selectorCode(int group) const;
    int selectorRange(int group) const;
    bool selectedRange(int group, int code) const;
    bool cardWide(int group, int code) const;
    std::string special(int group, int code, const std::string &text) const;
    void fillImage();

    bool anyPreset(int code, int value) const;
    HandDrive::Inputs handInputs() const;
    std::optional<std::string> testMeasured(int axis, int code) const;
    void look() const;

    CardSpec spec_;
    ModeState modes_;
    mutable HandDrive hand_;
    mutable TestTravel travel_;
    std::array<std::array<int, 0x100>, 2> selection_{}; // [axis][group] set chosen
    mutable int strayReads_ = 0;
    int strayWrites_ = 0;
    bool nodeChosen_ = false;
};

} // namespace emu
