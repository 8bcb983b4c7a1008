// One emulated axis-controller card: what it knows of the command bytes
// and its parameter image per axis. The generic card keeps every value as
// the text that travels on the wire, keyed by group (its read command) and
// byte code; a model of a real card generation derives from Card and
// overrides the virtual functions (layouts, identification, measured values).
#pragma once

#include "emulator/Descriptors.h"
#include "emulator/Drive.h"
#include "emulator/LiveData.h"
#include "emulator/Profiles.h"
#include "emulator/Recorder.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu
{

inline constexpr int TAB = 0x09;
inline constexpr int FIRST_CODE = 0x20; // byte code of a frame's first value
inline constexpr int MAX_POSITIONS = 34;

// What a command byte opens on the card (the link bytes 0xA0, 0xA2, 0xA3
// and 0xA8 are handled by the link itself).
enum class CommandKind {
    Unknown, // not echoed
    Action,  // echoed and carried out (EEPROM, travel, download mode)
    Read,    // a read frame follows
    Write,   // a write frame follows
    Measure, // measured-value requests and block requests follow
};

// A decimal integer text, blanks around it allowed.
bool parseInt(std::string_view text, int &value);

// The command kinds of the protocol.
CommandKind protocolCommandKind(int command);

// The group a command addresses: a write command maps to its read
// command, so that both reach the same values (0xC3 and 0xD3 are group D).
int groupKey(int command);

struct ValueGroup {
    int count = MAX_POSITIONS;        // positions 1..count exist
    std::map<int, std::string> texts; // byte code -> value text
    bool operator==(const ValueGroup &) const = default;
};

using AxisImage = std::map<int, ValueGroup>; // group key -> values

class Card
{
  public:
    explicit Card(int netzId);
    virtual ~Card() = default;

    int netzId;
    int achse = 0;              // the axis the frames address
    int nodeCode = 0x20;        // group B position that selects the node (answered by the wired card)
    int axisCode = 0x21;        // group B position that selects the axis
    std::string fillText = "0"; // answer for a position without a stored text
    std::array<AxisImage, 2> image;
    std::map<int, std::vector<std::string>> blocks; // block request byte -> its texts
    std::map<int, double> actionTime;               // seconds an action takes before its echo
    int networkStatus = 0;                          // status words that close each recording row
    int cardStatus = 0;
    bool answering = true; // a failed card of a network: nothing relayed to it is answered
    Recording recording;
    Recorder recorder;      // fills `recording` once the PC starts it
    ProfileMemory profiles; // group P reaches these, not the image
    ProfileDrive drive;     // the axes that run them (off unless enabled)
    DescriptorLists descriptors; // 0xBE and 0x90..0x94 reach these, not the image
    // The image as the last store to EEPROM left it (none before the
    // first); a load from EEPROM puts it back.
    std::optional<std::array<AxisImage, 2>> eeprom;
    int eepromStores = 0;
    int eepromLoads = 0;
    // Diagnosis codes still to report: each request of diagnosis slot 1
    // takes the next; with none left the card answers -1.
    std::deque<int> diagnosis;
    // Set once codes were given: then an empty queue answers -1 (no more
    // messages); before, the slot answers its stored value.
    bool diagnosisGiven = false;

    virtual CommandKind commandKind(int command) const;
    // The text of a value; nullopt when the card has no such position.
    virtual std::optional<std::string> readValue(int axis, int command, int code) const;
    // Stores a written value; false when the card has no such position.
    virtual bool writeValue(int axis, int command, int code, std::string_view text);
    // Whether the card takes a written value at all; a refused value is
    // neither stored nor echoed (the card answers "?").
    virtual bool admits(int axis, int command, int code, std::string_view text)
    {
        (void)axis, (void)command, (void)code, (void)text;
        return true;
    }
    // Measured-value mode: whether the byte asks for a data block rather than one value.
    virtual bool isBlockRequest(int byte) const;
    virtual std::vector<std::string> blockTexts(int axis, int byte);
    virtual double actionSeconds(int command) const;
    // The EEPROM store and load; other actions have no effect on the image.
    virtual void runAction(int axis, int command);
    // The PC chose the node the frames reach (the wired card is told).
    virtual void nodeSelected() {}
    // Brings every drive of the axes up to now, before one of them starts
    // or the position is reported.
    virtual void catchUp() {}

    // Image access for set-up and tests.
    void set(int axis, int command, int code, std::string text);
    std::optional<std::string> stored(int axis, int command, int code) const;
    void setCount(int axis, int command, int count);
    bool hasPosition(int axis, int command, int code) const;
};

} // namespace emu
