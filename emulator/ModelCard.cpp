/*
 * Emulates a card whose positions depend on its type code and protocol level. The constructor
 * settles the identity and fills the store with start values; after that place() translates an
 * axis, command and code into the key under which the base class keeps the text. Selector
 * positions are the exception: their value lives in selection_ and decides which set the positions
 * behind them mean. The hand drive and the test travel work out motion from stored inputs, so both
 * are brought up to the present before a write changes those inputs.
 */
#include "emulator/ModelCard.h"
#include "emulator/Busknoten.h"
#include "emulator/Recorder.h"

#include "emulator/LiveData.h"

#include "emulator/LiveData.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace emu
{

namespace
{

// The variants of the card family by type code: which functions their
// firmware carries.
struct Variant {
    std::string_view code;
    bool loadPressure;       // load-pressure actual values and their sets (group D)
    bool compliance;         // compliance control (group E, two more values)
    bool pressureController; // pressure controller (group Q)
    bool largeIo;            // 26 inputs and 14 outputs: images in two texts
    // From level '1' on this gives group H a tenth position.
    bool pressureLimit;      // load-pressure limit (group H)
    bool shortVersion;       // reports its version without the build number
};

constexpr std::array<Variant, 8> variants = {{
    {"QM430", false, false, false, false, false, true},
    {"QM4KG", true, false, false, false, true, true},
    {"QM4RR", true, true, false, false, false, false},
    {"QM4KK", true, false, true, true, false, false},
    {"QM4KL", false, false, true, false, false, false},
    {"QM4KN", false, false, false, false, false, false},
    {"QM4KE", false, false, false, false, false, false},
    {"QM4KA", false, false, false, false, false, false},
}};

// An unknown code quietly gets the first entry, QM430, so callers that must tell the difference
// ask isCardType first. The reference points into the constant table and stays valid.
const Variant &variantOf(const std::string &code)
{
    for (const Variant &v : variants)
        if (v.code == code)
            return v;
    return variants[0];
}

// The firmware release that introduced each protocol level.
struct Release {
    // Levels are compared as characters throughout. That works because ':' and ';' follow '9'
    // directly in ASCII, so '9' < ':' < ';' matches the order of the releases.
    char level;
    std::string_view version;
};
constexpr std::array<Release, 12> releases = {{{'0', "0.3"},
                                               {'1', "0.4a"},
                                               {'2', "0.5"},
                                               {'3', "1.0"},
                                               {'4', "1.1"},
                                               {'5', "1.2"},
                                               {'6', "1.3"},
                                               {'7', "1.4"},
                                               {'8', "1.5"},
                                               {'9', "1.6"},
                                               {':', "1.7"},
                                               {';', "1.8"}}};

// The test travel's position commands.
constexpr int GOTO_POS1 = 0xAF, GOTO_POS2 = 0xB0;
// Read commands of the groups and records.
constexpr int PRESET = 0xB4, CONFIG = 0xB5, VERSION = 0xB6, LIVE = 0xB8, INFO = 0xB9, BUS_LISTE = 0xBB;
constexpr int A = 0xD0, B = 0xD1, C = 0xD2, D = 0xD3, E = 0xD4, F = 0xD5, G = 0xD6, H = 0xD7, I = 0xD8,
              K = 0xD9, L = 0xDA, M = 0xDB, N = 0xDC, O = 0xDD, P = 0xDE, Q = 0xDF;
constexpr int NONE = -1;
// Group codes fit in one byte, so adding multiples of 0x1000 cannot collide with a plain group
// key. Group E (0xD4) keeps set 0 under 0x10D4 and set 1 under 0x20D4.
constexpr int SET_KEY = 0x1000; // stored key of set s: group + SET_KEY * (s + 1)

// The card's scale constants (positions 1..15 of the configuration frame).
constexpr std::array<std::string_view, 15> scaleConstants = {"0.0125",
                                                             "0.5",
                                                             "0.1",
                                                             "0.25",
                                                             "1",
                                                             "0.125",
                                                             "0.0003",
                                                             "1",
                                                             "0.1",
                                                             "2",
                                                             "0.0048828125",
                                                             "1.1920928955078125e-07",
                                                             "0.00030517578125",
                                                             "8388608",
                                                             "3276.8"};

// The whole text must be a number: "1" passes, while "", "1x" and "+1" fail, since from_chars
// takes no plus sign. After a failure value may still have been changed, as "1x" leaves 1 in it,
// so look at the result first.
bool parseSmall(std::string_view text, int &value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Maps any seed to one digit from 1 to 9, never 0. The second modulo brings a negative remainder
// back into range: seed -1 gives -1, then 8, then the digit 9.
std::string digitText(int seed)
{
    return std::to_string(1 + ((seed % 9) + 9) % 9);
}

std::string alternating(int length, char first)
{
    std::string s;
    // '0' + '1' - first is the other of the two characters, so length 6 starting with '1' gives
    // "101010". A length of 0 gives an empty text.
    for (int i = 0; i < length; ++i)
        s.push_back(i % 2 == 0 ? first : static_cast<char>('0' + '1' - first));
    return s;
}

} // namespace

bool isCardType(std::string_view code)
{
    for (const Variant &v : variants)
        if (v.code == code)
            return true;
    return false;
}

std::string releaseVersion(const std::string &typeCode, char level)
{
    // A level that is not in the table keeps this newest release.
    std::string_view release = "1.8";
    for (const Release &r : releases)
        if (r.level == level)
            release = r.version;
    std::string v = fmt::format("V{}", release);
    return variantOf(typeCode).shortVersion ? v : v + ".0.7";
}

CardSpec cardSpec(std::string typeCode, char level)
{
    CardSpec s;
    // The card with 26 inputs has four more analog inputs (characters 4-7),
    // fitted for the current-loop pressure sensors of both sets.
    if (variantOf(typeCode).largeIo)
        s.hwConfig = LARGE_IO_HW_CONFIG;
    s.version = releaseVersion(typeCode, level);
    // The move comes after the two lookups above, because it leaves typeCode without a dependable
    // value.
    s.typeCode = std::move(typeCode);
    s.level = level;
    return s;
}

CardSpec networkCard(CardSpec spec, bool master)
{
    // A configuration shorter than 13 characters has no role character and is left as it is. For a
    // master "010100111A20XXXX" becomes "010100111A202XXX".
    if (spec.hwConfig.size() > 12)
        spec.hwConfig[12] = master ? '2' : '1';
    spec.networkHardware = master;
    return spec;
}

ModelCard::ModelCard(int id, CardSpec spec) : Card(id), spec_(std::move(spec))
{
    // An explicit version text in the spec wins; just an empty one is derived from type and level.
    if (spec_.version.empty())
        spec_.version = releaseVersion(spec_.typeCode, spec_.level);
    if (spec_.level < '8') { // no network node in group B: the axis comes first
        nodeCode = NONE;
        axisCode = 0x20;
    }
    hand_.axes = drive.axes; // one position per axis, whichever drive moves it
    travel_.axes = drive.axes;
    // Comes last because the image is built from the completed spec_: the level decides which
    // positions exist, and the version text is copied into the store.
    fillImage();
}

// This count is the single bound for a group: place() refuses codes beyond it, and the selector
// checks and the start image use it too. A new level or variant therefore has to be entered here
// first. Example for group E: QM4RR has compliance control and gets 8 positions, but 7 below level
// '4', where the selector is missing; QM4KK gets 6 and 5.
int ModelCard::positions(int command) const
{
    const int g = groupKey(command);
    const char l = spec_.level;
    const Variant &v = variantOf(spec_.typeCode);
    switch (g) {
    case PRESET:
        return l >= '9' ? 4 : 3;
    case CONFIG:
        return l < '2' ? 11 : l == '2' ? 13 : 15;
    case VERSION:
        return l <= '3' ? 3 : l == '4' ? 4 : l <= '7' ? 5 : 6;
    case LIVE:
        return 1;
    case INFO:
        return l >= '2' && l <= '3' ? 5 : 4;
    case BUS_LISTE:
        return l < '2' ? 0 : l <= '7' ? 6 : l == '9' ? 4 : 5;
    case A:
        return 6;
    case B:
        return l < '8' ? 1 : 3;
    case C:
        return l >= '8' ? 13 : 9;
    // The load-pressure positions came in two steps: a card with them has 9 positions at level
    // '0', 16 from '1' and 19 from '7', where the selector at 0x2A appears. A card without them
    // goes from 9 to 10.
    case D:
        if (l >= '7')
            return v.loadPressure ? 19 : 10;
        return v.loadPressure && l >= '1' ? 16 : 9;
    case E:
        return (v.compliance ? 8 : 6) - (l < '4' ? 1 : 0);
    case F:
        return 5;
    case G:
        return l < '7' ? 8 : l <= '8' ? 7 : 9;
    case H:
        return v.pressureLimit && l >= '1' ? 10 : 9;
    case I:
        return 2;
    case K:
        return l < '6' ? 9 : v.largeIo ? 2 : 1;
    case L:
        return l < '6' ? 9 : 0;
    case M:
        return l < '6' ? 6 : v.largeIo ? 2 : 1;
    case N:
        return 1;
    case O:
        return l < '2' ? 0 : 9;
    case P:
        return 10;
    case Q:
        return v.pressureController && l >= '5' ? 9 : 0;
    default:
        return MAX_POSITIONS;
    }
}

// The position whose value chooses the set of a group; NONE without one.
int ModelCard::selectorCode(int group) const
{
    const char l = spec_.level;
    switch (group) {
    case D:
        return l >= '7' && variantOf(spec_.typeCode).loadPressure ? 0x2A : NONE;
    // The answer depends on level and type, but for Q and O it is given even where the card lacks
    // the group. Callers therefore also compare the code with positions().
    case E:
        return l >= '4' ? 0x20 : NONE;
    case Q:
        return 0x20;
    case O:
        return 0x21;
    case BUS_LISTE:
        return l >= '8' ? 0x20 : NONE;
    default:
        return NONE;
    }
}

int ModelCard::selectorRange(int group) const
{
    return group == O ? 6 : 2;
}

// The positions that belong to the chosen set.
bool ModelCard::selectedRange(int group, int code) const
{
    // Without a selector nothing belongs to a set, so such a group is kept under its plain key
    // whatever set the caller names.
    if (selectorCode(group) == NONE)
        return false;
    switch (group) {
    case D:
        return code >= 0x2C && code <= 0x30;
    case O:
    case BUS_LISTE:
        return code >= 0x22 && code <= 0x24;
    default:
        // In groups E and Q the selector is the first position and all those after it belong to
        // the set.
        return code > 0x20;
    }
}

// Decides whether both axes share one stored text. place() then files it under axis 0, so a write
// through either axis is seen by both.
bool ModelCard::cardWide(int group, int code) const
{
    switch (group) {
    case A:
        return code > 0x20; // the additional functions; the controller type is the axis's
    case K:
    case L:
    case M:
    case O:
    case P:
    case CONFIG:
    case VERSION:
        return true;
    case INFO:
        return code != 0x23; // the axis name is the axis's
    case BUS_LISTE:
        return !(spec_.level >= '8' && code == 0x24); // the telegram type is the axis's
    default:
        return false;
    }
}

// Reads, writes and the start image agree on where a text lives because they go through here. The
// result is empty for a position the card does not have. Example: group E, code 0x21, axis 1, set
// 1 at level ';' is kept on axis 1 under key 0x20D4; in a card-wide group the axis would become 0.
std::optional<ModelCard::Place> ModelCard::place(int axis, int command, int code, int set) const
{
    int g = groupKey(command);
    if (code < FIRST_CODE || code >= FIRST_CODE + positions(g))
        return std::nullopt;
    // Has to follow the range check, which uses the count of the information frame, and precede
    // the axis and key, which must be those of the version group. Both frames then answer from one
    // stored text.
    if (g == INFO && code == 0x24) // the hardware configuration of the older cards
        g = VERSION, code = 0x23;
    const int a = cardWide(g, code) ? 0 : (axis & 1);
    const int key = selectedRange(g, code) ? g + SET_KEY * (set + 1) : g;
    return Place{a, key, code};
}

int ModelCard::selected(int axis, int command) const
{
    const int g = groupKey(command);
    // Code 0x22 stands for the group as a whole here: it lies behind the selector in O and
    // BUS_LISTE and is card-wide there, so both axes share one choice. D, E and Q keep a choice
    // for each axis. writeImage must index the same way.
    return selection_[cardWide(g, 0x22) ? 0 : (axis & 1)][static_cast<std::size_t>(g & 0xFF)];
}

std::string ModelCard::special(int group, int code, const std::string &text) const
{
    // An invalid network id replaces the type text altogether and takes precedence over the '@'.
    // Both are added on reading, so the stored type code stays plain.
    if (group == VERSION && code == 0x20) {
        if (spec_.networkIdInvalid)
            return "netzID_nv";
        return spec_.networkHardware && !nodeChosen_ ? "@" + text : text;
    }
    return text;
}

// Collects the inputs afresh from the stored texts on each call, so there is no second copy to
// keep in step with writes. A position without a stored text leaves the default of the Inputs
// field.
HandDrive::Inputs ModelCard::handInputs() const
{
    HandDrive::Inputs in;
    in.mode = modes_.mode();
    if (auto t = storedIn(0, K, FIRST_CODE, 0))
        in.image = *t;
    for (int axis = 0; axis < 2; ++axis) {
        const auto a = static_cast<std::size_t>(axis);
        if (auto t = storedIn(axis, PRESET, FIRST_CODE, 0))
            parseInt(*t, in.wordA[a]);
        if (auto t = storedIn(axis, PRESET, FIRST_CODE + 1, 0))
            parseInt(*t, in.wordB[a]);
    }
    return in;
}

double ModelCard::handPosition(int axis) const
{
    return hand_.position(axis, handInputs());
}

std::optional<std::string> ModelCard::readValue(int axis, int command, int code) const
{
    if (command == MEASURE_COMMAND) {
        // Brings both drives up to now before either is asked. The test travel answers first, then
        // the hand drive; if neither has a value for this code, the stored text is used.
        look();
        if (auto t = testMeasured(axis, code))
            return t;
        if (auto t = hand_.measured(axis, code, handInputs()))
            return t;
    }
    const int g = groupKey(command);
    // The selector is answered from selection_, as no text is stored for it. The bound keeps a
    // card without the group, such as QM4KL's missing set selector in D or a Q group with 0
    // positions, from answering.
    if (code == selectorCode(g) && code < FIRST_CODE + positions(g))
        return std::to_string(selected(axis, command));
    auto p = place(axis, command, code, selected(axis, command));
    if (!p) {
        ++strayReads_;
        return std::nullopt;
    }
    return special(g, code, stored(p->axis, p->key, p->code).value_or(fillText));
}

std::optional<std::string> ModelCard::testMeasured(int axis, int code) const
{
    std::string outputs;
    // Measured slot 10 (byte 0x29) is the one for which the test travel is also given the stored
    // text; for other slots outputs stays empty.
    if (code == measuredByte(10))
        if (auto p = place(axis, MEASURE_COMMAND, code, 0))
            outputs = stored(p->axis, p->key, p->code).value_or(fillText);
    return travel_.measured(axis, code, handInputs().image, outputs);
}

void ModelCard::runAction(int axis, int command)
{
    // The base class handles the command first, whatever it is; the two position commands then
    // start the travel in addition.
    Card::runAction(axis, command);
    if (command != GOTO_POS1 && command != GOTO_POS2)
        return;
    std::array<TestTravel::Values, 2> v{};
    for (int a = 0; a < 2; ++a) {
        const auto number = [&](int code) {
            int n = 0;
            auto t = storedIn(a, F, code, 0);
            // A missing or unreadable parameter counts as 0.0, so the travel gets a full set of
            // values for both axes.
            return t && parseInt(*t, n) ? double(n) : 0.0;
        };
        TestTravel::Values &w = v[std::size_t(a)];
        w.acc = number(FIRST_CODE);
        w.dec = number(FIRST_CODE + 1);
        w.position = {number(FIRST_CODE + 2), number(FIRST_CODE + 3)};
        w.speed = number(FIRST_CODE + 4);
    }
    // The drives must account for the time up to this command first; otherwise the new travel
    // would start from an outdated position.
    catchUp();
    travel_.command(command == GOTO_POS1 ? 0 : 1, v, handInputs().image);
}

double ModelCard::testPosition(int axis) const
{
    return travel_.position(axis, handInputs().image);
}

bool ModelCard::testMoving(int axis) const
{
    return travel_.moving(axis, handInputs().image);
}

bool ModelCard::writeValue(int axis, int command, int code, std::string_view text)
{
    // Must precede the write: the time since the last look is to be reckoned with the old inputs,
    // not with the ones about to be stored.
    catchUp();
    const bool taken = writeImage(axis, command, code, text);
    // The recorder and the bus node are told after the text is stored, and not at all about a
    // position the card lacks. Choosing a set counts as taken, so they hear of that too.
    if (taken && groupKey(command) == O)
        recorderWritten(*this, axis, code, text);
    if (taken && groupKey(command) == BUS_LISTE)
        busNodeWritten(*this, code, text);
    return taken;
}

bool ModelCard::writeImage(int axis, int command, int code, std::string_view text)
{
    const int g = groupKey(command);
    if (code == selectorCode(g) && code < FIRST_CODE + positions(g)) {
        int s = 0;
        // A choice that is no number or out of range leaves the old set in force, yet the write
        // still counts as taken. Group O accepts 0 to 5, the other selectors 0 and 1.
        if (parseSmall(text, s) && s >= 0 && s < selectorRange(g))
            selection_[cardWide(g, 0x22) ? 0 : (axis & 1)][static_cast<std::size_t>(g & 0xFF)] = s;
        return true;
    }
    // The set chosen at this moment decides the key, so the PC has to write the selector before
    // the values behind it.
    auto p = place(axis, command, code, selected(axis, command));
    if (!p) {
        ++strayWrites_;
        return false;
    }
    set(p->axis, p->key, p->code, std::string(text));
    return true;
}

bool ModelCard::anyPreset(int code, int value) const
{
    for (int axis = 0; axis < 2; ++axis) {
        int v = 0;
        // PRESET has neither sets nor card-wide positions, so the plain command serves as the key
        // and place() is not needed.
        if (auto t = stored(axis, PRESET, code); t && parseInt(*t, v) && v == value)
            return true;
    }
    return false;
}

// The axes moved by hand go by the inputs that held since the drive last
// looked: it looks before a write changes them (a window that sends only
// the start and the stop still moves the axis in between). The other
// drives look too, so that a move starts where the axis stands. The valve
// actuation is the hand drive's open loop: its drive words move the axis.
void ModelCard::catchUp()
{
    look();
    drive.position(0);
}

// The hand drive and the test travel up to now, so that whichever answers
// reports the one position; the profile drive looks on the link.
void ModelCard::look() const
{
    // One snapshot serves both drives, so they reckon with the same image. The positions returned
    // are dropped; the calls are made to advance the drives, which are mutable for that reason.
    const HandDrive::Inputs in = handInputs();
    hand_.position(0, in);
    travel_.position(0, in.image);
}

bool ModelCard::admits(int axis, int command, int code, std::string_view text)
{
    (void)axis;
    // Runs before the level is looked at, so the drives are up to date even on cards below level
    // '6', which admit everything.
    catchUp();
    if (spec_.level < '6')
        return true;
    const int g = groupKey(command);
    int v = 0;
    bool ok = true;
    // Three writes touch the operating mode: the input image, a 0 at preset 0x22 and a -5 at
    // preset 0x23. The image is judged together with the presets already stored on either axis.
    // Other writes pass.
    if (g == K && code == FIRST_CODE)
        ok = modes_.admitImage({text, anyPreset(0x22, 0), anyPreset(0x23, -5) ? -5 : 0});
    else if (g == PRESET && code == 0x22 && parseInt(text, v) && v == 0)
        ok = modes_.admitValveOff();
    else if (g == PRESET && code == 0x23 && parseInt(text, v) && v == -5)
        ok = modes_.admitTestControl();
    if (!ok)
        modes_.refused();
    return ok;
}

// Reaches a set by number without touching the selection. A selector position itself has no text
// here; its value comes from selected().
std::optional<std::string> ModelCard::storedIn(int axis, int command, int code, int set) const
{
    auto p = place(axis, command, code, set);
    return p ? stored(p->axis, p->key, p->code) : std::nullopt;
}

void ModelCard::setIn(int axis, int command, int code, int set, std::string text)
{
    // A position the card lacks is skipped silently, which lets fillImage offer complete tables at
    // any level. Card:: is needed because the parameter set hides the method of that name.
    if (auto p = place(axis, command, code, set))
        Card::set(p->axis, p->key, p->code, std::move(text));
}

// Every position of every group holds a small number to start with (valid
// for integers, characters and reals alike), different by axis and set;
// the texts and images hold what the card reports.
void ModelCard::fillImage()
{
    for (int g : {A, B, C, D, E, F, G, H, I, N, O, P, Q, PRESET, LIVE})
        for (int axis = 0; axis < 2; ++axis)
            for (int set = 0; set < (selectorCode(g) == NONE ? 1 : selectorRange(g)); ++set)
                for (int code = FIRST_CODE; code < FIRST_CODE + positions(g); ++code)
                    if (code != selectorCode(g))
                        setIn(axis, g, code, set, digitText(code + 3 * set + 5 * axis + g));
    const bool texts = spec_.level >= '6';
    const int inputs = variantOf(spec_.typeCode).largeIo ? 26 : 18;
    const int outputs = variantOf(spec_.typeCode).largeIo ? 14 : 6;
    if (!texts) {
        // Below level '6' each input and output is a position of its own. M has 6 positions there,
        // so setIn drops the last three of the nine.
        for (int code = FIRST_CODE; code < FIRST_CODE + 9; ++code) {
            setIn(0, K, code, 0, std::string(1, code % 2 ? '1' : '0'));
            setIn(0, L, code, 0, std::string(1, code % 2 ? '0' : '1'));
            setIn(0, M, code, 0, std::string(1, code % 2 ? '1' : '0'));
        }
    } else {
        setIn(0, K, 0x20, 0, alternating(18, '0'));
        // With 26 inputs the second text holds the remaining 8. With 18 it would be empty, and
        // setIn drops it because K then has one position.
        setIn(0, K, 0x21, 0, alternating(inputs - 18, '1'));
        setIn(0, M, 0x20, 0, alternating(6, '1'));
        setIn(0, M, 0x21, 0, alternating(outputs - 6, '0'));
    }
    for (int i = 0; i < 15; ++i)
        setIn(0, CONFIG, FIRST_CODE + i, 0, std::string(scaleConstants[static_cast<std::size_t>(i)]));
    const std::array<std::string, 6> version = {spec_.typeCode, spec_.version,     spec_.firmware,
                                                spec_.hwConfig, spec_.flashStatus, spec_.networkConfig};
    // Kept whole: an older card reports its configuration in the information frame.
    for (int i = 0; i < 6; ++i)
        set(0, VERSION, FIRST_CODE + i, version[static_cast<std::size_t>(i)]);
    for (int axis = 0; axis < 2; ++axis) {
        setIn(axis, INFO, 0x20, 0, "01-15-2024");
        setIn(axis, INFO, 0x21, 0, "12:30:00");
        setIn(axis, INFO, 0x22, 0, "werk.par");
        setIn(axis, INFO, 0x23, 0, "Achse" + std::to_string(axis + 1));
    }
    if (spec_.level < '8') {
        const std::array<std::string_view, 6> bus = {"Profibus", "3", "0815", "ok", "ok", "1.5M"};
        for (int i = 0; i < 6; ++i)
            setIn(0, BUS_LISTE, FIRST_CODE + i, 0, std::string(bus[static_cast<std::size_t>(i)]));
    } else {
        // Position 0x20 is left out because it is the bus selector from level '8' on. At level '9'
        // the group ends at 0x23, so the texts for 0x24 below are dropped.
        setIn(0, BUS_LISTE, 0x21, 0, std::to_string(netzId));
        for (int bus = 0; bus < 2; ++bus)
            for (int axis = 0; axis < 2; ++axis)
                for (int code = 0x22; code <= 0x24; ++code)
                    setIn(axis, BUS_LISTE, code, bus, digitText(code + bus + axis));
    }
}

} // namespace emu
