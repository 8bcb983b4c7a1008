// The axis data window: what the card measures on the current axis shown
// live. Here the window-independent part: the unit texts, and which
// displays a new set of measured values changes (a display is written only
// when its rounded value or its digital state changed).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The window (from the menu): no result.
void ACHSDATEN();

inline constexpr int ACHSDATEN_WERTE = 8;      // supply, command, actual, difference, analog in, A, B, analog out
inline constexpr int ACHSDATEN_MAX_EIN = 28;   // input lamps of the large panel
inline constexpr int ACHSDATEN_MAX_AUS = 14;

// The rounding step of each of the eight values.
inline constexpr std::array<double, ACHSDATEN_WERTE> achsdatenSchritt = {0.1,  0.001, 0.001, 0.001,
                                                                         0.01, 1.0,   1.0,   0.01};

// A unit looked up by an index that came from a file or a card: the path
// unit 4 (a plain number) has no text, an index outside the table gives "?".
std::string WEG_EINHEIT_TEXT(int einheit);
std::string DRUCK_EINHEIT_TEXT(int einheit);
// The position unit of axis achse of slot (network axis netzAchse): the
// pressure unit on a pressure controller, else the path unit; "?" for a
// slot, axis or unit out of range.
std::string ACHS_EINHEIT_TEXT(int slot, int achse, int netzAchse);

struct AchsdatenEinheiten {
    std::string position; // command, actual and difference: "[mm]"
    std::string anaein;   // "[V]" or "[bar]" with load-pressure limitation
};
AchsdatenEinheiten ACHSDATEN_EINHEITEN(int slot, int achse, int netzAchse);

// One display to write.
struct AchsdatenAenderung {
    enum Art { Wert, Eingang, Ausgang } art = Wert;
    int index = 0;       // value 0..7, or input / output n
    double wert = 0.0;   // Wert: the rounded value; else 1 on, 0 off
    bool gedimmt = false; // Eingang / Ausgang: lamp and text dimmed
    bool nurDimmen = false; // only the dimming changed
};

// What the window shows at the moment, to compare a new set with.
class AchsdatenStand
{
  public:
    // Opening and an axis change to an off-line card: zeros, images of '0', nothing dimmed.
    void leeren();
    // The writes that make the displays show these values and images.
    std::vector<AchsdatenAenderung> vergleichen(const std::array<double, ACHSDATEN_WERTE> &werte,
                                                std::string_view digein, std::string_view digaus, int anzEin,
                                                int anzAus);

  private:
    void bild(std::vector<AchsdatenAenderung> &out, AchsdatenAenderung::Art art, std::string_view neu,
              std::string &gezeigt, std::vector<bool> &gedimmt, int anzahl);
    std::array<double, ACHSDATEN_WERTE> gezeigt_{};
    std::string ein_ = std::string(32, '0');
    std::string aus_ = std::string(32, '0');
    std::vector<bool> einGedimmt_ = std::vector<bool>(32, false);
    std::vector<bool> ausGedimmt_ = std::vector<bool>(32, false);
};
