// The main window's place across runs: one line "left top width height
// maximised" beside the settings file.
#include "shell/Fensterlage.h"

#include "platform/FileIo.h"
#include "platform/UiPlacement.h"
#include "shell/Konini.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

namespace
{

// Larger than any screen: a value beyond it is no place the program wrote.
constexpr int GRENZE = 100000;

// The five numbers of the line, or nothing when it holds anything else.
std::optional<PanelPlace> lageLesen(std::string_view text)
{
    const std::string_view zeile = text.substr(0, text.find('\n'));
    std::array<int, 5> z{};
    const char *p = zeile.data(), *ende = zeile.data() + zeile.size();
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (i > 0) {
            if (p == ende || *p != ' ')
                return std::nullopt;
            ++p;
        }
        auto [weiter, ec] = std::from_chars(p, ende, z[i]);
        if (ec != std::errc{} || z[i] <= -GRENZE || z[i] >= GRENZE)
            return std::nullopt;
        p = weiter;
    }
    if (p != ende || z[2] <= 0 || z[3] <= 0 || (z[4] != 0 && z[4] != 1))
        return std::nullopt;
    return PanelPlace{z[0], z[1], z[2], z[3], z[4]};
}

} // namespace

std::string FENSTERLAGE_PFAD()
{
    return KONFIG_ORDNER() + "/fenster.kon";
}

int FENSTERLAGE_LADEN(int panel)
{
    const std::optional<std::string> text = DATEI_ANFANG(FENSTERLAGE_PFAD(), 512);
    const std::optional<PanelPlace> lage = text ? lageLesen(*text) : std::nullopt;
    return lage && SetPanelPlace(panel, *lage) == 1 ? 1 : 0;
}

int FENSTERLAGE_SPEICHERN(int panel)
{
    PanelPlace lage;
    if (GetPanelPlace(panel, &lage) < 0 || lage.width <= 0 || lage.height <= 0)
        return -1;
    std::error_code ec;
    std::filesystem::create_directories(KONFIG_ORDNER(), ec);
    const std::string zeile =
        fmt::format("{} {} {} {} {}\n", lage.left, lage.top, lage.width, lage.height, lage.maximised);
    return DATEI_ERSETZEN(FENSTERLAGE_PFAD(), zeile) == FILEIO_OK ? 0 : -1;
}
