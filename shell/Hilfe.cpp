// Which help document, where it lies, and its topics and keywords.
#include "shell/Hilfe.h"

#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <fmt/format.h>

#include <cstdlib>

namespace
{

// The one {} takes the document's path. The texts are formatted through fmt::runtime, so a
// translation with a second {} would compile and throw only when shown.
constexpr Text3 txtFehlt = {"Die Hilfedatei\n{}\nist nicht vorhanden !", "The help file\n{}\nis missing !",
                            "Le fichier d'aide\n{}\nest absent !"};
constexpr Text3 txtHilfeUnlesbar = {"Die Hilfedatei\n{}\nkann nicht gelesen werden !", "The help file\n{}\ncannot be read !",
                               "Le fichier d'aide\n{}\nne peut pas être lu !"};

constexpr Text3 txtGekuerzt = {
    "Die Hilfedatei\n{}\nwird nur zum Teil gezeigt: sie hat zu viele Überschriften und Verweise !",
    "The help file\n{}\nis shown only in part: it holds too many headings and links !",
    "Le fichier d'aide\n{}\nn'est affiché qu'en partie : il contient trop de titres et de liens !"};

} // namespace

// Shared by HILFE_MENU and the browser's loadResource, which calls it through a zero timer so the
// message opens only after the load has returned.
void HILFE_GEKUERZT_MELDEN(const std::string &pfad)
{
    MELDUNGS_FENSTER(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), fmt::format(fmt::runtime(TXT(txtGekuerzt)), pfad),
                     sprache);
}

std::string HILFE_DATEINAME(std::string_view hwKonfig, int language)
{
    // The size test guards the index: a shorter or empty configuration counts as not one-axis.
    // With '1' at index 10 and language 0 the name is vexoqm5d.html.
    const bool einAchser = hwKonfig.size() > 10 && hwKonfig[10] == '1';
    return fmt::format("vexoqm{}{}.html", einAchser ? 5 : 4, language == 0 ? 'd' : 'e');
}

std::filesystem::path HILFE_ORDNER()
{
    // Taken unchecked, even if no such folder exists; an empty value counts as unset.
    if (const char *o = std::getenv("VEXO_HILFE"); o && *o)
        return o;
    std::error_code ec;
    // If the link cannot be read, the path is empty and the folders below become relative to the
    // working directory.
    const auto programm = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (const auto &o : {programm / "hilfe", programm / ".." / "share" / "vexo" / "hilfe", programm / ".." / "hilfe"})
        if (std::filesystem::is_directory(o, ec))
            return o.lexically_normal();
    // No folder was found: this path still gives the missing-file message a place to name.
    return programm / "hilfe";
}

void HILFE_MENU(int command)
{
    const int slot = QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN ? QM4_nummer : 0;
    const std::filesystem::path pfad = HILFE_ORDNER() / HILFE_DATEINAME(hwKonfig[slot].sv(), sprache);
    if (command < 0 || command > 2)
        return;
    const int r = HILFE_ZEIGEN(pfad, command);
    if (r == 1)
        HILFE_GEKUERZT_MELDEN(pfad.string());
    else if (r != 0)
        MELDUNGS_FENSTER(0, 5, 1, TXT(txtMeldungsTitel),
                         fmt::format(fmt::runtime(TXT(r == -1 ? txtFehlt : txtHilfeUnlesbar)), pfad.string()), sprache);
}
