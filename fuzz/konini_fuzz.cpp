// Any bytes as the settings file: the full read and the flag-only read.
#include "shell/Konini.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A data folder of the run's own, set once, removed at the end.
    struct Ordner {
        std::filesystem::path pfad =
            std::filesystem::temp_directory_path() / ("vexo-konini-fuzz-" + std::to_string(::getpid()));
        Ordner()
        {
            std::filesystem::create_directories(pfad / "vexo");
            ::setenv("XDG_DATA_HOME", pfad.c_str(), 1);
        }
        ~Ordner()
        {
            std::error_code ec;
            std::filesystem::remove_all(pfad, ec);
        }
    };
    static const Ordner ordner;
    static const std::string pfad = KONFIG_PFAD();
    std::ofstream(pfad, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data),
                                                                   static_cast<std::streamsize>(size));
    int flag = 0, achsen = 0;
    KONFIGURATION_LADEN(&flag, &achsen, 0);
    KONFIGURATION_LADEN(&flag, &achsen, 1);
    return 0;
}
