// The card's motion profiles: 16 profiles of sequences, kept card-wide and
// moved sequence by sequence over the profile group P. What a write frame
// of the group does is told by its processing code (position 4, byte code
// 0x23) once the frame has ended:
//   -1  a send begins: every profile is emptied
//    3  a sequence of profile (position 2) at index (position 3) follows:
//       the profile is cut there and takes it (positions 5..10); index 0
//       starts a send of the profile, the index after its last appends
//    4  the next sequence of that profile follows
//    0  the sequence at index is deleted
//    1  a sequence is inserted before index
//    2  the sequence at index is changed (positions 5..9, or 5..10)
//    7, 8, 10  travel commands (a direct move to position 5, a run from
//       the sequence at index, a home travel): taken by the drive
//    9  the directory is asked for: a read then answers the mask of the
//       profiles held (position 2, bit p = profile p) and the total number
//       of sequences (position 3)
//    5  the first sequence of profile (position 2) is asked for
//    6  the next one
// A read answers the last request; after the last sequence of a profile
// it answers the end mark 2 in position 10.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu
{

inline constexpr int PROFILE_GROUP = 0xDE; // read command of group P (written with 0xCE)
inline constexpr int PROFILE_COUNT = 16;

// A travel command of the group, taken when its frame ended.
struct TravelRequest {
    int flag = 0;
    int profile = 0;
    int sequence = 0;
    std::string target; // flag 7
};

// The texts of positions 5..10 as they travel: target, speed,
// acceleration, deceleration, stop time, sequence output.
using ProfileSequence = std::array<std::string, 6>;
using Profile = std::vector<ProfileSequence>;

class ProfileMemory
{
  public:
    std::array<Profile, PROFILE_COUNT> profiles;
    // What the directory reports instead of the truth (a faulty card).
    std::optional<int> reportedMask;
    std::optional<int> reportedTotal;
    // Sequence answers name the next profile than the one asked for.
    bool misnumbered = false;

    void frameBegun();
    void written(int code, std::string_view text);
    void frameEnded();
    // The answer to a read of byte code; nullopt outside the group.
    std::optional<std::string> read(int code) const;

    int mask() const;
    int total() const;
    // Requests the card took, by processing code (for tests).
    int requests(int code) const;
    // The profiles the card keeps in its EEPROM: a store copies them, a
    // load puts them back (before any store a load leaves them alone).
    void storeToEeprom();
    void loadFromEeprom();
    // The travel command of the frame that ended last, once.
    std::optional<TravelRequest> takeTravel();

  private:
    std::optional<int> frameInt(int code) const;
    void answerDirectory();
    void answerSequence();
    void takeSequence(int profile);
    void edit(int flag);
    ProfileSequence frameSequence(const ProfileSequence &keep) const;

    std::optional<std::array<Profile, PROFILE_COUNT>> eeprom_;
    std::map<int, std::string> frame_; // byte code -> text of the open write frame
    std::array<std::string, 10> answer_{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    int writing_ = -1; // profile the sends fill; -1 none
    int reading_ = 0;  // profile and sequence the reads are at
    int readIndex_ = 0;
    std::map<int, int> requests_;
    std::optional<int> travelFlag_;
    int travelProfile_ = 0, travelSequence_ = 0;
    std::string travelTarget_;
};

} // namespace emu
