/*
 * Gathers the texts of one write frame between frameBegun and frameEnded, and only at its end acts
 * on the processing code. The code then edits the profiles, leaves a travel command for
 * takeTravel, or prepares answer_, from which read serves single positions. Sends and reads span
 * several frames: writing_ remembers the profile being filled, reading_ and readIndex_ the
 * sequence last asked for. Since answer_ is a copy, a later edit shows only after a new request.
 */
#include "emulator/Profiles.h"

#include "emulator/Card.h"
#include "emulator/Drive.h"

namespace emu
{

namespace
{

constexpr int CODE_AXIS = 0x20;
constexpr int CODE_PROFILE = 0x21;
constexpr int CODE_SEQUENCE = 0x22;
constexpr int CODE_FLAG = 0x23;
constexpr int CODE_VALUES = 0x24; // positions 5..10
constexpr int POSITIONS = 10;

constexpr int EDIT_DELETE = 0;
constexpr int EDIT_INSERT = 1;
constexpr int EDIT_CHANGE = 2;
constexpr int TRAVEL_DIRECT = 7;
constexpr int TRAVEL_RUN = 8;
constexpr int TRAVEL_HOME = 10;
constexpr int SEND_BEGIN = -1;
constexpr int SEND_FIRST = 3;
constexpr int SEND_NEXT = 4;
constexpr int ASK_FIRST = 5;
constexpr int ASK_NEXT = 6;
constexpr int ASK_DIRECTORY = 9;
constexpr const char *END_MARK = "2";

// Byte codes 0x20..0x29 become indexes 0..9, so the flag at 0x23 is answer_[3]. Callers must pass
// a code of the group.
std::size_t at(int code)
{
    return static_cast<std::size_t>(code - CODE_AXIS);
}

bool validProfile(int p)
{
    return p >= 0 && p < PROFILE_COUNT;
}

} // namespace

void ProfileMemory::frameBegun()
{
    frame_.clear();
}

void ProfileMemory::written(int code, std::string_view text)
{
    if (code >= CODE_AXIS && code < CODE_AXIS + POSITIONS)
        frame_[code] = std::string(text);
}

// A missing text and one that is no number look the same to the callers, which then choose their
// own fallback.
std::optional<int> ProfileMemory::frameInt(int code) const
{
    auto it = frame_.find(code);
    int v = 0;
    if (it == frame_.end() || !parseInt(it->second, v))
        return std::nullopt;
    return v;
}

void ProfileMemory::frameEnded()
{
    const std::optional<int> flag = frameInt(CODE_FLAG);
    if (!flag)
        return;
    // Counted before the code is judged, so unknown codes and edits that change nothing count too.
    ++requests_[*flag];
    switch (*flag) {
    case SEND_BEGIN:
        for (Profile &p : profiles)
            p.clear();
        // Without a profile to fill, a SEND_NEXT that comes before any SEND_FIRST is dropped by
        // takeSequence.
        writing_ = -1;
        break;
    case SEND_FIRST:
    case EDIT_DELETE:
    case EDIT_INSERT:
    case EDIT_CHANGE:
        edit(*flag);
        break;
    case TRAVEL_DIRECT:
    case TRAVEL_RUN:
    case TRAVEL_HOME:
        // A new travel command replaces one not yet taken. Profile and sequence missing from the
        // frame keep their values from the previous travel, while a missing target becomes "0".
        travelFlag_ = *flag;
        travelProfile_ = frameInt(CODE_PROFILE).value_or(travelProfile_);
        travelSequence_ = frameInt(CODE_SEQUENCE).value_or(travelSequence_);
        travelTarget_ = frame_.count(CODE_VALUES) ? frame_.at(CODE_VALUES) : "0";
        break;
    case SEND_NEXT:
        // Appends to the profile named by the latest edit frame, since this frame's own profile
        // position is not looked at.
        takeSequence(writing_);
        break;
    case ASK_DIRECTORY:
        answerDirectory();
        break;
    case ASK_FIRST:
        reading_ = frameInt(CODE_PROFILE).value_or(reading_);
        readIndex_ = 0;
        answerSequence();
        break;
    case ASK_NEXT:
        ++readIndex_;
        answerSequence();
        break;
    default:
        break;
    }
    frame_.clear();
}

// The edits of one sequence by its profile and index.
void ProfileMemory::edit(int flag)
{
    writing_ = frameInt(CODE_PROFILE).value_or(-1);
    if (!validProfile(writing_))
        return;
    Profile &p = profiles[writing_];
    const int index = frameInt(CODE_SEQUENCE).value_or(0);
    // An index equal to the size is allowed: it is where SEND_FIRST and EDIT_INSERT append. Delete
    // and change find no sequence there and do nothing.
    if (index < 0 || index > static_cast<int>(p.size()))
        return;
    const auto at = p.begin() + index;
    switch (flag) {
    case SEND_FIRST:
        // With five sequences and index 2, the first two stay and the new one becomes the third;
        // SEND_NEXT goes on from there.
        p.erase(at, p.end());
        takeSequence(writing_);
        break;
    case EDIT_DELETE:
        if (at != p.end())
            p.erase(at);
        break;
    case EDIT_INSERT:
        // An inserted sequence has no earlier texts to keep, so positions the frame lacks become
        // "0"; a change passes the old sequence instead.
        p.insert(at, frameSequence({"0", "0", "0", "0", "0", "0"}));
        break;
    case EDIT_CHANGE:
        if (at != p.end())
            *at = frameSequence(*at);
        break;
    default:
        break;
    }
}

// Positions 5..10 of the frame; a position the frame did not carry keeps its text.
ProfileSequence ProfileMemory::frameSequence(const ProfileSequence &keep) const
{
    ProfileSequence s = keep;
    for (int i = 0; i < 6; ++i)
        if (auto it = frame_.find(CODE_VALUES + i); it != frame_.end())
            s[static_cast<std::size_t>(i)] = it->second;
    return s;
}

std::optional<TravelRequest> ProfileMemory::takeTravel()
{
    if (!travelFlag_)
        return std::nullopt;
    TravelRequest r{*travelFlag_, travelProfile_, travelSequence_, travelTarget_};
    // Cleared once handed out, so that one frame causes one travel.
    travelFlag_.reset();
    return r;
}

void ProfileMemory::takeSequence(int profile)
{
    if (!validProfile(profile))
        return;
    ProfileSequence s;
    for (int i = 0; i < 6; ++i) {
        auto it = frame_.find(CODE_VALUES + i);
        s[static_cast<std::size_t>(i)] = it == frame_.end() ? "0" : it->second;
    }
    profiles[profile].push_back(std::move(s));
}

void ProfileMemory::answerDirectory()
{
    // Wipes the previous answer first; otherwise an old end mark or old values would show through
    // in the positions not set below.
    answer_.fill("0");
    answer_[at(CODE_PROFILE)] = std::to_string(reportedMask.value_or(mask()));
    answer_[at(CODE_SEQUENCE)] = std::to_string(reportedTotal.value_or(total()));
    answer_[at(CODE_FLAG)] = std::to_string(ASK_DIRECTORY);
}

void ProfileMemory::answerSequence()
{
    answer_.fill("0");
    answer_[at(CODE_PROFILE)] = std::to_string(misnumbered ? reading_ + 1 : reading_);
    answer_[at(CODE_SEQUENCE)] = std::to_string(readIndex_);
    answer_[at(CODE_FLAG)] = std::to_string(readIndex_ == 0 ? ASK_FIRST : ASK_NEXT);
    // The profile check must come first, as reading_ is taken from the frame unchecked and indexes
    // the array. For a profile of two sequences, indexes 0 and 1 are answered and index 2 gets the
    // end mark; an empty profile gets it at once.
    const bool held = validProfile(reading_) && readIndex_ < static_cast<int>(profiles[reading_].size());
    if (!held) {
        answer_[at(CODE_VALUES + 5)] = std::string(END_MARK);
        return;
    }
    const ProfileSequence &s = profiles[reading_][static_cast<std::size_t>(readIndex_)];
    for (int i = 0; i < 6; ++i)
        answer_[at(CODE_VALUES + i)] = s[static_cast<std::size_t>(i)];
}

std::optional<std::string> ProfileMemory::read(int code) const
{
    if (code < CODE_AXIS || code >= CODE_AXIS + POSITIONS)
        return std::nullopt;
    return answer_[at(code)];
}

void ProfileMemory::storeToEeprom()
{
    // Copies all profiles, so later edits leave the stored set alone until the next store.
    eeprom_ = profiles;
}

void ProfileMemory::loadFromEeprom()
{
    if (eeprom_)
        profiles = *eeprom_;
}

int ProfileMemory::mask() const
{
    int m = 0;
    // Profiles 0 and 3 holding sequences give 1 + 8 = 9.
    for (int p = 0; p < PROFILE_COUNT; ++p)
        if (!profiles[p].empty())
            m |= 1 << p;
    return m;
}

int ProfileMemory::total() const
{
    int n = 0;
    for (const Profile &p : profiles)
        n += static_cast<int>(p.size());
    return n;
}

int ProfileMemory::requests(int code) const
{
    auto it = requests_.find(code);
    return it == requests_.end() ? 0 : it->second;
}

} // namespace emu
