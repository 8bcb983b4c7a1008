// The card side of the byte protocol: the state machine of the directly
// wired card, which in a network relays the frames to the card the PC
// selected (group B, node position) and answers for it.
//
// States as the PC drives them: idle; open (after MC_ON, after a frame's
// end byte, after a resynchronisation); a read command selected, inside a
// value (after 0xF1 and a byte code); a write frame (tokens ending in TAB:
// 0xF1, byte code, 0xF1, value, ..., 0xF2); the measured-value mode.
// 0xA8 breaks any of them, 0xA0 makes the link open again; 0xA0, 0xA2 and
// 0xA3 are answered everywhere but inside a written token or value, where
// they are data (and echoed as such when the token ends).
#pragma once

#include "emulator/Card.h"
#include "emulator/Fault.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace emu
{

inline constexpr int MC_ON = 0xA2;
inline constexpr int MC_OFF = 0xA3;
inline constexpr int RESYNC_BREAK = 0xA8;
inline constexpr int RESYNC_IDLE = 0xA0;
inline constexpr int RESYNC_REPLY = 0x11;
inline constexpr int VALUE_REQUEST = 0xF0;
inline constexpr int MARKER = 0xF1;
inline constexpr int FRAME_END = 0xF2;
inline constexpr int GROUP_B = 0xD1;
inline constexpr int INPUT_GROUP = 0xD9; // group K: the digital-input image
inline constexpr int BUS_INFO = 0xBB;    // its value 1 is the bus the descriptor lists are of

class Link
{
  public:
    // cards[0] is the directly wired card; the others sit behind it.
    explicit Link(std::vector<std::unique_ptr<Card>> &cards) : cards_(cards) {}

    // Takes one byte from the PC and appends the card's answers.
    void receive(int byte, std::vector<Answer> &answers);

    std::string_view stateName() const;
    // The network ID of the card the frames reach; -1 a node that is not there.
    int addressedNode() const;
    // Power-on: idle, the wired card addressed.
    void reset();

  private:
    enum class State { Idle, Open, Resync, ReadCommand, ReadCode, ReadValue, Write, Measure };

    Card *addressed() const;
    // The addressed card when it answers (not failed).
    Card *answering() const;
    bool isCommand(int byte) const;
    void selectCommand(int byte, std::vector<Answer> &answers);
    void framedByte(int byte, std::vector<Answer> &answers);
    void writeByte(int byte, std::vector<Answer> &answers);
    void writeToken(std::string token, std::vector<Answer> &answers);
    void answerValue(std::vector<Answer> &answers);
    void measuredRequest(int byte, std::vector<Answer> &answers);
    std::string readText(int code) const;
    // false: the card refused the value.
    bool storeValue(int code, std::string_view text);
    void selectNode(std::string_view text);

    Answer commandEcho(int byte, double delay = 0.0) const;
    Answer frameEcho(int byte, bool tab) const;
    Answer text(int byte, std::string body) const;

    std::vector<std::unique_ptr<Card>> &cards_;
    int addressed_ = 0; // index into cards_, -1 a node that is not there
    State state_ = State::Idle;
    int command_ = 0;
    int code_ = 0;
    // Write frame: position in the cycle marker, code, marker, value; the
    // token being received; the code of the last value (a repeated value).
    int position_ = 0;
    std::string token_;
    bool inToken_ = false;
    int lastCode_ = -1;
};

} // namespace emu
