/*
 * Answers the PC byte by byte: receive() picks the handler from the current state, and the
 * handlers append their answers in the order they arise. Read frames are handled in framedByte();
 * written tokens are gathered in writeByte() and interpreted in writeToken(). cards_[0] must
 * exist, because it defines the command kinds and the node code for the whole link, while values
 * are read from and stored in the addressed card. command_ and code_ carry the selection from one
 * byte to the next, so selectCommand() has to run before values are read or stored.
 */
#include "emulator/Link.h"

#include <array>

namespace emu
{

namespace
{

// Write frame positions: marker, byte code, marker, value.
constexpr int POS_MARKER = 0;
constexpr int POS_CODE = 1;
constexpr int POS_VALUE_MARKER = 2;
constexpr int POS_VALUE = 3;

constexpr std::size_t MAX_TOKEN = 255;
// The answer to a value the card refuses.
constexpr std::string_view REFUSED = "?";

bool isCode(int byte)
{
    return byte >= FIRST_CODE && byte < 0x80;
}

bool isSingle(const std::string &token, int byte)
{
    return token.size() == 1 && static_cast<unsigned char>(token[0]) == byte;
}

} // namespace

void Link::reset()
{
    state_ = State::Idle;
    addressed_ = 0;
    token_.clear();
    inToken_ = false;
    position_ = 0;
    lastCode_ = -1;
}

Card *Link::addressed() const
{
    return addressed_ >= 0 ? cards_[addressed_].get() : nullptr;
}

Card *Link::answering() const
{
    Card *c = addressed();
    return c && c->answering ? c : nullptr;
}

int Link::addressedNode() const
{
    const Card *c = addressed();
    return c ? c->netzId : -1;
}

std::string_view Link::stateName() const
{
    constexpr std::array<std::string_view, 8> names = {"idle",      "open",       "resync", "read",
                                                       "read-code", "read-value", "write",  "measure"};
    return names[static_cast<int>(state_)];
}

bool Link::isCommand(int byte) const
{
    return cards_[0]->commandKind(byte) != CommandKind::Unknown;
}

void Link::receive(int byte, std::vector<Answer> &answers)
{
    if (byte == RESYNC_BREAK) { // breaks any frame, even a token half received; no echo
        state_ = State::Resync;
        token_.clear();
        inToken_ = false;
        return;
    }
    // Inside a written token and at a value's place every byte is data.
    if (state_ == State::Write && (inToken_ || position_ == POS_VALUE)) {
        writeByte(byte, answers);
        return;
    }
    if (byte == RESYNC_IDLE || byte == MC_ON) {
        state_ = State::Open;
        answers.push_back(commandEcho(byte));
        return;
    }
    if (byte == MC_OFF) {
        state_ = State::Idle;
        answers.push_back(commandEcho(byte));
        return;
    }
    if (state_ == State::Idle || state_ == State::Resync)
        return; // waits for MC_ON or the end of the resynchronisation
    // Tested before the write tokens, so a command byte between two tokens abandons the write
    // frame, except at the value's place, which was dealt with above.
    if (isCommand(byte))
        selectCommand(byte, answers);
    else if (state_ == State::Write)
        writeByte(byte, answers);
    else
        framedByte(byte, answers);
}

void Link::selectCommand(int byte, std::vector<Answer> &answers)
{
    command_ = byte;
    switch (cards_[0]->commandKind(byte)) {
    case CommandKind::Action: {
        // A missing or failed card runs nothing, yet the command is still echoed, with no delay.
        Card *c = answering();
        double seconds = c ? c->actionSeconds(byte) : 0.0;
        if (c)
            c->runAction(c->achse, byte);
        state_ = State::Open;
        answers.push_back(commandEcho(byte, seconds));
        return;
    }
    case CommandKind::Read:
        if (Card *c = addressed(); c && DescriptorLists::handles(byte)) {
            int bus = 0;
            // The descriptor lists are begun for a certain bus, so it is looked up in the card's
            // own values first; a card without that value counts as bus 0.
            parseInt(c->readValue(c->achse, BUS_INFO, FIRST_CODE).value_or("0"), bus);
            c->descriptors.frameBegun(byte, bus, c->achse);
        }
        state_ = State::ReadCommand;
        break;
    case CommandKind::Write:
        if (Card *c = addressed(); c && groupKey(byte) == PROFILE_GROUP)
            c->profiles.frameBegun();
        state_ = State::Write;
        position_ = POS_MARKER;
        token_.clear();
        inToken_ = false;
        // Forgets the value of an earlier frame, so that a token before the first marker is not
        // stored under its code.
        lastCode_ = -1;
        break;
    case CommandKind::Measure:
        state_ = State::Measure;
        break;
    case CommandKind::Unknown:
        return;
    }
    answers.push_back(commandEcho(byte));
}

// Single bytes of the open link, the read frames and the measured-value mode.
void Link::framedByte(int byte, std::vector<Answer> &answers)
{
    if (byte == FRAME_END) {
        state_ = State::Open;
        answers.push_back(frameEcho(byte, false));
        return;
    }
    // Only after a marker and a byte code is there a value to give; in the other states that get
    // here the request is answered with RESYNC_REPLY.
    if (byte == VALUE_REQUEST) {
        if (state_ == State::ReadValue)
            answerValue(answers); // a repeated request gets the same answer
        else
            answers.push_back(Answer{AnswerKind::FrameEcho, byte, command_, std::string(1, RESYNC_REPLY)});
        return;
    }
    if (state_ == State::Measure) {
        if (isCode(byte))
            measuredRequest(byte, answers);
        return;
    }
    // A marker is accepted at any point of the read frame, a byte code only after the first
    // marker. Thus 0xF1, code, 0xF0 yields echo, echo, value text, and the next code may follow
    // with or without another marker; a byte that fits nowhere gets no answer.
    bool inReadFrame =
        state_ == State::ReadCommand || state_ == State::ReadCode || state_ == State::ReadValue;
    if (inReadFrame && byte == MARKER) {
        state_ = State::ReadCode;
        answers.push_back(frameEcho(byte, false));
    } else if ((state_ == State::ReadCode || state_ == State::ReadValue) && isCode(byte)) {
        code_ = byte;
        state_ = State::ReadValue;
        answers.push_back(frameEcho(byte, false));
    }
}

void Link::writeByte(int byte, std::vector<Answer> &answers)
{
    if (byte != TAB) {
        inToken_ = true;
        // Bytes past MAX_TOKEN are dropped but still consumed, so the token ends at its TAB and
        // not in the middle of a long value.
        if (token_.size() < MAX_TOKEN)
            token_.push_back(static_cast<char>(byte));
        return;
    }
    std::string token = std::move(token_);
    token_.clear();
    inToken_ = false;
    writeToken(std::move(token), answers);
}

// A token is taken by its position in the frame, since a one-character
// value can equal a byte code. A token repeated by the PC (its echo got
// lost) is answered again without moving on.
void Link::writeToken(std::string token, std::vector<Answer> &answers)
{
    // Comes before the position is looked at, so a lone 0xF2 ends the frame anywhere, even at the
    // value's place.
    if (isSingle(token, FRAME_END)) {
        if (Card *c = addressed(); c && groupKey(command_) == PROFILE_GROUP) {
            c->profiles.frameEnded();
            // takeTravel() is called even while the drive is disabled; the travel is then taken
            // and not driven.
            if (auto travel = c->profiles.takeTravel(); travel && c->drive.enabled) {
                c->catchUp();
                c->drive.command(*travel, c->profiles, c->achse);
            }
        }
        state_ = State::Open;
        answers.push_back(frameEcho(FRAME_END, true));
        return;
    }
    bool marker = isSingle(token, MARKER);
    bool code = token.size() == 1 && isCode(static_cast<unsigned char>(token[0]));
    switch (position_) {
    case POS_MARKER:
        if (marker) {
            position_ = POS_CODE;
            answers.push_back(frameEcho(MARKER, true));
        } else if (lastCode_ >= 0 && !token.empty()) { // the last value again
            // The repeat is stored again and not only echoed, under the code of the last value;
            // position_ stays, so a marker can still start the next value.
            const bool taken = storeValue(lastCode_, token);
            answers.push_back(text(lastCode_, taken ? std::move(token) : std::string(REFUSED)));
        }
        return;
    case POS_CODE:
    case POS_VALUE_MARKER:
        if (marker) {
            // At POS_CODE the marker is a repeat and changes nothing; at POS_VALUE_MARKER it opens
            // the value. A code is taken at both positions, so one sent again, or another one,
            // replaces code_.
            if (position_ == POS_VALUE_MARKER)
                position_ = POS_VALUE;
            answers.push_back(frameEcho(MARKER, true));
        } else if (code) {
            code_ = static_cast<unsigned char>(token[0]);
            position_ = POS_VALUE_MARKER;
            answers.push_back(frameEcho(code_, true));
        }
        return;
    case POS_VALUE:
        // A lone marker here is taken for a repeat, so a value of just that byte cannot be
        // written.
        if (marker) {
            answers.push_back(frameEcho(MARKER, true));
            return;
        }
        const bool taken = storeValue(code_, token);
        lastCode_ = code_;
        position_ = POS_MARKER;
        answers.push_back(text(code_, taken ? std::move(token) : std::string(REFUSED)));
        return;
    }
}

void Link::answerValue(std::vector<Answer> &answers)
{
    if (answering()) // a node that is not there, or failed, does not answer
        answers.push_back(text(code_, readText(code_)));
}

void Link::measuredRequest(int byte, std::vector<Answer> &answers)
{
    Card *c = answering();
    if (!c)
        return;
    if (c->isBlockRequest(byte)) {
        for (std::string &t : c->blockTexts(c->achse, byte))
            answers.push_back(text(byte, std::move(t)));
        return;
    }
    // Each request uses up one entry: a queue of 12 and 7 answers "12", "7" and then, with
    // diagnosisGiven, "-1". With an empty queue and no diagnosisGiven the request falls through to
    // the stored values.
    if (command_ == DIAGNOSIS_COMMAND && byte == measuredByte(1) && (!c->diagnosis.empty() || c->diagnosisGiven)) {
        int code = -1;
        if (!c->diagnosis.empty()) {
            code = c->diagnosis.front();
            c->diagnosis.pop_front();
        }
        answers.push_back(text(byte, std::to_string(code)));
        return;
    }
    if (command_ == MEASURE_COMMAND) {
        c->catchUp();
        if (auto t = c->drive.measured(c->achse, byte)) {
            answers.push_back(text(byte, std::move(*t)));
            return;
        }
    }
    std::string t = c->readValue(c->achse, command_, byte).value_or(c->fillText);
    if (command_ == MEASURE_COMMAND && byte == measuredByte(10))
        t = c->drive.outputs(c->achse, std::move(t));
    answers.push_back(text(byte, std::move(t)));
}

// Group B carries the addressing: the node the master relays to and the
// axis on the addressed card.
std::string Link::readText(int code) const
{
    // Not checked for null: answerValue() calls this only when a card is answering.
    const Card *c = addressed();
    if (groupKey(command_) == GROUP_B) {
        if (code == cards_[0]->nodeCode)
            return std::to_string(c->netzId);
        if (code == c->axisCode)
            return std::to_string(c->achse);
    }
    if (groupKey(command_) == PROFILE_GROUP)
        return c->profiles.read(code).value_or(c->fillText);
    if (DescriptorLists::handles(command_))
        return c->descriptors.read(code).value_or(c->fillText);
    return c->readValue(c->achse, command_, code).value_or(c->fillText);
}

bool Link::storeValue(int code, std::string_view value)
{
    bool groupB = groupKey(command_) == GROUP_B;
    // Comes before the check for an answering card; otherwise, once a node that is not there was
    // selected, no other could be chosen.
    if (groupB && code == cards_[0]->nodeCode) {
        selectNode(value);
        return true;
    }
    Card *c = answering();
    // Counts as taken, so a write to a missing or failed card is echoed like any other though
    // nothing is stored, whereas a value request to it gets no answer.
    if (!c)
        return true;
    if (groupB && code == c->axisCode) {
        int axis = 0;
        // Any other axis number is ignored and the old axis kept, but the value is still echoed.
        if (parseInt(value, axis) && (axis == 0 || axis == 1))
            c->achse = axis;
        return true;
    }
    if (groupKey(command_) == PROFILE_GROUP) {
        c->profiles.written(code, value);
        return true;
    }
    if (!c->admits(c->achse, command_, code, value))
        return false;
    c->writeValue(c->achse, command_, code, value);
    if (groupKey(command_) == INPUT_GROUP && code == FIRST_CODE && c->drive.enabled)
        c->drive.inputs(value, c->profiles, c->achse);
    return true;
}

// -1 addresses the directly wired card itself.
void Link::selectNode(std::string_view value)
{
    int node = 0;
    if (!parseInt(value, node))
        return;
    cards_[0]->nodeSelected();
    if (node == -1) {
        addressed_ = 0;
        return;
    }
    // The node counts as absent until a card matches; if two cards share a network ID, the last
    // one wins.
    addressed_ = -1;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i]->netzId == node)
            addressed_ = static_cast<int>(i);
}

Answer Link::commandEcho(int byte, double delay) const
{
    return Answer{AnswerKind::CommandEcho, byte, byte, std::string(1, static_cast<char>(byte)), false, delay};
}

Answer Link::frameEcho(int byte, bool tab) const
{
    return Answer{AnswerKind::FrameEcho, byte, command_, std::string(1, static_cast<char>(byte)), tab};
}

Answer Link::text(int byte, std::string body) const
{
    return Answer{AnswerKind::Text, byte, command_, std::move(body), true};
}

} // namespace emu
