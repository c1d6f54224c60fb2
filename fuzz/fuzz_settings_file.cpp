// Reads any bytes as the settings file; settings that read must write back the same.
#include "item_reader.h"
#include "item_writer.h"
#include "settings_file.h"
#include "sjis.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ItemReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const auto settings = readSettings(reader);
    // Settings that do not read end the run here, as does a quote inside either text, which the
    // written items could not carry back.
    if (!settings || settings->mondai_folder.contains(u'"') || settings->font_name.contains(u'"'))
        return 0;
    const auto written = sjis::encode(settingsFileItems(*settings).text());
    // Text that cannot be encoded leaves nothing to read back.
    if (!written)
        return 0;
    ItemReader back(*written);
    const auto again = readSettings(back);
    // The program's own output must read, with the folder and the three font values unchanged.
    if (!again || again->mondai_folder != settings->mondai_folder ||
        again->font_name != settings->font_name || again->font_bold != settings->font_bold ||
        again->font_italic != settings->font_italic)
        std::abort();
    return 0;
}
