// Which help document, where it lies, and its topics and keywords.
#include "shell/Hilfe.h"

#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace
{

constexpr Text3 txtFehlt = {"Die Hilfedatei\n{}\nist nicht vorhanden !", "The help file\n{}\nis missing !",
                            "Le fichier d'aide\n{}\nest absent !"};

std::string klein(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ohneMarken(const std::string &s)
{
    return std::regex_replace(s, std::regex("<[^>]*>"), "");
}

} // namespace

std::string HILFE_DATEINAME(std::string_view hwKonfig, int language)
{
    const bool einAchser = hwKonfig.size() > 10 && hwKonfig[10] == '1';
    return fmt::format("vexoqm{}{}.html", einAchser ? 5 : 4, language == 0 ? 'd' : 'e');
}

std::filesystem::path HILFE_ORDNER()
{
    if (const char *o = std::getenv("VEXO_HILFE"); o && *o)
        return o;
    std::error_code ec;
    const auto programm = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (const auto &o : {programm / "hilfe", programm / ".." / "share" / "vexo" / "hilfe", programm / ".." / "hilfe"})
        if (std::filesystem::is_directory(o, ec))
            return o.lexically_normal();
    return programm / "hilfe";
}

void HILFE_MENU(int command)
{
    const int slot = QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN ? QM4_nummer : 0;
    const std::filesystem::path pfad = HILFE_ORDNER() / HILFE_DATEINAME(hwKonfig[slot].sv(), sprache);
    if (command < 0 || command > 2)
        return;
    if (HILFE_ZEIGEN(pfad, command) != 0)
        MELDUNGS_FENSTER(0, 5, 1, TXT(txtMeldungsTitel), fmt::format(fmt::runtime(TXT(txtFehlt)), pfad.string()),
                         sprache);
}

HilfeInhalt HILFE_INHALT(std::string_view html)
{
    HilfeInhalt inhalt;
    const std::string text(html);
    static const std::regex kopf(R"re(<h2 id="t(\d+)"[^>]*>([\s\S]*?)</h2>(\s*<!--\s*index:([^>]*?)-->)?)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kopf); it != std::sregex_iterator(); ++it) {
        const int nr = std::stoi((*it)[1].str());
        inhalt.themen.push_back({nr, ohneMarken((*it)[2].str())});
        const std::string liste = (*it)[4].str();
        static const std::regex wort(R"(\s*([^;]+?)\s*(;|$))");
        for (auto w = std::sregex_iterator(liste.begin(), liste.end(), wort); w != std::sregex_iterator(); ++w)
            inhalt.stichwoerter.push_back({(*w)[1].str(), nr});
    }
    std::stable_sort(inhalt.stichwoerter.begin(), inhalt.stichwoerter.end(),
                     [](const auto &a, const auto &b) { return klein(a.wort) < klein(b.wort); });
    return inhalt;
}
