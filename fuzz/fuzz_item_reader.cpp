// Reads any bytes as a stream of items, choosing the kind of each item from the input itself,
// until the reader fails or the data ends.
#include "item_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ItemReader reader(bytes);
    unsigned kinds = data[0];
    for (int i = 0; i < 100000; ++i) {
        bool ok = false;
        switch ((kinds >> (2 * (i % 4))) & 3u) {
        case 0:
            ok = reader.readString().has_value();
            break;
        case 1:
            ok = reader.readInteger().has_value();
            break;
        case 2:
            ok = reader.readBoolean().has_value();
            break;
        default:
            ok = reader.readString().has_value() && !reader.atEnd();
            break;
        }
        if (!ok)
            break;
    }
    return 0;
}
