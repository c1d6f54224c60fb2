// Saves one kind of data file over and over through the program's own save path, switching
// between two contents, until it is killed:
//   crash_writer KIND PATH
// KIND is settings or problems. It prints "ready" once the first save is done.
//   crash_writer KIND --contents
// prints the two contents, as bytes in hexadecimal, one a line.
#include "problem_set_file.h"
#include "settings_file.h"
#include "shared_state.h"
#include "sjis.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

SharedState problemSet(int variant)
{
    SharedState state;
    state.mondai_saigo = 9;
    for (int k = 0; k < 10; ++k) {
        state.mondai_bun[k] = QStringLiteral("もんだい%1の文%2").arg(k).arg(variant ? "あ" : "い");
        state.kotae[k] = variant ? QStringLiteral("漢字") : QStringLiteral("字");
        state.iti[k] = qint16(1 + variant);
        state.mojisu[k] = 2;
    }
    return state;
}

DisplaySettings settings(int variant)
{
    return DisplaySettings{variant ? QStringLiteral("/home/先生/もんだい") : QStringLiteral("app_path"),
                           variant ? QStringLiteral("BIZ UDGothic") : QStringLiteral("Klee One"),
                           variant == 1, false};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const SharedState sets[2] = {problemSet(0), problemSet(1)};
    if (path == u"--contents") {
        for (int variant = 0; variant < 2; ++variant) {
            const QString text = kind == u"problems" ? problemSetText(sets[variant])
                                                     : settingsFileText(settings(variant));
            std::puts(sjis::encode(text).value_or(QByteArray()).toHex().constData());
        }
        return 0;
    }
    for (long i = 0;; ++i) {
        const int variant = int(i % 2);
        bool saved = false;
        if (kind == u"problems")
            saved = mondai_hozon(sets[variant], path);
        else if (kind == u"settings")
            saved = writeSettingsFile(path, settings(variant));
        else
            return 2;
        if (!saved)
            return 1;
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
